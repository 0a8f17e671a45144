// --new: the starter world's files, the refusals, a session on the new
// world, and the hint when start-up finds no world.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/lifecycle.h"
#include "commands/new_world.h"
#include "core/settings.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using test::Cmd;
using test::Has;
using test::Joined;
using test::TempDir;
using Rows = std::vector<std::string>;

// Makes starter worlds in temporary directories, either straight through WriteStarterWorld or
// through NewWorldOption, which also fills the StartOptions that StartUp then takes. The first
// tests check names, contents and refusals on disk; the session tests go on to walk and dig in the
// new world and read its files back. Tests that call StartUp need a fixed order: ResetAll clears
// the shared state, the keys are scripted before StartUp reads them, and EndSession closes the
// test.
const std::string kHint = "A world needs at least one room; roomkit --new makes a starter world.";

TEST(NewWorld, FileNames) {
  // An empty name falls back to WORK. Otherwise either extension is dropped, the rest is put in
  // capitals, and both file names are built from it, so "keep.MOB" also gives KEEP.WLD.
  const struct {
    const char* name;
    const char* world;
    const char* mob;
  } cases[] = {{"", "WORK.WLD", "WORK.MOB"},
               {"castle", "CASTLE.WLD", "CASTLE.MOB"},
               {"Castle.wld", "CASTLE.WLD", "CASTLE.MOB"},
               {"keep.MOB", "KEEP.WLD", "KEEP.MOB"}};
  for (const auto& c : cases) {
    TempDir dir;
    std::string world, mob, error;
    ASSERT_TRUE(WriteStarterWorld(c.name, world, mob, error)) << c.name << ": " << error;
    EXPECT_EQ(world, c.world);
    EXPECT_EQ(mob, c.mob);
    EXPECT_EQ(dir.Read(c.world), kStarterWorld);
    EXPECT_EQ(dir.Read(c.mob), kStarterMobiles);
  }
}

TEST(NewWorld, RefusesWhenEitherFileExists) {
  // One existing file of the pair is enough to refuse, and letter case does not matter: "work.mob"
  // blocks WORK.MOB even where the file system tells them apart.
  const struct {
    const char* existing;
    const char* name;
  } cases[] = {{"WORK.WLD", ""}, {"work.mob", ""}, {"Castle.Wld", "castle"}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write(c.existing, "mine\r\n");
    std::string world, mob, error;
    EXPECT_FALSE(WriteStarterWorld(c.name, world, mob, error)) << c.existing;
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    EXPECT_EQ(dir.Read(c.existing), "mine\r\n");
    // Nothing else was made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
        << c.existing;
  }
  TempDir dir;
  std::string world, mob, error;
  EXPECT_FALSE(WriteStarterWorld("sub/x", world, mob, error));
  StartOptions start;
  // Two names are refused with 2, the same result as for files that exist already; success is 0.
  EXPECT_EQ(NewWorldOption({"a", "b"}, start), 2);
}

// --new makes no world that the file questions would refuse, and says why.
TEST(NewWorld, RefusesNamesTheFileQuestionsRefuse) {
  const std::string longest(76, 'A');  // with ".WLD", the 80 characters a question takes
  // The message names BACKUP.WLD even when "Backup.MOB" was given, because the extension is
  // dropped before the pair of names is built.
  const struct {
    std::string name;
    std::string error;  // empty: made
  } cases[] = {
      {"BACKUP", "BACKUP.WLD is the name of the backup that saving writes, which the file questions refuse"},
      {"backup.wld", "BACKUP.WLD is the name of the backup that saving writes, which the file questions refuse"},
      {"Backup.MOB", "BACKUP.WLD is the name of the backup that saving writes, which the file questions refuse"},
      {"sub/x", "--new takes a plain file name, without a directory"},
      {"../x", "--new takes a plain file name, without a directory"},
      {".wld", "--new takes a name in front of the extension"},
      {longest + "A",
       "the name is too long: the file questions take names of at most 80 characters, the extension included"},
      {longest, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string world, mob, error;
    EXPECT_EQ(WriteStarterWorld(c.name, world, mob, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    const auto files = std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
    // A made world is two files, the world and the mobiles. A refusal must come before anything is
    // written, so it leaves none.
    EXPECT_EQ(files, c.error.empty() ? 2 : 0);
  }
  // The questions' own rule: a backup, and the world file given again.
  TempDir dir;
  dir.Write("W.WLD", "x\r\n");
  // The second argument is the world file already chosen, empty while there is none. An empty
  // result means the name is accepted; W.MOB below passes although no such file was written.
  EXPECT_EQ(DataFileRefusal("BACKUP.MOB", ""), "BACKUP.MOB is the name of the backup that saving writes");
  EXPECT_EQ(DataFileRefusal("W.WLD", "W.WLD"), "W.WLD is the worldfile");
  EXPECT_EQ(DataFileRefusal("W.MOB", "W.WLD"), "");
}

TEST(NewWorld, StartUpOffersTheNewNamesAndWalksTheWorld) {
  test::ResetAll();
  TempDir dir;
  std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD", dir.path + "/HELP.MUD");
  // Settings of an earlier run name another world: the new one is offered.
  S().settings.defWorld = "OTHER.WLD";
  ASSERT_TRUE(WriteSettings(S().settings, S().buffers, "OTHER.WLD", "OTHER.MOB").ok());
  StartOptions start;
  ASSERT_EQ(NewWorldOption({"castle"}, start), 0);
  // A separate object, so that the refused call cannot touch the options StartUp is about to use.
  StartOptions again;
  EXPECT_EQ(NewWorldOption({"castle"}, again), 2);  // now the files exist

  // Two of the Enters accept the offered file names; the third answers the one further prompt,
  // which the directory start below meets as well.
  test::ScriptKeys("\n\n\n");
  ASSERT_FALSE(StartUp(S(), start).failed) << test::TranscriptText();
  EXPECT_TRUE(Has(test::Transcript(), "Enter worldfile to simulate [CASTLE.WLD]")) << test::TranscriptText();
  EXPECT_TRUE(Has(test::Transcript(), "Enter mobfile to use [CASTLE.MOB]"));
  EXPECT_EQ(WorldRecords().total, 2);
  EXPECT_EQ(MobRecords().total, 1);
  EXPECT_EQ(S().room.name, "The Void");
  EXPECT_EQ(S().mobile.shortDesc, "a new mobile");
  Cmd("d");
  EXPECT_EQ(S().room.name, "A New Beginning");
  // DIG without a number takes 2, the next after rooms 0 and 1, and moves there. Going south and
  // then up proves that the new room is linked back.
  Cmd("dig north");
  EXPECT_EQ(S().room.vnum, 2);
  Cmd("s");
  Cmd("u");
  EXPECT_EQ(S().room.vnum, 0);
  // The end marker stays last; the new record goes in front of it.
  const std::string world = dir.Read("CASTLE.WLD");
  // The four characters are the marker "$~" and a CR LF line end.
  EXPECT_EQ(world.substr(world.size() - 4), "$~\r\n");
  EXPECT_NE(world.find("#2\r\n"), std::string::npos);
  EndSession();
}

// --new DIR/: a world directory of zone 0 (0 to 99) that start-up opens
// without the file questions; new records go into zone 0's file.
TEST(NewWorld, WorldDirectory) {
  test::ResetAll();
  TempDir dir;
  std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD", dir.path + "/HELP.MUD");
  StartOptions start;
  // The trailing slash asks for a world directory instead of a pair of files; it is not kept in
  // worldDir.
  ASSERT_EQ(NewWorldOption({"castle/"}, start), 0);
  EXPECT_EQ(start.worldDir, "castle");
  EXPECT_EQ(dir.Read("castle/wld/index"), "0.wld\n$\n");
  EXPECT_EQ(dir.Read("castle/zon/0.zon"), "#0\nThe Starter Zone~\n0 99 30 2\nS\n$~\n");
  StartOptions again;
  EXPECT_EQ(NewWorldOption({"castle"}, again), 2);  // a world directory now

  test::ScriptKeys("\n");
  ASSERT_FALSE(StartUp(S(), start).failed) << test::TranscriptText();
  EXPECT_FALSE(Has(test::Transcript(), "Enter worldfile to simulate [CASTLE.WLD]"));
  EXPECT_EQ(S().room.name, "The Void");
  Cmd("d");
  Cmd("dig north");
  EXPECT_EQ(S().room.vnum, 2);
  const std::string world = dir.Read("castle/wld/0.wld");
  // Three characters here, not four: the files of a world directory end their lines with LF alone.
  EXPECT_EQ(world.substr(world.size() - 3), "$~\n");
  EXPECT_NE(world.find("#2\n"), std::string::npos);
  // The index lists files, not records, so a room added to 0.wld leaves it unchanged.
  EXPECT_EQ(dir.Read("castle/wld/index"), "0.wld\n$\n");
  EndSession();
}

TEST(NewWorld, HintWhenThereIsNoWorldAtAll) {
  const struct {
    const char* present;  // a file in the directory, or ""
    // Only a world file withholds the hint: NOTES.TXT does not count, while "old.wld" does, even
    // in small letters.
    bool hint;
  } cases[] = {{"", true}, {"NOTES.TXT", true}, {"old.wld", false}};
  for (const auto& c : cases) {
    test::ResetAll();
    TempDir dir;
    if (*c.present) dir.Write(c.present, "x\r\n");
    test::ScriptKeys("NOPE\n");
    // "NOPE" is the only answer scripted. It is not found, the question comes again, and with no
    // keys left InputEnded is what ends StartUp.
    EXPECT_THROW(StartUp(S()), InputEnded);
    const Rows& out = test::Transcript();
    auto it = std::find(out.begin(), out.end(), "File not found.");
    ASSERT_NE(it, out.end()) << Joined(out);
    EXPECT_EQ(std::count(out.begin(), out.end(), kHint), c.hint ? 1 : 0) << c.present;
    if (c.hint) {
      // The hint must follow the "File not found." row directly.
      EXPECT_EQ(*(it + 1), kHint);
    }
  }
  EndSession();
}

}  // namespace
}  // namespace rk
