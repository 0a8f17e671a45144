#include "files/record_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <utility>

#include "formats/index_scanner.h"

namespace rk {

RecordFile::RecordFile(RecordType t, std::string n)
    : type(t), name(std::move(n)) {}

RecordFile::~RecordFile() { CloseRecordFile(*this); }

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this == &other) return *this;
  CloseRecordFile(*this);
  type = other.type;
  name = std::move(other.name);
  zoneFile = std::exchange(other.zoneFile, false);
  data = std::exchange(other.data, DataFile{});
  listed = std::exchange(other.listed, false);
  guard = std::exchange(other.guard, DataFileGuard{});
  index = std::exchange(other.index, std::vector<IndexEntry>(2));
  names = std::exchange(other.names, NamePool{});
  total = std::exchange(other.total, 0);
  lookup = std::exchange(other.lookup, Lookup{});
  return *this;
}

const char* BackupNameOf(RecordType type) {
  switch (type) {
    case RecordType::Room: return "BACKUP.WLD";
    case RecordType::Mobile: return "BACKUP.MOB";
    case RecordType::Object: return "BACKUP.OBJ";
    case RecordType::Zone: return "BACKUP.ZON";
  }
  return "BACKUP";
}

std::string BackupNameOf(const RecordFile& f) {
  return f.zoneFile ? ZoneBackupName(f.data.path) : BackupNameOf(f.type);
}

std::string ZoneBackupName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) + ".bak";
}

bool HasNames(RecordType type) { return type == RecordType::Mobile; }

void CloseRecordFile(RecordFile& f) {
  CloseDataFile(f.data);
  Unlock(f.guard.lock);
  f.data = DataFile{};
  f.guard = DataFileGuard{};
  f.index.assign(2, IndexEntry{});
  f.names = NamePool{};
  f.total = 0;
  IndexChanged(f);
}

Status LockRecordFile(RecordFile& f) {
  Status st = LockFile(f.data.path, f.guard.lock);
  f.guard.locked = st.ok();
  if (st.err == ENOLCK || st.err == EOPNOTSUPP) return Status{};
  return st;
}

bool StillIndexedVersion(const RecordFile& f) {
  FileIdentity now;
  if (!ReadFileIdentity(f.data.path, now)) return true;
  return now == f.guard.indexed;
}

namespace {

// How often the progress is reported while a file is read.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr size_t kReadSize = 64 * 1024;

}  // namespace

Status IndexRecordFile(RecordFile& f, const ProgressFn& progress, bool keep) {
  const bool withNames = HasNames(f.type);
  DataFile reading;  // a descriptor of its own: the file's handle is left as it is
  FileIdentity id;
  if (f.listed) {
    // Found by its folder's listing a moment ago: opened with one open and
    // one fstat, which also gives the version read. Only the first time:
    // what stands under the name later is looked at before it is opened.
    f.listed = false;
    if (Status st = OpenListedFile(reading, f.data.path, id); !st) return st;
  } else {
    if (Status st = OpenDataDescriptor(reading, f.name.empty() ? f.data.path : f.name); !st) return st;
    if (Status st = ReadFileIdentity(reading, id); !st) {
      CloseDataFile(reading);
      return st;
    }
  }
  if (progress) progress(IndexProgress{IndexProgress::Step::Start, 0, 0, 0, 0});
  IndexScanner scan(withNames);
  const int64_t expected = id.size;
  std::unique_ptr<char[]> buf(new char[kReadSize]);
  auto shown = std::chrono::steady_clock::now();
  int64_t size = 0;
  for (;;) {
    const ReadCount got = ReadDataInto(reading, size, buf.get(), kReadSize);
    if (!got.status) {
      CloseDataFile(reading);
      return got.status;
    }
    const int64_t n = static_cast<int64_t>(got.bytes);
    if (n == 0) break;
    scan.Feed(std::string_view(buf.get(), got.bytes));
    // A read of fewer bytes than asked for has met the file's end.
    const bool ended = got.bytes < kReadSize;
    if (size == 0 && expected > n) {
      // The records of the first piece tell how many the file holds, give
      // or take: room for them saves growing the table step by step.
      const size_t seen = scan.entries.size();
      scan.entries.reserve(static_cast<size_t>(static_cast<double>(seen) * expected / n * 1.125) + 16);
    }
    size += n;
    const auto now = std::chrono::steady_clock::now();
    if (progress && now - shown >= kProgressInterval && scan.entries.size() > 1) {
      shown = now;
      const IndexEntry& e = scan.entries.back();
      progress(IndexProgress{IndexProgress::Step::Reading, static_cast<int>(scan.entries.size()) - 1, e.vnum,
                             e.filePos, size});
    }
    if (ended) break;
  }
  scan.Finish();
  if (keep && !f.data.fp && f.data.path == reading.path) KeepDescriptor(f.data, reading);
  CloseDataFile(reading);
  const int total = static_cast<int>(scan.entries.size()) - 2;
  if (progress) {
    progress(IndexProgress{IndexProgress::Step::Done, total, total > 0 ? scan.entries[total].vnum : 0,
                           total > 0 ? scan.entries[total].filePos.Get() : 0, size});
  }
  f.guard.indexed = id;
  // A small table grew by doubling, and a world of hundreds of small files
  // keeps every table for the whole run; a large one was sized from the
  // file's first piece, and a copy of it would cost more than it saves.
  if (scan.entries.size() < 4096) scan.entries.shrink_to_fit();
  f.index = std::move(scan.entries);
  if (withNames) ShrinkNames(scan.names);
  f.names = withNames ? std::move(scan.names) : NamePool{};
  f.total = total;
  IndexChanged(f);
  return Status{};
}

namespace {

const Lookup& Built(RecordFile& f) {
  Lookup& lk = f.lookup;
  const std::vector<IndexEntry>& index = f.index;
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
  for (int i = 1; i < end; ++i) {
    lk.low = i == 1 ? index[i].vnum : std::min(lk.low, index[i].vnum);
    lk.high = i == 1 ? index[i].vnum : std::max(lk.high, index[i].vnum);
  }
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

}  // namespace

int FindEntry(RecordFile& f, Vnum vnum) {
  const std::vector<IndexEntry>& index = f.index;
  // A world of many files asks every file in turn, and most hold no such
  // number: their range says so without a look into the index itself.
  if (f.lookup.built && f.lookup.size == index.size() && (vnum < f.lookup.low || vnum > f.lookup.high)) return 0;
  const Lookup& lk = Built(f);
  if (vnum < lk.low || vnum > lk.high) return 0;
  if (lk.vnumsAscend) {
    auto first = index.begin() + 1, last = index.begin() + lk.end;
    auto it = std::lower_bound(first, last, vnum, [](const IndexEntry& e, Vnum v) { return e.vnum < v; });
    return it != last && it->vnum == vnum ? static_cast<int>(it - index.begin()) : 0;
  }
  auto it = std::lower_bound(lk.byVnum.begin(), lk.byVnum.end(), vnum,
                             [&index](int e, Vnum v) { return index[e].vnum < v; });
  return it != lk.byVnum.end() && index[*it].vnum == vnum ? *it : 0;
}

int EntryInOrder(RecordFile& f, Vnum vnum) {
  const std::vector<IndexEntry>& index = f.index;
  const Lookup& lk = Built(f);
  const int end = std::min(lk.end, static_cast<int>(index.size()) - 1);
  if (lk.vnumsAscend) {
    auto first = index.begin() + 1, last = index.begin() + end;
    return static_cast<int>(
        std::upper_bound(first, last, vnum, [](Vnum v, const IndexEntry& e) { return v < e.vnum; }) - index.begin());
  }
  int i = 1;
  while (i < end && index[i].vnum <= vnum) ++i;
  return i;
}

void IndexChanged(RecordFile& f) { f.lookup = Lookup{}; }

void InsertEntry(RecordFile& f, int at, const IndexEntry& e, std::string_view name) {
  f.index.insert(f.index.begin() + at, e);
  if (HasNames(f.type)) {
    if (NameCount(f.names) + 1 < f.index.size()) ResizeNames(f.names, f.index.size() - 1);
    InsertName(f.names, std::min<size_t>(static_cast<size_t>(at), NameCount(f.names)), name);
  }
  ++f.total;
  IndexChanged(f);
}

void EraseEntry(RecordFile& f, int at) {
  f.index.erase(f.index.begin() + at);
  if (static_cast<size_t>(at) < NameCount(f.names)) EraseName(f.names, static_cast<size_t>(at));
  --f.total;
  IndexChanged(f);
}

namespace {

// Where the bytes of the record at `pos` stop: at the next indexed
// record's position, or -1 behind the table (they run to the file's end).
int64_t RecordLimit(RecordFile& f, int64_t pos) {
  const std::vector<IndexEntry>& index = f.index;
  const Lookup& lk = Built(f);
  if (lk.positionsAscend) {
    auto first = index.begin() + 1, last = index.begin() + std::min<size_t>(lk.end + 1, index.size());
    auto it = std::upper_bound(first, last, pos, [](int64_t p, const IndexEntry& e) { return p < e.filePos; });
    return it != last ? it->filePos.Get() : -1;
  }
  for (size_t i = 1; i < index.size(); ++i) {
    if (index[i].filePos > pos) return index[i].filePos;
    if (index[i].vnum == -1) break;  // at or past the table's end
  }
  return -1;
}

}  // namespace

RecordRead ReadRecord(RecordFile& f, int entry) {
  RecordRead r;
  DataFile& data = f.data;
  if (data.path.empty()) return r;  // nothing opened yet
  // The file stays open between reads: a save or purge of our own opens it
  // again after replacing it.
  if (!data.fp) {
    if (r.status = OpenDataFileKept(data); !r.status) return r;
  }
  const std::vector<IndexEntry>& index = f.index;
  const int64_t pos = entry > 0 && static_cast<size_t>(entry) < index.size() ? index[entry].filePos.Get() : 0;
  if (const int64_t limit = RecordLimit(f, pos); limit >= 0) {
    if (limit > pos) r.status = ReadDataAt(data, pos, static_cast<size_t>(limit - pos), r.bytes);
    return r;
  }
  // Behind the table: to the end of the file.
  char chunk[4096];
  for (;;) {
    const ReadCount got = ReadDataInto(data, pos + static_cast<int64_t>(r.bytes.size()), chunk, sizeof chunk);
    if (!got.status) {
      r.status = got.status;
      r.bytes.clear();
      return r;
    }
    if (got.bytes == 0) return r;
    r.bytes.append(chunk, got.bytes);
  }
}

std::string IndexName(const RecordFile& f, int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= NameCount(f.names)) return {};
  return std::string(NameAt(f.names, static_cast<size_t>(entry)));
}

// The piece in which a data file is fed to its scanner.
constexpr size_t kScanReadSize = 64 * 1024;

Status ScanDataFile(DataFile& f, IndexScanner& scan) {
  if (!f.fp) return Status{EBADF};
  std::unique_ptr<char[]> buf(new char[kScanReadSize]);
  for (int64_t pos = 0;;) {
    const ReadCount r = ReadDataInto(f, pos, buf.get(), kScanReadSize);
    if (!r.status) return r.status;
    if (r.bytes == 0) break;
    scan.Feed(std::string_view(buf.get(), r.bytes));
    pos += static_cast<int64_t>(r.bytes);
  }
  scan.Finish();
  return Status{};
}

}  // namespace rk
