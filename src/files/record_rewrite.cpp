#include "files/record_rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/console_utils.h"
#include "core/errors.h"
#include "files/data_files.h"
#include "files/indexes.h"
#include "files/record_check.h"
#include "files/records.h"
#include "platform/atomic_file.h"
#include "platform/console.h"

namespace rk {

namespace {

void WriteSize(const std::string& label, int64_t n) {
  WriteLabelled({label, std::to_string(n), " bytes."});
}

// The old handle reads the old contents (now the backup); the data file's
// name holds the new ones.
void ReopenAt(DataFile& data, int64_t pos) {
  if (!ReopenDataFile(data)) FatalFileError(data.path, errno);
  if (!SeekDataFile(data, pos)) FatalFileError(data.path, errno);
}

const std::string& NameOf(const DataFile& data) { return &data == &MobData ? MobFile : WorldFile; }

// The saves work on the record in memory: the room index's on CurrentRoom,
// the mobile index's on CurrentMobile.
std::string RecordFault(const std::vector<RoomIndexEntry>&, const std::string& record) {
  return RoomRecordFault(CurrentRoom, record);
}
std::string RecordFault(const std::vector<MobIndexEntry>&, const std::string& record) {
  return MobileRecordFault(CurrentMobile, record);
}

// A data file that someone else changed since it was indexed is never
// rewritten: its offsets no longer hold. It is indexed again (quietly), the
// position that stood at a record's head follows that record, and the
// builder is told; true when that happened.
template <typename Entry>
bool ReadAgainIfChanged(DataFile& data, std::vector<Entry>& index, const std::string& failed) {
  if (StillIndexedVersion(data)) return false;
  const int64_t p = DataFilePos(data);
  Vnum at = -1;
  for (size_t i = 1; i < index.size() && index[i].vnum != -1; ++i) {
    if (index[i].filePos == p) {
      at = index[i].vnum;
      break;
    }
  }
  ReindexQuietly(data);  // index is RoomIndex or MobIndex: it holds the new table
  int64_t pos = 0;
  for (size_t i = 1; at != -1 && i < index.size() && index[i].vnum != -1; ++i) {
    if (index[i].vnum == at) {
      pos = index[i].filePos;
      break;
    }
  }
  ReopenAt(data, pos);
  CompactNewline();
  WriteLn(failed + NameOf(data) + " was changed on disk by another program.");
  WriteLn("It has been read again; " + std::string(failed[0] == 'S' ? "save" : "purge") +
          " again to write your changes.");
  return true;
}

FileLock* LockOf(const DataFile& data) {
  DataFileGuard& g = GuardOf(data);
  return g.locked ? &g.lock : nullptr;
}

// The line end of the data file, read through its open handle rather than
// by opening the file once more: "\r\n" or "\n" as DetectLineEnd tells.
std::string LineEndOf(DataFile& data) {
  if (!data.fp) return DetectLineEnd(data.path);
  const int fd = ::fileno(data.fp);
  char buf[4096];
  char prev = 0;
  for (off_t off = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "\r\n";
    if (const char* lf = static_cast<const char*>(std::memchr(buf, '\n', static_cast<size_t>(n))))
      return (lf > buf ? lf[-1] : prev) == '\r' ? "\r\n" : "\n";
    prev = buf[n - 1];
    off += n;
  }
}

// A line that ends the records for the game's loader: "$" or "$~", blanks
// behind it allowed.
bool EndMarkerLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line == "$" || line == "$~";
}

bool BlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Where the last end-marker line in the bytes [from, to) of the data file
// starts, when `to` is the file's end: a marker that the index left inside
// the last record (`inRecord`: then only blank lines may follow it, so that
// a text of the record ending in "$~" is never taken for one), or one in a
// file without records. -1 when there is none.
int64_t EndMarkerBefore(DataFile& data, int64_t from, int64_t to, bool inRecord) {
  struct stat st;
  if (!data.fp || ::fstat(::fileno(data.fp), &st) != 0 || to != static_cast<int64_t>(st.st_size) ||
      from >= to)
    return -1;
  std::string bytes(static_cast<size_t>(to - from), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(::fileno(data.fp), bytes.data() + got, bytes.size() - got,
                              static_cast<off_t>(from + static_cast<int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    got += static_cast<size_t>(n);
  }
  int64_t found = -1;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line = std::string_view(bytes).substr(at, end - at);
    if (EndMarkerLine(line)) found = from + static_cast<int64_t>(at);
    else if (inRecord && !BlankLine(line)) found = -1;
    at = end + 1;
  }
  return found;
}

}  // namespace

template <typename Entry>
int SaveRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
               int& total, Vnum v,
               const std::function<std::string(const std::string&)>& makeRecord) {
  if (ReadAgainIfChanged(data, index, "Save failed: ")) return 0;
  const int64_t p = DataFilePos(data);
  RecordSlot s = FindRecordSlot(index, total, v);
  // A new last record goes in front of the end marker, which the game's
  // loader stops at; the index's end then stands at the marker.
  const int64_t marker =
      s.atEnd ? EndMarkerBefore(data, s.i > 1 ? index[s.i - 1].filePos : 0, s.a, s.i > 1) : -1;
  if (marker >= 0) s.a = s.b = marker;
  const std::string lineEnd = LineEndOf(data);
  const std::string record = makeRecord(lineEnd);
  if (const std::string fault = RecordFault(index, record); !fault.empty()) {
    CompactNewline();
    WriteLn("Save failed: " + fault + ".");
    return 0;
  }
  int64_t recordPos = s.a;
  FileIdentity written;
  int err = RewriteFileRange(data.path, backupName, s.a, s.b, record, lineEnd, &recordPos,
                             LockOf(data), &written).err;
  CompactNewline();
  if (err) {
    ReportFileFailure("Save failed: ", err);
    return 0;
  }
  GuardOf(data).indexed = written;
  const int64_t newLen = static_cast<int64_t>(record.size());
  const int64_t oldLen = s.b - s.a;
  WriteSize("New size: ", newLen);
  WriteSize("Old Size: ", oldLen);
  const int64_t delta = (recordPos - s.a) + newLen - oldLen;
  UpdateIndexAfterSave(index, total, s, v, recordPos, delta);
  if (marker >= 0) index[total + 1].filePos = recordPos + newLen;
  ReopenAt(data, MovedPosition(p, s, delta));
  return s.i;
}

template <typename Entry>
bool PurgeRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
                 int& total, const RecordSlot& slot) {
  if (ReadAgainIfChanged(data, index, "Purge failed: ")) return false;
  // The last record goes without the end marker the index left inside it.
  RecordSlot s = slot;
  const int64_t marker = s.i == total ? EndMarkerBefore(data, s.a, s.b, true) : -1;
  if (marker > s.a) s.b = marker;
  FileIdentity written;
  int err = RewriteFileRange(data.path, backupName, s.a, s.b, std::string(),
                             LineEndOf(data), nullptr, LockOf(data), &written).err;
  if (err) {
    ReportFileFailure("Purge failed: ", err);
    return false;
  }
  GuardOf(data).indexed = written;
  UpdateIndexAfterPurge(index, total, s);
  if (marker > s.a) index[total + 1].filePos = s.a;
  ReopenAt(data, 0);
  return true;
}

template int SaveRecord<RoomIndexEntry>(DataFile&, const std::string&, std::vector<RoomIndexEntry>&,
                                        int&, Vnum,
                                        const std::function<std::string(const std::string&)>&);
template int SaveRecord<MobIndexEntry>(DataFile&, const std::string&, std::vector<MobIndexEntry>&,
                                       int&, Vnum,
                                       const std::function<std::string(const std::string&)>&);
template bool PurgeRecord<RoomIndexEntry>(DataFile&, const std::string&,
                                          std::vector<RoomIndexEntry>&, int&, const RecordSlot&);
template bool PurgeRecord<MobIndexEntry>(DataFile&, const std::string&,
                                         std::vector<MobIndexEntry>&, int&, const RecordSlot&);

}  // namespace rk
