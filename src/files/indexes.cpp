#include "files/indexes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "core/console_utils.h"
#include "core/errors.h"
#include "core/text_utils.h"
#include "files/data_files.h"
#include "files/record_words.h"
#include "platform/console.h"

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
  IndexChanged(RoomIndex);
  IndexChanged(MobIndex);
}

IndexScanner::IndexScanner(bool withNames) : withNames_(withNames) {
  entries.assign(1, RoomIndexEntry{});
  if (withNames_) names.assign(1, std::string());
}

void IndexScanner::Add(const RoomIndexEntry& e, std::string name) {
  entries.push_back(e);
  if (withNames_) names.push_back(std::move(name));
}

// The end entry; the table takes nothing more. filePos -1 stands for the
// file's size, which Finish knows.
void IndexScanner::End(int64_t filePos) {
  Add(RoomIndexEntry{-1, filePos});
  state_ = State::kDone;
}

namespace {

// Keeps the first kLineCap + 1 bytes of a line: one more than a line holds,
// for a CR in front of its LF.
void AppendCapped(std::string& line, const char* p, size_t n) {
  if (line.size() <= kLineCap) line.append(p, std::min(n, kLineCap + 1 - line.size()));
}

// The index name of a mobile: its keywords as the reader reads them (the
// lines gathered, separated by LF: up to the "~", or the first line alone
// when none came), upper case, cut to 25.
std::string MobileName(std::string_view lines, bool tilde) {
  lines = tilde ? lines.substr(0, lines.find('~')) : lines.substr(0, lines.find('\n'));
  return Cut(Upper(TildeFieldValue(lines)), kMobIndexNameCap);
}

// How many bytes of a mobile's keyword lines the index keeps for a name:
// enough for 25 characters of words behind many blanks.
constexpr size_t kNameBytes = 4 * kLineCap;

}  // namespace

void IndexScanner::StartHead(int64_t filePos) {
  head_.filePos = filePos;
  line_.assign(1, '#');
  state_ = State::kHead;
}

// The entry of the head, with the keyword lines gathered; `tilde`: they
// ended with their "~".
void IndexScanner::AddNamed(bool tilde) {
  Add(head_, withNames_ ? MobileName(name_, tilde) : std::string());
  name_.clear();
  nameGoesOn_ = false;
}

// Where the line holding the piece's last byte starts (behind the last LF
// in front of that byte), and whether it has the shape of an end marker so
// far. Only the file's last line needs it, but its start is known only at
// the end.
void IndexScanner::NoteLastLine(const char* p, size_t n) {
  size_t from = 0;
  if (n >= 2) {
    if (const void* lf = ::memrchr(p, '\n', n - 1)) {
      from = static_cast<size_t>(static_cast<const char*>(lf) - p) + 1;
      lastLineStart_ = offset_ + static_cast<int64_t>(from);
      lastLine_ = EndMarkerShape{};
    }
  }
  if (from == 0 && prevByte_ == '\n') {
    lastLineStart_ = offset_;
    lastLine_ = EndMarkerShape{};
  }
  for (size_t k = from; k < n && !lastLine_.Never(); ++k)
    if (p[k] != '\n') lastLine_.Add(p[k]);
}

void IndexScanner::Scan(const char* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    switch (state_) {
      case State::kSeek: {
        const char* h = static_cast<const char*>(std::memchr(p + i, '#', n - i));
        if (!h) return;
        const size_t q = static_cast<size_t>(h - p);
        i = q + 1;
        // A line starts behind a LF, or behind a byte-order mark at the
        // file's start (the first record starts behind it, so a rewrite of
        // that record keeps the mark).
        const int64_t at = offset_ + static_cast<int64_t>(q);
        if ((q > 0 ? p[q - 1] : prevByte_) == '\n' || (bomEnd_ > 0 && at == bomEnd_)) StartHead(at);
        break;
      }
      case State::kHead:
      case State::kName: {
        const char* lf = static_cast<const char*>(std::memchr(p + i, '\n', n - i));
        const size_t end = lf ? static_cast<size_t>(lf - p) : n;
        AppendCapped(line_, p + i, end - i);
        if (!lf) return;
        i = end + 1;
        if (state_ == State::kHead) state_ = State::kHeadEnded;
        else TakeNameLine(LineText(line_, true, kLineCap));
        break;
      }
      case State::kHeadEnded: {
        // p[i] starts the line after the "#" line.
        const std::optional<Vnum> v = HeadNumber(LineText(line_, true, kLineCap));
        if (!v) {
          // No head: a line of the record in front of it (or of none).
          if (p[i] == '#') StartHead(offset_ + static_cast<int64_t>(i++));
          else state_ = State::kSeek;
          break;
        }
        head_.vnum = *v;
        if (*v == -1) {  // a "#-1" head ends the table
          End(head_.filePos);
          return;
        }
        if (withNames_ || p[i] == '$') {
          // A mobile's keywords, or a line that may be an end marker.
          line_.clear();
          state_ = State::kName;
          break;
        }
        Add(head_);
        // A location's name line may itself be the next head.
        if (p[i] == '#') StartHead(offset_ + static_cast<int64_t>(i));
        else state_ = State::kSeek;
        ++i;
        break;
      }
      case State::kNameNext:
        // p[i] starts a line behind keywords without their "~": it goes on
        // with them, unless it may be a head.
        if (p[i] == '#') {
          AddNamed(false);
          StartHead(offset_ + static_cast<int64_t>(i++));
        } else {
          line_.clear();
          nameLineStart_ = offset_ + static_cast<int64_t>(i);
          state_ = State::kName;
        }
        break;
      case State::kDone:
        return;
    }
  }
}

// The line behind a head ended (its text given): an end marker ends the
// table; a mobile's keywords without their "~" go on on the next lines, up
// to the one that holds it; when a line that starts with "#" comes first,
// they are their first line alone, as the reader takes them. A mobile's
// keyword line is never a head, nor is a line that starts with "$".
void IndexScanner::TakeNameLine(std::string_view text) {
  const bool first = !nameGoesOn_;
  if (first && EndMarkerLine(text)) {
    End(head_.filePos);  // servers stop reading there; it stays as the tail
    return;
  }
  if (!withNames_) {
    Add(head_);
    state_ = State::kSeek;
    return;
  }
  if (!first && name_.size() < kNameBytes) name_ += '\n';
  if (name_.size() < kNameBytes) name_.append(text.substr(0, kNameBytes - name_.size()));
  nameGoesOn_ = text.find('~') == std::string_view::npos;
  if (nameGoesOn_) {
    state_ = State::kNameNext;
  } else {
    AddNamed(true);
    state_ = State::kSeek;
  }
}

void IndexScanner::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  if (offset_ < 3) {
    // The first three bytes, which may come in pieces: a UTF-8 byte-order mark?
    start_.append(bytes.substr(0, static_cast<size_t>(3 - offset_)));
    if (start_ == "\xEF\xBB\xBF") bomEnd_ = 3;
  }
  if (state_ != State::kDone) {
    NoteLastLine(bytes.data(), bytes.size());
    Scan(bytes.data(), bytes.size());
  }
  offset_ += static_cast<int64_t>(bytes.size());
  prevByte_ = bytes.back();
}

void IndexScanner::Finish() {
  const bool found = entries.size() > 1;
  switch (state_) {
    case State::kHead:
    case State::kHeadEnded:
      // The "#" line is the file's last line: no record starts there, but a
      // head stays as the tail once a record was found, so rewriting the
      // last record keeps it. Any other line belongs to the last record.
      End(found && HeadNumber(LineText(line_, state_ == State::kHeadEnded, kLineCap)) ? head_.filePos : -1);
      break;
    case State::kName: {
      // The line behind a head is the file's last line, without its line end.
      const std::string_view text = LineText(line_, false, kLineCap);
      if (!nameGoesOn_ && EndMarkerLine(text)) {
        End(head_.filePos);
        break;
      }
      if (nameGoesOn_ && name_.size() < kNameBytes) name_ += '\n';
      name_.append(text.substr(0, kNameBytes - std::min(kNameBytes, name_.size())));
      AddNamed(text.find('~') != std::string_view::npos);
      End(-1);
      break;
    }
    case State::kNameNext:
      AddNamed(false);
      End(-1);
      break;
    case State::kSeek:
      // The last record runs to the end of the file, except for a last line
      // that is an end marker without its head (and not a line of a
      // mobile's keywords), which stays as the tail.
      End(found && offset_ > 0 && lastLine_.Marker() && lastLineStart_ != nameLineStart_ ? lastLineStart_ : -1);
      break;
    case State::kDone:
      break;
  }
  if (entries.back().filePos < 0) entries.back().filePos = offset_;
}

namespace {

// A number of the table right-aligned in its column; a number wider than
// the column widens it, as far as it needs to stand apart from the column
// to its left.
std::string Column(int64_t n, size_t width) {
  const std::string s = std::to_string(n);
  return PadLeft(s, std::max(width, s.size() + 1));
}

void WriteProgress(int row, int i, Vnum vnum, int64_t pos) {
  GotoXY(14, row);
  Write(PadLeft(std::to_string(i), 5) + Column(vnum, 12) + Column(pos, 11));
}

// How often the progress row is brought up to date while a file is read.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr size_t kReadSize = 64 * 1024;

// One pass over a data file, keeping the progress on the current row up to
// date and ending with the final row (nothing when quiet). *id receives the
// identity of the version read, taken before the first byte.
IndexScanner ScanFile(const std::string& fileName, bool withNames, FileIdentity* id, bool quiet) {
  DataFile f;
  if (!OpenDataFile(f, fileName)) FatalFileError(fileName, errno);
  if (!ReadFileIdentity(fileno(f.fp), *id)) FatalFileError(fileName, errno);
  const int row = WhereY();
  if (!quiet) {
    GotoXY(1, row);
    SetColor(NormalColor);
    Write(fileName);
    SetColor(HighColor);
  }
  IndexScanner scan(withNames);
  const int fd = ::fileno(f.fp);
  struct stat st;
  const int64_t expected = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  std::unique_ptr<char[]> buf(new char[kReadSize]);
  auto shown = std::chrono::steady_clock::now();
  int64_t size = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf.get(), kReadSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FatalFileError(fileName, errno ? errno : EIO);
    if (n == 0) break;
    scan.Feed(std::string_view(buf.get(), static_cast<size_t>(n)));
    if (size == 0 && expected > n) {
      // The records of the first piece tell how many the file holds, give
      // or take: room for them saves growing the table step by step.
      const size_t seen = scan.entries.size();
      scan.entries.reserve(static_cast<size_t>(static_cast<double>(seen) * expected / n * 1.125) + 16);
    }
    size += n;
    const auto now = std::chrono::steady_clock::now();
    if (!quiet && now - shown >= kProgressInterval && scan.entries.size() > 1) {
      shown = now;
      const RoomIndexEntry& e = scan.entries.back();
      WriteProgress(row, static_cast<int>(scan.entries.size()) - 1, e.vnum, e.filePos);
    }
  }
  scan.Finish();
  if (!quiet) {
    const int total = static_cast<int>(scan.entries.size()) - 2;
    WriteProgress(row, total, total > 0 ? scan.entries[total].vnum : 0,
                  total > 0 ? scan.entries[total].filePos : 0);
    WriteLn(Column(size, 12));
    SetColor(NormalColor);
  }
  CloseDataFile(f);
  return scan;
}

// What the lookups search: the entries 1 up to the first vnum -1 (the end
// entry). When their vnums ascend, as the savers keep them, the index itself
// is searched; otherwise a list of entry numbers in vnum order is made.
struct Lookup {
  bool built = false;
  size_t size = 0;          // the index's size when built
  int end = 0;              // the end entry
  bool vnumsAscend = true;
  bool positionsAscend = true;
  std::vector<int> byVnum;  // when the vnums do not ascend: sorted by (vnum, entry)
};

Lookup gRoomLookup, gMobLookup;

template <typename Entry>
Lookup& Built(Lookup& lk, const std::vector<Entry>& index) {
  if (lk.built && lk.size == index.size() && lk.end < static_cast<int>(index.size()) &&
      index[lk.end].vnum == -1)
    return lk;
  lk = Lookup{};
  lk.built = true;
  lk.size = index.size();
  int end = 1;
  while (end < static_cast<int>(index.size()) && index[end].vnum != -1) ++end;
  lk.end = end;
  const int last = std::min(end, static_cast<int>(index.size()) - 1);  // the end entry too
  for (int i = 2; i <= last; ++i) {
    if (i < end && index[i].vnum < index[i - 1].vnum) lk.vnumsAscend = false;
    if (index[i].filePos < index[i - 1].filePos) lk.positionsAscend = false;
  }
  if (!lk.vnumsAscend) {
    lk.byVnum.resize(end > 1 ? static_cast<size_t>(end - 1) : 0);
    for (int i = 1; i < end; ++i) lk.byVnum[static_cast<size_t>(i - 1)] = i;
    std::sort(lk.byVnum.begin(), lk.byVnum.end(), [&index](int a, int b) {
      return index[a].vnum != index[b].vnum ? index[a].vnum < index[b].vnum : a < b;
    });
  }
  return lk;
}

template <typename Entry>
int FirstIn(const std::vector<Entry>& index, Lookup* lookup, Vnum vnum) {
  if (!lookup) {
    for (size_t i = 1; i < index.size() && index[i].vnum != -1; ++i)
      if (index[i].vnum == vnum) return static_cast<int>(i);
    return 0;
  }
  const Lookup& lk = Built(*lookup, index);
  if (lk.vnumsAscend) {
    auto first = index.begin() + 1, last = index.begin() + lk.end;
    auto it = std::lower_bound(first, last, vnum,
                               [](const Entry& e, Vnum v) { return e.vnum < v; });
    return it != last && it->vnum == vnum ? static_cast<int>(it - index.begin()) : 0;
  }
  auto it = std::lower_bound(lk.byVnum.begin(), lk.byVnum.end(), vnum,
                             [&index](int e, Vnum v) { return index[e].vnum < v; });
  return it != lk.byVnum.end() && index[*it].vnum == vnum ? *it : 0;
}

// Seeks the data file to the first entry with the vnum; to the file's start
// when there is none. The file stays open between lookups: a save or purge
// of our own opens it again after replacing it.
template <typename Entry>
bool FindIn(DataFile& data, const std::vector<Entry>& index, Lookup& lookup, Vnum vnum) {
  if (data.path.empty()) return false;  // nothing opened yet
  if (!data.fp && !ReopenDataFile(data)) FatalFileError(data.path, errno);
  const int e = FirstIn(index, &lookup, vnum);
  if (!SeekDataFile(data, e ? index[e].filePos : 0)) FatalFileError(data.path, errno);
  return e != 0;
}

// From the data file's position to the start of the next indexed record, or
// to the end of the file behind the table's end.
template <typename Entry>
std::string BytesOfRecord(DataFile& data, const std::vector<Entry>& index, Lookup& lookup) {
  std::string bytes;
  if (!data.fp) return {};
  const int64_t pos = DataFilePos(data);
  int64_t limit = -1;
  const Lookup& lk = Built(lookup, index);
  if (lk.positionsAscend) {
    auto first = index.begin() + 1, last = index.begin() + std::min<size_t>(lk.end + 1, index.size());
    auto it = std::upper_bound(first, last, pos,
                               [](int64_t p, const Entry& e) { return p < e.filePos; });
    if (it != last) limit = it->filePos;
  } else {
    for (size_t i = 1; i < index.size(); ++i) {
      if (index[i].filePos > pos) {
        limit = index[i].filePos;
        break;
      }
      if (index[i].vnum == -1) break;  // at or past the table's end
    }
  }
  if (limit >= 0) {
    // A read error reads as an empty record, as a short read did before.
    if (limit > pos) (void)ReadDataAt(data, pos, static_cast<size_t>(limit - pos), bytes);
  } else {
    // A stream that cannot be moved there reads as an empty record.
    if (std::FILE* fp = DataStream(data)) {
      char chunk[4096];
      for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, fp)) > 0;) bytes.append(chunk, n);
    }
  }
  return bytes;
}

void IndexWorld(bool quiet) {
  RoomIndex = std::move(ScanFile(WorldFile, false, &WorldGuard.indexed, quiet).entries);
  TotalLocs = static_cast<int>(RoomIndex.size()) - 2;
  IndexChanged(RoomIndex);
}

void IndexMobiles(bool quiet) {
  IndexScanner scan = ScanFile(MobFile, true, &MobGuard.indexed, quiet);
  MobIndex.clear();
  MobIndex.reserve(scan.entries.size());
  for (size_t i = 0; i < scan.entries.size(); ++i)
    MobIndex.push_back(MobIndexEntry{scan.entries[i].vnum, std::move(scan.names[i]), scan.entries[i].filePos});
  TotalMobs = static_cast<int>(MobIndex.size()) - 2;
  IndexChanged(MobIndex);
}

}  // namespace

void SplitLinesInto(std::string_view bytes, std::vector<std::string>& lines) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    const bool endedByLf = lf != std::string_view::npos;
    const size_t end = endedByLf ? lf : bytes.size();
    const std::string_view text = LineText(bytes.substr(pos, end - pos), endedByLf, kLineCap);
    if (n < lines.size()) lines[n].assign(text);
    else lines.emplace_back(text);
    ++n;
    pos = endedByLf ? lf + 1 : end;
  }
  lines.resize(n);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  SplitLinesInto(bytes, lines);
  return lines;
}

bool ScanDataFile(DataFile& f, IndexScanner& scan) {
  if (!f.fp || !SeekDataFile(f, 0)) return false;
  std::unique_ptr<char[]> buf(new char[kReadSize]);
  std::FILE* fp = DataStream(f);
  if (!fp) return false;
  for (;;) {
    const size_t n = std::fread(buf.get(), 1, kReadSize, fp);
    if (n == 0) break;
    scan.Feed(std::string_view(buf.get(), n));
  }
  if (std::ferror(fp)) return false;
  scan.Finish();
  return true;
}

void IndexWorldFile() { IndexWorld(false); }
void IndexMobFile() { IndexMobiles(false); }

void ReindexQuietly(const DataFile& data) {
  if (&data == &MobData) IndexMobiles(true);
  else IndexWorld(true);
}

bool FindRoom(Vnum vnum) { return FindIn(WorldData, RoomIndex, gRoomLookup, vnum); }
bool FindMobile(Vnum vnum) { return FindIn(MobData, MobIndex, gMobLookup, vnum); }

int FirstEntryOf(const std::vector<RoomIndexEntry>& index, Vnum vnum) {
  return FirstIn(index, &index == &RoomIndex ? &gRoomLookup : nullptr, vnum);
}
int FirstEntryOf(const std::vector<MobIndexEntry>& index, Vnum vnum) {
  return FirstIn(index, &index == &MobIndex ? &gMobLookup : nullptr, vnum);
}

void IndexChanged(const std::vector<RoomIndexEntry>&) { gRoomLookup = Lookup{}; }
void IndexChanged(const std::vector<MobIndexEntry>&) { gMobLookup = Lookup{}; }

std::string ReadRoomRecord() { return BytesOfRecord(WorldData, RoomIndex, gRoomLookup); }
std::string ReadMobileRecord() { return BytesOfRecord(MobData, MobIndex, gMobLookup); }
std::vector<std::string> ReadRoomLines() { return SplitLines(ReadRoomRecord()); }
std::vector<std::string> ReadMobileLines() { return SplitLines(ReadMobileRecord()); }

}  // namespace rk
