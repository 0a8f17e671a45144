#include "files/indexes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/console_utils.h"
#include "core/errors.h"
#include "core/text_utils.h"
#include "files/data_files.h"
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
}

IndexScanner::IndexScanner(bool withNames) : withNames_(withNames) {
  entries.assign(1, RoomIndexEntry{});
  if (withNames_) names.assign(1, std::string());
}

void IndexScanner::Add(const RoomIndexEntry& e, std::string name) {
  entries.push_back(e);
  if (withNames_) names.push_back(std::move(name));
}

// One line of the file, in order; `last` for the file's last line.
void IndexScanner::Line(int64_t offset, int64_t bytes, std::string_view text, bool last) {
  if (done_) return;
  // A UTF-8 byte-order mark in front of the first line is not part of it:
  // the first record starts behind it, so a rewrite of that record keeps it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (offset == 0 && text.starts_with(kByteOrderMark)) {
    offset += static_cast<int64_t>(kByteOrderMark.size());
    bytes -= static_cast<int64_t>(kByteOrderMark.size());
    text.remove_prefix(kByteOrderMark.size());
  }
  if (inHead_) {
    // A head is never the last line, so its name line exists.
    inHead_ = false;
    if (!text.empty() && text[0] == '$') {
      // An end marker: servers stop reading there; it stays as the tail.
      Add(RoomIndexEntry{-1, head_.filePos});
      done_ = true;
      return;
    }
    if (withNames_) {
      std::string name = Upper(std::string(text));
      if (!name.empty()) name.pop_back();
      Add(head_, Cut(std::move(name), kMobIndexNameCap));
      if (progress) progress(static_cast<int>(entries.size()) - 1, entries.back().vnum, offset + bytes);
      return;
    }
    Add(head_);
    if (progress) progress(static_cast<int>(entries.size()) - 1, entries.back().vnum, offset);
    // A location's name line may itself be the next head.
  }
  if (last) {
    // The last record runs to the end of the file, except for a last line
    // that starts with "#" or "$" (an end marker without its pair): that
    // line stays as the tail, so rewriting the last record keeps it.
    const bool marker = !text.empty() && (text[0] == '#' || text[0] == '$');
    Add(RoomIndexEntry{-1, marker && entries.size() > 1 ? offset : -1});  // -1: the size, set by Finish
    done_ = true;
    return;
  }
  if (text.empty() || text[0] != '#') return;
  head_.filePos = offset;
  head_.vnum = ParseNumber16(text.substr(1)).value_or(0);
  if (head_.vnum == -1) {  // a "#-1" head ends the table
    Add(head_);
    done_ = true;
    return;
  }
  inHead_ = true;
}

void IndexScanner::Feed(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size() && !done_) {
    const char* start = bytes.data() + pos;
    const size_t avail = bytes.size() - pos;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
    const size_t content = lf ? static_cast<size_t>(lf - start) : avail;
    const size_t take = lf ? content + 1 : avail;
    if (pending_.open && !pending_.endedByLf) {
      // The rest of a line begun in an earlier piece.
      if (pending_.text.size() <= kLineCap)
        pending_.text.append(start, std::min(content, kLineCap + 1 - pending_.text.size()));
      pending_.bytes += static_cast<int64_t>(take);
      pending_.endedByLf = lf != nullptr;
    } else {
      if (pending_.open) {
        // A whole line waited for the next byte: more follows, so it was
        // not the last line.
        Line(pending_.offset, pending_.bytes, LineText(pending_.text, true, kLineCap), false);
        pending_.open = false;
      }
      if (lf && take < avail) {
        // The common case: a whole line with more behind it in this piece.
        Line(offset_ + static_cast<int64_t>(pos), static_cast<int64_t>(take),
             LineText(std::string_view(start, content), true, kLineCap), false);
        pos += take;
        continue;
      }
      pending_.open = true;
      pending_.offset = offset_ + static_cast<int64_t>(pos);
      pending_.bytes = static_cast<int64_t>(take);
      pending_.text.assign(start, std::min(content, kLineCap + 1));
      pending_.endedByLf = lf != nullptr;
    }
    pos += take;
  }
  offset_ += static_cast<int64_t>(bytes.size());
}

void IndexScanner::Finish() {
  if (pending_.open) {
    Line(pending_.offset, pending_.bytes, LineText(pending_.text, pending_.endedByLf, kLineCap), true);
    pending_.open = false;
  }
  if (!done_) {
    // No line was left to end the table (an empty file, or a mobile
    // file whose last line is a name line).
    Add(RoomIndexEntry{-1, offset_});
    done_ = true;
  }
  if (entries.back().filePos < 0) entries.back().filePos = offset_;
}

namespace {

void WriteProgress(int row, int i, int vnum, int64_t pos) {
  GotoXY(14, row);
  Write(PadLeft(std::to_string(i), 5) + PadLeft(std::to_string(vnum), 12) +
        PadLeft(std::to_string(pos), 11));
}

// One pass over a data file, printing the progress on the current row and
// ending with the final row (nothing when quiet). *id receives the identity
// of the version read, taken before the first byte.
IndexScanner ScanFile(const std::string& fileName, bool withNames, FileIdentity* id,
                      bool quiet = false) {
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
  if (!quiet)
    scan.progress = [row](int i, int16_t vnum, int64_t pos) { WriteProgress(row, i, vnum, pos); };
  std::vector<char> buf(1 << 17);
  int64_t size = 0;
  for (;;) {
    const size_t n = std::fread(buf.data(), 1, buf.size(), f.fp);
    if (n == 0) break;
    size += static_cast<int64_t>(n);
    scan.Feed(std::string_view(buf.data(), n));
  }
  if (std::ferror(f.fp)) FatalFileError(fileName, errno ? errno : EIO);
  scan.Finish();
  if (!quiet) {
    const int total = static_cast<int>(scan.entries.size()) - 2;
    WriteProgress(row, total, total > 0 ? scan.entries[total].vnum : 0,
                  total > 0 ? scan.entries[total].filePos : 0);
    WriteLn(PadLeft(std::to_string(size), 12));
    SetColor(NormalColor);
  }
  CloseDataFile(f);
  return scan;
}

void IndexWorld(bool quiet) {
  RoomIndex = std::move(ScanFile(WorldFile, false, &WorldGuard.indexed, quiet).entries);
  TotalLocs = static_cast<int>(RoomIndex.size()) - 2;
}

void IndexMobiles(bool quiet) {
  IndexScanner scan = ScanFile(MobFile, true, &MobGuard.indexed, quiet);
  MobIndex.clear();
  MobIndex.reserve(scan.entries.size());
  for (size_t i = 0; i < scan.entries.size(); ++i)
    MobIndex.push_back(MobIndexEntry{scan.entries[i].vnum, std::move(scan.names[i]), scan.entries[i].filePos});
  TotalMobs = static_cast<int>(MobIndex.size()) - 2;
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

// From the data file's position to the start of the next indexed record.
template <typename Entry>
std::string BytesOfRecord(DataFile& data, const std::vector<Entry>& index) {
  const int64_t pos = DataFilePos(data);
  int64_t limit = FileSize(data.path);
  for (size_t i = 1; i < index.size(); ++i) {
    if (index[i].filePos > pos) {
      limit = index[i].filePos;
      break;
    }
    if (index[i].vnum == -1) break;  // at or past the table's end
  }
  std::string bytes;
  if (limit > pos && data.fp) {
    bytes.resize(static_cast<size_t>(limit - pos));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), data.fp));
  }
  return bytes;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  SplitLinesInto(bytes, lines);
  return lines;
}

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

bool ScanDataFile(DataFile& f, IndexScanner& scan) {
  if (!f.fp || !SeekDataFile(f, 0)) return false;
  std::vector<char> buf(1 << 17);
  for (;;) {
    const size_t n = std::fread(buf.data(), 1, buf.size(), f.fp);
    if (n == 0) break;
    scan.Feed(std::string_view(buf.data(), n));
  }
  if (std::ferror(f.fp)) return false;
  scan.Finish();
  return true;
}

void IndexWorldFile() { IndexWorld(false); }
void IndexMobFile() { IndexMobiles(false); }

void ReindexQuietly(const DataFile& data) {
  if (&data == &MobData) IndexMobiles(true);
  else IndexWorld(true);
}

bool FindRoom(int16_t vnum) { return FindIn(WorldData, RoomIndex, vnum); }
bool FindMobile(int16_t vnum) { return FindIn(MobData, MobIndex, vnum); }

std::string ReadRoomRecord() { return BytesOfRecord(WorldData, RoomIndex); }
std::string ReadMobileRecord() { return BytesOfRecord(MobData, MobIndex); }
std::vector<std::string> ReadRoomLines() { return SplitLines(ReadRoomRecord()); }
std::vector<std::string> ReadMobileLines() { return SplitLines(ReadMobileRecord()); }

}  // namespace rk
