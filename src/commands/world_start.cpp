#include "commands/world_start.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>

#include "commands/lifecycle.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "core/text_utils.h"
#include "files/world_files.h"
#include "platform/console.h"

namespace rk {

namespace {

// When no zone file gives the ranges, each room file's own range stands for
// its zone: from its lowest record number to its highest.
std::vector<ZoneRange> RangesOfFiles(World& world) {
  std::vector<ZoneRange> zones;
  for (const RecordFile& f : FilesOf(world, RecordType::Room)) {
    if (f.total < 1) continue;
    ZoneRange z;
    z.bottom = INT32_MAX;
    z.top = INT32_MIN;
    for (int e = 1; e <= f.total; ++e) {
      z.bottom = std::min(z.bottom, f.index[e].vnum);
      z.top = std::max(z.top, f.index[e].vnum);
    }
    z.base = ZoneBase(f.data.path);
    const std::optional<Vnum> n = ParseNumber32(z.base);
    z.number = n ? *n : z.bottom / 100;
    zones.push_back(std::move(z));
  }
  return zones;
}

// Notes on the screen during start-up that do not stop it.
void Note(const std::string& line) {
  SetColor(HighColor);
  WriteLn(line);
  SetColor(NormalColor);
}

struct KindRow {
  int files = 0;
  int records = 0;
  Vnum lowest = 0;
  Vnum highest = 0;
  int64_t bytes = 0;
};

void WriteKindRow(int row, const char* folder, const KindRow& k) {
  GotoXY(1, row);
  SetColor(NormalColor);
  Write(PadRight(std::string(folder) + "/", 10));
  SetColor(HighColor);
  Write(TableColumn(k.files, 7) + TableColumn(k.records, 10) + TableColumn(k.lowest, 10) + TableColumn(k.highest, 10) +
        TableColumn(k.bytes, 12));
  SetColor(NormalColor);
}

}  // namespace

std::string ShownName(const World& world, const RecordFile& f) {
  return IsDirectoryWorld(world) ? ShownPath(world.directory, f.name) : f.name;
}

void OpenWorldDirectory(Session& s, StartReport& start, const std::string& dir) {
  World& world = s.world;
  world.directory = dir;
  world.used.clear();
  world.keepOpen = ZoneFilesKeptOpen(OpenFileLimit());
  world.zones.clear();
  s.zones = WorldZones{};
  for (const WorldKind& kind : kWorldKinds) {
    std::vector<RecordFile>& files = FilesOf(world, kind.type);
    files.clear();
    const ListedFiles listed = ListFolder(dir, kind.folder);
    const std::string index = std::string(kind.folder) + "/" + kIndexName;
    if (!listed.indexFound) {
      // A world without mobiles opens with none; rooms it must have.
      if (kind.type == RecordType::Room) FailStart(start, "WorldFile: " + InWorld(dir, index) + " not found.");
      continue;
    }
    for (const std::string& missing : listed.missing) Note(missing + " is listed in " + index + " but not found.");
    for (const std::string& again : listed.twice) Note(again + " is listed twice in " + index + "; read once.");
    files.reserve(listed.paths.size());
    for (size_t k = 0; k < listed.paths.size(); ++k) {
      const std::string& path = listed.paths[k];
      RecordFile& f = files.emplace_back(kind.type, InWorld(dir, ShownPath(dir, path)));
      f.data.path = path;
      f.listed = listed.listedRegular[k];
      f.zoneFile = true;
    }
  }
  if (start.failed) return;
  // One lock for the world against a second Roomkit: the files themselves
  // are opened only while they are read or rewritten.
  const std::string lockPath = ResolveName(InWorld(dir, std::string("wld/") + kIndexName));
  if (Status st = LockFile(lockPath, world.lock); !st && st.err != ENOLCK && st.err != EOPNOTSUPP) {
    if (st.err == EWOULDBLOCK) FailStart(start, dir + " is in use by another Roomkit.");
    else FailStart(start, "WorldFile: " + dir + " cannot be locked: " + FailureText(st.err) + ".");
    return;
  }
  // The zones are read and parsed once: the ranges that place new records
  // come from their heads, their resets run when first needed.
  ZoneFolder folder = ReadZoneFolder(dir, false);
  for (const std::string& missing : folder.missing)
    Note(missing + " is listed in " + kZoneFolder + "/" + kIndexName + " but not found.");
  WorldZones& zones = s.zones;
  zones.folder = folder.indexFound;
  zones.size = folder.bytes;
  zones.count = static_cast<int>(folder.zones.size());
  zones.files = static_cast<int>(folder.sources.size());
  world.zones = ZoneRanges(folder.zones);
  zones.file = ZoneFile{};
  zones.file.zones = std::move(folder.zones);
  zones.parsed = true;
  zones.ran = false;
}

void IndexWorldDirectory(Session& s) {
  SetColor(HighColor);
  WriteLn(PadRight("Folder:", 10) + PadLeft("Files:", 7) + PadLeft("Records:", 10) + PadLeft("Lowest:", 10) +
          PadLeft("Highest:", 10) + PadLeft("Bytes:", 12));
  SetColor(NormalColor);
  WriteLn(std::string(59, '-'));
  for (const WorldKind& kind : kWorldKinds) {
    std::vector<RecordFile>& files = FilesOf(s.world, kind.type);
    const int row = WhereY();
    KindRow k;
    WriteKindRow(row, kind.folder, k);
    for (RecordFile& f : files) {
      // The first files read keep their descriptors, as many as may stay
      // open: their first record read then opens nothing.
      const bool keep = s.world.used.size() < s.world.keepOpen;
      int64_t read = 0;
      const auto done = [&read](const IndexProgress& p) {
        if (p.step == IndexProgress::Step::Done) read = p.bytes;
      };
      if (Status st = IndexRecordFile(f, done, keep); !st) FatalFileError(f.name, st.err);
      if (keep && f.data.kept >= 0) s.world.used.push_back(&f);
      ++k.files;
      for (int e = 1; e <= f.total; ++e) {
        const Vnum v = f.index[e].vnum;
        if (k.records == 0 || v < k.lowest) k.lowest = v;
        if (k.records == 0 || v > k.highest) k.highest = v;
        ++k.records;
      }
      k.bytes += read;
      WriteKindRow(row, kind.folder, k);
    }
    WriteLn();
  }
  // The zone files were read when the world was opened; their zones are
  // the ranges read from their heads.
  KindRow zon;
  zon.files = s.zones.files;
  zon.bytes = s.zones.size;
  for (const ZoneRange& z : s.world.zones) {
    if (zon.records == 0 || z.number < zon.lowest) zon.lowest = z.number;
    if (zon.records == 0 || z.number > zon.highest) zon.highest = z.number;
    ++zon.records;
  }
  WriteKindRow(WhereY(), kZoneFolder, zon);
  WriteLn();
  if (s.world.zones.empty()) s.world.zones = RangesOfFiles(s.world);
  // A number in two files: the game uses the first it boots, and so does
  // every lookup here. Only the first few are told at start; CHECK has all.
  constexpr size_t kShownAtStart = 10;
  for (const WorldKind& kind : kWorldKinds) {
    const std::vector<SharedNumber> shared = SharedNumbers(s.world, kind.type);
    if (shared.empty()) continue;
    WriteLn();
    for (size_t i = 0; i < shared.size() && i < kShownAtStart; ++i) Note(SharedNumberText(kind.type, shared[i]));
    if (shared.size() > kShownAtStart)
      Note("... and " + std::to_string(shared.size() - kShownAtStart) + " more " + kind.records +
           " in more than one file (CHECK lists them all).");
  }
}

std::vector<SharedNumber> SharedNumbers(World& world, RecordType type) {
  const std::vector<RecordFile>& files = FilesOf(world, type);
  // Zone files keep apart ranges as a rule: when no two files' ranges of
  // numbers meet, no number stands in two, and nothing more is made.
  std::vector<std::pair<Vnum, Vnum>> ranges;
  size_t records = 0;
  for (const RecordFile& f : files) {
    if (f.total < 1) continue;
    Vnum low = f.index[1].vnum, high = low;
    for (int e = 2; e <= f.total; ++e) {
      low = std::min(low, f.index[e].vnum);
      high = std::max(high, f.index[e].vnum);
    }
    ranges.emplace_back(low, high);
    records += static_cast<size_t>(f.total);
  }
  std::sort(ranges.begin(), ranges.end());
  bool meet = false;
  for (size_t i = 1; i < ranges.size() && !meet; ++i) {
    meet = ranges[i].first <= ranges[i - 1].second;
    ranges[i].second = std::max(ranges[i].second, ranges[i - 1].second);  // the highest so far
  }
  if (!meet) return {};
  std::vector<std::pair<Vnum, uint32_t>> all;  // (number, file) in index order
  all.reserve(records);
  for (size_t i = 0; i < files.size(); ++i)
    for (int e = 1; e <= files[i].total; ++e) all.emplace_back(files[i].index[e].vnum, static_cast<uint32_t>(i));
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SharedNumber> out;
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    SharedNumber shared{all[i].first, {}};
    for (; j < all.size() && all[j].first == all[i].first; ++j) {
      const std::string name = ShownName(world, files[all[j].second]);
      if (shared.files.empty() || shared.files.back() != name) shared.files.push_back(name);
    }
    if (shared.files.size() > 1) out.push_back(std::move(shared));
    i = j;
  }
  return out;
}

std::string SharedNumberText(RecordType type, const SharedNumber& shared) {
  std::string text = std::string(type == RecordType::Room ? "Location " : "Mobile ") +
                     std::to_string(shared.vnum) + " stands in ";
  for (size_t i = 0; i < shared.files.size(); ++i) {
    if (i > 0) text += i + 1 == shared.files.size() ? " and " : ", ";
    text += shared.files[i];
  }
  return text + "; the first is used.";
}

}  // namespace rk
