#include "formats/zone_check.h"

#include <algorithm>
#include <unordered_set>

#include "formats/records.h"
#include "formats/zone_resets.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

std::string Dir(int32_t d) {
  return d >= 0 && d < kExitSlots ? DirectionNames[static_cast<size_t>(d)] : "direction " + Num(d);
}

// In a world of many files a finding is led by its file's name.
std::string InFile(const Zone& z) { return z.file.empty() ? std::string() : z.file + ": "; }
std::string InFile(const ZoneCheckInput& in, const RoomLinks& links) {
  if (links.file < 0 || static_cast<size_t>(links.file) >= in.files.size()) return {};
  return in.files[static_cast<size_t>(links.file)] + ": ";
}

// " of wld/31.wld" behind a location's line, where its file has a name.
std::string OfFile(const ZoneCheckInput& in, const RoomLinks& links) {
  const std::string lead = InFile(in, links);
  return lead.empty() ? lead : " of " + lead.substr(0, lead.size() - 2);
}

std::string Where(const std::vector<Zone>& zones, const ResetRef& by) {
  const Zone& z = zones[static_cast<size_t>(by.zone)];
  const ResetCommand& c = z.commands[static_cast<size_t>(by.command)];
  return InFile(z) + "Zone " + Num(z.number) + " line " + Num(c.line) + ": " + std::string(1, c.command) + " ";
}

// The record a missing-record finding names: which of the command's
// numbers is at fault tells its kind.
std::string MissingLine(const std::vector<Zone>& zones, const ResetFinding& f) {
  const char* what = f.problem == ResetProblem::kMissingRoom     ? "location "
                     : f.problem == ResetProblem::kMissingMobile ? "mobile "
                                                                 : "object ";
  return Where(zones, f.by) + "names " + what + Num(f.number) + ", which does not exist.";
}

std::string FindingLine(const std::vector<Zone>& zones, const ResetFinding& f) {
  const ResetCommand& c = CommandOf(zones, f.by);
  const std::string at = Where(zones, f.by);
  switch (f.problem) {
    case ResetProblem::kMissingRoom:
    case ResetProblem::kMissingMobile:
    case ResetProblem::kMissingObject: return MissingLine(zones, f);
    case ResetProblem::kNoExit: return at + "location " + Num(c.args[0]) + " has no exit " + Dir(f.number) + ".";
    case ResetProblem::kNoDoor:
      return at + "location " + Num(c.args[0]) + " " + Dir(f.number) + " has no door.";
    case ResetProblem::kBadExit: return at + "location " + Num(c.args[0]) + ": " + Num(f.number) + " is no direction.";
    case ResetProblem::kBadDoorState: return at + "state " + Num(f.number) + " is not 0, 1 or 2; it sets nothing.";
    case ResetProblem::kNoMobile: return at + "object " + Num(f.number) + ": no mobile loaded before it in its zone.";
    case ResetProblem::kNoContainer: return at + "no copy of container " + Num(f.number) + " is in the world.";
    case ResetProblem::kBadWearPosition: return at + "wear position " + Num(f.number) + " is outside 0 to 17.";
    case ResetProblem::kWearPositionTaken:
      return at + "the mobile wears something at position " + Num(f.number) + " already; the object is lost.";
    case ResetProblem::kNoTarget: return at + "nothing loaded before it to attach to.";
    case ResetProblem::kNotWhole: return at + "its line lacks numbers; not run.";
  }
  return at;
}

ZoneCheckKind KindOf(ResetProblem p) {
  switch (p) {
    case ResetProblem::kMissingRoom:
    case ResetProblem::kMissingMobile:
    case ResetProblem::kMissingObject: return ZoneCheckKind::MissingRecord;
    case ResetProblem::kNoExit:
    case ResetProblem::kNoDoor:
    case ResetProblem::kBadExit: return ZoneCheckKind::DoorReset;
    default: return ZoneCheckKind::FailingReset;
  }
}

std::string ZoneOf(const std::vector<Zone>& zones, int32_t vnum) {
  const int z = ZoneHolding(zones, vnum);
  return z < 0 ? "no zone" : "zone " + Num(zones[static_cast<size_t>(z)].number);
}

void Add(ZoneCheckReport& r, ZoneCheckKind kind, std::string line) {
  r.findings[static_cast<size_t>(kind)].push_back(std::move(line));
}

void CheckResets(const ZoneCheckInput& in, ZoneCheckReport& r) {
  ResetWorld world;
  world.rooms.reserve(in.rooms.size());
  for (const RoomLinks& links : in.rooms) {
    ResetRoom room;
    room.vnum = links.vnum;
    for (int d = 0; d < kExitSlots; ++d)
      room.doorType[static_cast<size_t>(d)] = links.to[d] == kNoExit ? int16_t{-1} : links.doorType[d];
    world.rooms.push_back(room);
  }
  world.mobiles = in.mobiles;
  world.objects = in.objects;
  const ResetOutcome outcome = RunResets(in.zones, world);
  for (const ResetFinding& f : outcome.findings) {
    // What is not read cannot be missing.
    if (f.problem == ResetProblem::kMissingMobile && !in.mobilesRead) continue;
    if (f.problem == ResetProblem::kMissingObject && !in.objectsRead) continue;
    Add(r, KindOf(f.problem), FindingLine(in.zones, f));
  }
  // A location whose zone number names a zone of the file that does not
  // hold it: the game resets it with no zone, or with the wrong one.
  for (const RoomLinks& links : in.rooms) {
    for (const Zone& z : in.zones) {
      if (z.number != links.zone) continue;
      if (links.vnum < z.bottom || links.vnum > z.top)
        Add(r, ZoneCheckKind::OutsideZone,
            InFile(z) + "Zone " + Num(z.number) + " line " + Num(z.line) + ": location " + Num(links.vnum) +
                " at line " + Num(links.line) + OfFile(in, links) + " lies outside " + Num(z.bottom) + " to " +
                Num(z.top) + ".");
      break;
    }
  }
  if (in.mobilesRead)
    for (int32_t v : outcome.mobilesNotReset)
      Add(r, ZoneCheckKind::NotReset, "Mobile " + Num(v) + " (" + ZoneOf(in.zones, v) + "): no reset loads it.");
  if (in.objectsRead)
    for (int32_t v : outcome.objectsNotReset)
      Add(r, ZoneCheckKind::NotReset, "Object " + Num(v) + " (" + ZoneOf(in.zones, v) + "): no reset loads it.");
}

}  // namespace

bool ZoneCheckReport::Checked(ZoneCheckKind kind) const {
  switch (kind) {
    case ZoneCheckKind::MissingKey: return objectsChecked;
    case ZoneCheckKind::ObjectValues:
    case ZoneCheckKind::ObjectWeight:
    case ZoneCheckKind::NotTakeable:
    case ZoneCheckKind::KeyNotKey: return objectRecordsChecked;
    default: return zonesChecked;
  }
}

size_t ZoneCheckReport::Errors() const {
  size_t n = 0;
  for (int k = 0; k < kZoneCheckKinds; ++k) {
    const ZoneCheckKind kind = static_cast<ZoneCheckKind>(k);
    if (kind != ZoneCheckKind::NotReset && kind != ZoneCheckKind::NotTakeable) n += Count(kind);
  }
  return n;
}

ZoneCheckReport CheckZones(const ZoneCheckInput& in) {
  ZoneCheckReport r;
  r.zonesChecked = in.zonesRead;
  r.objectsChecked = in.objectsRead;
  if (in.zonesRead) CheckResets(in, r);
  if (in.objectsRead) {
    // A key below 0 is no key; 0 and above name an object.
    const std::unordered_set<int32_t> objects(in.objects.begin(), in.objects.end());
    for (const RoomLinks& links : in.rooms) {
      for (int d = 0; d < kExitSlots; ++d) {
        if (links.to[d] == kNoExit || links.doorType[d] <= 0 || links.key[d] < 0) continue;
        if (objects.count(links.key[d])) continue;
        Add(r, ZoneCheckKind::MissingKey,
            InFile(in, links) + "Location " + Num(links.vnum) + " at line " + Num(links.line) + " (zone " +
                Num(links.zone) + ") " + Dir(d) + ": key " + Num(links.key[d]) + " names no object.");
      }
    }
  }
  return r;
}

}  // namespace rk
