// The floor that talks to the builder, above files/: palettes, compact
// mode's optional empty line, the cursor shape, the yes/no question,
// highlighted values and text blocks printed. Nothing below it writes to
// the console.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "formats/world_family.h"

#include "core/settings.h"
#include "core/text_block.h"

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

// Text in HighColor, then back to NormalColor.
void WriteHigh(const std::string& text);
void WriteHighLine(const std::string& text);
// One line of pieces that alternate between a label in NormalColor and a
// value in HighColor, starting with a label; ends in NormalColor.
void WriteLabelled(std::initializer_list<std::string> pieces);
// The block's lines, each on a line of its own.
void PrintTextBlock(const TextBlock& block);
// A text with the colour codes of its family's game (and DaleMUD's) shown
// in their colours, or left out while the console shows none; `base` the
// colour it begins and ends in.
void WriteColoured(std::string_view text, WorldFamily family, int base);
void PrintColouredBlock(const TextBlock& block, WorldFamily family, int base);

}  // namespace rk
