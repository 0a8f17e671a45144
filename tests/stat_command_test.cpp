// STAT: the location, the mobile and the world, their layout and colours,
// and the arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/stat_command.h"
#include "talk/console_utils.h"
#include "formats/records.h"
#include "platform/console.h"
#include "test_support.h"
#include "walk/reading.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// Puts the session on the two fixture files and indexes them. The names are relative, so a TempDir
// must already be the current directory, and ResetAll must come first or it would replace the
// session set up here. A failed ASSERT returns from this helper only; the calling test goes on.
void LoadHarbour(const TempDir& dir) {
  dir.Write("HARBOUR.WLD", Fixture("harbour.wld"));
  dir.Write("HARBOUR.MOB", Fixture("harbour.mob"));
  WorldRecords().name = "HARBOUR.WLD";
  MobRecords().name = "HARBOUR.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  // The answer has to be queued before IndexFiles runs, because a waiting read on an empty script
  // ends the input. It makes 100 the current location.
  test::ScriptKeys("100\n");
  StartReport start;
  IndexFiles(S(), start);
  ASSERT_FALSE(start.failed);
  // Rows left while indexing are dropped, so that a test starts with an empty transcript.
  test::ClearTranscript();
}

TEST(Stat, RoomLayout) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // Exit 1 is east. The flag is set in memory only and gives the "Door is open." line below.
  S().room.exits[1].open = true;
  const Strings office = {
      "The Harbour Master's Office [100]",
      "   Charts of the coast are pinned over every inch of the walls, and a heavy",
      "desk faces the door.  A blue door leads east into the store room, the quay",
      "lies to the north, and a trapdoor in the floor has been nailed shut.",
      "",
      "Room [100], Zone [1], Flags [8], Type [Inside].",
      "",
      "NORTH: 101",
      "Through the window you see masts swaying over the quay.",
      "EAST: 102 DOOR BLUE",
      "Door [-1], Type [1] Door is open.",
      "DOWN: -1",
      "",
      "DESK",
      "The desk is covered in ledgers, tide tables and a half-eaten apple.",
      "LEDGER BOOK",
      "Columns of figures: ships in, ships out, and the fees they paid.",
  };
  // With the default editor untouched, a bare STAT shows the location, the same as the two
  // spelled-out forms.
  EXPECT_EQ(RunCommand("stat"), office);
  EXPECT_EQ(RunCommand("stat room"), office);
  EXPECT_EQ(RunCommand("stat l"), office);

  // STAT with a number goes there; a door state shows on the second line;
  // no extras means no closing empty line.
  const Strings quay = {
      "The Quay [101]",
      "   Ropes, nets and barrels crowd the stone quay.  Gulls wheel overhead.",
      "The office is south, a customs shed lies behind an iron gate to the west,",
      "and the pier runs out to the east.",
      "",
      "Room [101], Zone [1], Flags [0], Type [City].",
      "",
      "EAST: 104",
      "The pier stretches out over the grey water.",
      "SOUTH: 100",
      "WEST: 103 GATE IRON",
      "Door [150], Type [2] Door is closed and unlocked.",
  };
  EXPECT_EQ(RunCommand("stat 101"), quay);
  // The edits below go to the current room, so they reach the quay only because STAT 101 has moved
  // there.
  EXPECT_EQ(S().room.vnum, 101);
  // Exit 3 is west, and its door line is the last of the quay's twelve rows, index 11. A shorter
  // output makes at() throw instead of reading past the end.
  S().room.exits[3].locked = true;
  EXPECT_EQ(RunCommand("stat r").at(11), "Door [150], Type [2] Door is closed and locked.");
  S().room.exits[3].open = true;  // open wins
  // The door is still locked from the step above, so both flags are set here.
  EXPECT_EQ(RunCommand("stat r").at(11), "Door [150], Type [2] Door is open.");

  // Every extra is listed, also beyond the sixth.
  Strings curiosities = RunCommand("stat 105");
  // Rows 7 to 20 are fourteen rows: seven extras with a keyword row and a one-row text each, the
  // seventh at 19 and 20. The ASSERT stops the test before an unchecked index could run past a
  // shorter result.
  ASSERT_EQ(curiosities.size(), 21u);
  EXPECT_EQ(curiosities[5], "SOUTH: 104");
  EXPECT_EQ(curiosities[6], "");
  EXPECT_EQ(curiosities[19], "FEATHER");
  EXPECT_EQ(curiosities[20], "A blue feather from a bird nobody has named.");
}

TEST(Stat, RoomColoursAndOutOfTableSector) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // A sector type without a name is printed as its number, hence "Type [9]" below.
  S().room.sectorType = 9;
  S().settings.compact = true;
  ClrScr();
  StatRoom(S().room);
  // Screen rows count from 1, so 0 still means not found after the search.
  int row = 0;
  for (int y = 1; y <= kScreenHeight; ++y)
    if (ScreenRowText(y).rfind("Room [", 0) == 0) row = y;
  ASSERT_GT(row, 0);
  EXPECT_EQ(ScreenRowText(row), "Room [100], Zone [1], Flags [8], Type [9].");
  // The mask keeps the foreground colour and drops the background bits. Columns count from 1: in
  // "Room [100]" the R is 1, the bracket 6, the digits 7 to 9 and the closing bracket 10.
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, NormalColor);  // R
  EXPECT_EQ(GetCellAttr(7, row) & 0x0F, HighColor);    // 1 of 100
  EXPECT_EQ(GetCellAttr(10, row) & 0x0F, NormalColor); // ]
}

TEST(Stat, MobileLayout) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  const Strings gull = {
      "[10]",
      "A grey gull screams at you from a mooring post.",
      "It has a mean look in its beady eye.",
      "",
      "Short Name: a harbour gull",
      "Key Words: GULL HARBOUR",
      "",
      "Level [1], Sex [Neutral], Gold [0], Alignment [0].",
      "HP [1d4+2], Exp [15], Thac0 [20], AC [9], Dam [1d2+0].",
      "Pos [Standing], DefPos [Standing], Action [72], Affection [0].",
  };
  // No mobile has been chosen, so this is the one that indexing left current, number 10.
  EXPECT_EQ(RunCommand("stat m"), gull);
  EXPECT_EQ(RunCommand("stat c"), gull);  // "c" arrives as COMPACT
  // The default editor decides what a bare STAT shows; for the value 4, set below, it prints no
  // row at all.
  S().settings.defaultEditor = EditorTarget::Mobile;
  EXPECT_EQ(RunCommand("stat"), gull);
  S().settings.defaultEditor = static_cast<EditorTarget>(4);
  EXPECT_EQ(RunCommand("stat"), Strings{});

  // The long description in HighColor, the detailed one in NormalColor.
  S().settings.compact = true;
  // Printing from the top of a cleared screen fixes the rows: vnum on 1, long description on 2,
  // detailed description on 3.
  ClrScr();
  StatMobile(S());
  EXPECT_EQ(ScreenRowText(2), "A grey gull screams at you from a mooring post.");
  EXPECT_EQ(GetCellAttr(1, 2) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(1, 3) & 0x0F, NormalColor);

  // Nothing stands between the vnum line and an empty description; codes
  // outside the name tables show as numbers.
  ASSERT_TRUE(FindMobile(S(), 12));
  // The changes below must follow this read, which fills the current mobile from the file.
  ReadMobile(S(), 12);
  // A block whose first line is "@" counts as empty and prints no row.
  S().mobile.longDesc.lines[0] = "@";
  S().mobile.sex = 5;
  S().mobile.position = 12;
  // A negative code, where the two above are too large, so both ends of the name tables are tried.
  S().mobile.defaultPos = -1;
  // The parentheses around the expected list keep its commas from splitting the macro's arguments.
  EXPECT_EQ(Printed(StatMobile),
            (Strings{"[12]", "Short Name: a wharf rat", "Key Words: RAT",
                     "Level [0], Sex [5], Gold [0], Alignment [-200].",
                     "HP [1d3+0], Exp [5], Thac0 [20], AC [10], Dam [1d2+0].",
                     "Pos [12], DefPos [-1], Action [72], Affection [0]."}));
}

TEST(Stat, WorldAndTheArguments) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // Taken from the fixture itself, so that the expected size follows when the fixture changes.
  const std::string size = std::to_string(Fixture("harbour.wld").size());
  const Strings world = {"WorldFile: HARBOUR.WLD", "MobFile: HARBOUR.MOB", "The world has 6 locations.",
                         "The locations range from 100 to 105", "The WorldFile is " + size + " bytes long."};
  EXPECT_EQ(RunCommand("stat w"), world);  // "w" arrives as WEST
  EXPECT_EQ(RunCommand("stat world"), world);
  EXPECT_EQ(RunCommand("stat the world"), world);
  EXPECT_EQ(RunCommand("stat quartz"), (Strings{"Stat what???"}));
  // Digits followed by a letter are refused as a whole; the 12 in front is not used.
  EXPECT_EQ(RunCommand("stat 12x"), (Strings{"Stat what???"}));
  EXPECT_EQ(RunCommand("stat x").at(0), "The Harbour Master's Office [100]");  // "x" is LOOK
  // 70000 is read as a number, though it is too large for 16 bits, and simply names no location.
  // The eleven digits on the next line exceed 32 bits and are not accepted as a number.
  EXPECT_EQ(RunCommand("stat 70000"), (Strings{"Unknown Location."}));
  EXPECT_EQ(RunCommand("stat 99999999999"), (Strings{"Stat what???"}));
  EXPECT_EQ(RunCommand("stat 42"), (Strings{"Unknown Location."}));
  // None of the refused arguments has moved the current location.
  EXPECT_EQ(S().room.vnum, 100);
  // The offset is added to the number typed: 4 becomes 104 and 1 becomes 101.
  S().settings.offset = 100;
  EXPECT_EQ(RunCommand("stat 4").at(0), "The End of the Pier [104]");
  EXPECT_EQ(RunCommand("stat 1").at(0), "The Quay [101]");
}

}  // namespace
}  // namespace rk
