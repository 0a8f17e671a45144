#include "walk/reading.h"

#include "talk/errors.h"
#include "formats/mobile_reader.h"
#include "formats/room_reader.h"
#include "platform/console.h"
#include "walk/doors.h"
#include "walk/saves.h"

namespace rk {

std::string RecordText(const RecordAt& at) {
  RecordRead r = ReadRecord(*at.file, at.entry);
  if (!r.status) FatalFileError(at.file->data.path, r.status.err);
  return std::move(r.bytes);
}

std::optional<ObjectRecord> FindObject(World& world, Vnum vnum) {
  const RecordAt at = FindRecord(world, RecordType::Object, vnum);
  if (!at) return std::nullopt;
  return ParseObject(RecordText(at));
}

std::optional<Mobile> FindMobileRecord(World& world, Vnum vnum) {
  const RecordAt at = FindRecord(world, RecordType::Mobile, vnum);
  if (!at) return std::nullopt;
  Mobile m;
  ParseMobile(std::string_view(RecordText(at)), m);
  return m;
}

std::optional<Room> FindRoomRecord(World& world, Vnum vnum) {
  const RecordAt at = FindRecord(world, RecordType::Room, vnum);
  if (!at) return std::nullopt;
  Room r;
  (void)ParseRoom(std::string_view(RecordText(at)), r);
  return r;
}

bool FindRoom(Session& s, Vnum vnum) { return static_cast<bool>(FindRecord(s.world, RecordType::Room, vnum)); }
bool FindMobile(Session& s, Vnum vnum) { return static_cast<bool>(FindRecord(s.world, RecordType::Mobile, vnum)); }

void ReadRoom(Session& s, Vnum vnum) {
  OfferSave(s, RecordType::Room);
  const RecordAt at = FindRecord(s.world, RecordType::Room, vnum);
  if (!at) return;
  const bool whole = ParseRoom(std::string_view(RecordText(at)), s.room);
  ApplyDoorStates(s);
  if (!whole) WriteLn("Ged - \"S\" not found.");
  s.room.savedAs = s.room.vnum;
  MarksOf(s, RecordType::Room) = RecordMarks{};
}

void ReadMobile(Session& s, Vnum vnum) {
  OfferSave(s, RecordType::Mobile);
  const RecordAt at = FindRecord(s.world, RecordType::Mobile, vnum);
  if (!at) return;
  ParseMobile(std::string_view(RecordText(at)), s.mobile);
  s.mobile.savedAs = s.mobile.vnum;
  MarksOf(s, RecordType::Mobile) = RecordMarks{};
}

}  // namespace rk
