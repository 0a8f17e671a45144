#include "walk/saves.h"

#include <cstdint>
#include <optional>

#include "core/console_utils.h"
#include "core/errors.h"
#include "files/saving.h"
#include "platform/console.h"

namespace rk {

namespace {

// Runs a save or a purge on the file the record belongs in; refused, with
// the reason, when a world directory has no file for its number.
template <typename Record>
RewriteResult InItsFile(Session& s, RecordType type, Record& record,
                        RewriteResult (*act)(RecordFile&, Record&)) {
  std::string why;
  RecordFile* f = FileToWrite(s.world, type, record.vnum, why);
  if (!f) return RewriteResult{Refused(why)};
  return act(*f, record);
}

}  // namespace

const std::array<RecordKind, kEditedTypes> kRecordKinds = {{
    {RecordType::Room,
     [](const Session& s) { return s.room.vnum; },
     [](const Session& s) { return s.room.savedAs; },
     [](Session& s) { return InItsFile(s, RecordType::Room, s.room, SaveRoom); },
     [](Session& s) { return InItsFile(s, RecordType::Room, s.room, PurgeRoom); },
     "Re-saving location. Be careful next time! :)",
     "No need to save. You haven't changed this location.",
     "This will create a NEW location in the worldfile.",
     "This will ERASE the old location.",
     "Saving Location ",
     "Location NOT found!",
     "Location is purged already. Type SAVE to Re-save it.",
     "You are about to purge location ",
     " completely from the worldfile.",
     "Room purged.",
     "Location not saved. Save it now?",
     "Location has been purged. Re-save it now?",
     "This is the last location of the worldfile: a world needs one room to stand in."},
    {RecordType::Mobile,
     [](const Session& s) { return s.mobile.vnum; },
     [](const Session& s) { return s.mobile.savedAs; },
     [](Session& s) { return InItsFile(s, RecordType::Mobile, s.mobile, SaveMobile); },
     [](Session& s) { return InItsFile(s, RecordType::Mobile, s.mobile, PurgeMobile); },
     "Re-saving mobile. Be careful next time! :)",
     "No need to save. You haven't changed this mobile.",
     "This will create a NEW mobile in the mobilefile.",
     "This will ERASE the old mobile.",
     "Saving Mobile ",
     "Mobile NOT found!",
     "Mobile is purged already. Type SAVE to Re-save it.",
     "You are about to purge mobile ",
     " completely from the mobilefile.",
     "Mobile purged.",
     "Mobile not saved. Save it now?",
     "Mobile has been purged. Re-save it now?",
     nullptr},
}};

const RecordKind& KindOf(RecordType type) { return kRecordKinds[TypeSlot(type)]; }

bool InFile(Session& s, const RecordKind& k) { return static_cast<bool>(FindRecord(s.world, k.type, k.vnum(s))); }

bool ReplacesOther(Session& s, const RecordKind& k) { return k.vnum(s) != k.savedAs(s) && InFile(s, k); }

namespace {

void WriteSize(const std::string& label, int64_t n) { WriteLabelled({label, std::to_string(n), " bytes."}); }

// "<what> failed: <why>." and, when the file was read again, what to do.
void ReportRefusal(const char* what, const char* again, const RewriteResult& r) {
  WriteLn(std::string(what) + " failed: " + r.status.message + ".");
  if (r.reindexed) WriteLn(std::string("It has been read again; ") + again + " again to write your changes.");
}

}  // namespace

void ReportSave(const Settings& settings, const RewriteResult& r) {
  CompactNewline(settings);
  if (r.status.err == kRefused) {
    ReportRefusal("Save", "save", r);
  } else if (!r.status) {
    ReportFileFailure("Save failed: ", r.status.err);
  } else {
    WriteSize("New size: ", r.newSize);
    WriteSize("Old Size: ", r.oldSize);
  }
}

void ReportPurge(const Settings& settings, const RewriteResult& r) {
  if (r.status.err == kRefused) {
    if (!r.reindexed) return;  // nothing of the file to remove: the callers ask first
    CompactNewline(settings);
    ReportRefusal("Purge", "purge", r);
  } else if (!r.status) {
    ReportFileFailure("Purge failed: ", r.status.err);
  }
}

bool SaveCurrent(Session& s, RecordType type) {
  const RewriteResult r = KindOf(type).save(s);
  ReportSave(s.settings, r);
  return r.status.ok();
}

bool PurgeCurrent(Session& s, RecordType type) {
  const RewriteResult r = KindOf(type).purge(s);
  ReportPurge(s.settings, r);
  return r.status.ok();
}

bool MayPlace(Session& s, RecordType type, Vnum vnum) {
  std::string why;
  if (FileToWrite(s.world, type, vnum, why)) return true;
  WriteLn("Not done: " + why + ".");
  return false;
}

void TakeZoneOfNumber(const Session& s, Room& room) {
  const std::optional<int32_t> zone = ZoneNumberFor(s.world, room.vnum);
  if (zone && *zone >= INT16_MIN && *zone <= INT16_MAX) room.zone = static_cast<int16_t>(*zone);
}

bool SaveLocation(Session& s, Room& room) {
  const RewriteResult r = InItsFile(s, RecordType::Room, room, SaveRoom);
  ReportSave(s.settings, r);
  return r.status.ok();
}

bool PurgeLocation(Session& s, Room& room) {
  const RewriteResult r = InItsFile(s, RecordType::Room, room, PurgeRoom);
  ReportPurge(s.settings, r);
  return r.status.ok();
}

bool MayReplace(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  if (!ReplacesOther(s, k)) return true;
  WriteLn(k.erase);
  return AskYesNo("Are you sure you want to do this?", false);
}

void OfferSave(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (!marks.saved || marks.purged) {
    const bool changed = !marks.saved;
    for (;;) {
      if (!AskYesNo(changed ? k.notSavedQuestion : k.purgedQuestion, changed)) {
        WriteLn("Nothing done.");
        break;
      }
      if (!MayReplace(s, type)) continue;
      if (SaveCurrent(s, type)) break;
    }
    CompactNewline(s.settings);
  }
  marks.saved = true;
  marks.purged = false;
}

}  // namespace rk
