// The mobile writer: a record read from a file is written back in the
// bytes it was read from, whatever its shape; a change writes only its own
// word or line, in the file's spelling (the fixtures of tbaMUD's layout and
// the classic one), named values and triggers in their places, and reads
// back as written.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "layout_support.h"

namespace rk {
namespace {

using test::ChangeCase;
using test::CaseName;
using test::ExpectOnlyItsLines;

// Puts the line end behind the last line too, so {"8 8", "1"} becomes "8 8\n1\n", the form in
// which a record ends in the file.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

TEST(MobileWriter, MobilesOfEveryShapeAreWrittenAsTheyStood) {
  // Each pair is a name for the failure message and the whole record. The odd spacing, signs and
  // letters are the point of the cases, so they must not be tidied.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"mixed case keywords, +1000", Join({"#1", "Puff dragon~", "Puff~", "Long.~", "~", "0 0 +1000 S",
                                           "1 20 9 1d4+2 1d2+0", "0 10", "8 8 2"})},
      {"runs of blanks", Join({"#1", "cat~", "a cat~", "Long.", "~", "~", "2 0 0 S", "10 10 4  3d10+50 3d5+1",
                               "0 0", "8 8 1"})},
      {"a group continued on the next line", Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 S",
                                                   "1 20 9 1d4+2 1d2+0", "0 10", "8 8", "1"})},
      {"letter flags", Join({"#1", "cat~", "a cat~", "~", "~", "ablno d 900 S", "1 20 9 1d4+2 1d2+0", "0 10",
                             "8 8 1"})},
      {"another layout", Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10",
                               "8 8 1", "BareHandAttack: 12", "E"})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Mobile m;
    ParseMobile(std::string_view(bytes), m);
    // Nothing was changed between reading and writing, so the bytes must be equal, down to double
    // blanks and the + of +1000.
    EXPECT_EQ(WriteMobileRecord(m, "\n"), bytes);
  }
  // The continued group: the sex comes from the next line, and a change
  // of it changes only its word there.
  Mobile m;
  // Index 2 is the continued group in the list above; a case put in before it would shift this.
  ParseMobile(std::string_view(cases[2].second), m);
  EXPECT_EQ(m.sex, 1);
  // The new sex must land on the line of its own where the old one stood, and not be pulled up
  // behind "8 8".
  m.sex = 2;
  EXPECT_EQ(WriteMobileRecord(m, "\n"), Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 S",
                                              "1 20 9 1d4+2 1d2+0", "0 10", "8 8", "2"}));
}

using MobileChange = ChangeCase<Mobile>;
class MobileChanges : public testing::TestWithParam<MobileChange> {};
// A case names a fixture and a record, makes one change, and lists the lines that go and the lines
// that come. Empty lists mean that the bytes must stay the same.
TEST_P(MobileChanges, WriteOnlyTheirWordOrLine) { ExpectOnlyItsLines(GetParam(), true); }

// A tba flag line holds four action words, four affect words, the alignment and the type. Setting
// bit 1 turns 524368 into 524369 in the fifth word alone. Letters stand for bits: a is 1, b 2 and
// c 4, so "ab" with 4 added is "abc"; E is bit 30 and F bit 31. A classic line has one word of
// each, so its change to tba adds six zeros.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MobileChanges,
    testing::Values(
        MobileChange{"FirstAffectWord", "tba", 2500, [](Mobile& m) { m.affectionFlags |= 1; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 0 0 524369 0 0 0 -350 E"}},
        MobileChange{"ThirdActionWord", "tba", 2500, [](Mobile& m) { ActionFlagWord(m, 2) = 8; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 8 0 524368 0 0 0 -350 E"}},
        MobileChange{"ActionLettersStayLetters", "tba", 2501, [](Mobile& m) { m.actionFlags |= 4; },
                     {"ab 0 c 0 d 0 0 F 400 S"}, {"abc 0 c 0 d 0 0 F 400 S"}},
        MobileChange{"FourthAffectWord", "tba", 2501, [](Mobile& m) { AffectionFlagWord(m, 3) = 1 << 30; },
                     {"ab 0 c 0 d 0 0 F 400 S"}, {"ab 0 c 0 d 0 0 E 400 S"}},
        MobileChange{"AlignmentIsTheNinthWord", "tba", 2500, [](Mobile& m) { m.alignment = -300; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 0 0 524368 0 0 0 -300 E"}},
        MobileChange{"Level", "tba", 2500, [](Mobile& m) { m.level = 10; }, {"9 17 4 1d1+90 1d2+1"},
                     {"10 17 4 1d1+90 1d2+1"}},
        MobileChange{"ClassicAlignment", "mixed", 3000, [](Mobile& m) { m.alignment = 400; }, {"2 0 500 S"},
                     {"2 0 400 S"}},
        MobileChange{"ValueSetBack", "tba", 2500,
                     [](Mobile& m) {
                       // The level goes from 9 to 3 and back, and the strength from 18 to 3 and
                       // back. Since the values end as they began, no line may differ. Names are
                       // matched without regard to case, and "Str" keeps the spelling it has in
                       // the file.
                       m.level = 3;
                       SetNamedValue(m, "str", "3");
                       m.level = 9;
                       SetNamedValue(m, "STR", "18");
                     },
                     {}, {}},
        MobileChange{"NamedValueChanged", "tba", 2500, [](Mobile& m) { SetNamedValue(m, "Str", "17"); },
                     {"Str: 18"}, {"Str: 17"}},
        MobileChange{"NamedValueOfItsOwnSpelling", "tba", 2502, [](Mobile& m) { SetNamedValue(m, "int", "17"); },
                     {"Int:18"}, {"Int: 17"}},
        MobileChange{"NamedValueAddedBeforeTheE", "tba", 2500, [](Mobile& m) { SetNamedValue(m, "Con", "15"); },
                     {}, {"Con: 15"}},
        MobileChange{"NamedValueRemoved", "tba", 2500, [](Mobile& m) { RemoveNamedValue(m, 2); }, {"StrAdd: 50"},
                     {}},
        MobileChange{"NamedValuesRemovedAndAdded", "tba", 2502,
                     [](Mobile& m) {
                       // Index 0 is Int, so its line goes. Luck is already there and changes in
                       // its place, while Cha is new and goes behind the last value.
                       RemoveNamedValue(m, 0);
                       SetNamedValue(m, "Cha", "12");
                       SetNamedValue(m, "Luck", "8");
                     },
                     {"Int:18", "Wis : 9", "Luck: 7"}, {"Wis : 9", "Luck: 8", "Cha: 12"}},
        MobileChange{"TypeSMadeE", "mixed", 3000, [](Mobile& m) { SetNamedValue(m, "Con", "15"); },
                     {"2 0 500 S", "5 15 6 2d8+20 1d6+2", "30 250", "8 8 1"},
                     {"2 0 500 E", "5 15 6 2d8+20 1d6+2", "30 250", "8 8 1", "Con: 15", "E"}},
        MobileChange{"TypeEMadeS", "tba", 2500,
                     [](Mobile& m) {
                       // Both steps belong together: the values go and the type letter turns from
                       // E to S, which also drops the closing E line. The number lines between
                       // stand in both lists because they do not change.
                       m.namedValues.clear();
                       m.enhanced = false;
                     },
                     {"2058 0 0 0 524368 0 0 0 -350 E", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0", "BareHandAttack: 12",
                      "Str: 18", "StrAdd: 50", "SavingPara: -2", "E"},
                     {"2058 0 0 0 524368 0 0 0 -350 S", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0"}},
        MobileChange{"ClassicMadeTba", "mixed", 3000, [](Mobile& m) { m.layout = RecordLayout::kTba; },
                     {"2 0 500 S"}, {"2 0 0 0 0 0 0 0 500 S"}},
        MobileChange{"TriggerChanged", "tba", 2501, [](Mobile& m) { m.triggers[1] = 2600; }, {"T 2504"},
                     {"T 2600"}},
        MobileChange{"TriggerRemoved", "tba", 2501, [](Mobile& m) { m.triggers.erase(m.triggers.begin()); },
                     {"T 2503"}, {}},
        MobileChange{"TriggerAddedBehindTheNumbers", "mixed", 3000, [](Mobile& m) { m.triggers = {3005}; }, {},
                     {"T 3005"}},
        MobileChange{"TriggerAddedBehindTheE", "tba", 2502, [](Mobile& m) { m.triggers = {2510}; }, {},
                     {"T 2510"}},
        MobileChange{"TriggerAddedBehindTheLast", "mixed", 3002, [](Mobile& m) { m.triggers.push_back(3006); }, {},
                     {"T 3006"}}),
    CaseName<Mobile>);

}  // namespace
}  // namespace rk
