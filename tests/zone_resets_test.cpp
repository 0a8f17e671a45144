// What the resets make of a small world of our own: each command's effect,
// the "if" flag, the max counted over all zones, doors, records that do not
// exist, and the findings CHECK takes from them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/zone_reader.h"
#include "formats/zone_resets.h"
#include "test_support.h"

namespace rk {
namespace {

using test::N;

Zone ZoneOf(std::string_view record) {
  Zone z;
  ParseZone(record, z);
  return z;
}
const std::vector<int32_t> kMobiles = {10, 11, 12};
const std::vector<int32_t> kObjects = {20, 21, 22, 23, 24, 25, 26};

// Rooms 100 to 103: 100 has a door north and an exit east without one, 101
// a pick-proof door south; mobiles 10 to 12; objects 20 to 26.
ResetWorld World() {
  ResetWorld w;
  w.rooms.resize(4);
  for (int k = 0; k < 4; ++k) w.rooms[static_cast<size_t>(k)].vnum = 100 + k;
  w.rooms[0].doorType[0] = 1;
  w.rooms[0].doorType[1] = 0;
  w.rooms[1].doorType[2] = 2;
  w.mobiles = NumberSetOf(kMobiles);
  w.objects = NumberSetOf(kObjects);
  return w;
}

const char* ProblemName(ResetProblem p) {
  switch (p) {
    case ResetProblem::kMissingRoom: return "missing room";
    case ResetProblem::kMissingMobile: return "missing mobile";
    case ResetProblem::kMissingObject: return "missing object";
    case ResetProblem::kNoExit: return "no exit";
    case ResetProblem::kNoDoor: return "no door";
    case ResetProblem::kBadExit: return "bad exit";
    case ResetProblem::kBadDoorState: return "bad door state";
    case ResetProblem::kNoMobile: return "no mobile";
    case ResetProblem::kNoContainer: return "no container";
    case ResetProblem::kBadWearPosition: return "bad wear position";
    case ResetProblem::kWearPositionTaken: return "wear position taken";
    case ResetProblem::kNoTarget: return "no target";
    case ResetProblem::kNotWhole: return "not whole";
  }
  return "?";
}

char ResultLetter(ResetResult r) {
  switch (r) {
    case ResetResult::kDone: return 'D';
    case ResetResult::kSkipped: return 's';
    case ResetResult::kAtMax: return 'm';
    case ResetResult::kPresent: return 'p';
    case ResetResult::kFailed: return 'F';
  }
  return '?';
}

// The outcome in lines: each room's mobiles (with what they wear and
// carry) and objects (with what they hold), each load named by its line;
// the doors; objects taken away again; the findings; the results of each
// zone's commands, a letter each.
std::vector<std::string> Describe(const std::vector<Zone>& zones, const ResetOutcome& out) {
  auto line = [&](const ResetRef& r) { return N(CommandOf(zones, r).line); };
  std::function<std::string(int)> object = [&](int k) {
    const ObjectLoad& o = out.objects[static_cast<size_t>(k)];
    std::string s = N(o.vnum) + "@" + line(o.by);
    if (o.place == ObjectPlace::kWorn) s += " at " + N(o.wearPosition);
    if (!o.contents.empty()) {
      s += " [holds";
      for (int c : o.contents) s += " " + object(c);
      s += "]";
    }
    return s;
  };
  std::vector<std::string> d;
  for (const RoomLoads& r : out.rooms) {
    std::string s = "room " + N(r.room) + ":";
    for (int m : r.mobiles) {
      const MobileLoad& ml = out.mobiles[static_cast<size_t>(m)];
      s += " mobile " + N(ml.vnum) + "@" + line(ml.by);
      for (int k : ml.worn) s += " wears " + object(k);
      for (int k : ml.carried) s += " carries " + object(k);
      s += ";";
    }
    for (int k : r.objects) s += " object " + object(k) + ";";
    d.push_back(s);
  }
  for (const DoorReset& door : out.doors)
    d.push_back("door " + N(door.room) + "/" + N(door.exit) + ": " + N(door.state) + "@" + line(door.by));
  for (size_t k = 0; k < out.objects.size(); ++k)
    if (out.objects[k].removed) d.push_back("removed " + N(out.objects[k].vnum) + "@" + line(out.objects[k].by));
  for (const ResetFinding& f : out.findings)
    d.push_back("finding @" + line(f.by) + ": " + ProblemName(f.problem) + " " + N(f.number));
  for (size_t z = 0; z < out.results.size(); ++z) {
    std::string s = "results " + N(zones[z].number) + ": ";
    for (ResetResult r : out.results[z]) s += ResultLetter(r);
    d.push_back(s);
  }
  return d;
}

TEST(ZoneResets, EveryCommandOnTheFixtureWorld) {
  const ZoneFile file = ReadZoneFile(test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/zones/resets.zon"));
  ASSERT_EQ(file.zones.size(), 2u);
  const ResetOutcome out = RunResets(file.zones, World());
  const std::vector<std::string> expected = {
      "room 100: mobile 10@5 wears 20@6 at 16 carries 23@7;",
      "room 101: mobile 10@9; mobile 10@33 carries 21@34;",
      "room 102: object 22@13 [holds 23@14 24@15];",
      "door 100/0: 2@20",
      "door 100/1: 1@22",
      "door 101/2: 1@21",
      "removed 25@17",
      "finding @22: no door 1",
      "finding @23: no exit 3",
      "finding @25: missing mobile 99",
      "finding @26: missing object 98",
      "finding @27: missing room 999",
      "results 1: DDDDmsDDDDDDDDFFFF",
      "results 2: DD",
  };
  EXPECT_EQ(Describe(file.zones, out), expected);
  EXPECT_EQ(NotReset(file.zones, kMobiles, kMobileLoads), std::vector<int32_t>{12});
  EXPECT_EQ(NotReset(file.zones, kObjects, kObjectLoads), std::vector<int32_t>{26});

  // The lookups the walk and STAT use.
  ASSERT_NE(LoadsIn(out, 101), nullptr);
  EXPECT_EQ(LoadsIn(out, 101)->mobiles.size(), 2u);
  EXPECT_EQ(LoadsIn(out, 103), nullptr);
  ASSERT_NE(DoorResetOf(out, 100, 0), nullptr);
  EXPECT_EQ(DoorResetOf(out, 100, 0)->state, 2);
  EXPECT_EQ(DoorResetOf(out, 102, 3), nullptr);
  EXPECT_EQ(LoadsOfMobile(out, 10).size(), 3u);
  EXPECT_TRUE(LoadsOfMobile(out, 11).empty());
}

struct ResetCase {
  const char* name;
  const char* commands;  // of one zone, between its numbers line and "S"
  std::vector<std::string> expected;
  bool diku = false;     // the DikuMUD header (no bottom)
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetRules : public testing::TestWithParam<ResetCase> {};

TEST_P(ResetRules, RunAsTheGameRunsThem) {
  const ResetCase& c = GetParam();
  const std::string record =
      std::string("#1\nRules~\n") + (c.diku ? "199 10 2\n" : "100 199 10 2\n") + c.commands + "S\n";
  const std::vector<Zone> zones = {ZoneOf(record)};
  EXPECT_EQ(Describe(zones, RunResets(zones, World())), c.expected);
}

const ResetCase kRules[] = {
    // A command with its flag set runs only when the command before it
    // succeeded; a skipped one leaves that as it was. G without the flag
    // gives to the mobile last loaded, even when the M before it failed.
    {"IfFlagFollowsTheCommandBefore",
     "M 0 10 1 100\nG 1 20 5\nM 0 10 1 101\nG 1 21 5\nG 1 22 5\nG 0 23 5\n",
     {"room 100: mobile 10@4 carries 20@5 carries 23@9;", "results 1: DDmssD"}},
    {"GiveAndEquipWithoutAMobile", "G 0 20 5\nE 0 21 5 1\n",
     {"finding @4: no mobile 20", "finding @5: no mobile 21", "results 1: FF"}},
    {"PutWithoutItsContainer", "P 0 23 5 22\nP 0 23 5 97\n",
     {"finding @4: no container 22", "finding @5: missing object 97", "results 1: FF"}},
    // P finds the newest copy of its container, wherever it is.
    {"PutIntoTheNewestCopy", "O 0 22 5 100\nO 0 22 5 101\nP 0 23 5 22\n",
     {"room 100: object 22@4;", "room 101: object 22@5 [holds 23@6];", "results 1: DDD"}},
    // A position outside 0..17 loads nothing; a second object for a taken
    // position is lost, as the game loses it.
    {"WearPositions", "M 0 10 5 100\nE 0 20 5 18\nE 0 21 5 16\nE 0 22 5 16\n",
     {"room 100: mobile 10@4 wears 21@6 at 16;", "finding @5: bad wear position 18",
      "finding @7: wear position taken 16", "results 1: DFDD"}},
    {"MaxOfNothing", "O 0 20 0 100\nM 0 10 -1 100\n", {"results 1: mm"}},
    // R takes the object away with what it holds; their copies no longer
    // count against a max.
    {"RemoveTakesTheContentsAlong", "O 0 22 5 100\nP 1 23 1 22\nR 0 100 22\nO 0 23 1 101\nR 0 101 24\n",
     {"room 101: object 23@7;", "removed 22@4", "removed 23@5", "results 1: DDDDD"}},
    // DikuMUD starts a zone as if a command had succeeded, and its O loads
    // nothing into a room that holds a copy already; CircleMUD's does.
    {"DikuStartsSucceededAndKeepsOneCopyInARoom", "O 1 21 5 100\nO 0 21 5 100\n",
     {"room 100: object 21@4;", "results 1: Dp"}, true},
    {"CircleStartsFailedAndLoadsEveryCopy", "O 1 21 5 100\nO 0 21 5 100\n",
     {"room 100: object 21@5;", "results 1: sD"}},
    {"DoorStates", "D 0 101 2 1\nD 0 101 2 0\nD 0 100 0 5\nD 0 100 7 1\nD 0 100 -1 1\n",
     {"door 101/2: 0@5", "finding @6: bad door state 5", "finding @7: bad exit 7", "finding @8: bad exit -1",
      "results 1: DDDFF"}},
    // T and V attach to what the command before loaded, or to a room.
    {"TriggersNeedATarget",
     "M 0 10 5 100\nT 1 0 100 -1\nO 0 20 5 100\nT 1 0 100 -1\nV 0 1 0 0 x y\nT 0 2 100 102\nT 0 2 100 999\n",
     {"room 100: mobile 10@4; object 20@6;", "finding @7: no target 0", "finding @10: missing room 999",
      "results 1: DDDFDDF"}},
    {"CommandNotWhole", "M 0 10 5\nG 1 20 5\n", {"finding @4: not whole 0", "results 1: Fs"}},
};
INSTANTIATE_TEST_SUITE_P(Commands, ResetRules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

// Zones without commands, as a new world's are, load nothing and leave
// every record unloaded, as when the world is run through.
TEST(ZoneResets, ZonesWithoutCommands) {
  const std::vector<Zone> zones = {ZoneOf("#1\nEmpty~\n100 199 10 2\nS\n"), ZoneOf("#2\nBare~\n200 299 10 2\nS\n")};
  const ResetOutcome out = RunResets(zones, World());
  EXPECT_EQ(Describe(zones, out), (std::vector<std::string>{"results 1: ", "results 2: "}));
  EXPECT_EQ(NotReset(zones, kMobiles, kMobileLoads), kMobiles);
  EXPECT_EQ(NotReset(zones, kObjects, kObjectLoads), kObjects);
}

// Each P puts a chest into the chest before it: R takes the whole chain
// away, however deep it is.
TEST(ZoneResets, RemovesObjectsNestedAsDeepAsTheLinesGo) {
  std::string record = "#1\nDeep~\n100 199 10 2\nO 0 22 1000000 100\n";
  const int depth = 200000;
  for (int k = 0; k < depth; ++k) record += "P 0 22 1000000 22\n";
  record += "R 0 100 22\nO 0 22 1 101\nS\n";
  const std::vector<Zone> zones = {ZoneOf(record)};
  const ResetOutcome out = RunResets(zones, World());
  ASSERT_EQ(out.objects.size(), static_cast<size_t>(depth) + 2);
  for (size_t k = 0; k + 1 < out.objects.size(); ++k) ASSERT_TRUE(out.objects[k].removed) << k;
  ASSERT_NE(LoadsIn(out, 101), nullptr);  // every copy gone: a max of 1 loads again
  EXPECT_EQ(LoadsIn(out, 100), nullptr);
}

// The first zones that ZonesReaching names leave each room the mobiles,
// the objects lying there and the doors that a run of all leaves it: a
// later zone's max counts the copies of those before it, and one that
// names the room again (zone 3's R and refused chest, zone 2's guard)
// is reached.
TEST(ZoneResets, TheZonesReachingARoomGiveItsDisplay) {
  ZoneFile file = ReadZoneFile(test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/zones/resets.zon"));
  file.zones.push_back(ZoneOf("#3\nLast~\n300 399 10 2\nM 0 10 9 103\nO 0 22 1 100\nR 0 102 22\nS\n"));
  const ResetOutcome all = RunResets(file.zones, World());
  auto shown = [](const ResetOutcome& out, int32_t room) {
    std::vector<std::string> d;
    if (const RoomLoads* here = LoadsIn(out, room)) {
      for (int m : here->mobiles) d.push_back("mobile " + N(out.mobiles[static_cast<size_t>(m)].vnum));
      for (int k : here->objects) d.push_back("object " + N(out.objects[static_cast<size_t>(k)].vnum));
    }
    for (int exit = 0; exit < kExitSlots; ++exit)
      if (const DoorReset* door = DoorResetOf(out, room, exit)) d.push_back("door " + N(exit) + " " + N(door->state));
    return d;
  };
  const std::vector<std::pair<int32_t, size_t>> reach = {{100, 3}, {101, 2}, {102, 3}, {103, 3}, {150, 0}};
  for (const auto& [room, zones] : reach) {
    EXPECT_EQ(ZonesReaching(file.zones, room), zones) << room;
    const ResetOutcome first = RunResets(file.zones, World(), zones);
    EXPECT_EQ(first.results.size(), zones) << room;
    EXPECT_EQ(shown(first, room), shown(all, room)) << room;
  }
  EXPECT_EQ(shown(all, 102), std::vector<std::string>{});  // zone 3 took the chest away
  EXPECT_EQ(shown(all, 103), std::vector<std::string>{"mobile 10"});
}

}  // namespace
}  // namespace rk
