#include "walk/reading.h"

#include "files/indexes.h"
#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "files/saving.h"
#include "platform/console.h"
#include "walk/doors.h"

namespace rk {

void ReadRoom() {
  OfferSaveRoom();
  const bool whole = ParseRoom(ReadRoomLines(), CurrentRoom);
  ApplyDoorStates();
  if (!whole) WriteLn("Ged - \"S\" not found.");
  RSaved = true;
  RPurged = false;
}

void ReadMobile() {
  OfferSaveMobile();
  ParseMobile(ReadMobileLines(), CurrentMobile);
  MSaved = true;
  MPurged = false;
}

}  // namespace rk
