#include "walk/saves.h"

#include <cstdint>
#include <optional>

#include "talk/console_utils.h"
#include "talk/errors.h"
#include "files/saving.h"
#include "platform/console.h"
#include "walk/undo.h"

namespace rk {

namespace {

// Runs a save or a purge at the place found for the record; refused, with
// the reason, when a world directory has no file for its number.
template <typename Record>
RewriteResult AtPlace(const WritePlace& at, Record& record, RewriteResult (*act)(RecordFile&, int, Record&)) {
  if (!at.status) return RewriteResult{at.status};
  return act(*at.file, at.entry, record);
}

}  // namespace

const std::array<RecordKind, kEditedTypes> kRecordKinds = {{
    {RecordType::Room,
     [](const Session& s) { return s.room.vnum; },
     [](const Session& s) { return s.room.savedAs; },
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.room, SaveRoom); },
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.room, PurgeRoom); },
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
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.mobile, SaveMobile); },
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.mobile, PurgeMobile); },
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
    {RecordType::Object,
     [](const Session& s) { return s.object.vnum; },
     [](const Session& s) { return s.object.savedAs; },
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.object, SaveObject); },
     [](Session& s, const WritePlace& at) { return AtPlace(at, s.object, PurgeObject); },
     "Re-saving object. Be careful next time! :)",
     "No need to save. You haven't changed this object.",
     "This will create a NEW object in the objectfile.",
     "This will ERASE the old object.",
     "Saving Object ",
     "Object NOT found!",
     "Object is purged already. Type SAVE to Re-save it.",
     "You are about to purge object ",
     " completely from the objectfile.",
     "Object purged.",
     "Object not saved. Save it now?",
     "Object has been purged. Re-save it now?",
     nullptr},
}};

const RecordKind& KindOf(RecordType type) { return kRecordKinds[TypeSlot(type)]; }

namespace {

// Where the current record of the kind is saved or purged.
WritePlace PlaceOf(Session& s, const RecordKind& k) { return FileToWrite(s.world, k.type, k.vnum(s)); }

// The place holds a record that the one in memory does not stand for (it
// was renumbered, or took another's contents): a save would replace it.
bool ReplacesOther(const Session& s, const RecordKind& k, const WritePlace& at) {
  return at.entry != 0 && k.vnum(s) != k.savedAs(s);
}

// A data file that could not be opened again after its rewrite is lost to
// the run, which ends here.
RewriteResult Checked(RewriteResult r) {
  EndIfLost(r.lost);
  return r;
}

}  // namespace

namespace {

void WriteSize(const std::string& label, int64_t n) { WriteLabelled({label, std::to_string(n), " bytes."}); }

// "<what> failed: <why>." and, when the file was read again, what to do.
void ReportRefusal(const char* what, const char* again, const RewriteResult& r) {
  // With what "Save" and again "save", a reindexed file gives "Save failed: <why>." and then "It
  // has been read again; save again to write your changes."
  WriteLn(std::string(what) + " failed: " + r.status.message + ".");
  if (r.reindexed) WriteLn(std::string("It has been read again; ") + again + " again to write your changes.");
}

}  // namespace

void ReportSave(const Settings& settings, const RewriteResult& r) {
  CompactNewline(settings);
  // Refusals are picked out first because their reason is the text in status.message; other
  // failures are reported from the error code.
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

namespace {

// Each rewrite that worked is told to the session's journal.
bool SaveAt(Session& s, const RecordKind& k, const WritePlace& at) {
  const RewriteResult r = Checked(k.save(s, at));
  ReportSave(s.settings, r);
  if (r.status) NoteSave(s, k.type, k.vnum(s), at.file->name, r.edit);
  return r.status.ok();
}

bool PurgeAt(Session& s, const RecordKind& k, const WritePlace& at) {
  const Vnum vnum = k.vnum(s);
  const RewriteResult r = Checked(k.purge(s, at));
  ReportPurge(s.settings, r);
  if (r.status) NoteRewrite(s, k.type, vnum, at.file->name, r.edit, true);
  return r.status.ok();
}

// Before a save that would replace another record: SAVE's question whether
// to erase it, the default keeping it. True when the save may go on.
bool MayReplace(Session& s, const RecordKind& k, const WritePlace& at) {
  if (!ReplacesOther(s, k, at)) return true;
  WriteLn(k.erase);
  return AskYesNo("Are you sure you want to do this?", false);
}

void WriteNumberLine(const std::string& before, int vnum, const std::string& after) {
  WriteLabelled({before, std::to_string(vnum), after});
}

}  // namespace

bool SaveCurrent(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  return SaveAt(s, k, PlaceOf(s, k));
}

bool PurgeCurrent(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  return PurgeAt(s, k, PlaceOf(s, k));
}

void SaveRecordOf(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (marks.saved && !marks.purged) {
    WriteLn(k.noNeed);
    return;
  }
  const WritePlace at = PlaceOf(s, k);
  if (marks.saved) {  // purged
    WriteLn(k.resaving);
    if (MayReplace(s, k, at) && SaveAt(s, k, at)) marks.purged = false;
    return;
  }
  WriteLn(at.entry ? k.erase : k.createNew);
  // The old record is kept unless the builder says so when it is another
  // one than the record in memory stands for.
  if (!AskYesNo("Are you sure you want to do this?", !ReplacesOther(s, k, at))) return;
  WriteNumberLine(k.saving, k.vnum(s), " to disk.");
  // A failed save keeps the record counted as unsaved.
  if (SaveAt(s, k, at)) marks = RecordMarks{};
}

void PurgeRecordOf(Session& s, RecordType type, NamesTeller tellNames) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (marks.purged) {
    WriteLn(k.purgedAlready);
    return;
  }
  const WritePlace at = PlaceOf(s, k);
  if (!at.entry) {
    // Never saved: there is nothing in the file to remove.
    WriteLn(k.notFound);
    WriteLn("Nothing done.");
    return;
  }
  if (k.lastKept && RecordCount(s.world, type) <= 1) {
    WriteLn(k.lastKept);
    return;
  }
  if (tellNames) tellNames(s, type, k.vnum(s));
  WriteNumberLine(k.aboutToPurge, k.vnum(s), k.fromFile);
  if (!AskYesNo("Are you sure you want to do this?", false)) {
    WriteLn("Nothing Done.");
    return;
  }
  if (!PurgeAt(s, k, at)) return;
  WriteLn(k.purgedDone);
  marks.purged = true;
  marks.saved = true;
}

bool MayPlace(Session& s, RecordType type, Vnum vnum) {
  const WritePlace at = FileToWrite(s.world, type, vnum);
  if (at.status) return true;
  WriteLn("Not done: " + at.status.message + ".");
  return false;
}

void TakeZoneOfNumber(const Session& s, Room& room) {
  const std::optional<int32_t> zone = ZoneNumberFor(s.world, room.vnum);
  if (zone && *zone >= INT16_MIN && *zone <= INT16_MAX) room.zone = static_cast<int16_t>(*zone);
}

bool SaveLocation(Session& s, Room& room) {
  const WritePlace at = FileToWrite(s.world, RecordType::Room, room.vnum);
  const RewriteResult r = Checked(AtPlace(at, room, SaveRoom));
  ReportSave(s.settings, r);
  if (r.status) NoteRewrite(s, RecordType::Room, room.vnum, at.file->name, r.edit, false);
  return r.status.ok();
}

bool PurgeLocation(Session& s, Room& room) {
  const Vnum vnum = room.vnum;
  const WritePlace at = FileToWrite(s.world, RecordType::Room, vnum);
  const RewriteResult r = Checked(AtPlace(at, room, PurgeRoom));
  ReportPurge(s.settings, r);
  if (r.status) NoteRewrite(s, RecordType::Room, vnum, at.file->name, r.edit, true);
  return r.status.ok();
}

void OfferSave(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (!marks.saved || marks.purged) {
    const bool changed = !marks.saved;
    for (;;) {
      if (!AskYesNo(changed ? k.notSavedQuestion : k.purgedQuestion, changed)) {
        WriteLn("Nothing done.");
        // Changes given up are a step of their own: UNDO brings them back.
        if (changed) TouchRecord(s.journal, type, k.vnum(s));
        break;
      }
      // Found again each time: a save refused because the file had
      // changed on disk has indexed it again.
      const WritePlace at = PlaceOf(s, k);
      if (!MayReplace(s, k, at)) continue;
      if (SaveAt(s, k, at)) break;
    }
    CompactNewline(s.settings);
  }
  marks.saved = true;
  marks.purged = false;
}

}  // namespace rk
