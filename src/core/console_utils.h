// Colour slots and palettes, compact mode's optional empty line, the cursor
// shape, the yes/no question and the location-number offset.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rk {

// The five colour slots.
extern int16_t BackColor;
extern int16_t NormalColor;
extern int16_t HighColor;
extern int16_t InputColor;
extern int16_t BarColor;
void ResetColorSlots();

void SetColor(int color);  // only while ColorsOn
void CompactNewline();     // ends the line (an empty line at a line start) unless CompactMode
void HideCursor();
void NormalCursor();
void ApplyPalette(int n);
// Asks until the answer is empty or starts with Y, y, N or n.
bool AskYesNo(const std::string& question, bool defaultYes);
void AddOffset(int32_t& number);  // adds OffSet to 1..999

// Text in HighColor, then back to NormalColor.
void WriteHigh(const std::string& text);
void WriteHighLine(const std::string& text);
// One line of pieces that alternate between a label in NormalColor and a
// value in HighColor, starting with a label; ends in NormalColor.
void WriteLabelled(std::initializer_list<std::string> pieces);

}  // namespace rk
