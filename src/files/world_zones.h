// The object and zone files of a world: where they are found, the zones
// read whole, and what their resets leave in the world after a boot. The
// object records themselves are a record file of the world (read on
// demand through its index); the zones are few and small, so they are kept
// in memory from the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "files/world.h"
#include "files/world_files.h"
#include "formats/zone_reader.h"
#include "formats/zone_resets.h"
#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// A file that a world of single files keeps beside its world file: found
// by the world file's base name and the row's extension, regardless of
// case (`tinyworld.wld` -> `tinyworld.obj`). One row for each kind.
struct CompanionFile {
  const char* what;       // "object", "zone": for the index table
  const char* extension;  // as the program spells it
};
inline constexpr CompanionFile kMobileFile{"mobile", ".MOB"};  // --check only
inline constexpr CompanionFile kObjectFile{"object", ".OBJ"};
inline constexpr CompanionFile kZoneFile{"zone", ".ZON"};

// The name of the row's file beside `worldName` (upper case, as the program
// spells names; it opens regardless of case), or "" when there is none.
std::string FindBesideWorld(const std::string& worldName, const CompanionFile& row);

// The zones of a world and what their resets make of it. Start-up reads
// the file once, whole (on a thread of its own beside the indexing of the
// record files), finds its heads for the index table and parses the zones
// from the same bytes; their resets run the first time something needs
// them (Zones).
// A world directory's zone files are read whole and parsed at start (their
// ranges place new records); their resets wait for the first need.
struct WorldZones {
  std::string fileName;  // the zone file; empty when the world has none
  bool folder = false;   // a world directory's zon/index was found
  int files = 0;         // a world directory's zone files read
  int64_t size = 0;      // their bytes
  int count = 0;         // their zones, as the heads tell
  int32_t lastNumber = 0;
  int64_t lastHead = 0;  // where the last zone's head line starts
  bool parsed = true;    // file holds the zones (ReadWorldZones parses them)
  bool ran = true;       // outcome holds what all their resets do
  // Before that, outcome may hold the run of the first zones that decide
  // what one room holds (ZonesFor): that room.
  std::optional<int32_t> reachedRoom;
  ZoneFile file;         // its zones in file order, bottoms filled in
  ResetOutcome outcome;  // the world right after a boot
  // The zone changed since its file was read and not saved (a place in
  // file.zones; -1 for none), and the identity of that file and the zone
  // as read when the change began (files/zone_saving).
  int changed = -1;
  FileIdentity changedFrom;
  Zone changedAsRead;  // the changed zone as its file held it then
};

// Whether the world has zone files: the one beside its world file, or a
// world directory's zon/index.
inline bool ZonesFound(const WorldZones& zones) { return !zones.fileName.empty() || zones.folder; }
// The file a zone was read from, as shown.
inline const std::string& ZoneFileName(const WorldZones& zones, const Zone& zone) {
  return zone.file.empty() ? zones.fileName : zone.file;
}

// The bytes of the zone file `name` (opened regardless of case), whole.
Status ReadZoneBytes(const std::string& name, std::string& bytes);

// Reads the zone file `name` into `zones` in one read: its heads for the
// index table and its zones parsed, their resets left to run; errno's
// Status when it cannot be read.
Status ReadWorldZones(const std::string& name, WorldZones& zones);
// Parses the zones, if not yet done, from the file read again; a file that
// can no longer be read leaves no zones, and its errno's Status.
Status ParseWorldZones(WorldZones& zones);

// What the resets need of a world, from its indexes alone: every location,
// mobile and object number. Each location's exits are taken as there and
// without a door, so a D reset sets its door whatever the exit is: the
// walk applies a state only to a door the location has, and CHECK runs the
// resets again with the exits it reads.
ResetWorld ResetWorldOf(World& world);

// The index names of an object file's records, read beside its index as
// the indexer takes a mobile file's, if not yet there. errno's Status when
// the file cannot be read, EIO when it no longer holds the records indexed.
Status ReadObjectNames(RecordFile& f);

// The zones, parsed and their resets run over the world's indexes the
// first time they are asked for. A zone file that can no longer be read
// leaves the world without resets, as a world without one is.
WorldZones& ZonesOf(WorldZones& zones, World& world);

// The zones, with outcome right for the mobiles in `room`, the objects
// lying there and its doors (not for what they hold): the first time, only
// the zones that decide them run (ZonesReaching), so that the first display
// of a location runs few; another room asks ZonesOf.
WorldZones& ZonesFor(WorldZones& zones, World& world, int32_t room);

}  // namespace rk
