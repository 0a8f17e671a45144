// CHECK's findings about the zone and object files, as the family's game
// meets them: what its zone loader stops on, resets it disables at boot
// (naming records that do not exist, doors of exits that do not exist,
// objects given to no mobile), resets that run other than meant (a door
// closed where the exit has none, an object worn where it cannot be, a door
// locked that no key opens), and keys, zone numbers and records that no
// reset loads for information. Pure: the caller hands in the zones, the
// zone files' bytes and what the world checker gathered; each finding names
// its file, line and record. What follows from a zone's own commands in
// every reset, not only the first (an "if" that never holds, a max the
// commands before fill, a container taken from another zone), is read from
// the zone alone, as the game's last_cmd and counts run through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/boot_rules.h"
#include "formats/world_check.h"
#include "formats/zone_edit.h"
#include "formats/zone_reader.h"

namespace rk {

// The kinds, in the order the report lists them within a weight; one row
// each in kZoneKinds (zone_check.cpp).
enum class ZoneCheckKind {
  MissingRecord,     // a reset names a location, mobile or object that is no record
  NoExitReset,       // a D reset of an exit the location does not have
  NoMobileReset,     // G or E with no mobile loaded before it
  NoContainer,       // P with no copy of its container in the world
  BadWearPosition,   // E to a position outside 0 to 17
  WearTaken,         // E to a position the mobile wears something at already
  NoTarget,          // T or V with nothing to attach to
  NoDoorReset,       // a D reset of an exit without a door: closed for good
  BadDoorState,      // a D reset whose state is not 0, 1 or 2
  WrongWear,         // E of an object that cannot be worn at the position
  IfNever,           // a command whose "if" flag can never hold: it never runs
  MaxNever,          // a command whose max the zone's commands before it always fill
  ContainerElsewhere,  // P whose container no command before it in its zone loads
  LockedNoKey,       // a door the resets lock whose key names no object
  KeyNotReset,       // a door the resets lock whose key no reset loads
  KeyNoObject,       // a door key that names no object (information)
  OutsideZone,       // a location whose zone number names a zone whose range does not hold it
  NotReset,          // a mobile or object that no reset loads (information)
  UnreadReset,       // a reset line Roomkit does not read whole (information)
  // The objects' own checks (formats/object_check): values wrong for the
  // type, a weight or rent the loader refuses, a type to be carried that
  // cannot be taken (information), a key that is no KEY object.
  ObjectValues,
  ObjectWeight,
  NotTakeable,
  KeyNotKey,
};
constexpr int kZoneCheckKinds = 23;
const CheckKindRow& ZoneKindRow(ZoneCheckKind kind);

// A zone file's bytes, for its loader.
struct ZoneBytes {
  std::string file;  // as shown
  std::string_view bytes;
};

struct ZoneCheckInput {
  WorldFamily family = WorldFamily::kDiku;
  std::vector<Zone> zones;       // as read; empty: no zone file
  bool zonesRead = false;        // a zone file was found and read
  std::vector<ZoneBytes> zoneFiles;  // the zone files, in boot order
  // What the world checker gathered (WorldChecker::Rooms and the like),
  // which must outlive the check.
  const std::vector<RoomLinks>* rooms = nullptr;  // the first location of each number
  const std::vector<std::string>* files = nullptr;  // a world's files by RoomLinks::file, as shown
  const std::vector<Vnum>* mobiles = nullptr;     // the mobile numbers, each once
  bool mobilesRead = false;      // without a mobile file, mobiles are not checked
  const std::vector<ObjectFacts>* objects = nullptr;  // the first object of each number
  bool objectsRead = false;      // an object file was found and read
  const WorldChecker* checker = nullptr;  // where mobiles and objects stand
};

struct ZoneFinding {
  ZoneCheckKind kind = ZoneCheckKind::MissingRecord;
  std::string file;    // as shown; empty when there is none
  int line = 0;
  std::string record;  // "zone 30", "location 3001"
  std::string text;
};

// A finding of the zone loader, in the file it ran over.
struct ZoneBootItem {
  std::string file;
  int32_t zone = 0;  // the zone the finding stands in, when one is known
  bool zoneKnown = false;
  BootFinding finding;  // its line counted from the file's first (0)
};

struct ZoneCheckReport {
  bool zonesChecked = false;    // the kinds about resets were checked
  bool objectsChecked = false;  // the keys were checked
  bool objectRecordsChecked = false;  // the object records were read and checked
  std::vector<ZoneBootItem> boot;
  std::vector<ZoneFinding> findings;  // in the order of the kinds, each in the order found

  size_t Count(ZoneCheckKind kind) const;
  // Each kind's findings in one pass: with `findings` in the order of the
  // kinds, kind k's are the Counts()[k] from the sum of those before it.
  std::array<size_t, kZoneCheckKinds> Counts() const;
  bool Checked(ZoneCheckKind kind) const;
  bool Boots() const;  // no finding of the zone loader stops the boot
};

ZoneCheckReport CheckZones(const ZoneCheckInput& in);

// Puts findings in the order of the kinds, each kind's in the order found:
// each finding moved once, to its place.
void SortByKind(std::vector<ZoneFinding>& findings);

}  // namespace rk
