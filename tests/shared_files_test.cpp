// Files met at start-up and at the end: a byte-order mark in front of a data
// file, and settings and bug log files on a full disk.
#include <gtest/gtest.h>

#include "child_support.h"
#include "commands/command_table.h"
#include "commands/lifecycle.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "files/saving.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Command;
using test::ReadFile;
using test::TempDir;

const std::string kBom = "\xEF\xBB\xBF";

TEST(ByteOrderMark, TheFirstRecordIsIndexedAndARewriteKeepsTheMark) {
  TempDir dir;
  test::ResetAll();
  const std::string world = test::ExampleWorld();
  test::StartWith(kBom + world, kBom + test::ExampleMobiles());
  ASSERT_EQ(WorldRecords().index[1].filePos, 3);
  ASSERT_EQ(MobRecords().index[1].filePos, 3);

  EXPECT_EQ(S().room.vnum, 0);
  EXPECT_EQ(S().room.name, "The Builder's Workshop");
  S().room.name = "Renamed";
  RoomMarks().saved = false;
  test::Command("SAVE R", "y\n");
  EXPECT_TRUE(RoomMarks().saved);
  const std::string after = ReadFile("WORK.WLD");
  EXPECT_EQ(after.substr(0, 3 + 12), kBom + "#0\r\nRenamed~");
  EXPECT_EQ(after.substr(after.find("\r\n#1\r\n")), world.substr(world.find("\r\n#1\r\n")));
  // A new record in front of the first goes behind the mark too.
  S().room.vnum = -5;
  RoomMarks().saved = false;
  test::Command("SAVE R", "y\ny\n");
  EXPECT_EQ(ReadFile("WORK.WLD").substr(0, 8), kBom + "#-5\r\n");
}

// Settings and a bug report on a disk with no room left: both are told of,
// the session goes on to its end, and the old settings stay whole.
TEST(FullDisk, SettingsAndBugReportsAreToldOfAndTheSessionEnds) {
  TempDir dir;
  EXPECT_CHILD_PASSES(test::InChild([] {
    test::SmallDiskOrSkip("400k");
    test::ResetAll();
    test::StartExamples();
    test::WriteFile("MUDDEFS.MUD", "V0.50 Definition file\r\nBrief: TRUE\r\n");
    test::FillDisk();
    EXPECT_EQ(Command("BUG the lamp flickers"),
              std::vector<std::string>{"Bug not reported: No space left on device (error 28)."});
    Command("QUIT", "y\n");
    EXPECT_EQ(ShutDown(S()),
              "MUDDEFS.MUD not written: No space left on device (error 28); the settings of this run "
              "are lost.");
    EXPECT_EQ(ReadFile("MUDDEFS.MUD"), "V0.50 Definition file\r\nBrief: TRUE\r\n");
    // Room again: the next report goes through.
    ::unlink("FILLER");
    test::ResetAll();
    test::StartExamples();
    EXPECT_EQ(Command("BUG the lamp flickers"), std::vector<std::string>{"Bug reported."});
  }));
}

}  // namespace
}  // namespace rk
