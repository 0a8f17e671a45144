/*
 * Finds the files a world directory's folder indexes name, reads its zone files and tells which
 * zone's range holds a number. ListFolder turns an index into readable, missing and repeated
 * files, using one listing of the folder for most lookups. ReadZoneFolder reads the zone files it
 * lists into zones, and ZoneRanges reduces those to the ranges that ZoneHolding and NoZoneText
 * search. Files are opened by paths that InWorld builds with the directory in front, and reported
 * by the names ShownPath makes by taking it off again.
 */
#include "files/world_files.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "core/text_utils.h"
#include "formats/zone_reader.h"
#include "platform/files.h"

namespace rk {

const WorldKind& WorldKindOf(RecordType type) { return kWorldKinds[TypeSlot(type)]; }

namespace {

std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The characters isspace takes in the C locale, whatever locale the run has set.
bool IndexBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

bool IsWorldDirectory(const std::string& dir) {
  // An empty name is refused first, because InWorld would take it for the current directory.
  if (dir.empty() || !IsDirectory(dir)) return false;
  const std::string folder = ResolveName(InWorld(dir, WorldKindOf(RecordType::Room).folder));
  return IsReadableFile(folder + "/" + kIndexName);
}

// "lib/" and "wld" give "lib/wld", "." gives plain "wld", and "/" gives "/wld" without a doubled
// slash.
std::string InWorld(const std::string& dir, const std::string& rel) {
  const std::string d = WithoutTrailingSlashes(dir);
  if (d.empty() || d == ".") return rel;
  return d == "/" ? "/" + rel : d + "/" + rel;
}

std::string ShownPath(const std::string& dir, const std::string& path) {
  const std::string d = WithoutTrailingSlashes(dir);
  if (d.empty() || d == ".") return path.rfind("./", 0) == 0 ? path.substr(2) : path;
  // The slash is part of the prefix, so the directory "lib" does not shorten "library/30.wld". A
  // path outside the directory is returned whole.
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
    // Only the first character of a word is tested, and nothing behind such a word is read: "0.wld
    // 30.wld $ 99.wld" gives two names. Without one, `ended` stays as it was and the names run to
    // the end of the bytes.
    if (bytes[from] == '$') {
      list.ended = true;
      break;
    }
    list.names.emplace_back(bytes.substr(from, pos - from));
  }
  return list;
}

namespace {

// A folder's names as one listing of it gives them: a listed name is
// resolved and told readable from the listing, with no look of its own,
// as ResolveName and IsReadableFile would find it. Names with a folder in
// them, and entries the listing cannot tell the kind of, are looked at.
struct FolderNames {
  std::vector<DirEntry> entries;
  std::unordered_map<std::string, size_t> exact;     // name -> entry
  std::unordered_map<std::string, size_t> caseless;  // lower-case name -> the first entry listed
};

FolderNames ListNames(const std::string& folder) {
  FolderNames names;
  names.entries = ListDirectory(folder);
  for (size_t k = 0; k < names.entries.size(); ++k) {
    names.exact.emplace(names.entries[k].name, k);
    // emplace leaves an existing key alone, so of names that differ only in case the first one
    // listed stays.
    names.caseless.emplace(LowerCase(names.entries[k].name), k);
  }
  return names;
}

// The entry `name` resolves to: the exact name, else the first that
// matches it ignoring case; null when none does.
const DirEntry* Resolved(const FolderNames& names, const std::string& name) {
  // The pointer returned leads into names.entries and holds as long as that list is unchanged.
  if (const auto it = names.exact.find(name); it != names.exact.end()) return &names.entries[it->second];
  const auto it = names.caseless.find(LowerCase(name));
  return it == names.caseless.end() ? nullptr : &names.entries[it->second];
}

}  // namespace

ListedFiles ListFolder(const std::string& dir, const char* folderName) {
  ListedFiles out;
  const std::string folder = ResolveName(InWorld(dir, folderName));
  std::string bytes;
  // Without a readable index the lists stay empty and indexFound tells the caller why.
  if (!ReadWholeFile(ResolveName(folder + "/" + kIndexName), bytes)) return out;
  out.indexFound = true;
  const FolderNames listing = ListNames(folder);
  std::unordered_set<std::string> seen;
  for (const std::string& name : ReadIndexList(bytes).names) {
    const bool plain = name.find('/') == std::string::npos && name != "." && name != "..";
    const DirEntry* entry = plain ? Resolved(listing, name) : nullptr;
    const std::string path = entry ? folder + "/" + entry->name : ResolveName(folder + "/" + name);
    // Repeats are told by the resolved path, so "30.wld" and "30.WLD" count as one file when both
    // lead to the same entry.
    if (!seen.insert(path).second) {
      out.twice.push_back(ShownPath(dir, path));
      continue;
    }
    const bool regular = entry && entry->kind == DirEntry::Kind::Regular;
    // A regular entry is taken as readable from the listing alone, and a plain name the listing
    // lacks is missing without another look. Names with a folder in them and entries of unknown
    // kind are checked on disk.
    const bool readable = regular || ((!plain || (entry && entry->kind == DirEntry::Kind::Unknown)) && IsReadableFile(path));
    if (readable) {
      out.paths.push_back(path);
      // Kept in step with paths: ReadZoneFolder reads both with the same index.
      out.listedRegular.push_back(regular);
    } else {
      out.missing.push_back(ShownPath(dir, path));
    }
  }
  return out;
}

std::string ZoneBase(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find('.');
  // Cut at the first dot of the file name, so "zon/30.old.zon" gives "30". A name that starts with
  // a dot is kept whole, since cutting it would leave nothing.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

std::string ZoneText(const ZoneRange& zone) {
  return "zone " + std::to_string(zone.number) + " (" + std::to_string(zone.bottom) + " to " +
         std::to_string(zone.top) + ")";
}

Status ReadOpenFile(const DataFile& f, int64_t size, std::string& bytes) {
  bytes.clear();
  // The size told, and one byte more: a file read whole in one read, and
  // its end seen by the same; one that grew meanwhile is read on.
  size_t want = static_cast<size_t>(std::max<int64_t>(size, 0)) + 1;
  for (;;) {
    // The bytes held so far are also the file offset of the next read. With a size of 100 the
    // first read asks for 101 and gets 100, which is short and so the end.
    const size_t at = bytes.size();
    bytes.resize(at + want);
    const ReadCount r = ReadDataInto(f, static_cast<int64_t>(at), bytes.data() + at, want);
    if (!r.status) {
      bytes.clear();
      return r.status;
    }
    bytes.resize(at + r.bytes);
    if (r.bytes < want) return Status{};
    want = 64 * 1024;
  }
}

Status ReadListedFile(const std::string& path, bool listedRegular, std::string& bytes) {
  if (!listedRegular) return ReadWholeFile(path, bytes);
  bytes.clear();
  DataFile f;
  FileIdentity id;
  if (Status st = OpenListedFile(f, path, id); !st) return st;
  // The status is kept until the file is closed, so a failed read closes it too.
  const Status st = ReadOpenFile(f, id.size, bytes);
  CloseDataFile(f);
  return st;
}

ZoneFolder ReadZoneFolder(const std::string& dir, bool keepBytes) {
  ZoneFolder out;
  const ListedFiles files = ListFolder(dir, kZoneFolder);
  out.indexFound = files.indexFound;
  out.missing = files.missing;
  for (size_t k = 0; k < files.paths.size(); ++k) {
    const std::string& path = files.paths[k];
    ZoneSource source{ShownPath(dir, path), {}};
    // A listed file that cannot be read joins the missing ones, and the other files are still
    // read.
    if (!ReadListedFile(path, files.listedRegular[k], source.bytes)) {
      out.missing.push_back(source.file);
      continue;
    }
    out.bytes += static_cast<int64_t>(source.bytes.size());
    for (Zone& z : ReadZoneFile(source.bytes).zones) {
      z.file = source.file;
      out.zones.push_back(std::move(z));
    }
    // The source stays in the list under its name, but ParseZoneSources can get its zones back
    // only when the bytes were kept.
    if (!keepBytes) source.bytes = std::string();
    out.sources.push_back(std::move(source));
  }
  // A zone of DikuMUD's layout starts one above the zone booted before it,
  // also when that one stands in another file.
  FillBottoms(out.zones);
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
  // Run once over the zones of all sources, as in ReadZoneFolder, because a bottom may depend on a
  // zone in an earlier file.
  FillBottoms(zones);
  return zones;
}

std::vector<ZoneRange> ZoneRanges(const std::vector<Zone>& zones) {
  std::vector<ZoneRange> out;
  out.reserve(zones.size());
  for (const Zone& z : zones) out.push_back(ZoneRange{z.number, z.bottom, z.top, ZoneBase(z.file)});
  return out;
}

// Both ends belong to the range: 3000 to 3099 holds 3099 but not 3100. Where ranges overlap, the
// zone earlier in the list wins.
const ZoneRange* ZoneHolding(const std::vector<ZoneRange>& zones, Vnum vnum) {
  for (const ZoneRange& z : zones)
    if (vnum >= z.bottom && vnum <= z.top) return &z;
  return nullptr;
}

std::string NoZoneText(const std::vector<ZoneRange>& zones, Vnum vnum) {
  const ZoneRange* below = nullptr;
  const ZoneRange* above = nullptr;
  for (const ZoneRange& z : zones) {
    // The nearest zone below is the one with the highest top, the nearest above the one with the
    // lowest bottom. For 3150 between zones 3000 to 3099 and 3200 to 3299, both are named.
    if (z.top < vnum && (!below || z.top > below->top)) below = &z;
    if (z.bottom > vnum && (!above || z.bottom < above->bottom)) above = &z;
  }
  std::string text = "no zone holds number " + std::to_string(vnum);
  if (below && above) return text + "; the nearest are " + ZoneText(*below) + " and " + ZoneText(*above);
  if (below || above) return text + "; the nearest is " + ZoneText(below ? *below : *above);
  return text + "; the world has no zones";
}

}  // namespace rk
