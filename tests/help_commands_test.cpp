// HELP with the help file, INFO, WHO, the joke commands, BUG and VAR.
#include <gtest/gtest.h>

#include <set>

#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "commands/lifecycle.h"
#include "core/settings.h"
#include "walk_fixture.h"
#include "files/record_file.h"

namespace rk {
namespace {

using test::Has;
using test::Joined;
using test::Cmd;
using test::WalkWorld;
using Rows = std::vector<std::string>;

// Sends whole command lines to the interpreter in a fresh WalkWorld, then compares the lines that
// come back, the colours left on the screen or the file written. Tests share the session that S()
// returns and prepare it before the command under test: the settings, the current location or the
// open help file. UseHelpFile replaces that help file, and the tests call it once the WalkWorld
// stands.
void UseHelpFile(const std::string& name) {
  // The same text file variable is used for the new file, so the one it holds is closed first.
  CloseTextFile(S().helpText);
  ASSERT_TRUE(OpenTextRead(S().helpText, name));
}

TEST(Help, BuiltInCommandList) {
  WalkWorld w;
  const Rows out = Cmd("help");
  // Fatal on purpose: the rows below are read by index up to 25, which a shorter list would not
  // have.
  ASSERT_EQ(out.size(), 26u) << Joined(out);
  EXPECT_EQ(out[0], "The following commands are available:");
  EXPECT_EQ(out[1], "");
  EXPECT_EQ(out[2], "HELP    - Prints the build-in help. Use HELP ? to list subjects.");
  EXPECT_EQ(out[7], "BUG     - Reports a bug to 'BUGS.MUD'. Use BUG or BUG <Text>.");
  EXPECT_EQ(out[8], "PALETTE - Changes the palette. Use PALETTE <Palette#>.");
  EXPECT_EQ(out[17], "PURGE   - Purges a location from disk. Use PURGE <Room#> or just PURGE.");
  EXPECT_EQ(out[18], "");
  EXPECT_EQ(out[19], "The following commands are available for quick commandline editing:");
  EXPECT_EQ(out[20], "RNAME - RCOPY - ZONE - AREA - RFLAGS - LINK - RCREATE");
  EXPECT_EQ(out[21], "The follwing commands exists for modifying the display:");
  EXPECT_EQ(out[22], "BRIEF - EXITS - COLOR - COMPACT");
  // The commands beyond those, named on lines of their own.
  EXPECT_EQ(out[23], "Further commands (HELP <command> explains each):");
  EXPECT_EQ(out[24], "UNDO - REDO - HISTORY - CHECK - DIFF - OCREATE - OCOPY - VERSION - DIG - DOOR");
  EXPECT_EQ(out[25], "MAP - FIND - LOAD - UNLOAD - WHERE");
  // "help the" is "help": filler words are skipped.
  EXPECT_EQ(Cmd("help the"), out);
}

TEST(Help, CommandListColours) {
  WalkWorld w;
  Cmd("help");
  // Find the HELP row on the screen: word in HighColor, text in NormalColor.
  int row = 0;
  // The loop does not stop at a match, so the lowest matching row wins; 0 means none, as screen
  // rows start at 1.
  for (int y = 1; y <= kScreenHeight; ++y)
    if (ScreenRowText(y).rfind("HELP    - ", 0) == 0) row = y;
  ASSERT_GT(row, 0);
  // The mask keeps the foreground colour and drops the background. Column 1 is the H of HELP;
  // column 6 is one of the blanks behind the word, already in the normal colour.
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(6, row) & 0x0F, NormalColor);
}

TEST(Help, TopicListAndSearch) {
  WalkWorld w;
  UseHelpFile("TOPICS.MUD");
  // The list keeps the letter case of the file, while the heading of a topic that is shown is in
  // capitals: "goto Jump" here, "GOTO JUMP" below.
  EXPECT_EQ(Cmd("help ?"), (Rows{"Help is avaible on the following subjects:", "  LOOK",
                                 "  goto Jump", "  secret stuff", "  LAST"}));
  // Any word of a topic's heading finds it, and a beginning is enough. With several matches the
  // first in the file wins: "l" gives LOOK, not LAST. A full stop behind the word is ignored.
  const std::pair<const char*, Rows> searches[] = {
      {"help l", {"LOOK", "Look around."}},
      {"help look.", {"LOOK", "Look around."}},
      {"h jump", {"GOTO JUMP", "Jump anywhere.", "Second line."}},
      {"help goto", {"GOTO JUMP", "Jump anywhere.", "Second line."}},
      {"help secret", {"SECRET STUFF", "Hush."}},
      {"help stuff", {"SECRET STUFF", "Hush."}},
      {"help last", {"LAST", "The last topic is not closed.", "Its final line is shown too."}},
      {"help xyzzy", {"There is no help on that subject."}},
      {"help lines", {"There is no help on that subject."}},  // text before the first topic
      {"help #", {"There is no help on that subject."}},
  };
  for (const auto& [line, rows] : searches) EXPECT_EQ(Cmd(line), rows) << line;
}

TEST(Help, FileWithoutTopics) {
  WalkWorld w;
  // A "#" with nothing behind it must not add an empty subject to the list.
  w.dir.Write("EMPTY.MUD", test::Lines({"no topics here", "#"}));
  UseHelpFile("EMPTY.MUD");
  EXPECT_EQ(Cmd("help ?"), Rows{"Help is avaible on the following subjects:"});
  EXPECT_EQ(Cmd("help look"), Rows{"There is no help on that subject."});
}

TEST(Help, SampleHelpFileCoversTheCommands) {
  WalkWorld w;
  for (const char* topic : {"look", "goto", "n", "open", "edit", "rcreate", "bug", "show", "dig", "door", "map"}) {
    Rows out = Cmd(std::string("help ") + topic);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out[0], "There is no help on that subject.") << topic;
  }
}

TEST(Bug, ReportsReachTheFileAtOnce) {
  WalkWorld w;
  // The number of the current location begins each report, hence the 3 in the rows below.
  Cmd("goto 3");
  struct Case {
    const char* typed;
    const char* logged;
  };
  // What follows the command word is copied behind "3:" with its blanks, so two blanks typed after
  // "typo" are two in the file. Without a text the number stands alone, with no colon.
  const Case cases[] = {
      {"bug", "3"},
      {"bug The Door", "3: The Door"},
      {"typo  two  blanks", "3:  two  blanks"},
      {"bugs north exit MISSING.", "3: north exit MISSING."},
  };
  std::string expected;
  for (const Case& c : cases) {
    // As typed: the parser upper-cases the line it reads the words from;
    // the line as typed keeps its case.
    test::ClearTranscript();
    ExecuteCommand(S(), c.typed);
    EXPECT_EQ(test::Transcript(), Rows{"Bug reported."}) << c.typed;
    expected += std::string(c.logged) + "\r\n";
    // The file is read after each command while the session is still running, so a report held
    // back in a buffer would fail here. The expected text grows, which also shows that reports are
    // appended.
    EXPECT_EQ(w.dir.Read("BUGS.MUD"), expected) << c.typed;
  }
}

TEST(Bug, RepeatedWithBang) {
  WalkWorld w;
  test::ClearTranscript();
  ExecuteCommand(S(), "bug Gate sticks");
  ExecuteCommand(S(), "!");
  EXPECT_EQ(w.dir.Read("BUGS.MUD"), "0: Gate sticks\r\n0: Gate sticks\r\n");
}

TEST(Var, ShowsCountersAndFlags) {
  WalkWorld w;
  Cmd("goto 3");
  // TotalWords is taken from the vocabulary, so a new command does not break this test; the other
  // counts belong to the sample world and location 3.
  EXPECT_EQ(Cmd("var"), (Rows{"Internal variables:", "", "TotalLocs:  12", "TotalMobs:  5",
                              "TotalWords: " + std::to_string(CommandVocabulary().size()),
                              "ExtraNum:   2", "ExitNum:    2",
                              "RSaved:     TRUE", "RPurged:    FALSE", "MSaved:     TRUE",
                              "MPurged:    FALSE"}));
  S().settings.compact = true;
  // Compact mode leaves out the blank row under the heading, which moves TotalLocs from row 2 to
  // row 1.
  EXPECT_EQ(Cmd("v")[1], "TotalLocs:  12");
}

TEST(Info, TextAndContactBlock) {
  WalkWorld w;
  Rows out = Cmd("info");
  ASSERT_EQ(out.size(), 23u) << Joined(out);
  EXPECT_EQ(out[0], "This program has been developed as a tool for creating locations and mobiles");
  EXPECT_EQ(out[3], "Please refer to the file \"ROOMKIT.DOC\" for further information.");
  EXPECT_EQ(out[5], "We can be contacted at:");
  EXPECT_EQ(out[7], "The Roomkit developers");
  EXPECT_EQ(out[10], "");
  EXPECT_EQ(out[14], "DISCLAIMER:");
  EXPECT_EQ(out[18], "or because you have done something wrong.");
  EXPECT_EQ(out[20], "And most important of all:");
  EXPECT_EQ(out[22], "Be excellent to each other!!!");
}

TEST(Who, RosterStartsWithTheCurrentMobile) {
  WalkWorld w;
  EXPECT_EQ(Cmd("who"), (Rows{"Players", "-------", "the builder's apprentice the Mobile",
                              "Gimbal the Implementor", "Pell the Implementor",
                              "Quill and Brix the Beta Testers"}));
  // Only the row of the current mobile follows the switch.
  Cmd("switch 4");
  EXPECT_EQ(Cmd("wh")[2], "a black cat the Mobile");
}

TEST(Jokes, SecretPicksEachOfFourteen) {
  WalkWorld w;
  // The clock is held still before Randomize, so the draws do not depend on the time of the run.
  SetClockForTests(nullptr, [] { return uint64_t{7}; });
  Randomize();
  std::set<std::string> seen;
  // If the fourteen answers are equally likely, the chance that 400 draws miss one is about 14 *
  // (13/14)^400, or 2 in a million million.
  for (int i = 0; i < 400; ++i) {
    Rows out = Cmd("secret");
    ASSERT_EQ(out.size(), 1u);
    std::string s = out[0];
    // This answer carries a changing number, so it is checked for its range and then stored under
    // one word; otherwise each number would count as another joke. 25 is the length of the prefix.
    if (s.rfind("Today's lucky number is: ", 0) == 0) {
      int n = std::stoi(s.substr(25));
      EXPECT_GE(n, 0);
      EXPECT_LT(n, 10000);
      s = "lucky";
    }
    seen.insert(s);
  }
  // Takes the held clock away again, so that later tests do not run on it.
  SetClockForTests(nullptr, nullptr);
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_TRUE(seen.count("Nu g\x86r vi helt Minolta."));
  EXPECT_TRUE(seen.count("Please deposit 25 cents and place your call again."));
}

TEST(Jokes, QzbBlinksTheMakersNameEvenWithColoursOff) {
  for (bool colors : {true, false}) {
    WalkWorld w;
    S().settings.colors = colors;
    ShowColors(colors);
    Rows out = Cmd("qzb");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "Roomkit was brought to you by the Roomkit developers.");
    // The cursor stands on the row below the text by now.
    const int row = WhereY() - 1;
    EXPECT_EQ(GetCellAttr(1, row) & 0x8F, NormalColor) << colors;
    // 0x8F keeps the blink bit and the foreground and drops the background. Column 32 lies in "the
    // Roomkit developers", which starts at column 31; column 53 is the full stop, where blinking
    // must have ended.
    EXPECT_EQ(GetCellAttr(32, row) & 0x8F, HighColor + 128) << colors;
    EXPECT_EQ(GetCellAttr(53, row) & 0x8F, NormalColor) << colors;
    EXPECT_EQ(TextAttr() & 0x8F, NormalColor);
  }
}

TEST(Jokes, Fuck) {
  WalkWorld w;
  EXPECT_EQ(Cmd("fuck"), Rows{"Your place or mine?"});
  EXPECT_EQ(TextAttr() & 0x0F, NormalColor);
}

}  // namespace
}  // namespace rk
