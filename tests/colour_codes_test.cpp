// A room's text cut into runs of one colour: tbaMUD's "@" codes in a tbaMUD
// world only, DaleMUD's "$cNNNN" in every family.
#include <gtest/gtest.h>

#include <string>

#include "formats/colour_codes.h"

namespace rk {
namespace {

// Each run as "[colour]text".
std::string Runs(const std::string& text, WorldFamily family) {
  std::string out;
  for (const ColourRun& r : ColourRuns(text, family)) out += "[" + std::to_string(r.colour) + "]" + r.text;
  return out;
}

TEST(ColourRuns, CodesOfEachFamily) {
  const struct {
    const char* text;
    WorldFamily family;
    const char* runs;
  } cases[] = {
      {"", WorldFamily::kTba, "[-1]"},
      {"plain", WorldFamily::kTba, "[-1]plain"},
      {"@RRed@n and @bblue", WorldFamily::kTba, "[12]Red[-1] and [1]blue"},
      {"@d@w@W", WorldFamily::kTba, "[15]"},  // codes one after another: the last counts
      {"mail@@host", WorldFamily::kTba, "[-1]mail@host"},
      {"@x@ 5@", WorldFamily::kTba, "[-1]@x@ 5@"},  // no letter of a colour, and "@" last
      {"@RRed", WorldFamily::kCircle, "[-1]@RRed"},
      {"@RRed", WorldFamily::kDiku, "[-1]@RRed"},
      {"$c0009Blue$C0015White$c0007", WorldFamily::kDiku, "[9]Blue[15]White[7]"},
      {"$c0016Beyond$c0107", WorldFamily::kCircle, "[-1]Beyond[7]"},  // the last two digits are the colour
      {"$c0012 no $c00a9, $c001", WorldFamily::kTba, "[12] no $c00a9, $c001"},
      {"$x0012", WorldFamily::kDiku, "[-1]$x0012"},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(c.text, c.family), c.runs) << c.text;
}

}  // namespace
}  // namespace rk
