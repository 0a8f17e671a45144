#include "files/saving.h"

#include "core/text_utils.h"
#include "formats/mobile_writer.h"
#include "formats/object_writer.h"
#include "formats/record_check.h"
#include "formats/room_writer.h"

namespace rk {

namespace {

RewriteResult RefusedWith(std::string why) {
  RewriteResult r;
  r.status = Refused(std::move(why));
  return r;
}

RewriteResult Purge(RecordFile& f, int entry, Vnum vnum, int32_t& savedAs) {
  if (entry == 0) return RefusedWith("the file holds no record " + std::to_string(vnum));
  RewriteResult r = PurgeRecord(f, SlotOf(f, entry, vnum));
  if (r.status) savedAs = kNoRecord;
  return r;
}

}  // namespace

RewriteResult SaveRoom(RecordFile& f, int entry, Room& room) {
  const Vnum v = room.vnum;
  // A "#-1" head ends the table of a world file: nothing behind it is read.
  if (v == -1) return RefusedWith("a location numbered -1 would end the worldfile");
  RewriteResult r = SaveRecord(
      f, entry, v, std::string(), [&room](const std::string& lineEnd) { return WriteRoomRecord(room, lineEnd); },
      [&room](const std::string& record) { return RoomRecordFault(room, record); });
  if (r.status) room.savedAs = v;
  return r;
}

RewriteResult SaveMobile(RecordFile& f, int entry, Mobile& mobile) {
  const Vnum v = mobile.vnum;
  // A "#-1" head ends the table of a mobile file: nothing behind it is read.
  if (v == -1) return RefusedWith("a mobile numbered -1 would end the mobilefile");
  // A changed number the record's layout holds where the writer cannot
  // tell would otherwise be dropped without a word.
  if (std::string problem = MobileWriteProblem(mobile); !problem.empty()) return RefusedWith(std::move(problem));
  RewriteResult r = SaveRecord(
      f, entry, v, Cut(Upper(mobile.keywords), kMobIndexNameCap),
      [&mobile](const std::string& lineEnd) { return WriteMobileRecord(mobile, lineEnd); },
      [&mobile](const std::string& record) { return MobileRecordFault(mobile, record); });
  if (r.status) mobile.savedAs = v;
  return r;
}

RewriteResult SaveObject(RecordFile& f, int entry, ObjectRecord& object) {
  const Vnum v = object.vnum;
  // A "#-1" head ends the table of an object file, as of the others.
  if (v == -1) return RefusedWith("an object numbered -1 would end the objectfile");
  RewriteResult r = SaveRecord(
      f, entry, v, std::string(), [&object](const std::string& lineEnd) { return WriteObjectRecord(object, lineEnd); },
      [&object](const std::string& record) { return ObjectRecordFault(object, record); });
  if (r.status) {
    object.savedAs = v;
    // The index names beside an object file's entries are read again when
    // next listed (ReadObjectNames): the keywords may have changed.
    f.names = NamePool{};
  }
  return r;
}

RewriteResult PurgeRoom(RecordFile& f, int entry, Room& room) { return Purge(f, entry, room.vnum, room.savedAs); }
RewriteResult PurgeMobile(RecordFile& f, int entry, Mobile& mobile) {
  return Purge(f, entry, mobile.vnum, mobile.savedAs);
}
RewriteResult PurgeObject(RecordFile& f, int entry, ObjectRecord& object) {
  RewriteResult r = Purge(f, entry, object.vnum, object.savedAs);
  if (r.status) f.names = NamePool{};
  return r;
}

}  // namespace rk
