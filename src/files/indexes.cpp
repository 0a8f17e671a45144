#include "files/indexes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>

#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "platform/console.h"
#include "shell/console_utils.h"
#include "shell/lifecycle.h"
#include "shell/settings.h"
#include "shell/text_utils.h"

namespace rk {

std::vector<RoomIndexEntry> RoomIndex;
std::vector<MobIndexEntry> MobIndex;
int TotalLocs = 0;
int TotalMobs = 0;

void ResetIndexes() {
  RoomIndex.assign(2, RoomIndexEntry{});
  MobIndex.assign(2, MobIndexEntry{});
  TotalLocs = 0;
  TotalMobs = 0;
}

namespace {

// A "$" name line after a head marks the end of the records (servers stop
// reading there); the head and all behind it stay as the file's tail.
bool IsEndMarker(const std::string& nameLine) { return !nameLine.empty() && nameLine[0] == '$'; }

// Reads a data file line by line through a large buffer, counting the bytes
// actually read, with room to hand one line back (the world file's name
// line, which may itself be the next head or the file's last line). A line
// reads as ReadDataLine reads it: up to LF, a CR right before the LF
// dropped, the first kLineCap characters kept.
struct LineScanner {
  std::FILE* fp;
  std::vector<char> buf = std::vector<char>(1 << 16);
  size_t pos = 0, len = 0;
  int64_t offset = 0;  // offset of the next line to be taken
  bool pending = false;
  std::string pendingLine;
  int64_t pendingBytes = 0;

  explicit LineScanner(DataFile& f) : fp(f.fp) {}

  bool Fill() {
    if (pos < len) return true;
    pos = 0;
    len = std::fread(buf.data(), 1, buf.size(), fp);
    return len > 0;
  }
  bool ReadLine(std::string& line, int64_t& bytes) {
    line.clear();
    bytes = 0;
    size_t rawLen = 0;
    char last = 0;
    bool endedByLf = false;
    while (!endedByLf && Fill()) {
      const char* start = buf.data() + pos;
      const size_t avail = len - pos;
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
      const size_t take = lf ? static_cast<size_t>(lf - start) + 1 : avail;
      const size_t content = lf ? take - 1 : take;
      if (line.size() <= kLineCap) line.append(start, std::min(content, kLineCap + 1 - line.size()));
      if (content > 0) last = start[content - 1];
      rawLen += content;
      bytes += static_cast<int64_t>(take);
      pos += take;
      endedByLf = lf != nullptr;
    }
    if (bytes == 0) return false;
    if (endedByLf && last == '\r' && rawLen == line.size()) line.pop_back();
    if (line.size() > kLineCap) line.resize(kLineCap);
    return true;
  }
  // The next line and its length in bytes; false at the end of the file.
  bool Take(std::string& line, int64_t& bytes) {
    if (pending) {
      pending = false;
      line = pendingLine;
      bytes = pendingBytes;
    } else if (!ReadLine(line, bytes)) {
      return false;
    }
    offset += bytes;
    return true;
  }
  void Unget(const std::string& line, int64_t bytes) {
    pending = true;
    pendingLine = line;
    pendingBytes = bytes;
    offset -= bytes;
  }
  bool AtEnd() { return !pending && !Fill(); }
};

void WriteProgress(int row, int i, int vnum, int64_t pos) {
  GotoXY(14, row);
  Write(PadLeft(std::to_string(i), 5) + PadLeft(std::to_string(vnum), 12) +
        PadLeft(std::to_string(pos), 11));
}

// One pass over a data file: the offset and vnum of every record head, and
// for the mobile file the keyword line as the entry's name. Prints the
// progress on the current row and ends with the final row.
template <typename Entry>
void IndexOne(const std::string& fileName, std::vector<Entry>& index, int& total) {
  constexpr bool kWithNames = std::is_same_v<Entry, MobIndexEntry>;
  DataFile f;
  if (!OpenDataFile(f, fileName)) FatalFileError(fileName, errno);
  const int64_t size = FileSize(f.path);
  const int row = WhereY();
  GotoXY(1, row);
  SetColor(NormalColor);
  Write(fileName);
  SetColor(HighColor);
  index.assign(1, Entry{});
  LineScanner scan(f);
  std::string line;
  int64_t bytes = 0;
  for (;;) {
    // To the next line that starts with "#"; the file's last line never
    // starts a record.
    Entry e;
    bool head = false;
    bool lastLine = false;
    while (scan.Take(line, bytes)) {
      if (scan.AtEnd()) {
        lastLine = true;
        break;
      }
      if (!line.empty() && line[0] == '#') {
        head = true;
        break;
      }
    }
    if (!head) {
      // The last record runs to the end of the file, except for a last line
      // that starts with "#" or "$" (an end marker without its pair): that
      // line stays as the tail, so rewriting the last record keeps it.
      const bool markerLine = lastLine && !line.empty() && (line[0] == '#' || line[0] == '$');
      e.filePos = markerLine && index.size() > 1 ? scan.offset - bytes : size;
      index.push_back(e);
      break;
    }
    e.filePos = scan.offset - bytes;
    e.vnum = NumberOr0_16(line.substr(1));
    if (e.vnum == -1) {  // a "#-1" head ends the table
      index.push_back(e);
      break;
    }
    // A head is never the last line, so its name line exists.
    std::string next;
    int64_t nextBytes = 0;
    scan.Take(next, nextBytes);
    if (IsEndMarker(next)) {
      e.vnum = -1;
      index.push_back(e);
      break;
    }
    if constexpr (kWithNames) {
      UpperCase(next);
      if (!next.empty()) next.pop_back();
      e.name = Cut(next, kMobIndexNameCap);
    } else {
      scan.Unget(next, nextBytes);
    }
    index.push_back(e);
    WriteProgress(row, static_cast<int>(index.size()) - 1, e.vnum, scan.offset);
  }
  total = static_cast<int>(index.size()) - 2;
  WriteProgress(row, total, total > 0 ? index[total].vnum : 0,
                total > 0 ? index[total].filePos : 0);
  WriteLn(PadLeft(std::to_string(size), 12));
  SetColor(NormalColor);
  CloseDataFile(f);
}

// Reopens the data file (it may have been rewritten since) and seeks it to
// the first entry with the vnum; at the file's start when there is none.
template <typename Entry>
bool FindIn(DataFile& data, const std::vector<Entry>& index, int16_t vnum) {
  if (data.path.empty()) return false;  // nothing opened yet
  if (!ReopenDataFile(data)) FatalFileError(data.path, errno);
  for (size_t i = 1; i < index.size(); ++i) {
    if (index[i].vnum == -1) return false;
    if (index[i].vnum == vnum) {
      if (!SeekDataFile(data, index[i].filePos)) FatalFileError(data.path, errno);
      return true;
    }
  }
  return false;
}

}  // namespace

void IndexWorldFile() { IndexOne(WorldFile, RoomIndex, TotalLocs); }
void IndexMobFile() { IndexOne(MobFile, MobIndex, TotalMobs); }

bool FindRoom(int16_t vnum) { return FindIn(WorldData, RoomIndex, vnum); }
bool FindMobile(int16_t vnum) { return FindIn(MobData, MobIndex, vnum); }

void IndexFiles() {
  WriteLn();
  WriteLn("Indexing files...");
  WriteLn();
  SetColor(HighColor);
  WriteLn("File:       Number:   V-Number:   FilePos:   FileSize:");
  SetColor(NormalColor);
  WriteLn(std::string(54, '-'));
  IndexWorldFile();
  IndexMobFile();
  if (TotalLocs < 2) {
    WriteLn("Too few locations found.");
    FatalStart = true;
    return;
  }
  WriteLn();
  for (;;) {
    Write("At what location do you wish to start? [");
    SetColor(HighColor);
    Write("0");
    SetColor(NormalColor);
    Write("] ");
    std::string answer = ReadLine(kLineCap);
    std::optional<int16_t> n = answer.empty() ? std::optional<int16_t>(0) : ParseNumber16(answer);
    if (n) {
      int16_t v = *n;
      AddOffset(v);
      if (FindRoom(v)) break;
    }
    SetColor(HighColor);
    WriteLn("Unknown location.");
    SetColor(NormalColor);
  }
  ReadRoom();
  // Mobile 1, else the first mobile record (lines before it are not a
  // record). A file without records leaves the empty start-up mobile.
  if (FindMobile(1)) {
    ReadMobile();
  } else if (TotalMobs > 0) {
    if (!SeekDataFile(MobData, MobIndex[1].filePos)) FatalFileError(MobData.path, errno);
    ReadMobile();
  }
  SetColor(InputColor);
  ClrScr();
  WriteLn();
}

}  // namespace rk
