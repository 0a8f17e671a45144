// Moving through exits, GO and GOTO, track mode and the new locations it
// makes, and a location cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/movement.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

struct GoCase {
  const char* line;
  int16_t endsIn;
  const char* message;  // a row the command writes, or "" for none
};

class DirectionWord : public ::testing::TestWithParam<GoCase> {};

TEST_P(DirectionWord, MovesOrSaysWhy) {
  const GoCase& c = GetParam();
  WalkWorld w;
  auto out = Cmd(c.line);
  EXPECT_EQ(S().room.vnum, c.endsIn) << c.line;
  if (*c.message) {
    EXPECT_EQ(out, std::vector<std::string>{c.message}) << c.line;
  }
  EXPECT_TRUE(RoomMarks().saved) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Movement, DirectionWord, ::testing::ValuesIn(std::vector<GoCase>{
    {"n", 1, ""},
    {"north", 1, ""},
    {"go north", 1, ""},
    {"go n", 1, ""},
    {"go to the north.", 1, ""},
    {"go", 0, "Go where?"},
    {"go look", 0, "You cant go there."},
    {"go xyzzy", 0, "Go where?"},
    {"go nowhere", 0, "Go where?"},  // a word that merely starts like a direction
    {"go save", 0, "You cant go there."},
    {"u", 0, "Sorry, that is an undifined exit."},
    {"e", 0, "You can't go that way."},
}));

TEST(Movement, ArrivalShowsWhatTheResetsPlaceThereBelowTheExits) {
  WalkWorld w;
  // The inn: the mug of ale on the bar first, then the mobiles, as LOOK
  // shows them.
  const std::vector<std::string> inn = {"A mug of ale stands on the bar, still foaming.",
                                        "The innkeeper polishes a mug behind the bar, humming to himself.",
                                        "He looks up and smiles as you come in.",
                                        "A black cat is curled up by the fire."};
  std::vector<std::string> out = Cmd("goto 5");
  ASSERT_GE(out.size(), inn.size() + 1);
  EXPECT_EQ(out[out.size() - inn.size() - 1], "Exits: east and up.");
  EXPECT_EQ(std::vector<std::string>(out.end() - static_cast<long>(inn.size()), out.end()), inn);
  std::vector<std::string> look = Cmd("look");
  EXPECT_EQ(look, out);
  // Compact mode drops the empty line before the exits, not the contents.
  S().settings.compact = true;
  out = Cmd("e");
  EXPECT_EQ(out.back(), "A cityguard stands here, watching the square.");
  EXPECT_FALSE(Has(out, ""));
  // Brief mode leaves them out with the description; LOOK still shows both.
  S().settings.brief = true;
  EXPECT_EQ(Cmd("goto 5"), (std::vector<std::string>{"The Prancing Pony Inn [5]", "Exits: east and up."}));
  EXPECT_EQ(Cmd("look").back(), inn.back());
}

TEST(Movement, GoGoGoesNowhere) {
  WalkWorld w;
  EXPECT_TRUE(Cmd("go go").empty());
  EXPECT_EQ(S().room.vnum, 0);
}

TEST(Movement, WalkingEveryExitOfTheSampleWorld) {
  WalkWorld w;
  // Through the open passages and, with their doors opened, the closed ones
  // (the grate, which the sample zone's resets lock, unlocked first).
  struct Step {
    const char* line;
    int16_t to;
  };
  const Step walk[] = {
      {"n", 1},  {"n", 2},  {"e", 9},          {"w", 2},           {"n", 4},
      {"s", 2},  {"s", 1},  {"w", 5},          {"u", 7},           {"open door", 7},
      {"n", 8},  {"s", 7},  {"d", 5},          {"e", 1},           {"open gate", 1},
      {"e", 3},  {"n", 10}, {"e", 11},         {"w", 10},          {"s", 3},
      {"w", 1},  {"s", 0},  {"goto 4", 4},     {"unlock grate", 4}, {"open grate", 4},
      {"d", 6},  {"u", 4},
  };
  for (const Step& s : walk) {
    auto out = Cmd(s.line);
    ASSERT_EQ(S().room.vnum, s.to) << s.line << "\n" << Joined(out);
    ASSERT_FALSE(Has(out, "Something seems to block your way.")) << s.line;
  }
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"You can't go that way."});
}

TEST(Movement, ClosedDoorBlocksUntilOpened) {
  WalkWorld w;
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 1);
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"Something seems to block your way."});
  EXPECT_EQ(S().room.vnum, 1);
  // Locked or not makes no difference to the block.
  Cmd("lock gate");
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"Something seems to block your way."});
  Cmd("unlock gate");
  Cmd("open gate");
  Cmd("e");
  EXPECT_EQ(S().room.vnum, 3);
}

TEST(Movement, DoorToAMissingLocationAsksToMakeIt) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  ASSERT_EQ(S().room.vnum, 10);
  // Closed door, missing target: the new-location question, not the block.
  auto out = Cmd("u", "n\n");
  EXPECT_EQ(CountPrefix(out, "Location: 99 does not exist. Want to make a new location? [Y/n]"), 1)
      << Joined(out);
  EXPECT_FALSE(Has(out, "Something seems to block your way."));
  EXPECT_EQ(S().room.vnum, 10);
  EXPECT_TRUE(RoomMarks().saved);
}

TEST(Movement, NewLocationBlankAfterAMissingCloneNumber) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  // 77 is not in the file: asked again, with no message; a word that is no
  // number is refused with one; "none" makes it blank.
  auto out = Cmd("u", "y\n77\nabc\nnone\n");
  EXPECT_EQ(CountPrefix(out, "Clone what room? [none]"), 3) << Joined(out);
  EXPECT_EQ(CountPrefix(out, "That is no location number: give one, or none for a blank location."), 1)
      << Joined(out);
  // The blank location: no name, the one line of an unfinished
  // description, only the way back.
  EXPECT_TRUE(Has(out, " [99]")) << Joined(out);
  EXPECT_TRUE(Has(out, "This room is not yet described.")) << Joined(out);
  EXPECT_TRUE(Has(out, "Exits: down.")) << Joined(out);
  EXPECT_EQ(S().room.vnum, 99);
  EXPECT_EQ(S().room.name, "");
  EXPECT_EQ(TextBlockLength(S().room.description), 1);
  EXPECT_EQ(S().room.ExtraNum, 0);
  EXPECT_EQ(S().room.ExitNum, 1);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(S().room.exits[d].toRoom, d == 5 ? 10 : -2) << d;
    EXPECT_EQ(S().room.exits[d].doorType, 0) << d;
    EXPECT_EQ(S().room.exits[d].keywords, "") << d;
  }
  // Zone, flags and sector come from the location left behind.
  EXPECT_EQ(S().room.zone, 5);
  EXPECT_EQ(S().room.sectorType, 1);
  EXPECT_FALSE(RoomMarks().saved);
}

TEST(Movement, NewLocationDeclinedChangesNothing) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  Room before = S().room;
  Cmd("u", "n\n");
  EXPECT_EQ(S().room.vnum, 10);
  EXPECT_EQ(S().room.name, before.name);
  EXPECT_EQ(S().room.exits[4].toRoom, 99);
  EXPECT_TRUE(RoomMarks().saved);
}

class TrackAnswer : public ::testing::TestWithParam<const char*> {};

TEST_P(TrackAnswer, EmptyOrNonNumberIsNotDone) {
  const char* answer = GetParam();
  WalkWorld w;
  Cmd("track");
  auto out = Cmd("e", answer);
  EXPECT_EQ(CountPrefix(out, "Exit EAST from 0 to what location? [none]"), 1) << Joined(out);
  EXPECT_TRUE(Has(out, "Not done.")) << answer;
  EXPECT_EQ(S().room.exits[1].toRoom, -2) << answer;
  EXPECT_EQ(S().room.ExitNum, 2);
  EXPECT_TRUE(RoomMarks().saved) << answer;
}

INSTANTIATE_TEST_SUITE_P(TrackMode, TrackAnswer, ::testing::Values("\n", "none\n", "12x\n", "99999999999\n", "-2\n"));

TEST(TrackMode, OffsetIsAddedToOneTo999) {
  struct Case {
    const char* answer;
    int16_t linked;
  };
  for (const Case& c : {Case{"5", 305}, Case{"1000", 1000}, Case{"$10", 316}}) {
    WalkWorld w;
    Cmd("track");
    Cmd("offset 300");
    auto out = Cmd("e", std::string(c.answer) + "\nn\n");
    EXPECT_EQ(S().room.vnum, 0) << c.answer;
    EXPECT_EQ(S().room.exits[1].toRoom, c.linked) << c.answer;
    EXPECT_EQ(CountPrefix(out, "Location: " + std::to_string(c.linked) + " does not exist."), 1)
        << Joined(out);
    EXPECT_EQ(S().room.ExitNum, 3);
    EXPECT_FALSE(RoomMarks().saved);
  }
  // 0 gets no offset: location 0 exists, and is read.
  WalkWorld w("WORK.WLD", "WORK.MOB", "11");
  Cmd("track");
  Cmd("offset 300");
  Cmd("n", "0\nn\n");
  EXPECT_EQ(S().room.vnum, 0);
}

TEST(TrackMode, MinusOneMakesAnExitThatLeadsNowhere) {
  WalkWorld w;
  Cmd("track");
  auto out = Cmd("e", "-1\n");
  EXPECT_EQ(CountPrefix(out, "Location: "), 0) << Joined(out);
  EXPECT_EQ(S().room.vnum, 0);
  EXPECT_EQ(S().room.exits[1].toRoom, -1);
  EXPECT_EQ(S().room.ExitNum, 3);
  EXPECT_FALSE(RoomMarks().saved);
}

TEST(TrackMode, ExistingTargetIsReadWithoutAWayBack) {
  WalkWorld w;
  Cmd("track");
  Cmd("e", "9\nn\n");  // the save offer for location 0 is declined
  EXPECT_EQ(S().room.vnum, 9);
  EXPECT_EQ(S().room.exits[3].toRoom, 2);  // the smithy's own west exit
  EXPECT_EQ(S().room.exits[1].toRoom, -2);
}

TEST(TrackMode, LaysOutNewLocationsEachLinkedBack) {
  WalkWorld w;
  Cmd("track");
  // East from 0 to new 20 (blank), then north to new 21 cloned from 3, then
  // up to new 22 cloned from the location being left (21 itself).
  Cmd("e", "20\ny\n\nn\n");
  ASSERT_EQ(S().room.vnum, 20);
  EXPECT_EQ(S().room.exits[3].toRoom, 0);
  EXPECT_EQ(S().room.ExitNum, 1);
  EXPECT_EQ(S().room.zone, 30);
  EXPECT_EQ(S().room.roomFlags, 8);

  Cmd("n", "21\ny\n3\nn\n");
  ASSERT_EQ(S().room.vnum, 21);
  EXPECT_EQ(S().room.name, "The Walled Garden");
  EXPECT_EQ(S().room.ExtraNum, 2);
  EXPECT_EQ(S().room.extras[0].keywords, "ROSES FLOWERS");
  EXPECT_EQ(S().room.ExitNum, 1);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(S().room.exits[d].toRoom, d == 2 ? 20 : -2) << d;
    EXPECT_EQ(S().room.exits[d].doorType, 0) << d;  // the gate west is not copied
    EXPECT_EQ(S().room.exits[d].keywords, "") << d;
  }
  EXPECT_FALSE(RoomMarks().saved);

  Cmd("u", "22\ny\n21\nn\n");
  ASSERT_EQ(S().room.vnum, 22);
  EXPECT_EQ(S().room.name, "The Walled Garden");
  EXPECT_EQ(S().room.exits[5].toRoom, 21);
  EXPECT_EQ(S().room.exits[2].toRoom, -2);
  EXPECT_EQ(S().room.ExitNum, 1);
}

TEST(Movement, GotoForms) {
  WalkWorld w;
  EXPECT_EQ(Cmd("goto"), std::vector<std::string>{"Where do you want to go?"});
  EXPECT_EQ(Cmd("goto 99"), std::vector<std::string>{"Unknown Location."});
  EXPECT_EQ(Cmd("goto -1"), std::vector<std::string>{"Unknown Location."});
  EXPECT_EQ(S().room.vnum, 0);
  Cmd("jump 5");
  EXPECT_EQ(S().room.vnum, 5);
  Cmd("goto $a");
  EXPECT_EQ(S().room.vnum, 10);
  // GOTO passes closed doors and never makes a location.
  Cmd("goto 8");
  EXPECT_EQ(S().room.vnum, 8);
  Cmd("offset 1");
  Cmd("goto 4");
  EXPECT_EQ(S().room.vnum, 5);
  Cmd("goto 0");
  EXPECT_EQ(S().room.vnum, 0);
  Cmd("offset 300");
  EXPECT_EQ(Cmd("goto 5"), std::vector<std::string>{"Unknown Location."});
}

// A word, or a number outside 32 bits, names no record: every command that
// takes a record number refuses it as it refuses a missing number, and
// never takes it for location 0.
TEST(Movement, RecordNumbersThatAreNoNumbersAreRefused) {
  const std::vector<std::string> kDoorSyntax = {
      "Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF] [CLOSED|LOCKED]",
      "        DOOR <Direction> OPEN|CLOSED|LOCKED", "        DOOR <Direction> NONE"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"goto abc", {"Where do you want to go?"}},
      {"goto north", {"Where do you want to go?"}},
      {"goto 4294967297", {"Where do you want to go?"}},
      {"goto -4294967297", {"Where do you want to go?"}},
      {"goto 2147483648", {"Where do you want to go?"}},
      {"goto $100000000", {"Where do you want to go?"}},
      {"stat 4294967297", {"Stat what???"}},
      {"stat object 4294967297", {"Stat which object? (STAT OBJECT [<Object#>])"}},
      {"stat zone 4294967297", {"Unknown zone."}},
      {"link north 4294967297", {"Syntax: LINK <Direction> <Location>"}},
      {"link north abc", {"Syntax: LINK <Direction> <Location>"}},
      {"dig north 4294967297", {"Syntax: DIG <Direction> [<Room#>]"}},
      {"rcreate 4294967297", {"Syntax: RCREATE <Room#>"}},
      {"switch 4294967297", {"Unknown mobile."}},
      {"door north gate 4294967297", kDoorSyntax},
      {"door north gate -4294967297 pickproof", kDoorSyntax},
  };
  WalkWorld w("WORK.WLD", "WORK.MOB", "5");
  const std::string world = w.dir.Read("WORK.WLD");
  for (const auto& [line, rows] : cases) {
    EXPECT_EQ(Cmd(line), rows) << line;
    EXPECT_EQ(S().room.vnum, 5) << line;
    EXPECT_TRUE(RoomMarks().saved) << line;
  }
  EXPECT_EQ(w.dir.Read("WORK.WLD"), world);
}

TEST(Movement, GotoHereReadsTheLocationAgain) {
  WalkWorld w;
  S().room.name = "Changed";
  RoomMarks().saved = false;
  Cmd("goto 0", "n\n");
  EXPECT_EQ(S().room.name, "The Builder's Workshop");
  EXPECT_TRUE(RoomMarks().saved);
}

TEST(Movement, ClearRoomBlanksAllButNumberZoneFlagsSector) {
  WalkWorld w;
  Cmd("goto 3");
  S().room.extras.resize(8);
  S().room.extras[7].keywords = "EXTRA";
  ClearRoom(S());
  EXPECT_EQ(S().room.vnum, 3);
  EXPECT_EQ(S().room.zone, 30);
  EXPECT_EQ(S().room.sectorType, 2);
  EXPECT_EQ(S().room.name, "");
  EXPECT_EQ(S().room.ExitNum, 0);
  EXPECT_EQ(S().room.ExtraNum, 0);
  for (const ExtraDesc& x : S().room.extras) EXPECT_EQ(x.keywords, "");
  for (const Exit& e : S().room.exits) {
    EXPECT_EQ(e.toRoom, -2);
    EXPECT_EQ(e.key, -1);
    EXPECT_TRUE(TextBlockEmpty(e.description));
  }
}

}  // namespace
}  // namespace rk
