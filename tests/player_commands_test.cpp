// The mobile and player commands: SHOW, SWITCH, the dice, SCORE, TIME and
// the fixed answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/player_commands.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// The replaced delay handler only counts, so the test never sleeps, and its total proves one pause
// for each mobile: five rows, five calls of 40 ms.
TEST(Mobiles, ShowListsEveryMobilePaced) {
  WalkWorld w;
  int delays = 0;
  CurrentFrontend().delay = [&](int ms) {
    EXPECT_EQ(ms, 40);
    ++delays;
  };
  auto out = Cmd("show");
  EXPECT_EQ(out, (std::vector<std::string>{"1: APPRENTICE BUILDER", "2: CITYGUARD GUARD",
                                           "3: INNKEEPER KEEPER", "4: CAT BLACK", "5: PRIEST OLD"}));
  EXPECT_EQ(delays, 5);
  // The names are in HighColor, the numbers in NormalColor.
  const int row = WhereY() - 1;
  // The listing leaves the cursor below its last row, hence WhereY() - 1. In "5: PRIEST OLD"
  // column 1 holds the number and column 4 the first letter of the name; the mask keeps the
  // foreground colour and drops the background bits.
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, NormalColor);
  EXPECT_EQ(GetCellAttr(4, row) & 0x0F, HighColor);
}

TEST(Mobiles, ShowStopsAtAKeyThatStartsTheNextLine) {
  WalkWorld w;
  int delays = 0;
  // Both handlers share this count: keyWaiting turns true once the third pause has begun, which
  // ties the key to a place in the listing instead of to real time.
  CurrentFrontend().delay = [&](int) { ++delays; };
  // A key arrives during the third pause.
  CurrentFrontend().keyWaiting = [&] { return delays >= 3; };
  // Only SHOW's own rows may be counted below, so whatever was written before is dropped first.
  test::ClearTranscript();
  test::AddKeys("look\n");
  ExecuteCommand(S(), "SHOW");
  EXPECT_EQ(test::Transcript().size(), 3u) << test::TranscriptText();
  std::string line;
  // The whole word comes back, so SHOW noticed the key without consuming it; had it read the key,
  // the line would be "ook".
  ReadCommand(S(), line);
  EXPECT_EQ(line, "look");
}

TEST(Mobiles, ShowWithAWord) {
  WalkWorld w("WORK.WLD", "TRADERS.MOB");
  EXPECT_EQ(Cmd("show merchant"),
            (std::vector<std::string>{"100: WANDERING MERCHANT TRADER", "101: MERCHANT FAT",
                                      "102: GUARD MERCHANT", "3 mobiles found."}));
  EXPECT_EQ(Cmd("show mule"), (std::vector<std::string>{"103: MULE", "1 mobile found."}));
  // A word has to match a whole keyword: "mer" does not find MERCHANT.
  EXPECT_EQ(Cmd("show mer"), std::vector<std::string>{"No matching mobiles."});
  // Only the first 25 characters of a keyword list are kept.
  EXPECT_EQ(Cmd("show trader"), (std::vector<std::string>{"100: WANDERING MERCHANT TRADER",
                                                          "1 mobile found."}));
  EXPECT_EQ(Cmd("show peddler"), std::vector<std::string>{"No matching mobiles."});
  // Mobiles 100, 101 and 102 all carry the keyword; the lookup returns the first, and -1 when none
  // has it.
  EXPECT_EQ(FindMobileByName(S().world, "MERCHANT"), 100);
  EXPECT_EQ(FindMobileByName(S().world, "PEDDLER"), -1);
}

TEST(Mobiles, Switch) {
  WalkWorld w("WORK.WLD", "TRADERS.MOB");
  // The cases run in order on one world, and the last one leaves mobile 103 current for the check
  // after the loop.
  const std::pair<const char*, const char*> cases[] = {
      {"switch", "Who do you want to switch to??"},
      {"switch nobody", "Unknown mobile."},
      {"switch peddler", "Unknown mobile."},
      {"switch 99", "Unknown mobile."},
      {"switch -1", "Unknown mobile."},
      {"switch 101", "Ok, you are now a fat merchant."},
      {"switch merchant", "Ok, you are now the wandering merchant."},
      {"sw mule", "Ok, you are now a mule."},
  };
  for (const auto& [line, answer] : cases) {
    EXPECT_EQ(Cmd(line), std::vector<std::string>{answer}) << line;
  }
  EXPECT_EQ(S().mobile.vnum, 103);
  // The offset is added to a typed number: 100 + 2 selects mobile 102.
  Cmd("offset 100");
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Ok, you are now the merchant's guard."});
  EXPECT_EQ(S().mobile.vnum, 102);
}

// An offset stays in force until the next OFFSET command, so the same "switch 2" means 302 first
// and 2 after the reset.
TEST(Mobiles, SwitchNumberWithOffset) {
  WalkWorld w;
  Cmd("offset 300");
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Unknown mobile."});  // 302
  Cmd("offset 0");
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Ok, you are now the cityguard."});
  EXPECT_EQ(Cmd("switch guard"), std::vector<std::string>{"Ok, you are now the cityguard."});
}

// Both bounds are inclusive; equal ones demand an exact result.
struct DiceCase {
  const char* dice;
  int low, high;
};

class RollDiceOf : public ::testing::TestWithParam<DiceCase> {};

// RollDice gives a defined result for any text.
TEST_P(RollDiceOf, AnyText) {
  const DiceCase& c = GetParam();
  // RollDice seeds from the clock on every call; a counting seed stands in.
  uint64_t seed = 0;
  SetClockForTests(nullptr, [&seed] { return ++seed; });
  for (int i = 0; i < 20; ++i) {
    int r = RollDice(c.dice);
    EXPECT_GE(r, c.low) << c.dice;
    EXPECT_LE(r, c.high) << c.dice;
  }
  // The seed lambda refers to a local variable, so it must be taken out before the function
  // returns. The checks in the loop are EXPECT, not ASSERT, so a failure still reaches this line.
  SetClockForTests(nullptr, nullptr);
}

// 3d8+20 spans 3 + 20 = 23 to 24 + 20 = 44. A missing, negative or too large count rolls no dice,
// leaving the bonus; missing, zero or negative sides count as one, so 2d0+3 is 2 + 3 = 5; an
// unreadable bonus is 0. The 65534 case needs a result wider than 16 bits.
INSTANTIATE_TEST_SUITE_P(Mobiles, RollDiceOf, ::testing::ValuesIn(std::vector<DiceCase>{
    {"3d8+20", 23, 44}, {"3D8+20", 23, 44}, {"1d1+0", 1, 1},   {"0d6+5", 5, 5},
    {"-2d6+1", 1, 1},   {"12", 12, 12},     {"2d0+3", 5, 5},   {"2d-4+3", 5, 5},
    {"xd6+2", 2, 2},    {"3d4", 3, 12},     {"", 0, 0},        {"3d8+x", 3, 24},
    {"d6+1", 1, 1},     {"2d+1", 3, 3},     {"99999d6+1", 1, 1}, {"32767d1+0", 32767, 32767},
    {"1d32767+32767", 32768, 65534}, {"3d8+20 extra", 23, 44},
}));

// Every face comes up.
TEST(Mobiles, RollDiceShowsEveryFace) {
  // Counting seeds make the 300 rolls the same on every run, so a missing face is no matter of
  // luck. Faces index the vector directly, which is why it has seven slots and slot 0 goes
  // unchecked.
  uint64_t seed = 0;
  SetClockForTests(nullptr, [&seed] { return ++seed; });
  std::vector<bool> seen(7, false);
  for (int i = 0; i < 300; ++i) seen[RollDice("1d6+0")] = true;
  for (int f = 1; f <= 6; ++f) EXPECT_TRUE(seen[f]) << f;
  SetClockForTests(nullptr, nullptr);
}

TEST(Mobiles, Score) {
  WalkWorld w;
  auto out = Cmd("score");
  ASSERT_EQ(out.size(), 5u) << Joined(out);
  // "You have <hp>(1d12+10) hit, ..." with hp rolled from 1d12+10.
  const std::string head = "You have ";
  const std::string tail = "(1d12+10) hit, 100(100) mana and 50(50) movement points.";
  ASSERT_EQ(out[0].rfind(head, 0), 0u) << out[0];
  // These are ASSERTs because each guards the next step: without this length check the unsigned
  // subtractions below could wrap round, and without the digit check std::stoi could throw.
  ASSERT_GT(out[0].size(), head.size() + tail.size()) << out[0];
  ASSERT_EQ(out[0].substr(out[0].size() - tail.size()), tail) << out[0];
  const std::string hpText = out[0].substr(head.size(), out[0].size() - head.size() - tail.size());
  ASSERT_EQ(hpText.find_first_not_of("0123456789"), std::string::npos) << out[0];
  const int hp = std::stoi(hpText);
  // 1d12+10 gives 1 + 10 = 11 at least and 12 + 10 = 22 at most.
  EXPECT_GE(hp, 11);
  EXPECT_LE(hp, 22);
  EXPECT_EQ(out[1], "You have scored 100 exp and have 10 gold coins.");
  EXPECT_EQ(out[2], "You have been playing for 8 days and 3 hours.");
  EXPECT_EQ(out[3], "This ranks you as the builder's apprentice the Mobile (level 1).");
  EXPECT_EQ(out[4], "You are standing.");
}

TEST(Mobiles, TimeAndTheFixedAnswers) {
  WalkWorld w;
  // A fixed time makes the answer exact; 9:05 also shows that hours and minutes are padded to two
  // digits.
  SetClockForTests([] { return ClockTime{9, 5, 30}; }, nullptr);
  EXPECT_EQ(Cmd("time"), std::vector<std::string>{"Current time: 09:05:30"});
  SetClockForTests([] { return ClockTime{23, 59, 7}; }, nullptr);
  EXPECT_EQ(Cmd("ti"), std::vector<std::string>{"Current time: 23:59:07"});
  SetClockForTests(nullptr, nullptr);

  EXPECT_EQ(Cmd("bounce"), std::vector<std::string>{"You bounce around for a while."});
  EXPECT_EQ(Cmd("smile"), std::vector<std::string>{"You smile happily."});
  EXPECT_EQ(Cmd("get sword"),
            std::vector<std::string>{"Object-routines are not implemented yet. Go away!"});
  EXPECT_EQ(Cmd("drop"),
            std::vector<std::string>{"Object-routines are not implemented yet. Go away!"});
  EXPECT_EQ(Cmd("i"), (std::vector<std::string>{"Uhm, let's see...", "", "You are carrying:",
                                                "nothing. :("}));
  // Compact mode drops the blank row from the same answer.
  S().settings.compact = true;
  EXPECT_EQ(Cmd("inventory"),
            (std::vector<std::string>{"Uhm, let's see...", "You are carrying:", "nothing. :("}));
}

}  // namespace
}  // namespace rk
