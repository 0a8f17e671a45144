/*
 * Turns a text into coloured runs in one left-to-right pass: characters gather in the last run,
 * and a colour code recolours that run while it is still empty or starts a new one.
 */
#include "formats/colour_codes.h"

#include <string_view>

namespace rk {

namespace {

// tbaMUD's letters and their PC colours: lower case the dark ones, upper
// case the bright; "n" the normal colour.
constexpr std::string_view kTbaLetters = "dbgcrmywDBGCRMYW";

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<ColourRun> ColourRuns(std::string_view text, WorldFamily family) {
  std::vector<ColourRun> runs(1);
  auto set = [&runs](int colour) {
    // Back-to-back codes leave no empty run between them, the last one winning; a code at the
    // text's end still leaves an empty last run.
    if (runs.back().text.empty()) runs.back().colour = colour;
    else runs.push_back({{}, colour});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (family == WorldFamily::kTba && c == '@' && i + 1 < text.size()) {
      const char code = text[i + 1];
      if (code == '@') {
        runs.back().text += '@';
        ++i;
        continue;
      }
      if (code == 'n') {
        set(-1);
        ++i;
        continue;
      }
      // The letter's position is its colour: "R" stands at 12. An unknown letter leaves the "@" as
      // plain text.
      if (const size_t k = kTbaLetters.find(code); k != std::string_view::npos) {
        set(static_cast<int>(k));
        ++i;
        continue;
      }
    }
    if (c == '$' && i + 5 < text.size() && (text[i + 1] == 'c' || text[i + 1] == 'C') && Digit(text[i + 2]) &&
        Digit(text[i + 3]) && Digit(text[i + 4]) && Digit(text[i + 5])) {
      const int foreground = (text[i + 4] - '0') * 10 + (text[i + 5] - '0');
      set(foreground <= 15 ? foreground : -1);
      i += 5;
      continue;
    }
    runs.back().text += c;
  }
  return runs;
}

}  // namespace rk
