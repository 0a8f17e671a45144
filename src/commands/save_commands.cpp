#include "commands/save_commands.h"

#include <optional>

#include "commands/record_references.h"
#include "talk/console_utils.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"
#include "walk/zone_changes.h"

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

}  // namespace

void SaveCommand(Session& s, Words& w) {
  Words ahead = w;
  if (const std::string word = NextWord(ahead); !word.empty() && word[0] == 'Z') {
    SaveZoneCommand(s);
    return;
  }
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Save what???")) SaveRecordOf(s, *t);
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
  // The changes given up are a step: UNDO brings them back.
  TouchRecord(s.journal, *t, vnum);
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
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Purge what??")) PurgeRecordOf(s, *t, WriteReferences);
}

}  // namespace rk
