// The console helpers: the yes/no question, the offset, colours only while
// shown, and the palettes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "talk/console_utils.h"
#include "platform/console.h"
#include "test_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

struct YesNoCase {
  const char* answers;
  bool def;
  bool result;
  int questions;
};

class AskYesNoAnswer : public ::testing::TestWithParam<YesNoCase> {};

// Asks until the answer is empty or starts with Y, y, N or n.
TEST_P(AskYesNoAnswer, TakesTheFirstLetter) {
  const YesNoCase& c = GetParam();
  ResetAll();
  ScriptKeys(c.answers);
  EXPECT_EQ(AskYesNo("Sure?", c.def), c.result) << c.answers;
  EXPECT_EQ(static_cast<int>(test::Transcript().size()), c.questions) << c.answers;
}

INSTANTIATE_TEST_SUITE_P(ConsoleUtils, AskYesNoAnswer, ::testing::ValuesIn(std::vector<YesNoCase>{
    {"\n", true, true, 1},     {"\n", false, false, 1},   {"N\n", true, false, 1},
    {"yes\n", false, true, 1}, {"nope\n", true, false, 1}, {"x\n y\nY\n", false, true, 3},
}));

TEST(ConsoleUtils, AskYesNoShowsTheDefault) {
  ResetAll();
  ScriptKeys("\n");
  AskYesNo("Do you REALLY want to quit?", false);
  EXPECT_EQ(test::Transcript().at(0), "Do you REALLY want to quit? [y/N]");
}

struct OffsetCase {
  int32_t offset, typed, result;
};

class AddOffsetTo : public ::testing::TestWithParam<OffsetCase> {};

// Only 1 to 999 get the offset. A hand-edited settings file may hold an
// offset OFFSET refuses: the typed number then stands, never wrapping or
// turning into -1 or -2.
TEST_P(AddOffsetTo, OnlyOneTo999) {
  const OffsetCase& c = GetParam();
  int32_t v = c.typed;
  AddOffset(c.offset, v);
  EXPECT_EQ(v, c.result) << c.offset << " " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(ConsoleUtils, AddOffsetTo, ::testing::ValuesIn(std::vector<OffsetCase>{
    {3000, 1, 3001}, {3000, 999, 3999}, {3000, 0, 0}, {3000, 1000, 1000}, {3000, 3001, 3001},
    {3000, -5, -5}, {32000, 999, 32999}, {2147483000, 1, 2147483001}, {2147483000, 999, 999},
    {-3, 1, 1}, {-3, 2, 2}, {-3, 999, 996},
}));

TEST(ConsoleUtils, SetColorOnlyWhileColorsAreShown) {
  ResetAll();
  ShowColors(false);
  uint8_t before = TextAttr();
  SetColor(14);
  EXPECT_EQ(TextAttr(), before);
  ShowColors(true);
  SetColor(14 + 128);
  EXPECT_EQ(TextAttr() & 0x8F, 14 + 128);
}

TEST(ConsoleUtils, ApplyPaletteLoadsSlots) {
  ResetAll();
  ApplyPalette(S().settings, 3);
  EXPECT_EQ(BackColor, 7);
  EXPECT_EQ(NormalColor, 0);
  EXPECT_EQ(HighColor, 4);
  EXPECT_EQ(InputColor, 1);
  EXPECT_EQ(BarColor, 2);
  EXPECT_EQ(test::Transcript().back(), "Palette 3");
  ApplyPalette(S().settings, 9);  // unknown: slots stay
  EXPECT_EQ(BackColor, 7);
}

}  // namespace
}  // namespace rk
