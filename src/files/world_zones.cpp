#include "files/world_zones.h"

#include <cerrno>

#include "core/text_utils.h"
#include "files/mobile_reader.h"
#include "files/room_reader.h"
#include "files/session.h"
#include "platform/files.h"

namespace rk {

std::string FindBesideWorld(const std::string& worldName, const CompanionFile& row) {
  if (worldName.empty()) return {};
  const size_t slash = worldName.find_last_of('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = worldName.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot < base ? worldName : worldName.substr(0, dot);
  const std::string name = worldName.substr(0, base) + Upper(stem.substr(base)) + row.extension;
  return IsReadableFile(name) ? name : std::string();
}

namespace {

// The byte offset of a file line (counted from 1).
int64_t OffsetOfLine(std::string_view bytes, int line) {
  size_t pos = 0;
  for (int l = 1; l < line && pos < bytes.size(); ++l) {
    const size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) return static_cast<int64_t>(bytes.size());
    pos = lf + 1;
  }
  return static_cast<int64_t>(pos);
}

}  // namespace

Status ReadWorldZones(const std::string& name, WorldZones& zones) {
  zones = WorldZones{};
  DataFile f;
  if (Status st = OpenDataFile(f, name); !st) return st;
  const int64_t size = FileSize(f.path);
  std::string bytes;
  Status st = size < 0 ? Status{EIO} : ReadDataAt(f, 0, static_cast<size_t>(size), bytes);
  CloseDataFile(f);
  if (!st) return st;
  zones.fileName = name;
  zones.size = static_cast<int64_t>(bytes.size());
  zones.file = ReadZoneFile(bytes);
  if (!zones.file.zones.empty()) zones.lastHead = OffsetOfLine(bytes, zones.file.zones.back().line);
  return Status{};
}

void AddIndexVnums(const RecordFile& f, std::vector<int32_t>& to) {
  for (int i = 1; i <= f.total; ++i) to.push_back(f.index[static_cast<size_t>(i)].vnum);
}

namespace {

void AddVnums(World& world, RecordType type, std::vector<int32_t>& to) {
  for (const RecordFile& f : FilesOf(world, type)) AddIndexVnums(f, to);
}

}  // namespace

ResetWorld ResetWorldOf(World& world) {
  ResetWorld w;
  std::vector<int32_t> rooms;
  AddVnums(world, RecordType::Room, rooms);
  w.rooms.reserve(rooms.size());
  for (int32_t v : rooms) {
    ResetRoom r;
    r.vnum = v;
    r.doorType.fill(0);
    w.rooms.push_back(r);
  }
  AddVnums(world, RecordType::Mobile, w.mobiles);
  AddVnums(world, RecordType::Object, w.objects);
  return w;
}

void RunWorldResets(WorldZones& zones, World& world) {
  zones.outcome = RunResets(zones.file.zones, ResetWorldOf(world));
}

std::optional<ObjectRecord> FindObject(World& world, int32_t vnum) {
  const RecordAt at = FindRecord(world, RecordType::Object, vnum);
  if (!at) return std::nullopt;
  return ParseObject(ReadRecord(*at.file, at.entry));
}

std::optional<Mobile> FindMobileRecord(World& world, int32_t vnum) {
  const RecordAt at = FindRecord(world, RecordType::Mobile, vnum);
  if (!at) return std::nullopt;
  Mobile m;
  ParseMobile(std::string_view(ReadRecord(*at.file, at.entry)), m);
  return m;
}

std::optional<Room> FindRoomRecord(World& world, int32_t vnum) {
  const RecordAt at = FindRecord(world, RecordType::Room, vnum);
  if (!at) return std::nullopt;
  Room r;
  (void)ParseRoom(std::string_view(ReadRecord(*at.file, at.entry)), r);
  return r;
}

}  // namespace rk
