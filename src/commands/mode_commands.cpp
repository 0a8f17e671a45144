#include "commands/mode_commands.h"

#include <optional>
#include <string>

#include "editors/full_screen.h"
#include "files/records.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/word_reader.h"
#include "core/settings.h"
#include "core/text_utils.h"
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

void Toggle(bool& setting, const char* whenWasOn, const char* whenWasOff) {
  setting = !setting;
  WriteLn(setting ? whenWasOff : whenWasOn);
}

// The target an argument names by its first letter.
EditorTarget TargetOfWord(const std::string& word) {
  if (!word.empty() && word[0] == 'R') return EditorTarget::Room;
  if (!word.empty() && word[0] == 'M') return EditorTarget::Mobile;
  return EditorTarget::None;
}

}  // namespace

void BriefCommand() { Toggle(BriefMode, "Verbose Mode.", "Brief Mode."); }

void CompactCommand() { Toggle(CompactMode, "Uncompact Mode.", "Compact Mode."); }

void ExitsCommand() { Toggle(ShowExits, "Exits NOT displayed", "Exits displayed."); }

void TrackCommand() { Toggle(TrackMode, "Track off.", "Track on."); }

void ColorCommand() {
  if (ColorsOn) {
    ColorsOn = false;
    TextBackground(0);
    TextColor(7);
    ClrScr();
    CompactNewline();
    WriteLn("Colors off.");
  } else {
    ColorsOn = true;
    TextBackground(BackColor);
    TextColor(InputColor);
    ClrScr();
    SetColor(HighColor);
    CompactNewline();
    WriteLn("Colors on.");
    SetColor(NormalColor);
  }
}

void PaletteCommand() {
  std::string word = NextWord();
  if (LastGroup == kNoWord) {
    WriteLn("Palette " + std::to_string(PaletteNumber) + " selected.");
    return;
  }
  if (!ColorsOn) {
    WriteLn("The PALETTE command has no effect with colors off.");
    return;
  }
  int16_t n = NumberOr0_16(word);
  if (n < 1 || n > 4) {
    WriteLn("Unknown Palette!");
    return;
  }
  PaletteNumber = n;
  ApplyPalette(n);
}

void OffsetCommand() {
  std::string word = NextWord();
  if (LastGroup == kNoWord) {
    WriteValueLine("OffSet currently set to ", std::to_string(OffSet));
    return;
  }
  std::optional<int32_t> n = ParseNumber32(word);
  if (!n || *n < 0 || *n > kMaxOffset) {
    WriteLn("Illegal value.");
    return;
  }
  OffSet = *n;
  WriteValueLine("OffSet is now ", std::to_string(OffSet));
}

void DefaultCommand() {
  std::string word = NextWord();
  if (LastGroup == kNoWord) {
    WriteValueLine("Default is currently set to ", DefaultEditor == EditorTarget::Mobile ? "MOBILE" : "ROOM");
    return;
  }
  const EditorTarget target = TargetOfWord(word);
  if (target == EditorTarget::None) {
    WriteLn("Use DEFAULT ROOM or DEFAULT MOBILE");
    return;
  }
  DefaultEditor = target;
  WriteLn("OK.");
}

void EditCommand() {
  std::string word = NextWord();
  EditorTarget target = DefaultEditor;
  if (LastGroup != kNoWord) {
    target = TargetOfWord(word);
    if (target == EditorTarget::None) {
      WriteLn("Edit what???");
      return;
    }
  }
  FullScreenEdit(target);
  CompactNewline();
  ShowRoom();
  // Every use of an editor counts as a change, so that leaving the record
  // later offers to save it.
  if (target == EditorTarget::Room) RSaved = false;
  else if (target == EditorTarget::Mobile) MSaved = false;
}

}  // namespace rk
