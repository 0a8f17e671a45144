#include "files/world_zones.h"

#include <cerrno>

#include "core/text_utils.h"
#include "formats/index_scanner.h"
#include "platform/files.h"

namespace rk {

// The dot counts only behind the last slash, so one in a folder's name cuts nothing off.
// "lib/tiny.wld" gives "lib/TINY.OBJ" for the object row: the folder keeps its case, the base name
// does not.
std::string FindBesideWorld(const std::string& worldName, const CompanionFile& row) {
  if (worldName.empty()) return {};
  const size_t slash = worldName.find_last_of('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = worldName.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot < base ? worldName : worldName.substr(0, dot);
  const std::string name = worldName.substr(0, base) + Upper(stem.substr(base)) + row.extension;
  return IsReadableFile(name) ? name : std::string();
}

Status ReadZoneBytes(const std::string& name, std::string& bytes) {
  bytes.clear();
  DataFile f;
  if (Status st = OpenDataDescriptor(f, name); !st) return st;
  FileIdentity id;
  Status st = ReadFileIdentity(f, id);
  if (st) st = ReadOpenFile(f, id.size, bytes);
  CloseDataFile(f);
  return st;
}

Status ReadWorldZones(const std::string& name, WorldZones& zones) {
  zones = WorldZones{};
  // One read of the whole file: its heads found for the index table as
  // start-up finds a data file's records (one search for "#" over the bytes
  // between them), and its zones parsed from the same bytes.
  std::string bytes;
  if (Status st = ReadZoneBytes(name, bytes); !st) return st;
  IndexScanner scan(false);
  scan.Feed(bytes);
  scan.Finish();
  zones.fileName = name;
  zones.size = static_cast<int64_t>(bytes.size());
  const int total = static_cast<int>(scan.entries.size()) - 2;
  zones.count = total > 0 ? total : 0;
  if (total > 0) {
    zones.lastNumber = scan.entries[static_cast<size_t>(total)].vnum;
    zones.lastHead = scan.entries[static_cast<size_t>(total)].filePos;
  }
  zones.file = ReadZoneFile(bytes);
  zones.ran = false;
  return Status{};
}

Status ParseWorldZones(WorldZones& zones) {
  if (zones.parsed) return Status{};
  zones.parsed = true;
  std::string bytes;
  Status st = ReadZoneBytes(zones.fileName, bytes);
  if (st) zones.file = ReadZoneFile(bytes);
  return st;
}

Status ReadObjectNames(RecordFile& f) {
  if (NameCount(f.names) == f.index.size()) return Status{};
  std::string bytes;
  if (f.data.fp) {
    const int64_t size = FileSize(f.data.path);
    if (Status st = size < 0 ? Status{EIO} : ReadDataAt(f.data, 0, static_cast<size_t>(size), bytes); !st) return st;
  } else if (Status st = ReadWholeFile(f.data.path, bytes); !st) {
    // A file of a world directory that was closed to keep few open is read
    // through a descriptor of its own, which leaves nothing open.
    return st;
  }
  IndexScanner scan(true);
  scan.Feed(bytes);
  scan.Finish();
  if (scan.entries.size() != f.index.size()) return Status{EIO};
  f.names = std::move(scan.names);
  return Status{};
}

namespace {

// Which numbers the files of a kind hold, read straight from their indexes.
NumberSet VnumsOf(World& world, RecordType type) {
  return MakeNumberSet([&world, type](const auto& add) {
    for (const RecordFile& f : FilesOf(world, type))
      for (int i = 1; i <= f.total; ++i) add(f.index[static_cast<size_t>(i)].vnum);
  });
}

}  // namespace

ResetWorld ResetWorldOf(World& world) {
  ResetWorld w;
  w.roomNumbers = VnumsOf(world, RecordType::Room);
  w.mobiles = VnumsOf(world, RecordType::Mobile);
  w.objects = VnumsOf(world, RecordType::Object);
  return w;
}

WorldZones& ZonesOf(WorldZones& zones, World& world) {
  if (!zones.ran) {
    (void)ParseWorldZones(zones);
    zones.outcome = RunResets(zones.file.zones, ResetWorldOf(world));
    zones.ran = true;
  }
  return zones;
}

WorldZones& ZonesFor(WorldZones& zones, World& world, int32_t room) {
  if (zones.ran || zones.reachedRoom == room) return zones;
  // A second room runs them all: a second look over every command would
  // cost as much as the run it might spare.
  if (zones.reachedRoom) return ZonesOf(zones, world);
  (void)ParseWorldZones(zones);
  const size_t reach = ZonesReaching(zones.file.zones, room);
  if (reach >= zones.file.zones.size()) return ZonesOf(zones, world);
  zones.outcome = RunResets(zones.file.zones, ResetWorldOf(world), reach);
  zones.reachedRoom = room;
  return zones;
}

}  // namespace rk
