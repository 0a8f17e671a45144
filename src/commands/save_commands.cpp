#include "commands/save_commands.h"

#include <optional>

#include "core/console_utils.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"

namespace rk {

namespace {

// Objects, in a world that has an object file to write them to.
std::optional<RecordType> ObjectTarget(Session& s) {
  if (!FilesOf(s.world, RecordType::Object).empty()) return RecordType::Object;
  WriteLn("The world has no object file.");
  return std::nullopt;
}

// The kind SAVE, RESTORE and PURGE act on: R... the location, M... the
// mobile, O... the object, nothing the default editor's record; none when
// the word names none of them (after the refusal) or there is no default.
std::optional<RecordType> ChooseTarget(Session& s, Words& words, const char* refusal) {
  std::string w = NextWord(words);
  if (w.empty()) {
    if (s.settings.defaultEditor == EditorTarget::Room) return RecordType::Room;
    if (s.settings.defaultEditor == EditorTarget::Mobile) return RecordType::Mobile;
    if (s.settings.defaultEditor == EditorTarget::Object) return ObjectTarget(s);
    return std::nullopt;
  }
  if (w[0] == 'R') return RecordType::Room;
  if (w[0] == 'M') return RecordType::Mobile;
  if (w[0] == 'O') return ObjectTarget(s);
  WriteLn(refusal);
  return std::nullopt;
}

void WriteNumberLine(const std::string& before, int vnum, const std::string& after) {
  WriteLabelled({before, std::to_string(vnum), after});
}

void SaveOne(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (marks.saved) {
    if (marks.purged) {
      WriteLn(k.resaving);
      if (MayReplace(s, type) && SaveCurrent(s, type)) marks.purged = false;
    } else {
      WriteLn(k.noNeed);
    }
    return;
  }
  WriteLn(InFile(s, k) ? k.erase : k.createNew);
  // The old record is kept unless the builder says so when it is another
  // one than the record in memory stands for.
  if (!AskYesNo("Are you sure you want to do this?", !ReplacesOther(s, k))) return;
  WriteNumberLine(k.saving, k.vnum(s), " to disk.");
  // A failed save keeps the record counted as unsaved.
  if (SaveCurrent(s, type)) marks = RecordMarks{};
}

void PurgeOne(Session& s, RecordType type) {
  const RecordKind& k = KindOf(type);
  RecordMarks& marks = MarksOf(s, type);
  if (marks.purged) {
    WriteLn(k.purgedAlready);
    return;
  }
  if (!InFile(s, k)) {
    // Never saved: there is nothing in the file to remove.
    WriteLn(k.notFound);
    WriteLn("Nothing done.");
    return;
  }
  if (k.lastKept && RecordCount(s.world, type) <= 1) {
    WriteLn(k.lastKept);
    return;
  }
  WriteNumberLine(k.aboutToPurge, k.vnum(s), k.fromFile);
  if (!AskYesNo("Are you sure you want to do this?", false)) {
    WriteLn("Nothing Done.");
    return;
  }
  if (!PurgeCurrent(s, type)) return;
  WriteLn(k.purgedDone);
  marks.purged = true;
  marks.saved = true;
}

}  // namespace

void SaveCommand(Session& s, Words& w) {
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Save what???")) SaveOne(s, *t);
}

void RestoreCommand(Session& s, Words& w) {
  const std::optional<RecordType> t = ChooseTarget(s, w, "Restore what???");
  if (!t) return;
  const bool room = *t == RecordType::Room;
  RecordMarks& marks = MarksOf(s, *t);
  if (marks.saved) {
    WriteLn(room ? "Loaction hasn't been modified."
                 : *t == RecordType::Mobile ? "Mobile hasn't been modified." : "Object hasn't been modified.");
    WriteLn("Nothing done.");
    return;
  }
  if (!AskYesNo("This will discard any modifications. Go ahead?", true)) {
    WriteLn("Nothing done.");
    return;
  }
  const Vnum vnum = KindOf(*t).vnum(s);
  if (room) {
    if (!FindRoom(s, vnum)) {
      WriteLn("Location NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    marks.saved = true;
    ReadRoom(s, vnum);
    WriteLn("Loaction restored.");
  } else if (*t == RecordType::Mobile) {
    if (!FindMobile(s, vnum)) {
      WriteLn("Mobile NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    marks.saved = true;
    ReadMobile(s, vnum);
    WriteLn("Mobile restored.");
  } else {
    if (!FindObjectNumber(s, vnum)) {
      WriteLn("Object NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    marks.saved = true;
    ReadObject(s, vnum);
    WriteLn("Object restored.");
  }
  CompactNewline(s.settings);
  ShowRoom(s);
}

void PurgeCommand(Session& s, Words& w) {
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Purge what??")) PurgeOne(s, *t);
}

}  // namespace rk
