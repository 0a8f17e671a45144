// The colour codes that games write into their texts: tbaMUD's "@" and a
// letter ("@R" bright red, "@n" back to normal, "@@" an "@"), and
// DaleMUD's "$c" and four digits ("$c0013": the last two the foreground,
// 0 to 15 as the PC palette numbers them). The file keeps them as they
// stand; the screen shows the text between them in their colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/world_family.h"

namespace rk {

// A run of text and the colour it is shown in (-1: the colour the text
// began with).
struct ColourRun {
  std::string text;
  int colour = -1;
};
// A text split at its codes, the codes left out. tbaMUD's codes are read
// in a tbaMUD world only (an "@" is an "@" elsewhere); DaleMUD's in any.
std::vector<ColourRun> ColourRuns(std::string_view text, WorldFamily family);

}  // namespace rk
