/*
 * Routes edits of the session's current records through functions that also do the bookkeeping:
 * once the caller's change is applied, the record's saved mark or the zones' ran flag is cleared
 * and its number goes to the journal. Ending the session releases the world's lock and closes two
 * text files.
 */
#include "files/session.h"

#include "files/zone_saving.h"

namespace rk {

Session::~Session() {
  Unlock(world.lock);
  CloseTextFile(bugLog);
  CloseTextFile(helpText);
}

WorldZones& Zones(Session& s) { return ZonesOf(s.zones, s.world); }
WorldZones& ZonesHere(Session& s) { return ZonesFor(s.zones, s.world, s.room.vnum); }

RecordMarks& MarksOf(Session& s, RecordType type) { return s.marks[TypeSlot(type)]; }
const RecordMarks& MarksOf(const Session& s, RecordType type) { return s.marks[TypeSlot(type)]; }

void ChangeRoom(Session& s, const std::function<void(Room&)>& change) {
  change(s.room);
  MarksOf(s, RecordType::Room).saved = false;
  // The number is read after the change, so a room renumbered from 5 to 7 is touched as 7.
  TouchRecord(s.journal, RecordType::Room, s.room.vnum);
}

void ChangeMobile(Session& s, const std::function<void(Mobile&)>& change) {
  change(s.mobile);
  MarksOf(s, RecordType::Mobile).saved = false;
  TouchRecord(s.journal, RecordType::Mobile, s.mobile.vnum);
}

void ChangeObject(Session& s, const std::function<void(ObjectRecord&)>& change) {
  change(s.object);
  MarksOf(s, RecordType::Object).saved = false;
  TouchRecord(s.journal, RecordType::Object, s.object.vnum);
}

int CurrentZone(Session& s) { return ZoneHolding(Zones(s).file.zones, s.room.vnum); }

Status ChangeZone(Session& s, const std::function<Status(Zone&)>& change) {
  if (!ZonesFound(s.zones)) return Refused("the world has no zone file");
  const int k = CurrentZone(s);
  // k indexes the zone list below, so a negative one must stop here.
  if (k < 0) return Refused("no zone holds location " + std::to_string(s.room.vnum));
  const bool before = s.zones.changed == k;
  if (Status st = BeginZoneChange(s.world, s.zones, k); !st) return st;
  Status st = change(s.zones.file.zones[static_cast<size_t>(k)]);
  if (!st) {
    // A failed change resets the mark unless zone k bore it before, so earlier changes stay
    // marked.
    if (!before) s.zones.changed = -1;
    return st;
  }
  s.zones.ran = false;
  TouchRecord(s.journal, RecordType::Zone, s.zones.file.zones[static_cast<size_t>(k)].number);
  return st;
}

}  // namespace rk
