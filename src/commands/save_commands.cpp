#include "commands/save_commands.h"

#include <optional>

#include "commands/record_references.h"
#include "talk/console_utils.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"

namespace rk {

namespace {

// The kind SAVE, RESTORE and PURGE act on: R... the location, M... the
// mobile, nothing the default editor's record; none when the word names
// neither (after the refusal) or there is no default.
std::optional<RecordType> ChooseTarget(Session& s, Words& words, const char* refusal) {
  std::string w = NextWord(words);
  if (w.empty()) {
    if (s.settings.defaultEditor == EditorTarget::Room) return RecordType::Room;
    if (s.settings.defaultEditor == EditorTarget::Mobile) return RecordType::Mobile;
    return std::nullopt;
  }
  if (w[0] == 'R') return RecordType::Room;
  if (w[0] == 'M') return RecordType::Mobile;
  WriteLn(refusal);
  return std::nullopt;
}

}  // namespace

void SaveCommand(Session& s, Words& w) {
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Save what???")) SaveRecordOf(s, *t);
}

void RestoreCommand(Session& s, Words& w) {
  const std::optional<RecordType> t = ChooseTarget(s, w, "Restore what???");
  if (!t) return;
  const bool room = *t == RecordType::Room;
  RecordMarks& marks = MarksOf(s, *t);
  if (marks.saved) {
    WriteLn(room ? "Loaction hasn't been modified." : "Mobile hasn't been modified.");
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
  } else {
    if (!FindMobile(s, vnum)) {
      WriteLn("Mobile NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    marks.saved = true;
    ReadMobile(s, vnum);
    WriteLn("Mobile restored.");
  }
  CompactNewline(s.settings);
  ShowRoom(s);
}

void PurgeCommand(Session& s, Words& w) {
  if (const std::optional<RecordType> t = ChooseTarget(s, w, "Purge what??")) PurgeRecordOf(s, *t, WriteReferences);
}

}  // namespace rk
