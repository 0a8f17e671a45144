// libFuzzer target for the indexer and the location and mobile readers.
//
// The input is split at the line "@@MOB@@": what stands before it becomes the
// world file, what follows the mobile file. Without the separator both files
// get the whole input. Both files are indexed, every indexed record (up to a
// limit) is looked up, read and shown, and the invariants the rest of the
// program relies on are checked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "files/indexes.h"
#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "commands/stat_command.h"
#include "platform/console.h"
#include "platform/files.h"
#include "commands/lifecycle.h"
#include "core/text_utils.h"
#include "walk/room_display.h"
#include "files/data_files.h"
#include "walk/reading.h"

namespace {

constexpr std::string_view kSeparator = "@@MOB@@\n";
constexpr int kMaxReads = 64;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant failed: %s\n", what);
    std::abort();
  }
}

const std::string& WorkDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/rk-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}

void Put(const std::string& path, std::string_view data) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) std::abort();
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), fp) != data.size()) std::abort();
  std::fclose(fp);
}

void CheckBlock(const rk::TextBlock& b) {
  for (const std::string& l : b.lines) Check(l.size() <= rk::kBlockLineCap, "text line over 80");
}

template <typename Entry>
void CheckIndex(const std::vector<Entry>& index, int total, int64_t size) {
  Check(total >= 0 && static_cast<size_t>(total) + 2 == index.size(), "index size");
  Check(index.back().vnum == -1, "end entry");
  for (int i = 1; i <= total + 1; ++i) {
    Check(index[i].filePos >= 0 && index[i].filePos <= size, "offset inside the file");
    if (i > 1) Check(index[i].filePos > index[i - 1].filePos, "offsets ascending");
    if (i <= total) Check(index[i].vnum != -1, "vnum -1 inside the table");
  }
}

// The limit a reader must not pass: the start of the next indexed record.
template <typename Entry>
int64_t NextStart(const std::vector<Entry>& index, int i) {
  return index[i + 1].filePos;
}

// The byte at a record's offset must be its "#".
bool AtHead(rk::DataFile& f) {
  int64_t pos = rk::DataFilePos(f);
  int c = std::fgetc(f.fp);
  rk::SeekDataFile(f, pos);
  return c == '#';
}

struct RefEntry {
  int16_t vnum;
  int64_t filePos;
  std::string name;
};

// The indexing rules spelled out the slow way, line by line through
// ReadDataLine, to cross-check the indexer's own buffered scan.
std::vector<RefEntry> ReferenceIndex(const std::string& path, bool withNames, int64_t& endPos) {
  rk::DataFile f;
  if (!rk::OpenDataFile(f, path)) std::abort();
  std::vector<RefEntry> out;
  int64_t offset = 0, bytes = 0;
  std::string line;
  for (;;) {
    bool head = false;
    int64_t at = 0;
    while (rk::ReadDataLine(f, line, &bytes)) {
      at = offset;
      offset += bytes;
      if (rk::DataFileAtEnd(f)) break;
      if (!line.empty() && line[0] == '#') {
        head = true;
        break;
      }
    }
    if (!head) {
      endPos = rk::FileSize(path);
      break;
    }
    RefEntry e{rk::NumberOr0_16(line.substr(1)), at, {}};
    if (e.vnum == -1) {
      endPos = at;
      break;
    }
    const int64_t afterHead = offset;
    rk::ReadDataLine(f, line, &bytes);
    if (!line.empty() && line[0] == '$') {
      endPos = at;
      break;
    }
    if (withNames) {
      offset += bytes;
      rk::UpperCase(line);
      if (!line.empty()) line.pop_back();
      e.name = rk::Cut(line, rk::kMobIndexNameCap);
    } else {
      rk::SeekDataFile(f, afterHead);
    }
    out.push_back(e);
  }
  rk::CloseDataFile(f);
  return out;
}

template <typename Entry>
void CompareWithReference(const std::vector<Entry>& index, int total, const std::string& path) {
  int64_t endPos = -1;
  const std::vector<RefEntry> ref = ReferenceIndex(path, std::is_same_v<Entry, rk::MobIndexEntry>, endPos);
  Check(ref.size() == static_cast<size_t>(total), "reference: number of records");
  for (int i = 1; i <= total; ++i) {
    Check(index[i].vnum == ref[i - 1].vnum, "reference: vnum");
    Check(index[i].filePos == ref[i - 1].filePos, "reference: offset");
    if constexpr (std::is_same_v<Entry, rk::MobIndexEntry>)
      Check(index[i].name == ref[i - 1].name, "reference: mobile name");
  }
  Check(index[total + 1].filePos == endPos, "reference: end offset");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    rk::ConsoleInit(rk::ConsoleFrontend{});
    // Output scrolls a lot; a two-row window keeps scrolling cheap.
    rk::Window(1, 1, rk::kScreenWidth, 2);
    return true;
  }();
  (void)ready;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string_view world = in, mob = in;
  if (size_t sep = in.find(kSeparator); sep != std::string_view::npos) {
    world = in.substr(0, sep);
    mob = in.substr(sep + kSeparator.size());
  }
  rk::ResetProgram();
  rk::WorldFile = WorkDir() + "/FUZZ.WLD";
  rk::MobFile = WorkDir() + "/FUZZ.MOB";
  Put(rk::WorldFile, world);
  Put(rk::MobFile, mob);
  if (!rk::OpenDataFile(rk::WorldData, rk::WorldFile)) std::abort();
  if (!rk::OpenDataFile(rk::MobData, rk::MobFile)) std::abort();

  rk::IndexWorldFile();
  rk::IndexMobFile();
  CheckIndex(rk::RoomIndex, rk::TotalLocs, static_cast<int64_t>(world.size()));
  CheckIndex(rk::MobIndex, rk::TotalMobs, static_cast<int64_t>(mob.size()));
  CompareWithReference(rk::RoomIndex, rk::TotalLocs, rk::WorldFile);
  CompareWithReference(rk::MobIndex, rk::TotalMobs, rk::MobFile);
  for (int i = 1; i <= rk::TotalMobs; ++i)
    Check(rk::MobIndex[i].name.size() <= rk::kMobIndexNameCap, "mobile name over 25");

  for (int i = 1; i <= rk::TotalLocs && i <= kMaxReads; ++i) {
    // Seek straight to the entry: FindRoom finds the first of equal vnums.
    if (!rk::SeekDataFile(rk::WorldData, rk::RoomIndex[i].filePos)) std::abort();
    Check(AtHead(rk::WorldData), "room entry at a head");
    rk::ReadRoom();
    Check(rk::DataFilePos(rk::WorldData) <= NextStart(rk::RoomIndex, i), "room read past its record");
    const rk::Room& r = rk::CurrentRoom;
    Check(r.name.size() <= rk::kNameCap, "name over 80");
    Check(r.ExitNum >= 0 && r.ExitNum >= r.doorCount, "exit counts");
    Check(r.ExtraNum >= 0 && static_cast<size_t>(r.ExtraNum) <= r.extras.size(), "extra count");
    Check(r.extras.size() >= static_cast<size_t>(rk::kExtraSlots), "extra slots");
    CheckBlock(r.description);
    for (const rk::Exit& e : r.exits) {
      CheckBlock(e.description);
      Check(e.keywords.size() <= rk::kNameCap, "exit keywords over 80");
    }
    for (const rk::ExtraDesc& x : r.extras) {
      CheckBlock(x.description);
      Check(x.keywords.size() <= rk::kNameCap, "extra keywords over 80");
    }
    rk::ShowRoom();
    rk::StatRoom();
    if (rk::FindRoom(r.vnum)) Check(AtHead(rk::WorldData), "FindRoom at a head");
  }
  // Reading from the start of the file, as a caller without an index would.
  rk::SeekDataFile(rk::WorldData, 0);
  rk::ReadRoom();

  for (int i = 1; i <= rk::TotalMobs && i <= kMaxReads; ++i) {
    if (!rk::SeekDataFile(rk::MobData, rk::MobIndex[i].filePos)) std::abort();
    Check(AtHead(rk::MobData), "mobile entry at a head");
    rk::ReadMobile();
    Check(rk::DataFilePos(rk::MobData) <= NextStart(rk::MobIndex, i), "mobile read past its record");
    const rk::Mobile& m = rk::CurrentMobile;
    Check(m.keywords.size() <= rk::kNameCap && m.shortDesc.size() <= rk::kNameCap, "mobile texts");
    Check(m.hitDice.size() <= rk::kDiceCap && m.damageDice.size() <= rk::kDiceCap, "dice");
    CheckBlock(m.longDesc);
    CheckBlock(m.description);
    rk::StatMobile();
  }
  rk::SeekDataFile(rk::MobData, 0);
  rk::ReadMobile();
  rk::StatWorld();
  return 0;
}
