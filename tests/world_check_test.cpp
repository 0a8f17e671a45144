// The checks over a whole world, records handed in one at a time: exits to
// no location, one-way exits, doors that differ from their other side,
// locations not reached, numbers used twice, records not read whole, lines
// stepped over, dice that do not read and odd levels; the table of values
// by vnum; the direction back; the dice rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/world_check.h"

namespace rk {
namespace {

// A location with exits (direction, target, door type, key).
struct ExitOf {
  int dir;
  Vnum to;
  int16_t door = 0;
  int32_t key = -1;
};
RoomLinks Location(Vnum vnum, int line, std::vector<ExitOf> exits) {
  RoomLinks l;
  l.vnum = vnum;
  l.line = line;
  l.to.fill(kNoExit);
  l.doorType.fill(0);
  l.key.fill(-1);
  for (const ExitOf& e : exits) {
    l.to[static_cast<size_t>(e.dir)] = e.to;
    l.doorType[static_cast<size_t>(e.dir)] = e.door;
    l.key[static_cast<size_t>(e.dir)] = e.key;
  }
  return l;
}

TEST(WorldCheck, FindsWhatLiesBetweenTheRecords) {
  WorldChecker c;
  const RecordFindings whole;
  RecordFindings cut;
  cut.shortfall = {Shortfall::NoEnd, 4, 0, 0};
  cut.steppedOver = {2};
  c.AddRoom(Location(1, 1, {{1, 2, 1, 7}, {2, 9}, {4, kNowhere}}), whole);  // east to 2, south to none
  c.AddRoom(Location(2, 9, {{3, 1, 1, 8}, {0, 3}}), whole);                // the door back has another key
  c.AddRoom(Location(3, 20, {{2, 2, 2}}), cut);                           // a door only this side
  c.AddRoom(Location(4, 30, {}), whole);                                   // reached from nowhere
  c.AddRoom(Location(2, 40, {}), whole);                                   // a number used twice
  c.AddMobile({5, 1, 31, "3d8+20", "1d4"}, whole);
  CheckSetup setup;
  setup.starts = {1};
  setup.mobilesChecked = true;
  const CheckReport r = c.Finish(setup);
  EXPECT_EQ(r.locations, 5);
  EXPECT_EQ(r.mobiles, 1);
  ASSERT_EQ(r.missingTargets.size(), 1u);
  EXPECT_EQ(r.missingTargets[0].target, 9);
  EXPECT_EQ(r.oneWay.size(), 0u);
  ASSERT_EQ(r.doorMismatches.size(), 2u);
  EXPECT_EQ(r.doorMismatches[0].what, DoorMismatch::Key);
  EXPECT_EQ(r.doorMismatches[0].hereValue, 7);
  EXPECT_EQ(r.doorMismatches[0].backValue, 8);
  EXPECT_EQ(r.doorMismatches[1].what, DoorMismatch::OnlyBack);
  ASSERT_EQ(r.unreachable.size(), 1u);
  EXPECT_EQ(r.unreachable[0].vnum, 4);
  ASSERT_EQ(r.repeated.size(), 1u);
  EXPECT_EQ(r.repeated[0].firstLine, 9);
  ASSERT_EQ(r.notWhole.size(), 1u);
  EXPECT_EQ(r.notWhole[0].record.vnum, 3);
  ASSERT_EQ(r.steppedOver.size(), 1u);
  EXPECT_EQ(r.steppedOver[0].line, 22);  // its line in the file
  ASSERT_EQ(r.badDice.size(), 1u);
  EXPECT_TRUE(r.badDice[0].damage);
  ASSERT_EQ(r.levels.size(), 1u);
}

TEST(WorldCheck, WithoutMobilesCheckedOnlyTheLocationsCount) {
  WorldChecker c;
  c.AddRoom(Location(1, 1, {{0, 2}}), {});
  c.AddMobile({5, 1, 99, "x", "y"}, {});
  const CheckReport r = c.Finish(CheckSetup{});  // no start location, mobiles not checked
  EXPECT_EQ(r.oneWay.size(), 0u);
  EXPECT_EQ(r.missingTargets.size(), 1u);
  EXPECT_TRUE(r.badDice.empty() && r.levels.empty());
  EXPECT_FALSE(r.reachChecked);
  EXPECT_TRUE(r.unreachable.empty());
}

TEST(WorldCheck, VnumTableAndDirectionsBack) {
  VnumTable t(-1);
  EXPECT_EQ(t.Get(5), -1);
  t.At(5) = 3;
  t.At(1000000) = 4;  // beyond the table: kept beside it
  t.At(-40000) = 6;
  EXPECT_EQ(t.Get(5), 3);
  EXPECT_EQ(t.Get(1000000), 4);
  EXPECT_EQ(t.Get(-40000), 6);
  EXPECT_EQ(t.Get(6), -1);
  t.Clear();
  EXPECT_EQ(t.Get(5), -1);
  EXPECT_EQ(t.Get(1000000), -1);
  const int back[kExitSlots] = {2, 3, 0, 1, 5, 4};
  for (int d = 0; d < kExitSlots; ++d) EXPECT_EQ(OppositeDirection(d), back[d]);
}

TEST(WorldCheck, DiceRule) {
  const struct {
    const char* dice;
    bool reads;
  } cases[] = {
      {"3d8+20", true},  {"3D8+20", true},  {"0d0+0", true},     {"32767d1+0", true},
      {"3d8", false},    {"d8+1", false},   {"3d+1", false},     {"3d8+", false},
      {"3x8+2", false},  {"", false},       {"3d8+20 ", false},  {" 3d8+20", false},
      {"3d8-1", false},  {"32768d1+0", false}, {"3d8+2+1", false},  {"3d8+-1", true},
      {"3d8++1", true},  {"3d8+-", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DiceRead(c.dice), c.reads) << '"' << c.dice << '"';
}

}  // namespace
}  // namespace rk
