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
  const bool whole = ParseRoom(std::string_view(ReadRoomRecord()), CurrentRoom);
  ApplyDoorStates();
  if (!whole) WriteLn("Ged - \"S\" not found.");
  CurrentRoom.savedAs = CurrentRoom.vnum;
  RSaved = true;
  RPurged = false;
}

void ReadMobile() {
  OfferSaveMobile();
  ParseMobile(std::string_view(ReadMobileRecord()), CurrentMobile);
  CurrentMobile.savedAs = CurrentMobile.vnum;
  MSaved = true;
  MPurged = false;
}

}  // namespace rk
