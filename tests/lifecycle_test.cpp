// Start-up, the main loop and the end of a run: the file questions and what
// they refuse, the breaks, and a start that fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "commands/lifecycle.h"
#include "commands/new_world.h"
#include "core/settings.h"
#include "platform/files.h"
#include "test_support.h"
#include "walk/reading.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

struct NameRuleCase {
  const char* answer;
  const char* def;
  const char* ext;
  const char* result;
};

class FileNameRule : public ::testing::TestWithParam<NameRuleCase> {};

TEST_P(FileNameRule, UpperCaseAndTheExtension) {
  const NameRuleCase& c = GetParam();
  EXPECT_EQ(ApplyNameRule(c.answer, c.def, c.ext), c.result) << c.answer;
}

INSTANTIATE_TEST_SUITE_P(StartUp, FileNameRule, ::testing::ValuesIn(std::vector<NameRuleCase>{
    {"work", "X.WLD", ".WLD", "WORK.WLD"},   {"", "WORK.WLD", ".WLD", "WORK.WLD"},
    {"", "tiny", ".WLD", "tiny.WLD"},         {"a", "", ".MOB", "A.MOB"},
    {"my.w", "", ".WLD", "MY.W"},             {"area.wldx", "", ".WLD", "AREA.WLDX.WLD"},
    {"backup", "", ".WLD", "BACKUP.WLD"},     {"dir.d/zone", "", ".WLD", "DIR.D/ZONE.WLD"},
}));

// The backup names are refused however the default is spelled, and a
// location read later has every exit closed and unlocked, also where the
// record has no exit block.
TEST(StartUp, BackupDefaultRefusedAndExitsStartClosed) {
  ResetAll();
  test::TempDir dir;
  for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
    test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
  test::WriteFile("backup.wld", test::ReadFile("WORK.WLD"));
  test::WriteFile(kSettingsFile, test::Lines({"V0.50 Definition file", "Brief: FALSE", "Colors: TRUE",
                                              "Compact: FALSE", "Exits: TRUE", "Track: FALSE",
                                              "Palette: 1", "OffSet: 0", "Defeault: ROOM",
                                              "DefWorld: backup.wld", "DefMob: WORK.MOB", "DefExit:",
                                              "~", "DefExtra:", "", "~", "DefDesc:", "~"}));
  ScriptKeys("\nWORK.WLD\n\n\n");
  ASSERT_FALSE(StartUp(S()).failed);
  EXPECT_NE(test::TranscriptText().find("That is NOT a very good idea!!!"), std::string::npos);
  EXPECT_EQ(WorldRecords().name, "WORK.WLD");

  S().room.exits[4].open = S().room.exits[4].locked = true;  // no "up" block in room 1
  ASSERT_TRUE(FindRoom(S(), 1));
  ReadRoom(S(), 1);
  EXPECT_FALSE(S().room.exits[4].open);
  EXPECT_FALSE(S().room.exits[4].locked);
}

// A directory holding the sample world and its help file.
void CopySample() {
  for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
    test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

struct RefusedNameCase {
  const char* keys;
  const char* world;
  const char* mob;
};

class NamesASaveWouldDestroy : public ::testing::TestWithParam<RefusedNameCase> {};

// Names that a save would destroy are refused at either question: the
// backups of both kinds, however spelled or linked, and the world file again
// as the mobile file. Each case answers once with the bad name, then takes
// the sample's file.
TEST_P(NamesASaveWouldDestroy, AreRefused) {
  const RefusedNameCase& c = GetParam();
  ResetAll();
  test::TempDir dir;
  CopySample();
  test::WriteFile("BACKUP.MOB", test::ReadFile("WORK.WLD"));
  test::WriteFile("BACKUP.WLD", test::ReadFile("WORK.MOB"));
  test::WriteFile("COPY.WLD", test::ReadFile("WORK.WLD"));
  ASSERT_EQ(::mkdir("sub", 0777), 0);
  test::WriteFile("sub/BACKUP.MOB", test::ReadFile("WORK.WLD"));
  ASSERT_EQ(::symlink("BACKUP.MOB", "alias.wld"), 0);
  ASSERT_EQ(::link("BACKUP.MOB", "hard.wld"), 0);
  ASSERT_EQ(::link("WORK.WLD", "same.mob"), 0);
  ASSERT_EQ(::symlink("WORK.WLD", "link.mob"), 0);
  ScriptKeys(std::string(c.keys) + "\n");
  const StartReport start = StartUp(S());
  const std::string t = test::TranscriptText();
  ASSERT_FALSE(start.failed) << c.keys << t;
  const bool good = std::string(c.keys).starts_with("copy");
  EXPECT_EQ(Count(t, "That is NOT a very good idea!!!"), good ? 0u : 1u) << c.keys;
  EXPECT_EQ(WorldRecords().name, c.world) << c.keys;
  EXPECT_EQ(MobRecords().name, c.mob) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(StartUp, NamesASaveWouldDestroy, ::testing::ValuesIn(std::vector<RefusedNameCase>{
    {"backup.mob\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},   // a mobile backup as world
    {"BACKUP.WLD\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},   // its own backup
    {"work\nbackup.wld\nwork\n", "WORK.WLD", "WORK.MOB"},   // a world backup as mobiles
    {"work\nbackup\nwork\n", "WORK.WLD", "WORK.MOB"},       // the extension added
    {"sub/backup.mob\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},  // beside a file elsewhere
    {"alias.wld\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},    // a link to a backup
    {"hard.wld\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},     // a hard link of a backup
    {"work\nwork.wld\nwork\n", "WORK.WLD", "WORK.MOB"},     // the world file by name
    {"work\nWoRk.WlD\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a case variant
    {"work\nsame.mob\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a hard link
    {"work\nlink.mob\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a symbolic link
    {"copy\nwork\n", "COPY.WLD", "WORK.MOB"},                // a copy is another file
}));

class BreakAtAQuestion : public ::testing::TestWithParam<const char*> {};

// Ctrl-C at any start-up question, and Ctrl-D on an empty line there, end
// start-up at once.
TEST_P(BreakAtAQuestion, EndsStartUp) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  ScriptKeys(GetParam());
  EXPECT_THROW(StartUp(S()), StartInterrupted) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(StartUp, BreakAtAQuestion,
                         ::testing::Values("\x03", "wor\x03", "\x04", "\n\x03", "\n\x04", "\n\n\x03", "\n\n1\x03"));

TEST(StartUp, BreakAtAQuestionEndsTheRunWritingNothing) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  ScriptKeys("\x03");
  EXPECT_EQ(RunProgram(S()).status, kInterruptedStatus);
  EXPECT_FALSE(FileExists(kSettingsFile));
}

// Ctrl-C at the prompt asks the quit question: answered no, the program
// goes on; answered yes, the changed location is offered for saving.
TEST(MainLoop, BreakAtThePromptAsksToQuit) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  ScriptKeys("\n\n\nrname The Loft\nloo\x03\n\x04y\ny\n");
  EXPECT_EQ(RunProgram(S()).status, 0);
  const std::string t = test::TranscriptText();
  EXPECT_EQ(Count(t, "Do you REALLY want to quit? [y/N]"), 2u) << t;
  EXPECT_EQ(Count(t, "Location not saved. Save it now?"), 1u) << t;
  EXPECT_EQ(Count(t, "Huh?"), 0u) << t;
  EXPECT_NE(test::ReadFile("WORK.WLD").find("The Loft~"), std::string::npos);
  EXPECT_TRUE(FileExists(kSettingsFile));
}

// A failed start says why on the screen and keeps the lines for standard
// error; the help file's line names the places looked in.
TEST(StartUp, FailedStartKeepsItsLines) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  std::remove("HELP.MUD");
  test::WriteFile("ONE.WLD", "#1\nOnly~\n~\n0 0 0\nS\n");
  ScriptKeys("one\n\n");
  const RunEnd end = RunProgram(S());
  EXPECT_EQ(end.status, kFailedStartStatus);
  ASSERT_EQ(end.notes.size(), 2u);
  EXPECT_EQ(end.notes[0], "HelpFile: HELP.MUD not found.");
  EXPECT_TRUE(end.notes[1].starts_with("Looked in: the current directory, ")) << end.notes[1];
  EXPECT_NE(end.notes[1].find(DataDirectories().back()), std::string::npos);
  EXPECT_NE(test::TranscriptText().find("HelpFile: HELP.MUD not found."), std::string::npos);

  ResetAll();
  CopySample();
  test::WriteFile("NONE.WLD", "$~\n");
  ScriptKeys("none\n\n");
  const RunEnd none = RunProgram(S());
  EXPECT_EQ(none.status, kFailedStartStatus);
  EXPECT_EQ(none.notes, (std::vector<std::string>{"Too few locations found.", kStarterHint}));
  EXPECT_FALSE(FileExists(kSettingsFile));
}

// ---------------------------------------------------------------- the index table and the start question

// The start-up step on the sample world: the table, the question, the first
// location and the first mobile.
TEST(IndexFiles, TableAndStartQuestionOnTheSampleWorld) {
  test::ResetAll();
  TempDir dir;
  const std::string wld = Example("WORK.WLD"), mob = Example("WORK.MOB");
  dir.Write("WORK.WLD", wld);
  dir.Write("WORK.MOB", mob);
  WorldRecords().name = "WORK.WLD";
  MobRecords().name = "WORK.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  test::ScriptKeys("\n");
  StartReport start;
  IndexFiles(S(), start);
  ASSERT_FALSE(start.failed);
  const std::string lastRoom = std::to_string(wld.find("\r\n#11\r\n") + 2);
  const std::string lastMob = std::to_string(mob.find("\r\n#5\r\n") + 2);
  const Strings expected = {
      "",
      "Indexing files...",
      "",
      "File:       Number:   V-Number:   FilePos:   FileSize:",
      "------------------------------------------------------",
      "WORK.WLD        12          11" + std::string(11 - lastRoom.size(), ' ') + lastRoom +
          std::string(12 - std::to_string(wld.size()).size(), ' ') + std::to_string(wld.size()),
      "WORK.MOB         5           5" + std::string(11 - lastMob.size(), ' ') + lastMob +
          std::string(12 - std::to_string(mob.size()).size(), ' ') + std::to_string(mob.size()),
      "No object file found.",
      "No zone file found.",
      "",
      "At what location do you wish to start? [0]",
      "",  // the empty line after the screen is cleared
  };
  EXPECT_EQ(test::Transcript(), expected);
  EXPECT_EQ(S().room.vnum, 0);
  EXPECT_EQ(S().room.name, "The Builder's Workshop");
  EXPECT_EQ(S().mobile.vnum, 1);
  EXPECT_EQ(S().mobile.keywords, "APPRENTICE BUILDER");
}

struct StartAnswerCase {
  const char* answer;
  int16_t offset;
  int refusals;
  int16_t vnum;
};

class StartQuestion : public ::testing::TestWithParam<StartAnswerCase> {};

TEST_P(StartQuestion, Answers) {
  const StartAnswerCase& c = GetParam();
  const Strings world = {"#0", "Zero~", "~", "0 0 0", "S", "#5", "Five~", "~", "0 0 0", "S",
                         "#1000", "Thousand~", "~", "0 0 0", "S", "#3005", "Far~", "~", "0 0 0", "S"};
  SCOPED_TRACE(std::string("answer '") + c.answer + "'");
  test::ResetAll();
  TempDir dir;
  dir.Write("T.WLD", Lines(world));
  dir.Write("T.MOB", Lines(kOneMobile));
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  S().settings.offset = c.offset;
  test::ScriptKeys(std::string(c.answer) + "\n\n");  // a refusal is answered with 0
  StartReport start;
  IndexFiles(S(), start);
  int refusals = 0;
  for (const std::string& l : test::Transcript()) refusals += l == "Unknown location.";
  EXPECT_EQ(refusals, c.refusals);
  EXPECT_EQ(S().room.vnum, c.vnum);
}

INSTANTIATE_TEST_SUITE_P(IndexFiles, StartQuestion, ::testing::ValuesIn(std::vector<StartAnswerCase>{
    {"", 0, 0, 0},        {"5", 3000, 0, 3005}, {"5", 0, 0, 5},     {"1000", 3000, 0, 1000},
    {"-1", 0, 1, 0},      {"x", 0, 1, 0},       {"70000", 0, 1, 0}, {"6", 0, 1, 0},
    {" 5", 0, 0, 5},      {"$3e8", 0, 0, 1000},
}));

// A world of one room opens: the builder stands in it.
TEST(IndexFiles, OneRoomIsEnough) {
  const struct {
    Strings world;
    const char* answer;
    int16_t vnum;
  } cases[] = {
      {{"#0", "Only~", "~", "0 0 0", "S"}, "", 0},
      {{"#1", "Only~", "~", "0 0 0", "S", "$~"}, "1", 1},
      {{"#3001", "Only~", "~", "0 0 0", "S", "#99999", "$~"}, "3001", 3001},
  };
  for (const auto& c : cases) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", Lines(c.world));
    dir.Write("T.MOB", Lines(kOneMobile));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    test::ScriptKeys(std::string(c.answer) + "\n");
    StartReport start;
    IndexFiles(S(), start);
    EXPECT_FALSE(start.failed) << test::TranscriptText();
    EXPECT_EQ(WorldRecords().total, 1);
    EXPECT_EQ(S().room.vnum, c.vnum);
    EXPECT_EQ(S().room.name, "Only");
  }
}

TEST(IndexFiles, TooFewLocations) {
  for (const std::string& world : {std::string(), Lines({"Notes, but no room.", "$~"}),
                                   std::string("\x01\x02\xff#\r\n\x00~", 8)}) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", world);
    dir.Write("T.MOB", Lines(kOneMobile));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    StartReport start;
    IndexFiles(S(), start);  // asks nothing
    EXPECT_TRUE(start.failed);
    const auto& out = test::Transcript();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "Too few locations found.");
    EXPECT_EQ(out.back(), "A world needs at least one room; roomkit --new makes a starter world.");
  }
}

TEST(IndexFiles, FirstMobileWhenThereIsNoMobileOne) {
  const Strings world = {"#1", "A~", "~", "0 0 0", "S", "#2", "B~", "~", "0 0 0", "S"};
  struct Case {
    Strings mobs;
    int16_t vnum;
    const char* keywords;
  };
  const Case cases[] = {
      {{"#7", "dog~", "a dog~", "~", "~", "0 0 0 S", "1 1 1 1d1 1d1", "0 0", "8 8 0"}, 7, "DOG"},
      // Lines before the first record are not part of it.
      {{"junk~", "more junk", "#8", "owl~", "an owl~", "~", "~", "0 0 0 S", "1 1 1 1d1 1d1", "0 0", "8 8 0"},
       8, "OWL"},
      // No records at all: the empty start-up mobile stays.
      {{"junk~", "more junk"}, 0, ""},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", Lines(world));
    dir.Write("T.MOB", Lines(c.mobs));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    test::ScriptKeys("1\n");
    StartReport start;
    IndexFiles(S(), start);
    EXPECT_EQ(S().mobile.vnum, c.vnum);
    EXPECT_EQ(S().mobile.keywords, c.keywords);
  }
}

}  // namespace
}  // namespace rk
