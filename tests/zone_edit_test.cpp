// The edits of a location's reset commands: the groups as the game nests
// them, where a new command goes and the "if" flag it takes, the marks the
// writer reads, delete and move with the dependents, and the wear
// positions an E is refused at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/zone_edit.h"
#include "test_support.h"

namespace rk {
namespace {

using test::N;

Zone Parsed(const std::string& bytes) {
  Zone z;
  ParseZone(bytes, z);
  return z;
}

// The commands as "M0 3060,2,3005" with "*" for a command marked edited and
// "+" for one added.
std::string Commands(const Zone& z) {
  std::string s;
  for (const ResetCommand& c : z.commands) {
    s += (s.empty() ? "" : " ") + std::string(c.line == 0 ? "+" : c.edited ? "*" : "") + c.command + N(c.ifFlag) + " ";
    for (int k = 0; k < c.argCount; ++k) s += (k ? "," : "") + N(c.args[static_cast<size_t>(k)]);
  }
  return s;
}

const char* kZone =
    "#30\nTown~\n3000 3099 15 2\n"
    "M 0 3060 2 3005 guard\n"   // 0
    "G 1 3005 1\n"              // 1: a bag
    "P 1 3010 5 3005\n"         // 2: bread into the bag
    "E 1 3022 9 16\n"           // 3
    "O 0 3035 1 3001\n"         // 4: another room
    "D 0 3005 1 1\n"            // 5
    "O 0 3036 1 3005\n"         // 6
    "P 1 3037 1 3036\n"         // 7
    "R 0 3005 3040\n"           // 8
    "O 0 3050 1 3010\n"         // 9
    "S\n";

TEST(ZoneEdit, GroupsNestAsTheGameRunsThem) {
  const Zone z = Parsed(kZone);
  const std::vector<ResetGroup> groups = RoomGroups(z, 3005);
  std::string s;
  for (const ResetGroup& g : groups) {
    s += "[" + N(g.head);
    for (int k : g.dependents) s += " " + N(k);
    s += "]";
  }
  EXPECT_EQ(s, "[0 1 2 3][5][6 7][8]");
  EXPECT_EQ(Dependents(z, 1), std::vector<int>{2});  // the P into the bag it gives
  EXPECT_TRUE(Dependents(z, 5).empty());
  EXPECT_EQ(PlaceForRoom(z, 3005), 9);  // behind the room's last command
  EXPECT_EQ(PlaceForRoom(z, 3002), 0);  // in front of the first group of a room above it
  EXPECT_EQ(PlaceForRoom(z, 3006), 9);
  EXPECT_EQ(PlaceForRoom(z, 3099), 10);
}

TEST(ZoneEdit, AddsTakeTheirPlaceAndIfFlag) {
  Zone z = Parsed(kZone);
  ASSERT_TRUE(AddMobile(z, 3001, 3061, 1).status.ok());
  ASSERT_TRUE(GiveObject(z, 0, 3011, 3).status.ok());
  ASSERT_TRUE(EquipObject(z, 0, 3023, 1, 6).status.ok());
  ASSERT_TRUE(PutObject(z, 9, 3038, 2).status.ok());  // into the O of 3036, now at 9
  ASSERT_TRUE(SetDoorState(z, 3005, 1, 2).status.ok());
  ASSERT_TRUE(SetDoorState(z, 3005, 3, 1).status.ok());
  ASSERT_TRUE(AddRemoval(z, 3010, 3051).status.ok());
  ASSERT_TRUE(SetMax(z, 0, 4).status.ok());
  EXPECT_EQ(Commands(z),
            "*M0 3060,4,3005 G1 3005,1 P1 3010,5,3005 E1 3022,9,16 +G1 3011,3 +E1 3023,1,6 O0 3035,1,3001 "
            "+M0 3061,1,3001 *D0 3005,1,2 O0 3036,1,3005 P1 3037,1,3036 +P1 3038,2,3036 R0 3005,3040 "
            "+D0 3005,3,1 O0 3050,1,3010 +R0 3010,3051");
  // A setting that changes nothing marks nothing.
  Zone same = Parsed(kZone);
  ASSERT_TRUE(SetDoorState(same, 3005, 1, 1).status.ok());
  ASSERT_TRUE(SetMax(same, 4, 1).status.ok());
  EXPECT_EQ(Commands(same), Commands(Parsed(kZone)));
}

TEST(ZoneEdit, Refusals) {
  Zone z = Parsed(kZone);
  EXPECT_FALSE(GiveObject(z, 4, 1, 1).status.ok());      // an O is no mobile
  EXPECT_FALSE(EquipObject(z, 0, 1, 1, 18).status.ok());  // no such position
  const ZoneEditResult taken = EquipObject(z, 0, 1, 1, 16);
  EXPECT_EQ(taken.status.message, "the mobile wears object 3022 at wield already.");
  EXPECT_FALSE(PutObject(z, 5, 1, 1).status.ok());  // a D loads nothing
  EXPECT_FALSE(SetDoorState(z, 3005, 6, 1).status.ok());
  EXPECT_FALSE(SetDoorState(z, 3005, 1, 3).status.ok());
  EXPECT_FALSE(SetMax(z, 5, 1).status.ok());
  EXPECT_FALSE(MoveGroup(z, 1, true).status.ok());  // a G heads nothing
  EXPECT_FALSE(MoveGroup(z, 0, true).status.ok());  // the first
  EXPECT_FALSE(MoveGroup(z, 8, false).status.ok()); // the last
  EXPECT_EQ(Commands(z), Commands(Parsed(kZone)));
  Zone header = Parsed(kZone);
  header.bottom = 4000;
  EXPECT_EQ(MarkHeaderEdited(header).message, "the lowest number 4000 is above the highest 3099.");
  EXPECT_FALSE(header.headerEdited);
}

TEST(ZoneEdit, DeleteAndMoveTakeTheDependents) {
  Zone z = Parsed(kZone);
  EXPECT_EQ(DeleteCommand(z, 1), 2);  // the bag and the bread in it
  EXPECT_EQ(Commands(z), "M0 3060,2,3005 E1 3022,9,16 O0 3035,1,3001 D0 3005,1,1 O0 3036,1,3005 P1 3037,1,3036 "
                         "R0 3005,3040 O0 3050,1,3010");
  // The O of 3005 and its P over the D; the other room's O stays put.
  const ZoneEditResult up = MoveGroup(z, 4, true);
  ASSERT_TRUE(up.status.ok());
  EXPECT_EQ(up.at, 3);
  EXPECT_EQ(Commands(z), "M0 3060,2,3005 E1 3022,9,16 O0 3035,1,3001 O0 3036,1,3005 P1 3037,1,3036 D0 3005,1,1 "
                         "R0 3005,3040 O0 3050,1,3010");
  // The mobile down over the O of another room and the next group of its own.
  const ZoneEditResult down = MoveGroup(z, 0, false);
  ASSERT_TRUE(down.status.ok());
  EXPECT_EQ(Commands(z), "O0 3036,1,3005 P1 3037,1,3036 O0 3035,1,3001 M0 3060,2,3005 E1 3022,9,16 D0 3005,1,1 "
                         "R0 3005,3040 O0 3050,1,3010");
  EXPECT_EQ(down.at, 3);
  EXPECT_EQ(DeleteCommand(z, 3), 2);
  EXPECT_EQ(DeleteCommand(z, 40), 0);
  // A G's dependents need not stand next to it: the E between stays.
  Zone apart = Parsed("#30\nTown~\n3000 3099 15 2\nM 0 3060 2 3005\nG 1 3005 1\nE 1 3022 9 16\n"
                      "P 1 3010 5 3005\nS\n");
  EXPECT_EQ(DeleteCommand(apart, 1), 2);
  EXPECT_EQ(Commands(apart), "M0 3060,2,3005 E1 3022,9,16");
}

TEST(ZoneEdit, WearPositions) {
  struct Case {
    const char* word;
    int position;
  } cases[] = {{"wield", 16}, {"WIELD", 16}, {"neck", 3}, {"neck2", 4}, {"about the body", 12},
               {"17", 17},    {"18", -1},    {"nose", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(WearPositionOf(c.word).value_or(-1), c.position) << c.word;
  EXPECT_EQ(WearRefusal(5, 1 | (1 << 13), 16), "");
  EXPECT_EQ(WearRefusal(5, 1 | (1 << 13), 6), "it cannot be worn at head (6): its wear flags do not allow it.");
  EXPECT_EQ(WearRefusal(10, 1, 17), "");  // a potion is held without the flag
  EXPECT_EQ(WearRefusal(10, 1, 19), "wear position 19 is outside 0 to 17.");
}

}  // namespace
}  // namespace rk
