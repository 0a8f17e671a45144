#include "files/record_rewrite.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "formats/index_scanner.h"
#include "formats/records.h"
#include "platform/atomic_file.h"

namespace rk {

namespace {

// The old handle reads the old contents (now the backup); the data file's
// name holds the new ones. A failure leaves the file lost to the run.
void Reopen(DataFile& data, RewriteResult& r) {
  if (Status st = ReopenDataFile(data); !st) r.lost = FileFailure{data.path, std::move(st)};
}

// A file of a world directory may have been closed to keep few open: a
// rewrite reads its end through the handle, opened again.
// False, with the file lost to the run, when it cannot be opened.
bool OpenIfClosed(DataFile& data, RewriteResult& r) {
  if (data.fp || data.path.empty()) return true;
  if (Status st = OpenDataFileKept(data); !st) {
    r.status = st;
    r.lost = FileFailure{data.path, std::move(st)};
    return false;
  }
  return true;
}

// A data file that someone else changed since it was indexed is never
// rewritten: its offsets no longer hold. It is indexed again, and the
// result says so (refused); nothing when the file is as it was indexed.
std::optional<RewriteResult> ReadAgainIfChanged(RecordFile& f) {
  if (StillIndexedVersion(f)) return std::nullopt;
  RewriteResult r;
  r.status = Refused(f.name + " was changed on disk by another program");
  r.reindexed = true;
  if (Status st = IndexRecordFile(f); !st) r.lost = FileFailure{f.name, std::move(st)};
  else Reopen(f.data, r);
  return r;
}

FileLock* LockOf(RecordFile& f) { return f.guard.locked ? &f.guard.lock : nullptr; }

// The line end of the data file, read through its open handle rather than
// by opening the file once more: "\r\n" or "\n" as DetectLineEnd tells.
std::string LineEndOf(DataFile& data) {
  if (!data.fp) return DetectLineEnd(data.path);
  char buf[4096];
  char prev = 0;
  for (int64_t off = 0;;) {
    const ReadCount r = ReadDataInto(data, off, buf, sizeof buf);
    if (!r.status || r.bytes == 0) return "\r\n";
    if (const char* lf = static_cast<const char*>(std::memchr(buf, '\n', r.bytes)))
      return (lf > buf ? lf[-1] : prev) == '\r' ? "\r\n" : "\n";
    prev = buf[r.bytes - 1];
    off += static_cast<int64_t>(r.bytes);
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
  FileIdentity now;
  if (!data.fp || !ReadFileIdentity(data, now) || to != now.size || from >= to) return -1;
  std::string bytes(static_cast<size_t>(to - from), '\0');
  if (const ReadCount r = ReadDataInto(data, from, bytes.data(), bytes.size()); !r.status || r.bytes < bytes.size())
    return -1;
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

// What a rewrite of [a, b) with `inserted` (the line end put in front
// included) changed, read through the old handle, which still holds the
// old contents.
RangeEdit EditOf(const DataFile& data, int64_t a, int64_t b, std::string inserted, bool lead, int64_t sizeAfter) {
  RangeEdit e;
  e.at = lead ? a - 1 : a;
  if (!ReadDataAt(data, e.at, static_cast<size_t>(b - e.at), e.removed)) return e;
  if (lead) inserted.insert(0, 1, e.removed[0]);
  e.inserted = std::move(inserted);
  e.sizeAfter = sizeAfter;
  e.known = static_cast<int64_t>(e.removed.size()) == b - e.at;
  return e;
}

}  // namespace

RecordSlot SlotOf(RecordFile& f, int entry, Vnum v) {
  std::vector<IndexEntry>& index = f.index;
  if (static_cast<int>(index.size()) < f.total + 2) index.resize(f.total + 2);
  RecordSlot s;
  if (entry > 0) {
    s.i = entry;
    s.existing = true;
    s.a = index[entry].filePos;
    s.b = index[entry + 1].filePos;
    return s;
  }
  s.i = EntryInOrder(f, v);
  s.atEnd = index[s.i].vnum == -1;
  s.a = s.b = index[s.i].filePos;
  return s;
}

void UpdateIndexAfterSave(RecordFile& f, const RecordSlot& s, Vnum v, int64_t recordPos, int64_t delta,
                          std::string name) {
  std::vector<IndexEntry>& index = f.index;
  if (s.existing) {
    index[s.i].filePos = recordPos;
    for (int j = s.i + 1; j <= f.total + 1; ++j) index[j].filePos += delta;
    if (HasNames(f.type)) {
      if (NameCount(f.names) < index.size()) ResizeNames(f.names, index.size());
      SetName(f.names, static_cast<size_t>(s.i), name);
    }
    IndexChanged(f);
    return;
  }
  for (int j = s.i; j <= f.total + 1; ++j) index[j].filePos += delta;
  InsertEntry(f, s.i, IndexEntry{v, recordPos}, std::move(name));
}

void UpdateIndexAfterPurge(RecordFile& f, const RecordSlot& s) {
  const int64_t d = s.b - s.a;
  EraseEntry(f, s.i);
  for (int j = s.i; j <= f.total + 1; ++j) f.index[j].filePos -= d;
  IndexChanged(f);
}

RewriteResult SaveRecord(RecordFile& f, int entry, Vnum v, std::string name,
                         const std::function<std::string(const std::string&)>& makeRecord,
                         const std::function<std::string(const std::string&)>& fault) {
  if (std::optional<RewriteResult> changed = ReadAgainIfChanged(f)) return std::move(*changed);
  DataFile& data = f.data;
  if (RewriteResult lost; !OpenIfClosed(data, lost)) return lost;
  RecordSlot s = SlotOf(f, entry, v);
  // A new last record goes in front of the end marker, which the game's
  // loader stops at; the index's end then stands at the marker.
  const int64_t marker =
      s.atEnd ? EndMarkerBefore(data, s.i > 1 ? f.index[s.i - 1].filePos.Get() : 0, s.a, s.i > 1) : -1;
  if (marker >= 0) s.a = s.b = marker;
  const std::string lineEnd = LineEndOf(data);
  const std::string record = makeRecord(lineEnd);
  RewriteResult r;
  if (std::string wrong = fault(record); !wrong.empty()) {
    r.status = Refused(std::move(wrong));
    return r;
  }
  int64_t recordPos = s.a;
  FileIdentity written;
  r.status = RewriteFileRange(data.path, BackupNameOf(f), s.a, s.b, record, lineEnd, &recordPos, LockOf(f), &written);
  if (!r.status) return r;
  f.guard.indexed = written;
  const bool lead = recordPos > s.a;
  r.edit = EditOf(data, s.a, s.b, lead ? lineEnd + record : record, lead, written.size);
  r.newSize = static_cast<int64_t>(record.size());
  r.oldSize = s.b - s.a;
  const int64_t delta = (recordPos - s.a) + r.newSize - r.oldSize;
  UpdateIndexAfterSave(f, s, v, recordPos, delta, std::move(name));
  if (marker >= 0) f.index[f.total + 1].filePos = recordPos + r.newSize;
  Reopen(data, r);
  r.entry = s.i;
  return r;
}

RewriteResult PurgeRecord(RecordFile& f, const RecordSlot& slot) {
  if (std::optional<RewriteResult> changed = ReadAgainIfChanged(f)) return std::move(*changed);
  DataFile& data = f.data;
  if (RewriteResult lost; !OpenIfClosed(data, lost)) return lost;
  // The last record goes without the end marker the index left inside it.
  RecordSlot s = slot;
  const int64_t marker = s.i == f.total ? EndMarkerBefore(data, s.a, s.b, true) : -1;
  if (marker > s.a) s.b = marker;
  RewriteResult r;
  FileIdentity written;
  r.status = RewriteFileRange(data.path, BackupNameOf(f), s.a, s.b, std::string(), LineEndOf(data), nullptr,
                              LockOf(f), &written);
  if (!r.status) return r;
  f.guard.indexed = written;
  r.edit = EditOf(data, s.a, s.b, std::string(), false, written.size);
  r.oldSize = s.b - s.a;
  UpdateIndexAfterPurge(f, s);
  if (marker > s.a) f.index[f.total + 1].filePos = s.a;
  Reopen(data, r);
  return r;
}

namespace {

// The bytes of the file with the edits' other side put in, or why not.
Status PutEditsIn(std::string& bytes, const std::vector<const RangeEdit*>& edits, bool undo) {
  for (size_t n = 0; n < edits.size(); ++n) {
    const RangeEdit& e = *edits[undo ? edits.size() - 1 - n : n];
    const std::string& expect = undo ? e.inserted : e.removed;
    const std::string& put = undo ? e.removed : e.inserted;
    const int64_t size = undo ? e.sizeAfter
                              : e.sizeAfter - static_cast<int64_t>(e.inserted.size()) +
                                    static_cast<int64_t>(e.removed.size());
    if (!e.known) return Refused("what the rewrite replaced could not be read");
    if (static_cast<int64_t>(bytes.size()) != size ||
        bytes.compare(static_cast<size_t>(e.at), expect.size(), expect) != 0)
      return Refused("");
    bytes.replace(static_cast<size_t>(e.at), expect.size(), put);
  }
  return Status{};
}

// The range [a, b) of `from` that `to` replaces, and its bytes; a range
// that would start at the end of a file whose last line has no line end
// takes that line's last byte in (RangeEdit).
void ChangedRange(const std::string& from, const std::string& to, int64_t& a, int64_t& b, std::string& bytes) {
  size_t p = 0;
  const size_t common = std::min(from.size(), to.size());
  while (p < common && from[p] == to[p]) ++p;
  size_t q = 0;
  while (q < common - p && from[from.size() - 1 - q] == to[to.size() - 1 - q]) ++q;
  if (p == from.size() && p > 0 && from[p - 1] != '\n' && to.size() > from.size()) --p;
  a = static_cast<int64_t>(p);
  b = static_cast<int64_t>(from.size() - q);
  bytes = to.substr(p, to.size() - q - p);
}

}  // namespace

EditPlan PlanOverBytes(const std::string& before, const std::vector<const RangeEdit*>& edits, bool undo) {
  EditPlan p;
  std::string after = before;
  if (p.status = PutEditsIn(after, edits, undo); !p.status) return p;
  ChangedRange(before, after, p.a, p.b, p.bytes);
  return p;
}

RangeEdit EditBetween(const std::string& from, const std::string& to) {
  RangeEdit e;
  int64_t a = 0, b = 0;
  ChangedRange(from, to, a, b, e.inserted);
  e.known = true;
  e.at = a;
  e.removed = from.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
  e.sizeAfter = static_cast<int64_t>(to.size());
  return e;
}

EditPlan PlanEdits(RecordFile& f, const std::vector<const RangeEdit*>& edits, bool undo) {
  EditPlan p;
  const bool asIndexed = StillIndexedVersion(f);
  std::string before;
  if (p.status = ReadWholeFile(f.data.path, before); !p.status) return p;
  p = PlanOverBytes(before, edits, undo);
  if (!p.status) {
    // Only another program writes what this session does not expect; a
    // save may have read the file again since.
    if (p.status.message.empty()) p.status = Refused(f.name + " was changed on disk by another program");
    if (!asIndexed) {
      p.reindexed = true;
      RewriteResult r;
      if (Status ist = IndexRecordFile(f); !ist) p.lost = FileFailure{f.name, std::move(ist)};
      else Reopen(f.data, r);
      if (!r.lost.status) p.lost = std::move(r.lost);
    }
  }
  return p;
}

RewriteResult RewritePlanned(RecordFile& f, const EditPlan& plan) {
  RewriteResult r;
  if (plan.a == plan.b && plan.bytes.empty()) return r;
  DataFile& data = f.data;
  if (!OpenIfClosed(data, r)) return r;
  FileIdentity written;
  r.status = RewriteFileRange(data.path, BackupNameOf(f), plan.a, plan.b, plan.bytes, LineEndOf(data), nullptr,
                              LockOf(f), &written);
  if (!r.status) return r;
  r.newSize = static_cast<int64_t>(plan.bytes.size());
  r.oldSize = plan.b - plan.a;
  if (Status st = IndexRecordFile(f); !st) r.lost = FileFailure{f.name, std::move(st)};
  else Reopen(data, r);
  return r;
}

}  // namespace rk
