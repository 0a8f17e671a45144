#include "files/record_rewrite.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

template <typename Entry>
int SaveRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
               int& total, Vnum v,
               const std::function<std::string(const std::string&)>& makeRecord) {
  if (ReadAgainIfChanged(data, index, "Save failed: ")) return 0;
  const int64_t p = DataFilePos(data);
  const RecordSlot s = FindRecordSlot(index, total, v);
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
  ReopenAt(data, MovedPosition(p, s, delta));
  return s.i;
}

template <typename Entry>
bool PurgeRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
                 int& total, const RecordSlot& s) {
  if (ReadAgainIfChanged(data, index, "Purge failed: ")) return false;
  FileIdentity written;
  int err = RewriteFileRange(data.path, backupName, s.a, s.b, std::string(),
                             LineEndOf(data), nullptr, LockOf(data), &written).err;
  if (err) {
    ReportFileFailure("Purge failed: ", err);
    return false;
  }
  GuardOf(data).indexed = written;
  UpdateIndexAfterPurge(index, total, s);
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
