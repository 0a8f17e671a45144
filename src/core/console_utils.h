// Palettes, compact mode's optional empty line, the cursor shape, the
// yes/no question, the location-number offset and highlighted values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/settings.h"

namespace rk {

void SetColor(int color);  // only while the console shows colours
// Ends the line (an empty line at a line start), unless in compact mode.
void CompactNewline(const Settings& settings);
void HideCursor();
void NormalCursor();
// Palette n (1..4) into the console's colour slots, the screen cleared and
// the palette named; a number outside 1..4 keeps the slots.
void ApplyPalette(const Settings& settings, int n);
// Asks until the answer is empty or starts with Y, y, N or n.
bool AskYesNo(const std::string& question, bool defaultYes);
void AddOffset(int32_t offset, int32_t& number);  // adds the offset to 1..999

// Text in HighColor, then back to NormalColor.
void WriteHigh(const std::string& text);
void WriteHighLine(const std::string& text);
// One line of pieces that alternate between a label in NormalColor and a
// value in HighColor, starting with a label; ends in NormalColor.
void WriteLabelled(std::initializer_list<std::string> pieces);

}  // namespace rk
