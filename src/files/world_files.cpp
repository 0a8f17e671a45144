#include "files/world_files.h"

#include <algorithm>
#include <climits>

#include "formats/zone_reader.h"
#include "platform/files.h"

namespace rk {

const WorldKind& WorldKindOf(RecordType type) { return kWorldKinds[TypeSlot(type)]; }

namespace {

std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool IndexBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

bool IsWorldDirectory(const std::string& dir) {
  if (dir.empty() || !IsDirectory(dir)) return false;
  const std::string folder = ResolveName(InWorld(dir, WorldKindOf(RecordType::Room).folder));
  return IsReadableFile(folder + "/" + kIndexName);
}

std::string InWorld(const std::string& dir, const std::string& rel) {
  const std::string d = WithoutTrailingSlashes(dir);
  if (d.empty() || d == ".") return rel;
  return d == "/" ? "/" + rel : d + "/" + rel;
}

std::string ShownPath(const std::string& dir, const std::string& path) {
  const std::string d = WithoutTrailingSlashes(dir);
  if (d.empty() || d == ".") return path.rfind("./", 0) == 0 ? path.substr(2) : path;
  const std::string prefix = d == "/" ? "/" : d + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

IndexList ReadIndexList(std::string_view bytes) {
  IndexList list;
  size_t pos = 0;
  for (;;) {
    while (pos < bytes.size() && IndexBlank(bytes[pos])) ++pos;
    if (pos >= bytes.size()) break;
    const size_t from = pos;
    while (pos < bytes.size() && !IndexBlank(bytes[pos])) ++pos;
    if (bytes[from] == '$') {
      list.ended = true;
      break;
    }
    list.names.emplace_back(bytes.substr(from, pos - from));
  }
  return list;
}

ListedFiles ListFolder(const std::string& dir, const char* folderName) {
  ListedFiles out;
  const std::string folder = ResolveName(InWorld(dir, folderName));
  std::string bytes;
  if (!ReadWholeFile(ResolveName(folder + "/" + kIndexName), bytes)) return out;
  out.indexFound = true;
  std::vector<std::string> seen;
  for (const std::string& name : ReadIndexList(bytes).names) {
    const std::string path = ResolveName(folder + "/" + name);
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) {
      out.twice.push_back(ShownPath(dir, path));
      continue;
    }
    seen.push_back(path);
    if (IsReadableFile(path)) out.paths.push_back(path);
    else out.missing.push_back(ShownPath(dir, path));
  }
  return out;
}

std::string ZoneBackupName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) + ".bak";
}

std::string ZoneBase(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

std::string ZoneText(const ZoneRange& zone) {
  return "zone " + std::to_string(zone.number) + " (" + std::to_string(zone.bottom) + " to " +
         std::to_string(zone.top) + ")";
}

ZoneFolder ReadZoneFolder(const std::string& dir) {
  ZoneFolder out;
  const ListedFiles files = ListFolder(dir, kZoneFolder);
  out.indexFound = files.indexFound;
  out.missing = files.missing;
  for (const std::string& path : files.paths) {
    ZoneSource source{ShownPath(dir, path), {}};
    if (!ReadWholeFile(path, source.bytes)) {
      out.missing.push_back(source.file);
      continue;
    }
    out.bytes += static_cast<int64_t>(source.bytes.size());
    // One file's resets at a time: only the heads are kept.
    for (Zone& z : ReadZoneFile(source.bytes).zones) {
      z.file = source.file;
      z.commands = std::vector<ResetCommand>();  // its memory goes too
      z.comments = std::vector<ZoneComment>();
      out.heads.push_back(std::move(z));
    }
    out.sources.push_back(std::move(source));
  }
  // A zone of DikuMUD's layout starts one above the zone booted before it,
  // also when that one stands in another file.
  FillBottoms(out.heads);
  return out;
}

std::vector<Zone> ParseZoneSources(const std::vector<ZoneSource>& sources) {
  std::vector<Zone> zones;
  for (const ZoneSource& source : sources) {
    for (Zone& z : ReadZoneFile(source.bytes).zones) {
      z.file = source.file;
      zones.push_back(std::move(z));
    }
  }
  FillBottoms(zones);
  return zones;
}

std::vector<ZoneRange> ZoneRanges(const std::vector<Zone>& zones) {
  std::vector<ZoneRange> out;
  out.reserve(zones.size());
  for (const Zone& z : zones) out.push_back(ZoneRange{z.number, z.bottom, z.top, ZoneBase(z.file)});
  return out;
}

const ZoneRange* ZoneHolding(const std::vector<ZoneRange>& zones, Vnum vnum) {
  for (const ZoneRange& z : zones)
    if (vnum >= z.bottom && vnum <= z.top) return &z;
  return nullptr;
}

std::string NoZoneText(const std::vector<ZoneRange>& zones, Vnum vnum) {
  const ZoneRange* below = nullptr;
  const ZoneRange* above = nullptr;
  for (const ZoneRange& z : zones) {
    if (z.top < vnum && (!below || z.top > below->top)) below = &z;
    if (z.bottom > vnum && (!above || z.bottom < above->bottom)) above = &z;
  }
  std::string text = "no zone holds number " + std::to_string(vnum);
  if (below && above) return text + "; the nearest are " + ZoneText(*below) + " and " + ZoneText(*above);
  if (below || above) return text + "; the nearest is " + ZoneText(below ? *below : *above);
  return text + "; the world has no zones";
}

}  // namespace rk
