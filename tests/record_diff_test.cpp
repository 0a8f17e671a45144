// The comparison of two versions of a world file record by record, and
// DIFF at the prompt against the record in the file.
#include <gtest/gtest.h>

#include "files/world_diff.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Command;
using test::TempDir;

// The replacements below search for text that runs across "\n", so they depend on the lines being
// joined that way.
std::string L(const std::vector<std::string>& lines) { return test::Lines(lines, false); }

// The expected lines below take their "was" values from these constants: room 3001 leads north to
// 3005, and 3002 has flags 0 and sector 1, shown as City.
const std::string kRooms = L({"#3001", "The Temple~", "A quiet hall.", "Marble all round.", "~", "30 8 0", "D0", "~",
                              "~", "0 -1 3005", "S", "#3002", "The Square~", "Busy.", "~", "30 0 1", "S", "$~"});
const std::string kMobiles = L({"#3062", "fido dog~", "the beastly fido~", "A fido is here.", "~", "Smelly.", "~",
                                "2 0 -200 S", "3 20 10 1d6+4 1d4+0", "0 25", "8 8 1", "$"});
const std::string kObjects = L({"#3010", "bread~", "a loaf of bread~", "A loaf of bread lies here.~", "~", "19 0 1",
                                "5 0 0 0", "1 10 1", "$"});
// Commands are numbered from 1 in the reports: M is command 1 and G command 2. The "\tFido" behind
// M is there to show that such a trailing note makes no difference.
const std::string kZones = L({"#30", "Midgaard~", "3000 3099 15 2", "M 0 3062 2 3014 \tFido",
                              "G 1 3010 5", "S", "$"});

// Changes the first match only, in a copy, so the shared constants stay as they are. When `from`
// isn't found, the check records a failure with the text sought, and replace() then throws
// std::out_of_range, which ends the test instead of comparing unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(WorldDiff, RecordByRecord) {
  struct Case {
    const char* what;
    DiffKind kind;
    std::string was, now;
    // The expected report in order, new value first and old one in "(was ...)"; empty means the
    // files count as equal.
    std::vector<std::string> lines;
  };
  // An exit is reported whole: with a door and key added, its target 3005 appears on both sides
  // though it didn't change. In the zone case the old M pairs with the first new M, so the second
  // M is the added one. A removed command carries its old number and an added one its new number,
  // which is why command 2 appears twice. A changed command, G with 5 turned into 6, is a removal
  // and an addition.
  const std::vector<Case> cases = {
      {"equal files", DiffKind::Room, kRooms, kRooms, {}},
      {"only line ends differ: the same records", DiffKind::Mobile, kMobiles,
       Replaced(kMobiles, "fido dog~\n", "fido dog~\r\n"), {}},
      {"an exit led elsewhere", DiffKind::Room, kRooms, Replaced(kRooms, "0 -1 3005", "0 -1 3014"),
       {"3001 north exit: to 3014 (was 3005)"}},
      {"an exit given a door and key, another added", DiffKind::Room, kRooms,
       Replaced(kRooms, "0 -1 3005\nS", "1 3011 3005\nD2\n~\n~\n0 -1 3001\nS"),
       {"3001 north exit: to 3005, door, key 3011 (was 3005)", "3001 south exit: to 3001 (was (none))"}},
      {"name, flags, sector and a description line", DiffKind::Room, kRooms,
       Replaced(kRooms, "The Square~\nBusy.\n~\n30 0 1", "Market Square~\nBusy.\nLoud.\n~\n30 4 2"),
       {"3002 name: Market Square (was The Square)", "3002 flags: 4 (was 0)", "3002 sector: Field (was City)",
        "3002 description: 2 lines (was 1)", "3002 description line 2: Loud. (was (none))"}},
      {"a record added and one removed", DiffKind::Room, kRooms,
       Replaced(kRooms, "#3002\nThe Square~", "#3090\nThe Hall~"),
       {"3002 removed: The Square", "3090 added: The Hall"}},
      {"a mobile's level and gold", DiffKind::Mobile, kMobiles, Replaced(kMobiles, "3 20 10 1d6+4 1d4+0\n0 25", "5 20 10 1d6+4 1d4+0\n7 25"),
       {"3062 level: 5 (was 3)", "3062 gold: 7 (was 0)"}},
      {"an object's values and cost", DiffKind::Object, kObjects,
       Replaced(Replaced(kObjects, "5 0 0 0", "6 0 0 1"), "1 10 1", "1 12 1"),
       {"3010 value 0: 6 (was 5)", "3010 value 3: 1 (was 0)", "3010 cost: 12 (was 10)"}},
      {"a zone command added in front, one changed", DiffKind::Zone, kZones,
       Replaced(kZones, "M 0 3062 2 3014 \tFido\nG 1 3010 5", "M 0 3062 2 3014\nM 0 3062 2 3014\nG 1 3010 6"),
       {"zone 30 command 2: G 1 3010 5 removed", "zone 30 command 2: M 0 3062 2 3014 added",
        "zone 30 command 3: G 1 3010 6 added"}},
      {"a zone's lifespan", DiffKind::Zone, kZones, Replaced(kZones, "15 2", "30 2"), {"zone 30 lifespan: 30 (was 15)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WorldDiff d = DiffBytes(c.kind, c.was, c.now);
    EXPECT_EQ(d.lines, c.lines) << test::Lines(d.lines, false);
    // The status must follow from the lines: equal exactly when there are none.
    EXPECT_EQ(d.status, c.lines.empty() ? kDiffEqual : kDiffDifferent);
  }
}

// Files named by path: their kind from the extension, both of one kind, and
// a world directory against another; every trouble is status 2 with a reason.
TEST(WorldDiff, PathsAndTrouble) {
  // Must outlive the calls below: the bare names given to DiffPaths and mkdir are relative, so
  // they rely on this directory being the working one.
  TempDir dir;
  dir.Write("a.wld", kRooms);
  dir.Write("B.WLD", Replaced(kRooms, "0 -1 3005", "0 -1 3014"));
  dir.Write("a.mob", kMobiles);
  dir.Write("a.txt", kRooms);
  EXPECT_EQ(DiffPaths("a.wld", "a.wld").status, kDiffEqual);
  EXPECT_EQ(DiffPaths("a.wld", "B.WLD").lines, std::vector<std::string>{"3001 north exit: to 3014 (was 3005)"});
  // /dev/null has no extension to tell a kind from, so the kind is passed in. It reads as an empty
  // file, which makes both rooms additions.
  EXPECT_EQ(DiffFilesAs(DiffKind::Room, "/dev/null", "a.wld").lines,
            (std::vector<std::string>{"3001 added: The Temple", "3002 added: The Square"}));
  // In turn: two kinds, a missing file, an extension that names no kind even though the file is
  // compared with itself, and a file against a directory.
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
           {"a.wld", "a.mob"}, {"a.wld", "missing.wld"}, {"a.txt", "a.txt"}, {"a.wld", "."}}) {
    SCOPED_TRACE(a + " " + b);
    const WorldDiff d = DiffPaths(a, b);
    EXPECT_EQ(d.status, kDiffTrouble);
    EXPECT_FALSE(d.trouble.empty());
  }
  // Builds two identical trees, in which each index lists its files up to "$". There is no folder
  // for objects, and the comparison is still expected to come out equal.
  for (const char* side : {"one", "two"}) {
    const std::string d = side;
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
    for (const char* folder : {"wld", "mob", "zon"}) ASSERT_EQ(mkdir((d + "/" + folder).c_str(), 0755), 0);
    dir.Write(d + "/wld/index", "30.wld\n$\n");
    dir.Write(d + "/mob/index", "30.mob\n$\n");
    dir.Write(d + "/zon/index", "30.zon\n$\n");
    dir.Write(d + "/wld/30.wld", kRooms);
    dir.Write(d + "/mob/30.mob", kMobiles);
    dir.Write(d + "/zon/30.zon", kZones);
  }
  EXPECT_EQ(DiffPaths("one", "two").status, kDiffEqual);
  // Only "two" changes, so "one" supplies the "was" values. The rooms stay equal and get no
  // heading in the report, while the mobiles and zones do. The new O line stands behind M and G,
  // which makes it command 3.
  dir.Write("two/mob/30.mob", Replaced(kMobiles, "3 20 10", "5 20 10"));
  dir.Write("two/zon/30.zon", Replaced(kZones, "S\n$", "O 0 3010 1 3001\nS\n$"));
  const WorldDiff d = DiffPaths("one", "two");
  EXPECT_EQ(d.status, kDiffDifferent);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"mobiles:", "3062 level: 5 (was 3)", "zones:",
                                               "zone 30 command 3: O 0 3010 1 3001 added"}));
  // The index now names 31.wld, which was not written. Trouble must win over the differences still
  // present from the step before.
  dir.Write("two/wld/index", "30.wld\n31.wld\n$\n");
  EXPECT_EQ(DiffPaths("one", "two").status, kDiffTrouble);
}

// DIFF: what SAVE would write for the current record against its file.
TEST(DiffCommand, AgainstTheFile) {
  TempDir dir;
  test::ResetAll();
  test::WriteFile("WORK.OBJ", test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/WORK.OBJ"));
  test::StartExamples();
  EXPECT_EQ(Command("DIFF R"), std::vector<std::string>{"Same as in the file: SAVE would change nothing."});
  // Kept before RNAME overwrites it, as the report must show the old name.
  const std::string name = S().room.name;
  Command("RNAME The Old Workshop");
  EXPECT_EQ(Command("DIFF R"), std::vector<std::string>{"0 name: The Old Workshop (was " + name + ")"});
  ChangeMobile(S(), [](Mobile& m) { m.level = 7; });
  const std::string vnum = std::to_string(S().mobile.vnum);
  EXPECT_EQ(Command("DIFF M"), std::vector<std::string>{vnum + " level: 7 (was 1)"});
  // "y" is the input handed to the command along with SAVE R. Once the room is written, DIFF R
  // must find it equal again, which shows that the comparison follows the file's present content
  // and not the state at the start.
  Command("SAVE R", "y\n");
  EXPECT_EQ(Command("DIFF R"), std::vector<std::string>{"Same as in the file: SAVE would change nothing."});
  ChangeObject(S(), [](ObjectRecord& o) { o.weight = 9; });
  const std::string object = std::to_string(S().object.vnum);
  EXPECT_EQ(Command("DIFF O"), std::vector<std::string>{object + " weight: 9 (was 1)"});
  EXPECT_EQ(Command("DIFF X"), std::vector<std::string>{"Diff what??? Use DIFF R, DIFF M or DIFF O."});
}

}  // namespace
}  // namespace rk
