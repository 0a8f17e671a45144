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

// What follows from a zone's own commands in every reset, as the game's
// last_cmd and counts run through them: an "if" that never holds (at the
// zone's start, DikuMUD aside, or behind a command that never succeeds), a
// max the unflagged commands before always fill (not one other zones fill
// at boot), a P into a container no command before it in its zone loads,
// a locked door whose key only a command that never runs would load.
TEST(ZoneCheck, WhatEveryResetOfTheZoneRuns) {
  using Lines = std::vector<std::string>;
  const std::string head = "#1\nThe Harbour~\n100 199 10 2\n", far = "S\n#2\nFar~\n200 299 10 2\n";
  const std::string firstRuns = "its \"if\" flag is set, and no command before it in its zone succeeds: it never runs.";
  const std::string behindM4 =
      "its \"if\" flag is set, and the M at line 4 before it never succeeds (disabled at boot): it never runs.";
  const struct {
    const char* what;
    std::string zon;  // behind the head, up to the "S"
    ZoneCheckKind kind;
    Lines told;
    WorldFamily family = WorldFamily::kCircle;
  } cases[] = {
      {"an \"if\" on the zone's first command", "M 1 10 1 100\n", ZoneCheckKind::IfNever, {":4: zone 1: " + firstRuns}},
      {"DikuMUD starts a reset as if a command had succeeded", "M 1 10 1 100\n", ZoneCheckKind::IfNever, {},
       WorldFamily::kDiku},
      {"the chain behind a command disabled at boot", "M 0 11 1 100\nG 1 200 5\nE 1 201 5 5\n",
       ZoneCheckKind::IfNever,
       {":5: zone 1: " + behindM4, ":6: zone 1: " + behindM4}},
      {"a D always succeeds", "D 1 100 1 1\n", ZoneCheckKind::IfNever, {":4: zone 1: " + firstRuns}},
      {"a second mobile its max never lets load", "M 0 10 1 100\nM 0 10 1 101\nG 1 200 5\n", ZoneCheckKind::MaxNever,
       {":5: zone 1: M never loads mobile 10: the commands before it in its zone always leave 1 copy in the world, and "
        "its max is 1."}},
      {"and the if behind it", "M 0 10 1 100\nM 0 10 1 101\nG 1 200 5\n", ZoneCheckKind::IfNever,
       {":6: zone 1: its \"if\" flag is set, and the M at line 5 before it never succeeds (its max is always reached): "
        "it never runs."}},
      {"a flagged command may not run, so it does not count", "M 0 12 1 100\nM 1 10 1 100\nM 0 10 1 101\n",
       ZoneCheckKind::MaxNever, {}},
      {"an R takes a copy away", "O 0 200 1 100\nR 0 100 200\nO 0 200 1 100\n", ZoneCheckKind::MaxNever, {}},
      {"a max of 0", "O 0 200 0 100\n", ZoneCheckKind::MaxNever, {":4: zone 1: O never loads object 200: its max is 0."}},
      {"an E of an object the zone's O holds at its max", "O 0 200 1 100\nM 0 10 1 100\nE 1 200 1 5\n",
       ZoneCheckKind::MaxNever,
       {":6: zone 1: E never loads object 200: the commands before it in its zone always leave 1 copy in the world, "
        "and its max is 1."}},
      {"a max another zone fills at boot", "M 0 10 1 100\n" + far + "M 0 10 1 101\n", ZoneCheckKind::MaxNever, {}},
      {"a P into the container of another zone", "O 0 200 5 100\n" + far + "P 0 201 5 200\n",
       ZoneCheckKind::ContainerElsewhere,
       {":9: zone 2: P object 201 goes into container 200, which no command before it in its zone loads: into "
        "whichever copy is newest in the world, and none left disables it."}},
      {"a P behind its container's O", "O 0 200 5 100\nP 1 201 5 200\n", ZoneCheckKind::ContainerElsewhere, {}},
      {"a P into a container not in the world is disabled instead", "P 0 201 5 200\n",
       ZoneCheckKind::ContainerElsewhere, {}},
      {"a door locked whose key no reset loads", "D 0 100 1 2\n", ZoneCheckKind::KeyNotReset,
       {":4: zone 1: D locks location 100 east, whose key 201 no reset loads: no player can open it."}},
      {"the key loaded elsewhere", "D 0 100 1 2\nO 0 201 1 250\n", ZoneCheckKind::KeyNotReset, {}},
      {"the key given by a command that never runs", "M 0 11 1 100\nG 1 201 1\nD 0 100 1 2\n",
       ZoneCheckKind::KeyNotReset,
       {":6: zone 1: D locks location 100 east, whose key 201 no reset loads: no player can open it."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harbour h;
    h.objects.push_back({201, 1, 18, 1 << 14});  // the key of 100's east door, held
    const bool diku = c.family == WorldFamily::kDiku;
    ZoneFile file = ReadZoneFile(diku ? "#1\nThe Harbour~\n199 10 2\n" + c.zon + "S\n#99999\n$~\n"
                                      : head + c.zon + "S\n$\n");
    h.in.family = c.family;
    h.in.zones = std::move(file.zones);
    EXPECT_EQ(Told(CheckZones(h.in), c.kind), c.told);
  }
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
