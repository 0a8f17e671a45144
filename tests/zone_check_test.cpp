// CHECK's findings about the zones and objects, one line each: resets that
// name records that do not exist, D resets on exits without a door,
// resets the game cannot run, keys that name no object, locations outside
// the range of their zone, and mobiles and objects no reset loads; and
// what is not checked without the files that tell it.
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

ZoneCheckInput World() {
  ZoneCheckInput in;
  ZoneFile file = ReadZoneFile(
      "#1\nThe Harbour~\n100 199 10 2\n"
      "M 0 10 1 100\n"        // loads mobile 10 into 100
      "M 0 11 1 100\n"        // mobile 11 does not exist
      "G 1 300 1\n"           // not run: the M before it failed, so 300 is never named
      "D 0 100 1 1\n"         // east of 100: a door
      "D 0 101 0 1\n"         // north of 101: no door
      "E 1 200 1 18\n"        // a wear position beyond 17
      "S\n$\n");
  in.zones = std::move(file.zones);
  in.zonesRead = true;
  RoomLinks harbour = Location(100, 1, 1), quay = Location(101, 8, 1), far = Location(250, 15, 1);
  harbour.to[1] = 101;
  harbour.doorType[1] = 1;
  harbour.key[1] = 201;  // names no object
  quay.to[0] = 100;
  in.rooms = {harbour, quay, far};
  in.mobiles = {10, 12};
  in.mobilesRead = true;
  in.objects = {200};
  in.objectsRead = true;
  return in;
}

TEST(ZoneCheck, FindsWhatTheResetsAndKeysNameAndTheLocationsOutsideTheirZone) {
  const ZoneCheckReport r = CheckZones(World());
  using Lines = std::vector<std::string>;
  const auto of = [&r](ZoneCheckKind k) { return r.findings[static_cast<size_t>(k)]; };
  EXPECT_EQ(of(ZoneCheckKind::MissingRecord),
            Lines{"Zone 1 line 5: M names mobile 11, which does not exist."});
  EXPECT_EQ(of(ZoneCheckKind::DoorReset), Lines{"Zone 1 line 8: D location 101 north has no door."});
  EXPECT_EQ(of(ZoneCheckKind::FailingReset), Lines{"Zone 1 line 9: E wear position 18 is outside 0 to 17."});
  EXPECT_EQ(of(ZoneCheckKind::MissingKey), Lines{"Location 100 at line 1 (zone 1) east: key 201 names no object."});
  EXPECT_EQ(of(ZoneCheckKind::OutsideZone),
            Lines{"Zone 1 line 1: location 250 at line 15 lies outside 100 to 199."});
  EXPECT_EQ(of(ZoneCheckKind::NotReset), Lines{"Mobile 12 (no zone): no reset loads it."});
  EXPECT_EQ(r.Errors(), 5u);
}

TEST(ZoneCheck, WhatNoFileTellsIsNotChecked) {
  ZoneCheckInput in = World();
  in.mobilesRead = in.objectsRead = false;
  const ZoneCheckReport r = CheckZones(in);
  EXPECT_TRUE(r.Checked(ZoneCheckKind::DoorReset));
  EXPECT_FALSE(r.Checked(ZoneCheckKind::MissingKey));
  EXPECT_EQ(r.Count(ZoneCheckKind::MissingRecord), 0u);  // no mobile or object file: none missing
  EXPECT_EQ(r.Count(ZoneCheckKind::NotReset), 0u);
  in.zonesRead = false;
  const ZoneCheckReport none = CheckZones(in);
  EXPECT_FALSE(none.Checked(ZoneCheckKind::DoorReset));
  EXPECT_EQ(none.Errors(), 0u);
}

}  // namespace
}  // namespace rk
