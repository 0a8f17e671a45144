// What the text fields cannot hold, by the kind of field: a "~" where a "~"
// ends it, a "~" first on a line of an extra's text, "#" or "$" first on a
// line, a blank in dice; what an edit adds against what the field held; the
// dice as the game reads them; and the words for each fault.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/text_rules.h"

namespace rk {
namespace {

TEST(TextRules, EachKindOfFieldHasItsFaults) {
  const struct {
    TextKind kind;
    const char* line;
    TextFault first;
  } cases[] = {
      {TextKind::Name, "The Hall", TextFault::None},
      {TextKind::Name, "The ~ Hall", TextFault::Tilde},
      {TextKind::Name, "#12 Hall", TextFault::HashFirst},
      {TextKind::Name, "$c0013Hall", TextFault::DollarFirst},
      {TextKind::Keywords, "door~", TextFault::Tilde},
      {TextKind::Text, " #not first", TextFault::None},
      {TextKind::Text, "#first", TextFault::HashFirst},
      {TextKind::ExtraText, "~ first", TextFault::TildeFirst},
      {TextKind::ExtraText, "~ first and ~ later", TextFault::Tilde},
      {TextKind::ExtraText, "later ~", TextFault::Tilde},
      {TextKind::Dice, "1d4 +2", TextFault::Blank},
      {TextKind::Dice, "#1d4+2", TextFault::None},
      {TextKind::Free, "~#$ ", TextFault::None},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstFault(c.kind, c.line), c.first) << c.line;
  EXPECT_EQ(CountFault(TextKind::Text, TextFault::Tilde, "a~b~c"), 2);
  EXPECT_EQ(CountFault(TextKind::ExtraText, TextFault::Tilde, "~a~"), 1);
}

TEST(TextRules, AnEditMayKeepWhatTheFieldHeldButAddNone) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AddedFault(TextKind::Text, Lines{"a ~ b"}, Lines{"a ~ b", "new"}), TextFault::None);
  EXPECT_EQ(AddedFault(TextKind::Text, Lines{"a ~ b"}, Lines{"a ~ b ~"}), TextFault::Tilde);
  EXPECT_EQ(AddedFault(TextKind::Text, Lines{"#1"}, Lines{"x", "#1"}), TextFault::None);
  EXPECT_EQ(AddedFault(TextKind::ExtraText, Lines{}, Lines{"~"}), TextFault::TildeFirst);
}

TEST(TextRules, DiceAsTheGameReadsThem) {
  const struct {
    const char* typed;
    const char* written;  // null: refused
  } cases[] = {
      {"2d6+1", "2d6+1"}, {"  1d8+-2 ", "1d8+-2"}, {"0d0+0", "0d0+0"}, {"2D6+1", nullptr},
      {"2d6", nullptr},   {"2d6+1x", nullptr},     {"", nullptr},      {"   ", nullptr},
      {"32767d32767+32767", "32767d32767+32767"}, {"32768d1+0", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> w = WritableDice(c.typed);
    if (c.written) EXPECT_EQ(w, std::optional<std::string>(c.written)) << c.typed;
    else EXPECT_EQ(w, std::nullopt) << c.typed;
  }
}

TEST(TextRules, EveryFaultHasItsWords) {
  for (TextFault f : kTextFaults) {
    EXPECT_LE(std::strlen(FaultStatusText(f)), 20u);  // the editors' status field
    EXPECT_GT(std::strlen(FaultStatusText(f)), 0u);
    EXPECT_GT(std::strlen(FaultReason(f)), 0u);
  }
  EXPECT_STREQ(FaultStatusText(TextFault::None), "");
}

}  // namespace
}  // namespace rk
