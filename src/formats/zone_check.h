// CHECK's findings about the zone and object files: resets naming records
// that do not exist, D resets on exits without a door, resets the game
// cannot run as written, door keys that name no object, locations whose
// zone number names a zone whose range does not hold them, and mobiles and
// objects that no reset loads. Pure: the caller hands in the zones and what
// the world checker gathered of the locations; each finding is one line
// naming the zone, the line and the record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/world_check.h"
#include "formats/zone_reader.h"

namespace rk {

// The kinds, in the order the report lists them.
enum class ZoneCheckKind {
  MissingRecord,  // a reset names a location, mobile or object that is no record
  DoorReset,      // a D reset on an exit that has no door, or no such exit
  FailingReset,   // any other reset the game cannot run as written
  MissingKey,     // a door whose key number names no object
  OutsideZone,    // a location whose zone's bottom and top do not hold it
  NotReset,       // a mobile or object that no reset loads (information)
  // The objects' own checks (formats/object_check): values wrong for the
  // type, a weight or rent the loader refuses, a type to be carried that
  // cannot be taken (information), a key that is no KEY object.
  ObjectValues,
  ObjectWeight,
  NotTakeable,
  KeyNotKey,
};
constexpr int kZoneCheckKinds = 10;

struct ZoneCheckInput {
  std::vector<Zone> zones;       // as read; empty: no zone file
  bool zonesRead = false;        // a zone file was found and read
  std::vector<RoomLinks> rooms;  // the first location of each number
  std::vector<std::string> files;  // a world directory's files by RoomLinks::file, as shown
  std::vector<Vnum> mobiles;     // the mobile numbers, each once
  bool mobilesRead = false;      // without a mobile file, mobiles are not checked
  std::vector<int32_t> objects;  // the object numbers
  bool objectsRead = false;      // an object file was found and read
};

struct ZoneCheckReport {
  bool zonesChecked = false;    // the kinds about resets were checked
  bool objectsChecked = false;  // the keys were checked
  bool objectRecordsChecked = false;  // the object records were read and checked
  std::array<std::vector<std::string>, kZoneCheckKinds> findings;  // lines, without indent

  size_t Count(ZoneCheckKind kind) const { return findings[static_cast<size_t>(kind)].size(); }
  bool Checked(ZoneCheckKind kind) const;
  size_t Errors() const;  // the findings that are not information
};

ZoneCheckReport CheckZones(const ZoneCheckInput& in);

}  // namespace rk
