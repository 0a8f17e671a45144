#include "files/zone_saving.h"

#include <algorithm>
#include <optional>

#include "formats/zone_writer.h"
#include "platform/atomic_file.h"

namespace rk {

namespace {

// The file's bytes and identity, the identity taken first: a change made
// while reading shows at the next comparison.
Status ReadWithIdentity(const std::string& path, std::string& bytes, FileIdentity& id) {
  if (Status st = ReadFileIdentity(ResolveName(path), id); !st) return st;
  return ReadZoneBytes(path, bytes);
}

}  // namespace

bool SameZoneAsRead(const Zone& a, const Zone& b) {
  if (a.commands.size() != b.commands.size() || a.number != b.number || a.line != b.line ||
      a.numbersLine != b.numbersLine || a.endLine != b.endLine)
    return false;
  for (size_t k = 0; k < a.commands.size(); ++k) {
    const ResetCommand& x = a.commands[k];
    const ResetCommand& y = b.commands[k];
    if (x.command != y.command || x.ifFlag != y.ifFlag || x.args != y.args || x.line != y.line) return false;
  }
  return true;
}

namespace {

// The zones of the file `shown` in `zones` (all of them for a world of
// single files): [first, end) of file.zones.
std::pair<size_t, size_t> ZonesOfFile(const WorldZones& zones, const std::string& file) {
  const std::vector<Zone>& all = zones.file.zones;
  size_t first = 0;
  while (first < all.size() && all[first].file != file) ++first;
  size_t end = first;
  while (end < all.size() && all[end].file == file) ++end;
  return {first, end};
}

// What follows a change of the zones held: the bottoms a DikuMUD zone
// takes from the zone before, the ranges that place new records, the
// resets to run again.
void ZonesMoved(World& world, WorldZones& zones) {
  std::vector<Zone>& all = zones.file.zones;
  FillBottoms(all);
  if (!world.directory.empty()) world.zones = ZoneRanges(all);
  zones.count = static_cast<int>(all.size());
  zones.ran = false;
}

// The zones of a file, as read from it, in place of the ones held.
void ReplaceZonesOfFile(World& world, WorldZones& zones, const std::string& file, std::vector<Zone> fresh) {
  for (Zone& z : fresh) z.file = file;
  std::vector<Zone>& all = zones.file.zones;
  const auto [first, end] = ZonesOfFile(zones, file);
  all.erase(all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(end));
  all.insert(all.begin() + static_cast<long>(first), std::make_move_iterator(fresh.begin()),
             std::make_move_iterator(fresh.end()));
  ZonesMoved(world, zones);
}

void ReplaceZonesOfFile(World& world, WorldZones& zones, const std::string& file, std::string_view bytes) {
  ReplaceZonesOfFile(world, zones, file, ReadZoneFile(bytes).zones);
}

// Whether the zones held for a file are every one as `read` has them.
bool SameZonesOfFile(const WorldZones& zones, const std::string& file, std::vector<Zone>& read) {
  const auto [first, end] = ZonesOfFile(zones, file);
  if (end - first != read.size()) return false;
  for (size_t k = 0; k < read.size(); ++k) {
    read[k].file = file;
    if (!SameZone(zones.file.zones[first + k], read[k])) return false;
  }
  return true;
}

}  // namespace

ZoneFilePlace ZoneFileOf(const World& world, const WorldZones& zones, const Zone& zone) {
  ZoneFilePlace place;
  if (zone.file.empty()) {
    place.path = zones.fileName;
    place.shown = zones.fileName;
    place.backup = "BACKUP.ZON";
  } else {
    place.path = InWorld(world.directory, zone.file);
    place.shown = zone.file;
    place.backup = ZoneBackupName(zone.file);
  }
  return place;
}

Status CheckZoneAsRead(World& world, WorldZones& zones, int k, FileIdentity* id) {
  if (k < 0 || static_cast<size_t>(k) >= zones.file.zones.size()) return Refused("there is no such zone");
  const Zone& zone = zones.file.zones[static_cast<size_t>(k)];
  const ZoneFilePlace place = ZoneFileOf(world, zones, zone);
  std::string bytes;
  FileIdentity now;
  if (Status st = ReadWithIdentity(place.path, bytes, now); !st) return st;
  ZoneFile read = ReadZoneFile(bytes);
  const auto same = std::find_if(read.zones.begin(), read.zones.end(),
                                 [&](const Zone& z) { return z.line == zone.line && SameZoneAsRead(z, zone); });
  const std::string file = zone.file;  // zone goes with the zones replaced
  const size_t first = ZonesOfFile(zones, file).first;
  if (same == read.zones.end() || static_cast<size_t>(same - read.zones.begin()) != static_cast<size_t>(k) - first) {
    ReplaceZonesOfFile(world, zones, file, std::move(read.zones));
    return Refused(place.shown + " was changed on disk by another program; it has been read again");
  }
  // The save takes the zones of the file from what it writes, so they are
  // to be what the file holds now in every line (another zone of it, or a
  // comment, may have changed on disk since they were read).
  if (!SameZonesOfFile(zones, file, read.zones)) ReplaceZonesOfFile(world, zones, file, std::move(read.zones));
  if (id) *id = now;
  return Status{};
}

Status BeginZoneChange(World& world, WorldZones& zones, int k) {
  if (k < 0 || static_cast<size_t>(k) >= zones.file.zones.size()) return Refused("there is no such zone");
  if (zones.changed == k) return Status{};
  if (zones.changed >= 0)
    return Refused("zone " + std::to_string(zones.file.zones[static_cast<size_t>(zones.changed)].number) +
                   " is changed and not saved");
  FileIdentity id;
  if (Status st = CheckZoneAsRead(world, zones, k, &id); !st) return st;
  zones.changed = k;
  zones.changedFrom = id;
  zones.changedAsRead = zones.file.zones[static_cast<size_t>(k)];
  return Status{};
}

RewriteResult SaveChangedZone(World& world, WorldZones& zones) {
  RewriteResult r;
  if (zones.changed < 0) return r;
  const Zone& zone = zones.file.zones[static_cast<size_t>(zones.changed)];
  const ZoneFilePlace place = ZoneFileOf(world, zones, zone);
  std::string bytes;
  FileIdentity id;
  if (r.status = ReadWithIdentity(place.path, bytes, id); !r.status) return r;
  if (!(id == zones.changedFrom)) {
    r.status = Refused(place.shown + " was changed on disk by another program");
    r.reindexed = true;
    return r;
  }
  std::string written;
  ZoneWritten placed;
  if (r.status = WriteZoneFile(bytes, zone, written, &placed); !r.status) return r;
  const std::string path = ResolveName(place.path);
  FileIdentity now;
  r.status = RewriteFileRange(path, place.backup, 0, static_cast<int64_t>(bytes.size()), written, "\n", nullptr,
                              nullptr, &now);
  if (!r.status) return r;
  r.edit = EditBetween(bytes, written);
  r.newSize = static_cast<int64_t>(written.size());
  r.oldSize = static_cast<int64_t>(bytes.size());
  zones.size += r.newSize - r.oldSize;
  const size_t k = static_cast<size_t>(zones.changed);
  zones.changed = -1;
  // The zones of the file become what a reading of the bytes written
  // gives, from where the writer put each line: the zone saved anew, the
  // ones behind it in the file moved by the lines it gained.
  std::vector<Zone>& all = zones.file.zones;
  const std::string file = all[k].file;
  if (!TakeWritten(all[k], placed)) {
    ReplaceZonesOfFile(world, zones, file, std::string_view(written));
    return r;
  }
  const size_t end = ZonesOfFile(zones, file).second;
  for (size_t j = k + 1; j < end; ++j) ShiftZoneLines(all[j], placed.shift);
  ZonesMoved(world, zones);
  return r;
}

Status DropZoneChange(World& world, WorldZones& zones) {
  if (zones.changed < 0) return Status{};
  const Zone& zone = zones.file.zones[static_cast<size_t>(zones.changed)];
  const ZoneFilePlace place = ZoneFileOf(world, zones, zone);
  const std::string file = zone.file;
  zones.changed = -1;
  std::string bytes;
  if (Status st = ReadZoneBytes(place.path, bytes); !st) {
    zones.ran = false;
    return st;
  }
  ReplaceZonesOfFile(world, zones, file, std::string_view(bytes));
  return Status{};
}

namespace {

// The place of the file shown as `shown`, from a zone it holds; nothing
// when no zone read holds it.
std::optional<ZoneFilePlace> ZonePlaceShown(const World& world, const WorldZones& zones, const std::string& shown,
                                            std::string* file = nullptr) {
  for (const Zone& z : zones.file.zones) {
    ZoneFilePlace place = ZoneFileOf(world, zones, z);
    if (place.shown != shown) continue;
    if (file) *file = z.file;
    return place;
  }
  return std::nullopt;
}

}  // namespace

EditPlan PlanZoneEdits(const World& world, const WorldZones& zones, const std::string& shown,
                       const std::vector<const RangeEdit*>& edits, bool undo) {
  EditPlan p;
  const std::optional<ZoneFilePlace> place = ZonePlaceShown(world, zones, shown);
  if (!place) {
    p.status = Refused(shown + " holds no zone any more");
    return p;
  }
  std::string before;
  if (p.status = ReadZoneBytes(place->path, before); !p.status) return p;
  p = PlanOverBytes(before, edits, undo);
  if (!p.status && p.status.message.empty()) p.status = Refused(shown + " was changed on disk by another program");
  return p;
}

RewriteResult RewriteZonePlanned(World& world, WorldZones& zones, const std::string& shown, const EditPlan& plan) {
  RewriteResult r;
  std::string file;
  const std::optional<ZoneFilePlace> place = ZonePlaceShown(world, zones, shown, &file);
  if (!place) {
    r.status = Refused(shown + " holds no zone any more");
    return r;
  }
  if (plan.a == plan.b && plan.bytes.empty()) return r;
  // The bytes the file will hold, from the ones the plan was made over.
  std::string bytes;
  if (r.status = ReadZoneBytes(place->path, bytes); !r.status) return r;
  if (plan.b > static_cast<int64_t>(bytes.size())) {
    r.status = Refused(shown + " was changed on disk by another program");
    return r;
  }
  bytes.replace(static_cast<size_t>(plan.a), static_cast<size_t>(plan.b - plan.a), plan.bytes);
  r.status = RewriteFileRange(ResolveName(place->path), place->backup, plan.a, plan.b, plan.bytes, "\n");
  if (!r.status) return r;
  r.newSize = static_cast<int64_t>(plan.bytes.size());
  r.oldSize = plan.b - plan.a;
  zones.size += r.newSize - r.oldSize;
  if (zones.changed >= 0 && zones.file.zones[static_cast<size_t>(zones.changed)].file == file) zones.changed = -1;
  ReplaceZonesOfFile(world, zones, file, bytes);
  return r;
}

}  // namespace rk
