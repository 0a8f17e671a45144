// DIG and DOOR: the numbers DIG picks, the exits and doors on both sides,
// the refusals, and what reaches the world file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/settings.h"
#include "files/record_file.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "walk/digging.h"
#include "walk/reading.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using test::Cmd;
using test::CountPrefix;
using test::Has;
using test::Joined;
using test::OwnWorld;
using Rows = std::vector<std::string>;

// Zone 1: 100 leads north to 101 (and back) and up nowhere through a hatch;
// 102 stands alone; 103 already has an exit west; 199 is the zone's last.
const Rows kZoneOne = {
    "#100", "Hall~", "A hall.", "~", "1 8 2",
    "D0", "~", "~", "0 -1 101",
    "D4", "A hatch in the ceiling.", "~", "hatch~", "1 -1 -1", "S",
    "#101", "North Room~", "~", "1 0 0", "D2", "~", "~", "0 -1 100", "S",
    "#102", "East Room~", "~", "1 0 0", "S",
    "#103", "Far Room~", "~", "1 0 0", "D3", "~", "~", "0 -1 150", "S",
    "#199", "Top~", "~", "1 0 0", "S",
};

// A location as the world file holds it now.
Room InFile(int16_t vnum) {
  Room r;
  EXPECT_TRUE(FindRoom(S(), vnum)) << vnum;
  EXPECT_TRUE(ParseRoom(ReadRecordLines(WorldRecords(), FindEntry(WorldRecords(), vnum)), r).whole) << vnum;
  return r;
}

std::string WorldText() { return test::ReadFile(WorldRecords().data.path); }

struct TargetsAndLinksCase {
  const char* start;
  const char* line;
  int16_t offset;
  int16_t target;  // where the builder stands afterwards
  int direction;
  bool newRoom;
};

class TargetsAndLinks : public ::testing::TestWithParam<TargetsAndLinksCase> {};

TEST_P(TargetsAndLinks, Each) {
  const TargetsAndLinksCase& c = GetParam();
  OwnWorld w(test::Lines(kZoneOne, false), c.start);
  S().settings.offset = c.offset;
  const int16_t from = S().room.vnum;
  const int before = WorldRecords().total;
  const Rows out = Cmd(c.line);
  ASSERT_EQ(S().room.vnum, c.target) << c.line << "\n" << Joined(out);
  EXPECT_TRUE(RoomMarks().saved) << c.line;
  EXPECT_EQ(WorldRecords().total, before + (c.newRoom ? 1 : 0)) << c.line;
  const int back = (c.direction + 2) % 4;
  EXPECT_EQ(InFile(from).exits[c.direction].toRoom, c.target) << c.line;
  const Room there = InFile(c.target);
  EXPECT_EQ(there.exits[back].toRoom, from) << c.line;
  if (c.newRoom) {
    // Blank, of the zone, flags and sector of the location dug from.
    const Room here = InFile(from);
    EXPECT_EQ(there.name, "") << c.line;
    EXPECT_EQ(there.ExitNum, 1) << c.line;
    EXPECT_EQ(there.zone, here.zone) << c.line;
    EXPECT_EQ(there.roomFlags, here.roomFlags) << c.line;
    EXPECT_EQ(there.sectorType, here.sectorType) << c.line;
  } else {
    EXPECT_EQ(there.name, "East Room") << c.line;
  }
  EXPECT_EQ(CountPrefix(out, "New size: "), 2) << c.line;  // both saved, no question asked
  EXPECT_FALSE(Has(out, "Are you sure you want to do this?")) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Dig, TargetsAndLinks, ::testing::ValuesIn(std::vector<TargetsAndLinksCase>{
    {"100", "dig east", 0, 104, 1, true},         // 101..103 are taken
    {"199", "dig north", 0, 104, 0, true},        // nothing free above 199: from the start again
    {"101", "dig e", 0, 104, 1, true},
    {"100", "dig east 102", 0, 102, 1, false},    // an existing location: only the exits
    {"100", "dig east 2", 100, 102, 1, false},    // the offset, as at GOTO
    {"100", "dig west 150", 0, 150, 3, true},     // a free number of the builder's choice
    {"100", "dig south 2000", 0, 2000, 2, true},  // any free number
}));

// Without a number DIG takes the lowest free number at or above the first of
// the zone it digs from (zone x 100), wherever the location it digs from
// stands and whatever lies above; only when nothing is free from there up
// does it look below.
TEST(Dig, NewNumberIsTheLowestFreeFromTheZonesFirst) {
  auto room = [](int v, int zone) {
    return Rows{"#" + std::to_string(v), "R~", "~", std::to_string(zone) + " 0 0", "S"};
  };
  auto world = [&](const std::vector<std::pair<int, int>>& rooms) {
    Rows lines;
    for (const auto& [v, zone] : rooms) {
      const Rows r = room(v, zone);
      lines.insert(lines.end(), r.begin(), r.end());
    }
    return test::Lines(lines, false);
  };
  std::vector<std::pair<int, int>> fullZone;
  for (int v = 0; v < 100; ++v) fullZone.push_back({v, 0});
  fullZone.push_back({700, 7});
  const struct {
    const char* name;
    std::string world;
    const char* start;
    int64_t dug;
  } cases[] = {
      {"a full zone: the number above it", world(fullZone), "42", 100},
      {"a gap below the location dug from", world({{3000, 30}, {3001, 30}, {3003, 30}, {3004, 30}}), "3004", 3002},
      {"the zone's first itself", world({{3005, 30}, {9000, 90}}), "3005", 3000},
      {"a zone above the highest location", world({{0, 0}, {1, 0}, {32767, 400}}), "32767", 40000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnWorld w(c.world, c.start);
    const Vnum from = S().room.vnum;
    const Rows out = Cmd("dig east");
    EXPECT_EQ(S().room.vnum, c.dug) << Joined(out);
    EXPECT_EQ(S().room.exits[3].toRoom, from);
  }
  // Every number taken: no number at all.
  std::vector<int64_t> taken;
  for (int64_t v = 0; v <= std::min<int64_t>(kHighestRoomNumber, 70000); ++v) taken.push_back(v);
  if (kHighestRoomNumber <= 70000) {
    EXPECT_FALSE(FreeRoomNumber(taken, 3));
  }
  taken.back() = 4;  // the last number is free again, as a repeat of 4
  EXPECT_EQ(FreeRoomNumber(taken, 3), std::min<int64_t>(kHighestRoomNumber, 70000));
}

TEST(Dig, ThroughAnExitThatLeadsNowhere) {
  OwnWorld w(test::Lines(kZoneOne, false), "100");
  Cmd("dig up");
  ASSERT_EQ(S().room.vnum, 104);
  EXPECT_EQ(S().room.exits[5].toRoom, 100);
  // The hatch keeps its text, keywords and door; only its target is new.
  const Exit up = InFile(100).exits[4];
  EXPECT_EQ(up.toRoom, 104);
  EXPECT_EQ(up.keywords, "HATCH");
  EXPECT_EQ(up.doorType, 1);
  EXPECT_EQ(up.description.lines[0], "A hatch in the ceiling.");
}

struct RefusalsChangeNothingCase {
  const char* line;
  const char* message;
};

class RefusalsChangeNothing : public ::testing::TestWithParam<RefusalsChangeNothingCase> {};

TEST_P(RefusalsChangeNothing, Each) {
  const RefusalsChangeNothingCase& c = GetParam();
  OwnWorld w(test::Lines(kZoneOne, false), "100");
  const std::string before = WorldText();
  EXPECT_EQ(Cmd(c.line), Rows{c.message}) << c.line;
  EXPECT_EQ(WorldText(), before) << c.line;
  EXPECT_EQ(S().room.vnum, 100) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Dig, RefusalsChangeNothing, ::testing::ValuesIn(std::vector<RefusalsChangeNothingCase>{
    {"dig", "Syntax: DIG <Direction> [<Room#>]"},
    {"dig nowhere", "Syntax: DIG <Direction> [<Room#>]"},
    {"dig go", "Syntax: DIG <Direction> [<Room#>]"},
    {"dig east x", "Syntax: DIG <Direction> [<Room#>]"},
    {"dig east -5", "Syntax: DIG <Direction> [<Room#>]"},
    {"dig north", "There is already an exit north from here."},
    {"dig east 103", "Location 103 already has an exit west."},
    {"dig east 100", "A location can't be dug into itself."},
}));

TEST(Dig, RefusedWhileTheLocationHasUnsavedChanges) {
  OwnWorld w(test::Lines(kZoneOne, false), "100");
  const std::string before = WorldText();
  Cmd("rname A changed hall");
  EXPECT_EQ(Cmd("dig east"), Rows{"Save or restore this location first."});
  EXPECT_EQ(Cmd("door north gate"), Rows{"Save or restore this location first."});
  EXPECT_EQ(WorldText(), before);
  EXPECT_EQ(S().room.name, "A changed hall");  // the change stays in memory
  EXPECT_FALSE(RoomMarks().saved);
  Cmd("save", "y\n");
  Cmd("dig east");
  EXPECT_EQ(S().room.vnum, 104);
}

// The second save of DIG meets a file-size limit that the first stayed
// under: the first is taken back, and the world file is as it was.
TEST(Dig, SecondSaveFailingTakesTheFirstBack) {
  int64_t finalSize = 0;
  {
    OwnWorld w(test::Lines(kZoneOne, false), "100");
    Cmd("dig east");
    finalSize = static_cast<int64_t>(WorldText().size());
  }
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    {
      OwnWorld w(test::Lines(kZoneOne, false), "100");
      const std::string before = WorldText();
      const int total = WorldRecords().total;
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(finalSize - 1), RLIM_INFINITY};
      EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
      const Rows out = Cmd("dig east");
      EXPECT_EQ(out.back(), "Nothing done.") << Joined(out);
      EXPECT_EQ(CountPrefix(out, "Save failed: "), 1) << Joined(out);
      EXPECT_EQ(WorldText(), before);
      EXPECT_EQ(WorldRecords().total, total);
      EXPECT_FALSE(FindRoom(S(), 104));
      EXPECT_EQ(S().room.vnum, 100);
      EXPECT_EQ(S().room.exits[1].toRoom, kNoExit);
      EXPECT_TRUE(RoomMarks().saved);
    }
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are shown above";
}

// 100 east to 101 and back; 100 north to 102, which has no way back.
const Rows kTwoSides = {
    "#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "~", "0 -1 101",
    "D5", "~", "~", "0 -1 -1", "S",
    "#101", "East~", "~", "0 0 0", "D3", "~", "~", "0 -1 100", "S",
    "#102", "North~", "~", "0 0 0", "S",
};

TEST(Door, BothSidesOneSideAndNone) {
  struct Case {
    std::vector<const char*> lines;
    const char* message;  // the last line of the last command
    Rows west;            // record 100 as saved
    Rows east;            // record 101 as saved
  };
  const Rows plainWest = {"#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "~",
                          "0 -1 101", "D5", "~", "~", "0 -1 -1", "S"};
  const Rows plainEast = {"#101", "East~", "~", "0 0 0", "D3", "~", "~", "0 -1 100", "S"};
  const Case cases[] = {
      {{"door east gate wooden 3012"},
       "Ok, the door east is made on both sides.",
       {"#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "gate wooden~",
        "1 3012 101", "D5", "~", "~", "0 -1 -1", "S"},
       {"#101", "East~", "~", "0 0 0", "D3", "~", "gate wooden~", "1 3012 100", "S"}},
      {{"door e gate 7 pickproof"},
       "Ok, the door east is made on both sides.",
       {"#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "gate~", "2 7 101",
        "D5", "~", "~", "0 -1 -1", "S"},
       {"#101", "East~", "~", "0 0 0", "D3", "~", "gate~", "2 7 100", "S"}},
      {{"door east gate 7", "door east none"}, "Ok, the door east is gone on both sides.", plainWest,
       plainEast},
      {{"door north grate"},
       "Ok, the door north is made on this side only: location 102 has no exit back.",
       {"#100", "West~", "~", "0 0 0", "D0", "~", "grate~", "1 -1 102", "D1", "~", "~", "0 -1 101",
        "D5", "~", "~", "0 -1 -1", "S"},
       plainEast},
      {{"door down trapdoor"},
       "Ok, the door down is made on this side only: the exit leads nowhere yet.",
       {"#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "~", "0 -1 101", "D5",
        "~", "trapdoor~", "1 -1 -1", "S"},
       plainEast},
      // Keywords are kept as typed, also when they are command words.
      {{"door east exit s 5"},
       "Ok, the door east is made on both sides.",
       {"#100", "West~", "~", "0 0 0", "D0", "~", "~", "0 -1 102", "D1", "~", "exit s~", "1 5 101",
        "D5", "~", "~", "0 -1 -1", "S"},
       {"#101", "East~", "~", "0 0 0", "D3", "~", "exit s~", "1 5 100", "S"}},
  };
  for (const Case& c : cases) {
    OwnWorld w(test::Lines(kTwoSides), "100");
    Rows out;
    for (const char* line : c.lines) out = Cmd(line);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.message) << c.lines.back() << "\n" << Joined(out);
    EXPECT_EQ(WorldText(), test::Lines(c.west) + test::Lines(c.east) +
                               test::Lines({"#102", "North~", "~", "0 0 0", "S"}))
        << c.lines.back();
    EXPECT_EQ(S().room.vnum, 100);
    EXPECT_TRUE(RoomMarks().saved);
  }
}

TEST(Door, AMadeDoorBlocksAndOpensFromBothSides) {
  OwnWorld w(test::Lines(kTwoSides), "100");
  Cmd("door east gate");
  EXPECT_EQ(Cmd("door east"), Rows{"Door east: GATE, key -1."});
  EXPECT_EQ(Cmd("e"), Rows{"Something seems to block your way."});
  Cmd("open gate");
  Cmd("e");
  ASSERT_EQ(S().room.vnum, 101);
  EXPECT_EQ(Cmd("open gate"), Rows{"It's already open!"});
}

TEST(Door, TellsOfAKeyThatNamesNoKey) {
  // The sample world has objects: a key is looked up among them, and the
  // door is made whatever it names.
  const std::pair<const char*, Rows> cases[] = {
      {"door north gate 7001", {}},  // a rusty iron key
      {"door north gate", {}},       // no key
      {"door north gate 99999", {"Key 99999 names no object."}},
      {"door north gate 7012", {"Key 7012 is a mug of ale, which is no key."}},
  };
  for (const auto& [line, warning] : cases) {
    test::WalkWorld w;
    Rows out = Cmd(line);
    ASSERT_GE(out.size(), warning.size() + 1) << line;
    EXPECT_EQ(Rows(out.end() - static_cast<long>(warning.size()), out.end()), warning) << line;
    EXPECT_EQ(out[out.size() - warning.size() - 1], "Ok, the door north is made on both sides.") << line;
    EXPECT_GT(S().room.exits[0].doorType, 0) << line;
  }
}

TEST(Door, Refusals) {
  const std::pair<const char*, Rows> cases[] = {
      {"door", {"Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF] [CLOSED|LOCKED]", "        DOOR <Direction> OPEN|CLOSED|LOCKED", "        DOOR <Direction> NONE"}},
      {"door east 7 gate", {"Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF] [CLOSED|LOCKED]", "        DOOR <Direction> OPEN|CLOSED|LOCKED", "        DOOR <Direction> NONE"}},
      {"door east gate pickproof 7", {"Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF] [CLOSED|LOCKED]", "        DOOR <Direction> OPEN|CLOSED|LOCKED", "        DOOR <Direction> NONE"}},
      {"door west gate", {"There is no exit west."}},
      {"door east none", {"There is no door east."}},
      {"door east", {"There is no door east."}},
      {"door south", {"There is no exit south."}},
  };
  for (const auto& [line, rows] : cases) {
    OwnWorld w(test::Lines(kTwoSides), "100");
    const std::string before = WorldText();
    EXPECT_EQ(Cmd(line), rows) << line;
    EXPECT_EQ(WorldText(), before) << line;
  }
}

TEST(NewCommandWords, AreOrdinaryWordsAsArguments) {
  // Known only at the start of a line: LOOK DOOR still looks at an extra
  // description, GO DOOR is still no direction.
  OwnWorld w(test::Lines({"#0", "A~", "~", "0 0 0", "E", "door map~", "A plain door.", "~", "S", "#1",
                          "B~", "~", "0 0 0", "S"}),
             "0");
  EXPECT_EQ(Cmd("look door"), Rows{"A plain door."});
  EXPECT_EQ(Cmd("look map"), Rows{"A plain door."});
  EXPECT_EQ(Cmd("go door"), Rows{"Go where?"});
  for (const char* word : {"DIG", "DOOR", "MAP"}) EXPECT_EQ(CommandVocabulary().Find(word), nullptr) << word;
}

}  // namespace
}  // namespace rk
