/*
 * Writes prompts, values and text blocks in the console's colour slots. ApplyPalette fills the
 * slots, and the other helpers read them at each call, so a new palette affects only what is
 * written afterwards. Helpers that switch colour end in NormalColor or the caller's base, so that
 * the next text does not inherit a highlight.
 */
#include "talk/console_utils.h"

#include "formats/colour_codes.h"
#include "platform/console.h"

namespace rk {

namespace {
struct Palette {
  int16_t back, normal, high, input, bar;
};
// Indexed by n - 1: palette 2 is the row {1, 14, 15, 9, 7}, so back is 1 and input is 9.
constexpr Palette kPalettes[4] = {
    {3, 15, 14, 1, 7},
    {1, 14, 15, 9, 7},
    {7, 0, 4, 1, 2},
    {0, 7, 15, 15, 7},
};
}  // namespace

void SetColor(int color) {
  if (ColorsShown()) TextColor(color);
}

void CompactNewline(const Settings& settings) {
  if (!settings.compact) WriteLn();
}

void HideCursor() { SetCursorShape(CursorShape::Hidden); }
void NormalCursor() { SetCursorShape(CursorShape::Normal); }

void ApplyPalette(const Settings& settings, int n) {
  if (n >= 1 && n <= 4) {
    const Palette& p = kPalettes[n - 1];
    BackColor = p.back;
    NormalColor = p.normal;
    HighColor = p.high;
    InputColor = p.input;
    BarColor = p.bar;
  }
  TextBackground(BackColor);
  SetColor(InputColor);
  ClrScr();
  CompactNewline(settings);
  SetColor(HighColor);
  WriteLn("Palette " + std::to_string(n));
  SetColor(NormalColor);
}

bool AskYesNo(const std::string& question, bool defaultYes) {
  SetColor(NormalColor);
  std::string answer;
  for (;;) {
    Write(question);
    if (defaultYes) {
      Write(" [");
      SetColor(HighColor);
      Write("Y");
      SetColor(NormalColor);
      Write("/n] ");
    } else {
      Write(" [y/");
      SetColor(HighColor);
      Write("N");
      SetColor(NormalColor);
      Write("] ");
    }
    SetColor(InputColor);
    answer = ReadLine(255);
    SetColor(NormalColor);
    // Tested before answer[0], which would be a null character here, match neither letter and ask
    // again.
    if (answer.empty()) return defaultYes;
    char c = answer[0];
    if (c == 'Y' || c == 'y') return true;
    if (c == 'N' || c == 'n') return false;
  }
}

void WriteHigh(const std::string& text) {
  SetColor(HighColor);
  Write(text);
  SetColor(NormalColor);
}

void WriteHighLine(const std::string& text) {
  SetColor(HighColor);
  WriteLn(text);
  SetColor(NormalColor);
}

void WriteLabelled(std::initializer_list<std::string> pieces) {
  // Flips after each piece, so a line that must open with a value needs an empty string as its
  // first label.
  bool value = false;
  for (const std::string& p : pieces) {
    SetColor(value ? HighColor : NormalColor);
    Write(p);
    value = !value;
  }
  SetColor(NormalColor);
  WriteLn();
}

void PrintTextBlock(const TextBlock& block) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) WriteLn(block.lines[i]);
}

void WriteColoured(std::string_view text, WorldFamily family, int base) {
  for (const ColourRun& run : ColourRuns(text, family)) {
    // Colour 0 is a real colour, so only a negative one stands for base.
    SetColor(run.colour < 0 ? base : run.colour);
    Write(run.text);
  }
  SetColor(base);
}

void PrintColouredBlock(const TextBlock& block, WorldFamily family, int base) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) {
    // Each line is split into runs separately and ends in base, before the line break is written.
    WriteColoured(block.lines[i], family, base);
    WriteLn();
  }
}

}  // namespace rk
