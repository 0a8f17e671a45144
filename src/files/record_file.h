// One open data file of a world: its name, the open file with its lock and
// the version its index was made from, the index and the lookup made from
// it, the backup that every rewrite keeps, and the kind of record it holds.
// Every function that finds, reads, saves, purges or indexes records takes
// the record file it acts on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/index_scanner.h"
#include "formats/records.h"
#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// The kinds of record a world holds, each in files of its own, and the
// zones of its zone files, which are no record files: kRecordTypes counts
// the kinds before Zone (a world's files, marks and saves), the journal
// all four.
enum class RecordType { Room, Mobile, Object, Zone };
inline constexpr int kRecordTypes = 3;
inline constexpr size_t TypeSlot(RecordType t) { return static_cast<size_t>(t); }

// What the run keeps beside a data file's handle: an advisory lock, so that
// a second program working the same way stays out, and the identity of the
// version the index was made from, so that a file changed by someone else
// is never rewritten from offsets that no longer hold.
struct DataFileGuard {
  FileLock lock;
  bool locked = false;   // false on a file system without locks
  FileIdentity indexed;  // the version the index describes
};

// What the lookups search: the entries 1 up to the first vnum -1 (the end
// entry). When their vnums ascend, as the savers keep them, the index itself
// is searched; otherwise a list of entry numbers in vnum order is made.
// Built on first use; IndexChanged drops it.
// Its members are ordered so that a world of thousands of files keeps no
// padding between them.
struct Lookup {
  size_t size = 0;  // the index's size when built
  int end = 0;      // the end entry
  Vnum low = 0, high = -1;  // the lowest and highest vnum (none: high < low)
  bool built = false;
  bool vnumsAscend = true;
  bool positionsAscend = true;
  std::vector<int> byVnum;  // when the vnums do not ascend: sorted by (vnum, entry)
};

// Owns its open file and its lock: both go with it. Moved, never copied.
struct RecordFile {
  RecordFile() = default;
  RecordFile(RecordType type, std::string name);
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The small members first, side by side: a world directory keeps
  // thousands of record files.
  RecordType type = RecordType::Room;
  // A zone file of a world directory: its backup is its own name with
  // ".bak" behind (ZoneBackupName), else BACKUP.WLD and the like.
  bool zoneFile = false;
  // Its folder's listing showed a regular file under data.path: the first
  // index opens it with no look before (OpenListedFile).
  bool listed = false;
  int total = 0;  // the records indexed: entries 1..total of the index
  std::string name;        // as the builder gave it: upper case, with its extension
  DataFile data;           // open for byte access
  DataFileGuard guard;
  // Entry 0 is never used; entries 1..total are the records in file order;
  // entry total+1 is the end entry (vnum -1). The end entry's filePos is
  // where the indexed records stop: the file size, or the offset of the line
  // that ended the table early (a "#-1" head, or a head followed by an end
  // marker line, "$" or "$~"). What lies from there on is kept by every
  // rewrite. The table grows as needed.
  std::vector<IndexEntry> index = std::vector<IndexEntry>(2);
  // Beside each entry of a mobile file, the record's index name: its
  // keyword line, upper case, without "~", the first 25 characters. Empty
  // for locations; an object file's are read when first listed
  // (ReadObjectNames), which spares start-up the work. One pool a file.
  NamePool names;
  Lookup lookup;
};

// The backup a rewrite of a file of this kind keeps.
const char* BackupNameOf(RecordType type);
std::string BackupNameOf(const RecordFile& f);
// The backup a rewrite of a zone file keeps beside it: "30.wld" keeps
// "30.wld.bak", a name no index lists, so the game never boots it.
std::string ZoneBackupName(const std::string& path);
bool HasNames(RecordType type);  // the index keeps a name beside each entry

// Closes the file, drops its lock and forgets its index.
void CloseRecordFile(RecordFile& f);

// Takes the lock on the file (opened already). A file system without locks
// is no failure: the file is used unlocked. EWOULDBLOCK when another program
// holds the lock.
Status LockRecordFile(RecordFile& f);

// True when the file under f.data.path is still the version the index was
// made from (or cannot be examined, which the rewrite itself then reports).
bool StillIndexedVersion(const RecordFile& f);

// How far indexing has come, for a progress line: at the start, now and then
// while the file is read, and at the end (the records, the last record's
// vnum and position, and the bytes read).
struct IndexProgress {
  enum class Step { Start, Reading, Done } step = Step::Start;
  int records = 0;
  Vnum vnum = 0;
  int64_t filePos = 0;
  int64_t bytes = 0;  // Done: the size read
};
using ProgressFn = std::function<void(const IndexProgress&)>;

// Reads the file under its name from its start to its end and makes its
// index (and names) from it; the identity of the version read is kept in
// its guard. The file's own handle is left as it is. On a failure (errno's
// Status) the index is left as it was.
// `keep`: the descriptor it read through stays with the file's data (not
// yet a stream), so that the first read of a record opens nothing.
Status IndexRecordFile(RecordFile& f, const ProgressFn& progress = {}, bool keep = false);

// The number of the first entry holding vnum, 0 when there is none: the
// one lookup of a number in an index.
int FindEntry(RecordFile& f, Vnum vnum);
// Where a new record of vnum goes in vnum order: in front of the first
// entry of a higher vnum, else at the end entry.
int EntryInOrder(RecordFile& f, Vnum vnum);
// Entries were inserted or removed, or their vnums or positions changed.
void IndexChanged(RecordFile& f);
// Feeds a data file to the scanner from its start to its end.
Status ScanDataFile(DataFile& f, IndexScanner& scan);

void InsertEntry(RecordFile& f, int at, const IndexEntry& e, std::string_view name = {});
// The index name beside an entry (empty when the file keeps none).
std::string IndexName(const RecordFile& f, int entry);
void EraseEntry(RecordFile& f, int at);

// The bytes of the record of entry `entry` as they stand in the file, up to
// where the next indexed record (or the file's tail) begins, so that a
// damaged record never takes lines of the one after it. An entry behind the
// table reads to the end of the file. The file is opened again when it was
// closed. A file that cannot be opened or read gives its errno's Status
// (and no bytes); a file not opened yet, none.
struct RecordRead {
  Status status;
  std::string bytes;
};
RecordRead ReadRecord(RecordFile& f, int entry);

}  // namespace rk
