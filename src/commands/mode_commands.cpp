#include "commands/mode_commands.h"

#include <optional>
#include <string>

#include "commands/reset_editing.h"
#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "editors/full_screen.h"
#include "platform/console.h"
#include "walk/doors.h"
#include "walk/reading.h"
#include "walk/room_display.h"

namespace rk {

namespace {

// The largest offset OFFSET accepts: AddOffset adds it to numbers up to 999,
// and the sum must stay a location number.
constexpr int32_t kMaxOffset = INT32_MAX - 999;

// "<label>" + value in HighColor + "." in NormalColor, ending the line.
void WriteValueLine(const std::string& label, const std::string& value) {
  WriteLabelled({label, value, "."});
}

// The two texts are named for the state before the flip. With brief off, the flip makes setting
// true and whenWasOff, "Brief Mode.", is written.
void Toggle(bool& setting, const char* whenWasOn, const char* whenWasOff) {
  setting = !setting;
  WriteLn(setting ? whenWasOff : whenWasOn);
}

// The target an argument names by its first letter.
EditorTarget TargetOfWord(const std::string& word) {
  if (!word.empty() && word[0] == 'R') return EditorTarget::Room;
  if (!word.empty() && word[0] == 'M') return EditorTarget::Mobile;
  if (!word.empty() && word[0] == 'O') return EditorTarget::Object;
  return EditorTarget::None;
}

// EDIT OBJECT's number, when one is given: that object becomes the current
// one (after the question about the one it replaces). False when the
// editor is not to run.
bool ChooseObject(Session& s, Words& w) {
  if (FilesOf(s.world, RecordType::Object).empty()) {
    WriteLn("The world has no object file.");
    return false;
  }
  const std::string word = NextWord(w);
  if (w.group == kNoWord) return true;
  const std::optional<Vnum> n = ParseNumber32(word);
  Vnum v = n.value_or(0);
  if (n) AddOffset(s.settings.offset, v);
  if (!n || !FindObjectNumber(s, v)) {
    WriteLn("Unknown object.");
    return false;
  }
  ReadObject(s, v);
  return true;
}

}  // namespace

void BriefCommand(Session& s, Words&) { Toggle(s.settings.brief, "Verbose Mode.", "Brief Mode."); }

void CompactCommand(Session& s, Words&) { Toggle(s.settings.compact, "Uncompact Mode.", "Compact Mode."); }

void ExitsCommand(Session& s, Words&) { Toggle(s.settings.exits, "Exits NOT displayed", "Exits displayed."); }

void TrackCommand(Session& s, Words&) { Toggle(s.settings.track, "Track off.", "Track on."); }

void ColorCommand(Session& s, Words&) {
  if (s.settings.colors) {
    s.settings.colors = false;
    ShowColors(false);
    TextBackground(0);
    TextColor(7);
    ClrScr();
    CompactNewline(s.settings);
    WriteLn("Colors off.");
  } else {
    s.settings.colors = true;
    ShowColors(true);
    TextBackground(BackColor);
    TextColor(InputColor);
    ClrScr();
    SetColor(HighColor);
    CompactNewline(s.settings);
    WriteLn("Colors on.");
    SetColor(NormalColor);
  }
}

void PaletteCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  if (w.group == kNoWord) {
    WriteLn("Palette " + std::to_string(s.settings.palette) + " selected.");
    return;
  }
  // This comes after the report, so a bare PALETTE still answers with colors off, and before the
  // number is looked at.
  if (!s.settings.colors) {
    WriteLn("The PALETTE command has no effect with colors off.");
    return;
  }
  int16_t n = NumberOr0_16(word);
  if (n < 1 || n > 4) {
    WriteLn("Unknown Palette!");
    return;
  }
  s.settings.palette = n;
  ApplyPalette(s.settings, n);
}

void OffsetCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  if (w.group == kNoWord) {
    WriteValueLine("OffSet currently set to ", std::to_string(s.settings.offset));
    return;
  }
  std::optional<int32_t> n = ParseNumber32(word);
  // The top value is 2147482648: adding 999 gives 2147483647, which is INT32_MAX, and one more
  // would overflow.
  if (!n || *n < 0 || *n > kMaxOffset) {
    WriteLn("Illegal value.");
    return;
  }
  s.settings.offset = *n;
  WriteValueLine("OffSet is now ", std::to_string(s.settings.offset));
}

void DefaultCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  if (w.group == kNoWord) {
    WriteValueLine("Default is currently set to ", EditorTargetName(s.settings.defaultEditor));
    return;
  }
  const EditorTarget target = TargetOfWord(word);
  if (target == EditorTarget::None) {
    WriteLn("Use DEFAULT ROOM, DEFAULT MOBILE or DEFAULT OBJECT");
    return;
  }
  s.settings.defaultEditor = target;
  WriteLn("OK.");
}

void EditCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  EditorTarget target = s.settings.defaultEditor;
  // The zone's editors: its resets where you stand, and its header.
  if (word == "RESETS" || word == "RESET" || word == "ZONE") {
    if (word == "ZONE" ? EditZone(s) : EditResets(s)) {
      CompactNewline(s.settings);
      ShowRoom(s);
    }
    return;
  }
  if (w.group != kNoWord) {
    target = TargetOfWord(word);
    if (target == EditorTarget::None) {
      WriteLn("Edit what???");
      return;
    }
  }
  if (target == EditorTarget::Object && !ChooseObject(s, w)) return;
  // Every use of an editor counts as a change, so that leaving the record
  // later offers to save it.
  FullScreenEdit(s, target);
  // A door given in the editor starts as a door read from the file does.
  if (target == EditorTarget::Room) ApplyDoorStates(s);
  CompactNewline(s.settings);
  ShowRoom(s);
}

}  // namespace rk
