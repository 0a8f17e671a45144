// CHECK's findings about the zones and objects: what the resets name that
// does not exist, the resets the game drops or that go wrong, keys that
// name no object and locked doors no key opens, locations outside the
// range of their zone, and mobiles and objects no reset loads; what is not
// checked without the files that tell it; where an object can be worn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/zone_check.h"
#include "formats/zone_reader.h"

namespace rk {
namespace {

RoomLinks Location(Vnum vnum, int line, int32_t zone) {
  RoomLinks l;
  l.vnum = vnum;
  l.line = line;
  l.zone = zone;
  l.to.fill(kNoExit);
  l.doorType.fill(0);
  l.key.fill(-1);
  return l;
}

// A zone of CircleMUD's layout over three locations, two mobiles and an
// object, kept alive for the check's pointers.
struct Harbour {
  std::vector<RoomLinks> rooms;
  std::vector<Vnum> mobiles = {10, 12};
  std::vector<ObjectFacts> objects = {{200, 1, 9, 1}};  // armour worn nowhere but held
  std::vector<std::string> files = {"H.WLD"};
  ZoneCheckInput in;
  Harbour() {
    ZoneFile file = ReadZoneFile(
        "#1\nThe Harbour~\n100 199 10 2\n"
        "M 0 10 1 100\n"  // loads mobile 10 into 100
        "M 0 11 1 100\n"  // mobile 11 does not exist
        "G 1 300 1\n"     // not run: the M before it failed, so 300 is never named
        "D 0 100 1 2\n"   // east of 100: a door, locked, its key no object
        "D 0 101 0 1\n"   // north of 101: no door
        "E 1 200 1 18\n"  // a wear position beyond 17
        "S\n$\n");
    RoomLinks harbour = Location(100, 1, 1), quay = Location(101, 8, 1), far = Location(250, 15, 1);
    harbour.to[1] = 101;
    harbour.doorType[1] = 1;
    harbour.key[1] = 201;
    harbour.file = quay.file = far.file = 0;
    quay.to[0] = 100;
    quay.to[3] = 100;
    quay.doorType[3] = 1;
    quay.key[3] = 202;
    rooms = {harbour, quay, far};
    in.family = WorldFamily::kCircle;
    in.zones = std::move(file.zones);
    in.zonesRead = true;
    in.rooms = &rooms;
    in.files = &files;
    in.mobiles = &mobiles;
    in.mobilesRead = true;
    in.objects = &objects;
    in.objectsRead = true;
  }
};

std::vector<std::string> Told(const ZoneCheckReport& r, ZoneCheckKind kind) {
  std::vector<std::string> lines;
  for (const ZoneFinding& f : r.findings)
    if (f.kind == kind) lines.push_back(f.file + ":" + std::to_string(f.line) + ": " + f.record + ": " + f.text);
  return lines;
}

TEST(ZoneCheck, FindsWhatTheResetsAndKeysNameAndTheLocationsOutsideTheirZone) {
  Harbour h;
  const ZoneCheckReport r = CheckZones(h.in);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Told(r, ZoneCheckKind::MissingRecord), Lines{":5: zone 1: M names mobile 11, which does not exist."});
  EXPECT_EQ(Told(r, ZoneCheckKind::NoDoorReset),
            Lines{":8: zone 1: D location 101 north has no door: the exit is closed for good."});
  EXPECT_EQ(Told(r, ZoneCheckKind::BadWearPosition), Lines{":9: zone 1: E wear position 18 is outside 0 to 17."});
  EXPECT_EQ(Told(r, ZoneCheckKind::LockedNoKey),
            Lines{":7: zone 1: D locks location 100 east, whose key 201 names no object."});
  // The other side of that door, which no reset locks: information.
  EXPECT_EQ(Told(r, ZoneCheckKind::KeyNoObject), Lines{"H.WLD:8: location 101: west: key 202 names no object."});
  EXPECT_EQ(Told(r, ZoneCheckKind::OutsideZone),
            Lines{"H.WLD:15: location 250: its zone number 1 names a zone of 100 to 199."});
  EXPECT_EQ(Told(r, ZoneCheckKind::NotReset), Lines{":0: mobile 12: no reset loads it (no zone)."});
  // CircleMUD drops the resets that name what is not there; DikuMUD fails.
  EXPECT_EQ(ZoneKindRow(ZoneCheckKind::MissingRecord).weight[FamilySlot(WorldFamily::kCircle)],
            Weight::kDisabledAtBoot);
  EXPECT_EQ(ZoneKindRow(ZoneCheckKind::MissingRecord).weight[FamilySlot(WorldFamily::kDiku)], Weight::kWillNotBoot);
}

TEST(ZoneCheck, WhatNoFileTellsIsNotChecked) {
  Harbour h;
  h.in.mobilesRead = h.in.objectsRead = false;
  const ZoneCheckReport r = CheckZones(h.in);
  EXPECT_TRUE(r.Checked(ZoneCheckKind::NoDoorReset));
  EXPECT_FALSE(r.Checked(ZoneCheckKind::KeyNoObject));
  EXPECT_EQ(r.Count(ZoneCheckKind::MissingRecord), 0u);  // no mobile or object file: none missing
  EXPECT_EQ(r.Count(ZoneCheckKind::NotReset), 0u);
  h.in.zonesRead = false;
  h.in.zones.clear();
  const ZoneCheckReport none = CheckZones(h.in);
  EXPECT_FALSE(none.Checked(ZoneCheckKind::NoDoorReset));
  EXPECT_TRUE(none.findings.empty());
}

// Where the game's wear commands let an object go: by its wear flags, or
// by its type (a light, and what is held without the hold flag).
TEST(ZoneCheck, WhereAnObjectIsWorn) {
  const struct {
    int32_t type, wear, position;
    bool worn;
  } cases[] = {
      {1, 0, 0, true},        // a light at the light position
      {9, 1 << 4, 6, true},   // a helmet on the head
      {9, 1 << 4, 7, false},  // and on the legs
      {5, 1 << 13, 16, true},  // a weapon wielded
      {9, 1 << 9, 17, false},  // a shield held
      {4, 0, 17, true},        // a wand held
      {9, 1 << 4, 18, false},  // no position 18
  };
  for (const auto& c : cases)
    EXPECT_EQ(WornAt(c.type, c.wear, c.position), c.worn) << c.type << " " << c.wear << " at " << c.position;
}

}  // namespace
}  // namespace rk
