// CHECK's object findings (formats/object_check): what each family's loader
// refuses or reads wrongly in an object record, found in small records of
// their own, and reported through CHECK on a world of each family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/object_check.h"
#include "object_support.h"

namespace rk {
namespace {

using namespace test;
using F = WorldFamily;

// An object record of the classic layout: its flags line, values and costs.
std::string Record(int vnum, const std::string& flags, const std::string& values, const std::string& costs = "1 1 1",
                   const std::string& tail = "") {
  return "#" + std::to_string(vnum) + "\nthing~\na thing~\nA thing.~\n~\n" + flags + "\n" + values + "\n" + costs +
         "\n" + tail;
}

// Runs the check on parsed text alone, with no world loaded. The $ that ends an object file is
// added here, so callers pass records without it; with no rooms given, there are no door keys to
// look at.
ZoneCheckReport Check(F family, const std::string& objects, const std::vector<RoomLinks>& rooms = {}) {
  ObjectCheckInput in;
  in.family = family;
  in.objects = ReadObjectFile(objects + "$\n").objects;
  in.rooms = rooms;
  ZoneCheckReport r;
  CheckObjectRecords(in, r);
  return r;
}

using Lines = std::vector<std::string>;
// The findings of a kind as "line: record: text" (no file in these).
Lines Found(const ZoneCheckReport& r, ZoneCheckKind kind) {
  Lines lines;
  // Findings of other kinds are dropped, so a case speaks only for its own kind.
  for (const ZoneFinding& f : r.findings)
    if (f.kind == kind) lines.push_back(std::to_string(f.line) + ": " + f.record + ": " + f.text);
  return lines;
}

struct Case {
  F family;
  std::string records;
  ZoneCheckKind kind;
  Lines found;
};

TEST(ObjectCheck, WhatTheLoadersRefuseOrReadWrongly) {
  // Type 18 is KEY. Put first, it lets container 1's key 9 name a real key, while container 2's
  // key 1 names container 1 and is the finding.
  const std::string key = Record(9, "18 0 1", "0 0 0 0");
  // The same number is judged by family: spell 201 is refused for tbaMUD but passes for CircleMUD,
  // and type 6 is FIRE WEAPON in CircleMUD and FURNITURE in tbaMUD. For the containers, 13 is 1 +
  // 4 + 8: closeable, closed and locked. Object 2 with 5 is not locked, so its lack of a key is no
  // finding.
  const std::vector<Case> cases = {
      {F::kDiku, Record(1, "5 0 8193", "0 0 6 3"), ZoneCheckKind::ObjectValues,
       {"1: object 1: WEAPON: a weapon of 0d6 does no damage."}},
      {F::kCircle, Record(1, "17 0 a", "5 8 1 0"), ZoneCheckKind::ObjectValues,
       {"1: object 1: LIQ CONTAINER: it holds 8, more than the 5 it takes."}},
      {F::kCircle, Record(1, "17 0 a", "5 5 15 0") + Record(2, "17 0 a", "5 5 16 0"), ZoneCheckKind::ObjectValues,
       {"9: object 2: LIQ CONTAINER: Liquid 16 is no liquid of CircleMUD 3.0's table."}},
      {F::kTba, Record(1, "2 0 0 0 0 a 0 0 0 0 0 0 0", "10 52 201 0"), ZoneCheckKind::ObjectValues,
       {"1: object 1: SCROLL: Spell 2 201 is no spell of tbaMUD's table."}},
      {F::kCircle, Record(1, "2 0 a", "35 201 -1 0"), ZoneCheckKind::ObjectValues,
       {"1: object 1: SCROLL: Level 35 lies outside 0 to 34."}},
      {F::kDiku, Record(1, "3 0 1", "10 3 5 32"), ZoneCheckKind::ObjectValues,
       {"1: object 1: WAND: it has 5 charges, more than its maximum of 3."}},
      {F::kDiku, Record(1, "15 0 0", "100 13 -1 0") + Record(2, "15 0 0", "100 5 0 0") + Record(3, "15 0 0", "9 1 77 0"),
       ZoneCheckKind::ObjectValues,
       {"1: object 1: CONTAINER: it is locked and has no key.",
        "17: object 3: CONTAINER: its key 77 names no object."}},
      {F::kDiku, key + Record(1, "15 0 0", "100 13 9 0") + Record(2, "15 0 0", "100 13 1 0"),
       ZoneCheckKind::KeyNotKey, {"17: object 2: CONTAINER: its key 1 is CONTAINER, not KEY."}},
      {F::kTba, Record(1, "6 0 0 0 0 0 0 0 0 0 0 0 0", "2 3 0 0"), ZoneCheckKind::ObjectValues,
       {"1: object 1: FURNITURE: it seats 3, more than its 2."}},
      {F::kDiku, Record(1, "12 0 0", "0 0 0 0", "-5 0 -1"), ZoneCheckKind::ObjectWeight,
       {"1: object 1: OTHER: weight -5."}},  // DikuMUD's loader takes the rent
      {F::kCircle, Record(1, "12 0 0", "0 0 0 0", "5 0 -1"), ZoneCheckKind::ObjectWeight,
       {"1: object 1: OTHER: rent -1."}},
      {F::kCircle, Record(1, "18 0 0", "0 0 0 0") + Record(2, "15 0 0", "0 0 0 0") + Record(3, "6 0 0", "0 0 0 0"),
       ZoneCheckKind::NotTakeable, {"1: object 1: KEY: its wear flags lack TAKE.",
                                    "17: object 3: FIRE WEAPON: its wear flags lack TAKE."}},
      {F::kTba, Record(3, "6 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0"), ZoneCheckKind::NotTakeable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    // The whole list is compared, so a surplus finding of the kind fails as well as a missing one.
    EXPECT_EQ(Found(Check(c.family, c.records), c.kind), c.found);
  }
}

// A record that reads well has no finding, and a repeated number is the
// first record's only.
TEST(ObjectCheck, SoundRecordsAndRepeatsFindNothing) {
  std::string objects = ObjectFixture(F::kTba);
  // The closing $ goes, since Check adds its own behind the appended record; rfind takes the last
  // one in case a text holds another.
  objects.erase(objects.rfind("$"));
  // The fixture already has an object 103. This repeat is a weapon of 0d0, which would be a
  // finding if it were checked.
  const ZoneCheckReport r = Check(F::kTba, objects + Record(103, "5 0 1", "0 0 0 0"));
  EXPECT_TRUE(r.findings.empty()) << r.findings.front().text;
  // An empty list alone could also mean that the check did not run.
  EXPECT_TRUE(r.Checked(ZoneCheckKind::ObjectValues));
}

TEST(ObjectCheck, DoorKeysThatAreNoKeyObject) {
  RoomLinks room;
  room.vnum = 5;
  room.line = 12;
  // Every direction starts without an exit, so only the three doors set below can give findings.
  room.to.fill(kNoExit);
  room.to[0] = 6;
  room.doorType[0] = 1;
  room.key[0] = 2;
  room.to[1] = 7;
  room.doorType[1] = 1;
  room.key[1] = 1;
  room.to[2] = 8;  // key 0: no key, whatever object 0 is
  room.doorType[2] = 1;
  room.key[2] = 0;
  // Object 0 exists and is TRASH, so key 0 would be reported if it were looked up as an object.
  // Key 1 is a KEY and passes, which leaves only the north door.
  const ZoneCheckReport r =
      Check(F::kCircle, Record(0, "13 0 a", "0 0 0 0") + Record(1, "18 0 a", "0 0 0 0") + Record(2, "13 0 a", "0 0 0 0"),
            {room});
  EXPECT_EQ(Found(r, ZoneCheckKind::KeyNotKey), Lines{"12: location 5: north: key 2 is TRASH, not KEY."});
}

// Through CHECK: the findings under their headings with their file and
// line; a world whose objects are sound has none of these kinds.
TEST(ObjectCheck, CheckListsTheFindingsOfEachFamily) {
  for (F family : {F::kDiku, F::kCircle, F::kTba}) {
    SCOPED_TRACE(FamilyName(family));
    TempDir dir;
    StartObjectWorld(dir, family);
    std::string report;
    for (const std::string& row : RunCommand("check all")) report += row + "\n";
    for (const char* heading : {"Objects whose values the game reads wrongly", "Keys that are no KEY object",
                                "Objects to be carried that cannot be taken"})
      EXPECT_EQ(report.find(heading), std::string::npos) << heading << "\n" << report;
  }
  TempDir dir;
  StartObjectWorld(dir, F::kCircle);
  std::string objects = ObjectFixture(F::kCircle);
  // Goes in before the last $, so that the new record still lies inside the file.
  objects.insert(objects.rfind("$"), Record(150, "5 0 a", "0 0 0 3"));
  dir.Write("w/obj/1.obj", objects);
  std::string report;
  for (const std::string& row : RunCommand("check")) report += row + "\n";
  EXPECT_NE(report.find("  Objects whose values the game reads wrongly (1):\n"
                        "    obj/1.obj:111: object 150: WEAPON: a weapon of 0d0 does no damage.\n"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace rk
