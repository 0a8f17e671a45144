// The room display: the exits line and its forms, LOOK, the brief and exits
// settings, keywords and directions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "talk/console_utils.h"
#include "formats/records.h"
#include "platform/console.h"
#include "test_support.h"
#include "walk/room_display.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// Ends the text with an "@" line right behind it, so an exit made without text has "@" as its
// first line and thus an empty description. The text must leave one line of the block free for
// that mark.
Exit MakeExit(int16_t to, int16_t door = 0, const Strings& text = {}) {
  Exit e;
  e.toRoom = to;
  e.doorType = door;
  for (size_t i = 0; i < text.size(); ++i) e.description.lines[i] = text[i];
  e.description.lines[text.size()] = "@";
  return e;
}

// Clears every exit before placing the given ones, so nothing from an earlier call stays behind.
// The count is the number of pairs, not of directions filled: the same direction given twice would
// count twice while only the later exit remains.
void SetExits(const std::vector<std::pair<int, Exit>>& exits) {
  for (Exit& e : S().room.exits) e = Exit{};
  int n = 0;
  for (const auto& [d, e] : exits) {
    S().room.exits[d] = e;
    ++n;
  }
  S().room.ExitNum = static_cast<int16_t>(n);
}

// `line` is the exits line alone; the blank line that goes before it outside compact mode is added
// by the test.
struct ExitsLineCase {
  const char* what;
  std::vector<std::pair<int, Exit>> exits;
  const char* line;
};

class ExitsLine : public ::testing::TestWithParam<ExitsLineCase> {};

// Each case is printed twice on the same room: first with the blank line in front, then in compact
// mode, which drops only that blank line.
TEST_P(ExitsLine, Forms) {
  const ExitsLineCase& c = GetParam();
  SCOPED_TRACE(c.what);
  test::ResetAll();
  SetExits(c.exits);
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", c.line}));
  S().settings.compact = true;
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{c.line}));
}

// Parentheses mark a non-zero door type and square brackets a target of -1. The brackets win when
// both hold, as in the door leading nowhere, which reads "[north]" and not "([north])". Names
// follow the direction index, with commas between them and "and" before the last.
INSTANTIATE_TEST_SUITE_P(ShowExitsLine, ExitsLine, ::testing::ValuesIn(std::vector<ExitsLineCase>{
    {"no exits", {}, "Exits: none."},
    {"one exit", {{3, MakeExit(7)}}, "Exits: west."},
    {"door and nowhere", {{0, MakeExit(1)}, {1, MakeExit(2, 1)}, {5, MakeExit(-1)}},
     "Exits: north, (east) and [down]."},
    {"a door leading nowhere", {{0, MakeExit(-1, 2)}}, "Exits: [north]."},
    {"four", {{0, MakeExit(1)}, {1, MakeExit(1)}, {2, MakeExit(1)}, {3, MakeExit(1)}},
     "Exits: north, east, south and west."},
    {"all six", {{0, MakeExit(1)}, {1, MakeExit(1)}, {2, MakeExit(1)}, {3, MakeExit(1)}, {4, MakeExit(1)},
                 {5, MakeExit(1, 1)}},
     "Exits: north, east, south, west, up and (down)."},
}));

// A count that went out of step (two blocks for one direction in the file,
// or a block without a target) does not break the line.
TEST(ShowExitsLine, ACountOutOfStep) {
  test::ResetAll();
  SetExits({{0, MakeExit(1)}, {1, MakeExit(2)}});
  // One more than the two exits set. A line that trusted the count would look for a third name and
  // put its comma or "and" in the wrong place.
  S().room.ExitNum = 3;
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", "Exits: north and east."}));
  test::ResetAll();
  SetExits({});
  // The opposite end: a count of one with no exit behind it still has to read "none".
  S().room.ExitNum = 1;
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", "Exits: none."}));
}

TEST(ShowExitsLine, ColoursAndExitNameForm) {
  test::ResetAll();
  SetExits({{0, MakeExit(1)}, {1, MakeExit(2, 1)}, {4, MakeExit(-1, 1)}});
  EXPECT_EQ(ExitNameForm(S().room, 0), "north");
  EXPECT_EQ(ExitNameForm(S().room, 1), "(east)");
  EXPECT_EQ(ExitNameForm(S().room, 4), "[up]");
  // Six is one past the last direction, down (5), and gives an empty form.
  EXPECT_EQ(ExitNameForm(S().room, 6), "");
  // Without the blank line the text lands on screen row 1, where the checks below read it.
  S().settings.compact = true;
  ClrScr();
  ShowExitsLine(S());
  EXPECT_EQ(ScreenRowText(1), "Exits: north, (east) and [up].");
  // The cells are column, then row. Column 1 is the "E" of "Exits:" and column 8 the "n" of
  // "north", as "Exits: " takes seven columns. The mask keeps the foreground colour and drops the
  // background.
  EXPECT_EQ(GetCellAttr(1, 1) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(8, 1) & 0x0F, NormalColor);
  // The colour must also be back to normal for whatever is printed next.
  EXPECT_EQ(TextAttr() & 0x0F, NormalColor);
}

// The room is replaced first and its exits set afterwards, since the assignment would wipe them.
// The extras overlap on purpose: PLANT stands in two of them, and TIME and UP are also words that
// LOOK treats in its own way.
void SetLookRoom() {
  Room& r = S().room;
  r = Room{};
  r.vnum = 12;
  r.name = "The Temple Square";
  r.description.lines[0] = "A wide square.";
  r.description.lines[1] = "@";
  SetExits({{0, MakeExit(13, 0, {"The temple steps."})}, {4, MakeExit(20)}, {5, MakeExit(-1, 0, {"Darkness."})}});
  const std::pair<const char*, const char*> extras[] = {
      {"SIGN PLAQUE", "The sign reads: welcome."},
      {"TIME", "A clock."},
      {"FOUNTAIN PLANT", "A fountain."},
      {"PLANT", "A plant."},
      {"UP", "The sky."},
  };
  r.ExtraNum = 5;
  for (int n = 0; n < 5; ++n) {
    r.extras[n].keywords = extras[n].first;
    r.extras[n].description.lines[0] = extras[n].second;
    r.extras[n].description.lines[1] = "@";
  }
}

struct LookCase {
  const char* command;
  Strings out;
};

class Look : public ::testing::TestWithParam<LookCase> {};

TEST_P(Look, Forms) {
  const LookCase& c = GetParam();
  SCOPED_TRACE(c.command);
  test::ResetAll();
  SetLookRoom();
  EXPECT_EQ(RunCommand(c.command), c.out);
}

const Strings kWholeLook = {"The Temple Square [12]", "A wide square.", "", "Exits: north, up and [down]."};

// The order of precedence shows where words clash. "time" is refused although an extra has that
// keyword, and "up" goes to the exit, whose description is empty, rather than to the extra's "The
// sky." A direction without an exit gets its own message, and "look go" prints nothing.
INSTANTIATE_TEST_SUITE_P(LookCommand, Look, ::testing::ValuesIn(std::vector<LookCase>{
    {"look", kWholeLook},
    {"l", kWholeLook},
    {"look at sign", {"The sign reads: welcome."}},
    {"look sign.", {"The sign reads: welcome."}},
    {"examine the plaque", {"The sign reads: welcome."}},
    {"look plant", {"A fountain."}},  // the lower index wins
    {"look vase", {"Look at WHAT???"}},
    {"look time", {"Hey, you cant look at THAT!"}},
    {"look save", {"Hey, you cant look at THAT!"}},
    {"look up", {"You look up but you see nothing interesting"}},  // UP is a direction
    {"look n", {"The temple steps."}},
    {"look d", {"Darkness."}},  // leads nowhere, looked at like any other
    {"look s", {"Hey, there's no exit in that direction!"}},
    {"look go", {}},
}));

TEST(LookCommand, ExtrasBeyondTheirCountAreNotLookedAt) {
  test::ResetAll();
  SetLookRoom();
  // The extras keep their text; only the count drops, so the search must stop at the count and not
  // at the first empty slot.
  S().room.ExtraNum = 0;
  EXPECT_EQ(RunCommand("look sign"), (Strings{"Look at WHAT???"}));
}

TEST(ShowRoom, BriefAndExitsSettings) {
  test::ResetAll();
  SetLookRoom();
  const Strings whole = {"The Temple Square [12]", "A wide square.", "", "Exits: north, up and [down]."};
  EXPECT_EQ(Printed(ShowRoom), whole);
  S().settings.brief = true;
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]", "", "Exits: north, up and [down]."}));
  // Brief is still on here: a typed LOOK shows the description regardless, while ShowRoom leaves
  // it out.
  EXPECT_EQ(RunCommand("look"), whole);
  S().settings.exits = false;
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]"}));
  // Turning exits off applies to LOOK as well, and takes the blank line before the exits line with
  // it.
  EXPECT_EQ(RunCommand("look"), (Strings{"The Temple Square [12]", "A wide square."}));
  // An empty description prints nothing, not an empty line.
  S().settings.brief = false;
  // Brief is off again, so only the "@" on the first line can keep the description away; exits are
  // still off, which leaves the name alone.
  S().room.description.lines[0] = "@";
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]"}));
}

struct KeywordCase {
  const char* list;
  const char* word;
  bool match;
};

class MatchKeywordIn : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(MatchKeywordIn, AList) {
  const KeywordCase& c = GetParam();
  EXPECT_EQ(MatchKeyword(c.list, c.word), c.match) << "'" << c.list << "' '" << c.word << "'";
}

// A keyword matches only as a whole word and in the same case. Each blank ends a word, so "A  B"
// holds an empty word between its two blanks and " A" one before its blank, and both match "". A
// trailing blank, as in "A ", adds no empty word, and an empty list matches nothing.
INSTANTIATE_TEST_SUITE_P(MatchKeyword, MatchKeywordIn, ::testing::ValuesIn(std::vector<KeywordCase>{
    {"SIGN PLAQUE", "SIGN", true}, {"SIGN PLAQUE", "PLAQUE", true}, {"SIGN PLAQUE", "SIG", false},
    {"SIGN PLAQUE", "SIGN PLAQUE", false}, {"SIGN", "SIGN", true}, {"SIGNS", "SIGN", false},
    {"", "", false}, {"", "SIGN", false}, {"A  B", "", true}, {"A  B", "B", true},
    {"A ", "", false}, {" A", "", true}, {"A", "a", false},
}));

// Words must be in upper case to be directions; anything else gives -1. The reverses pair 0 with
// 2, 1 with 3 and 4 with 5, and a number past 5 has none.
TEST(Directions, WordsAndReverses) {
  const std::pair<const char*, int> words[] = {{"NORTH", 0}, {"EAST", 1}, {"SOUTH", 2}, {"WEST", 3},
                                               {"UP", 4},    {"DOWN", 5}, {"GO", -1},   {"", -1},
                                               {"north", -1}};
  for (const auto& [w, d] : words) EXPECT_EQ(DirectionOfWord(w), d) << w;
  const int reverse[] = {2, 3, 0, 1, 5, 4};
  for (int d = 0; d < 6; ++d) EXPECT_EQ(ReverseDirection(d), reverse[d]);
  EXPECT_EQ(ReverseDirection(6), -1);
}

}  // namespace
}  // namespace rk
