/*
 * Swaps the room, mobile or object held in the session for a record taken from the world's files.
 * The three readers share one path: offer to save the old record, look up the new one, parse its
 * bytes into the session, then set savedAs and clear the marks. The lookup comes after the offer
 * because a save can rewrite the file and shift its entries. ReadFirstRecord picks a number and
 * hands over to the same readers.
 */
#include "walk/reading.h"

#include "talk/errors.h"
#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/room_reader.h"
#include "platform/console.h"
#include "walk/doors.h"
#include "walk/saves.h"
#include "walk/zone_changes.h"

namespace rk {

std::string RecordText(const RecordAt& at) {
  RecordRead r = ReadRecord(*at.file, at.entry);
  // EndIfLost has to see the status before the bytes are used, so a failed read never reaches a
  // parser.
  EndIfLost(FileFailure{at.file->data.path, std::move(r.status)});
  return std::move(r.bytes);
}

bool FindRoom(Session& s, Vnum vnum) { return static_cast<bool>(FindRecord(s.world, RecordType::Room, vnum)); }
bool FindMobile(Session& s, Vnum vnum) { return static_cast<bool>(FindRecord(s.world, RecordType::Mobile, vnum)); }
bool FindObjectNumber(Session& s, Vnum vnum) {
  return static_cast<bool>(FindRecord(s.world, RecordType::Object, vnum));
}

void ReadRoom(Session& s, Vnum vnum) {
  OfferSave(s, RecordType::Room);
  LeaveZoneFor(s, vnum);
  const RecordAt at = FindRecord(s.world, RecordType::Room, vnum);
  if (!at) return;
  const bool whole = ParseRoom(std::string_view(RecordText(at)), s.room).whole;
  ApplyDoorStates(s);
  if (!whole) WriteLn("Ged - \"S\" not found.");
  // Saving compares vnum with savedAs: a room read as 3001 and renumbered to 3005 is then known to
  // replace another record if 3005 exists.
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

void LeaveObject(Session& s) { OfferSave(s, RecordType::Object); }

void ReadObject(Session& s, Vnum vnum) {
  LeaveObject(s);
  const RecordAt at = FindRecord(s.world, RecordType::Object, vnum);
  if (!at) return;
  ParseObject(RecordText(at), s.object);
  s.object.savedAs = s.object.vnum;
  MarksOf(s, RecordType::Object) = RecordMarks{};
}

void ReadFirstRecord(Session& s, RecordType type, Vnum preferred) {
  // Any type but Mobile goes to ReadObject, so this serves mobiles and objects only.
  const auto read = [&s, type](Vnum v) { type == RecordType::Mobile ? ReadMobile(s, v) : ReadObject(s, v); };
  if (FindRecord(s.world, type, preferred)) {
    read(preferred);
    return;
  }
  for (const RecordFile& f : FilesOf(s.world, type)) {
    if (f.total < 1) continue;
    // Entries count from 1, as entry 0 means that no record was found.
    read(f.index[1].vnum);
    return;
  }
}

}  // namespace rk
