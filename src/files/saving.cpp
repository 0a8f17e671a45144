#include "files/saving.h"

#include "core/text_utils.h"
#include "formats/mobile_writer.h"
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

RewriteResult PurgeRoom(RecordFile& f, int entry, Room& room) { return Purge(f, entry, room.vnum, room.savedAs); }
RewriteResult PurgeMobile(RecordFile& f, int entry, Mobile& mobile) {
  return Purge(f, entry, mobile.vnum, mobile.savedAs);
}

}  // namespace rk
