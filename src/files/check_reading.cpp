#include "files/check_reading.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "core/text_utils.h"
#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/record_words.h"
#include "formats/object_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

// A file is cut into about kRanges ranges of consecutive records, within
// these sizes; each range is read and parsed on its own, a few at a time.
constexpr int64_t kRanges = 64;
constexpr int64_t kSmallestRange = 1 << 14;
constexpr int64_t kLargestRange = 1 << 20;
constexpr size_t kReadBytes = 1 << 17;  // one read within a range
constexpr size_t kMaxWorkers = 8;
constexpr int64_t kThreadedBytes = 1 << 18;  // smaller files are read on the calling thread

// A record's parser; a location's exits as the loaders read them, when they
// read the record plainly, spare the reading of its exits.
template <typename Item>
using ParseFn = Item (*)(std::string_view record, RecordFindings& found, const BootLinks& links);
template <typename Item, typename Sink>
using AddFn = void (Sink::*)(const Item& item, const RecordFindings& found);

RoomLinks ParseRoomLinks(std::string_view record, RecordFindings& found, const BootLinks& read) {
  if (!read.plain) return ReadRoomLinks(record, found);
  RoomLinks links;
  links.vnum = HeadNumber(record.substr(0, record.find('\n'))).value_or(0);
  links.noName = read.noName;
  links.noDescription = read.noDescription;
  links.zone = read.zone;
  for (size_t d = 0; d < kExitSlots; ++d) {
    links.to[d] = read.to[d];
    links.doorType[d] = read.doorType[d];
    links.key[d] = read.key[d];
  }
  return links;
}

MobileFacts ParseMobileFacts(std::string_view record, RecordFindings& found, const BootLinks&) {
  Mobile mobile;  // fresh: numbers a record lacks must not come from the one before
  RecordReading read = ParseMobile(record, mobile);
  const MobileSource& src = *mobile.source;
  found.shortfall = read.shortfall;
  found.steppedOver = std::move(read.stepped);
  found.endMarker = read.shortfall.what == Shortfall::None ? EndMarkerBehind(src.lines, src.pieces) : -1;
  return FactsOf(mobile, 0);
}

// The bytes of the file from `offset` on, `want` of them where it has them,
// read into `buffer`: for a loader that reads on behind a record.
// A read error ends the bytes there: the range's own reading reports it.
std::string_view ReadFrom(const DataFile& f, int64_t offset, size_t want, std::string& buffer) {
  buffer.resize(want);
  const ReadCount r = ReadDataInto(f, offset, buffer.data(), want);
  buffer.resize(r.bytes);
  return buffer;
}

// How the records of a file are read: the parser and the loaders to run.
template <typename Item>
struct FileReading {
  ParseFn<Item> parse;
  BootPlan plan;
  const DataFile* file = nullptr;
  // The file's size when its reading began, where known (-1 else): the
  // last range reads up to it, so that its window is no larger than the
  // bytes it holds.
  int64_t size = -1;
};

// The most of the bytes in front of the first record that the loaders are
// run over: past a few lines none reads on.
constexpr size_t kFrontBytes = 1 << 16;

// What one range gave: its records in file order, each with its line
// counted from the range's start (0 for its first line), and the findings
// of the records that have any, by their place in `items`.
template <typename Item>
struct RangeResult {
  std::vector<Item> items;
  std::vector<std::pair<size_t, RecordFindings>> found;
  int lineEnds = 0;  // in the whole range
  bool ended = false;  // the table ended within it: no later range holds records
  FamilySigns signs;   // of its records
  // The bytes in front of its first record (as far as they are in front of
  // the file's first one, for the loaders), and the loaders' findings
  // behind the file's last record (the range where the table ends) and
  // where they stand.
  std::string front;
  std::optional<RecordBoot> tailBoot;
  int tailLine = 0;       // line ends in the range in front of the tail
  int64_t tailOffset = -1;
  int error = 0;       // errno of a failed read
  std::exception_ptr fault;
};

// A location's mark of a death trap; mobiles have none.
void SetDeath(RoomLinks& room, bool death) { room.death = room.death || death; }
void SetDeath(MobileFacts&, bool) {}

template <typename Item>
void TakeRecord(std::string_view bytes, int64_t offset, const FileReading<Item>& how, RangeResult<Item>& out) {
  RecordFindings found;
  found.offset = offset;
  bool death = false;
  BootLinks links;
  std::string more;
  BootRecord(how.plan, bytes, [&](size_t want) { return ReadFrom(*how.file, offset, want, more); }, found, out.signs,
             death, &links);
  Item item = how.parse(bytes, found, links);
  item.line = out.lineEnds;
  SetDeath(item, death);
  out.lineEnds += found.lineEnds >= 0 ? found.lineEnds : CountLineEnds(bytes);
  if (!found.Plain()) out.found.emplace_back(out.items.size(), std::move(found));
  out.items.push_back(std::move(item));
}

// The loaders over the bytes behind the file's last record, from `offset`.
template <typename Item>
void TakeTail(int64_t offset, const FileReading<Item>& how, RangeResult<Item>& out) {
  std::string bytes;
  out.tailBoot = BootTail(how.plan, [&](size_t want) { return ReadFrom(*how.file, offset, want, bytes); });
  out.tailLine = out.lineEnds;
  out.tailOffset = offset;
}

// The bytes of the file from `start` on, as far as they were read. The
// buffer keeps its size when used again, so that reading into it does not
// clear memory first.
struct Window {
  std::string bytes;
  int64_t start = 0;
  size_t used = 0;
  int64_t End() const { return start + static_cast<int64_t>(used); }
  // Bytes [a, b) of the file, as far as they lie in the window.
  std::string_view View(int64_t a, int64_t b) const {
    a = std::clamp(a, start, End());
    b = std::clamp(b, a, End());
    return {bytes.data() + (a - start), static_cast<size_t>(b - a)};
  }
};

// Drops the bytes in front of `keep`, then reads on behind the window, up
// to `limit` (-1: the end of the file). The bytes read: none at the limit
// or the end of the file.
ReadCount ReadOn(const DataFile& f, Window& w, int64_t keep, int64_t limit) {
  const size_t drop = static_cast<size_t>(std::clamp(keep, w.start, w.End()) - w.start);
  if (drop > 0) {
    std::memmove(w.bytes.data(), w.bytes.data() + drop, w.used - drop);
    w.used -= drop;
    w.start += static_cast<int64_t>(drop);
  }
  size_t want = kReadBytes;
  if (limit >= 0) want = static_cast<size_t>(std::clamp<int64_t>(limit - w.End(), 0, static_cast<int64_t>(want)));
  if (want == 0) return ReadCount{};
  if (w.bytes.size() < w.used + want) w.bytes.resize(w.used + want);
  const ReadCount r = ReadDataInto(f, w.End(), w.bytes.data() + w.used, want);
  if (r.status) w.used += r.bytes;
  return r;
}

// Records found as start-up finds them, in bytes [from, to) of the file
// (to -1: up to its end). `from` is a place where a fresh scanner agrees
// with one that came from the file's start (RangeStart); so is `to`, where
// the last record of the range ends.
template <typename Item>
void ScanRange(int64_t from, int64_t to, bool withNames, const FileReading<Item>& how, Window& w,
               RangeResult<Item>& out) {
  const DataFile& f = *how.file;
  IndexScanner scan(withNames);
  w.start = from;
  w.used = 0;
  auto pos = [&](size_t k) { return from + scan.entries[k].filePos; };
  auto isRecord = [&](size_t k) { return k < scan.entries.size() && scan.entries[k].vnum != -1; };
  size_t next = 1;  // the entry of the next record to parse
  // Until the first record is found, the bytes in front of it are counted
  // for their line ends as they go, all up to `counted`, and kept for the
  // loaders (the merge keeps those in front of the file's first record).
  int64_t counted = from;
  auto countUpTo = [&](int64_t at) {
    if (at <= counted) return;
    const std::string_view bytes = w.View(counted, at);
    out.lineEnds += CountLineEnds(bytes);
    if (out.front.size() < kFrontBytes) out.front.append(bytes.substr(0, kFrontBytes - out.front.size()));
    counted = at;
  };
  auto parseKnown = [&] {
    if (next == 1 && isRecord(1)) countUpTo(pos(1));
    // A record's end is known once the entry after it is taken.
    for (; next + 1 < scan.entries.size(); ++next) TakeRecord(w.View(pos(next), pos(next + 1)), pos(next), how, out);
  };
  // The bytes behind the last record: from the end entry, or from the
  // range's start when it holds none (the whole file's, when no range
  // does: the merge tells).
  auto tail = [&] { TakeTail(isRecord(1) ? pos(scan.entries.size() - 1) : from, how, out); };
  for (;;) {
    int64_t keep;  // what the window must hold on to
    if (scan.entries.size() > 1) {
      keep = pos(next);
    } else {
      const int64_t head = scan.PendingHead();
      keep = head >= 0 ? from + head : w.End();
      countUpTo(keep);
    }
    const ReadCount got = ReadOn(f, w, keep, to >= 0 ? to : how.size);
    if (!got.status) {
      out.error = got.status.err;
      return;
    }
    if (got.bytes == 0) break;
    scan.Feed(std::string_view(w.bytes.data() + w.used - got.bytes, got.bytes));
    parseKnown();
    if (scan.Ended()) {
      out.ended = true;  // the records behind the end are no part of the table
      tail();
      return;
    }
  }
  if (to < 0) {
    scan.Finish();
    parseKnown();
    // A range without a record (lines in front of the file's first one) has
    // line ends all the same.
    if (!isRecord(1)) countUpTo(w.End());
    tail();
    return;
  }
  parseKnown();
  if (next < scan.entries.size()) TakeRecord(w.View(pos(next), to), pos(next), how, out);
  if (scan.entries.size() <= 1) countUpTo(w.End());
}

// Records first..last of an index, record k running from its entry's
// offset to the next entry's, read from `from` on (the file's start for
// the range of record 1, whose lines in front are counted).
template <typename Item>
void IndexedRange(const std::vector<IndexEntry>& index, size_t first, size_t last, int64_t from,
                  const FileReading<Item>& how, bool lastRange, Window& w, RangeResult<Item>& out) {
  const DataFile& f = *how.file;
  w.start = from;
  w.used = 0;
  // Offsets that go back are taken as the place before them.
  int64_t at = std::max(from, index[first].filePos.Get());
  const int64_t front = at;  // where the first record starts
  const int64_t end = std::max(at, index[last + 1].filePos.Get());
  // The lines in front of the first record are counted as they are read,
  // up to `counted`, and kept for the loaders.
  int64_t counted = from;
  auto countFront = [&] {
    const int64_t upTo = std::min(front, w.End());
    if (upTo <= counted) return;
    const std::string_view bytes = w.View(counted, upTo);
    out.lineEnds += CountLineEnds(bytes);
    if (out.front.size() < kFrontBytes) out.front.append(bytes.substr(0, kFrontBytes - out.front.size()));
    counted = upTo;
  };
  size_t k = first;
  while (k <= last) {
    const ReadCount got = ReadOn(f, w, std::min(at, w.End()), end);
    if (!got.status) {
      out.error = got.status.err;
      return;
    }
    countFront();
    // At the end of the file (shorter than the index says), the rest goes
    // as it is.
    const bool all = got.bytes == 0;
    for (; k <= last; ++k) {
      const int64_t to = std::max(at, index[k + 1].filePos.Get());
      if (!all && to > w.End()) break;
      TakeRecord(w.View(at, to), at, how, out);
      at = to;
    }
    if (all) break;
  }
  if (lastRange) TakeTail(index[last + 1].filePos, how, out);
}

// Runs ranges 0..count-1 on a few worker threads, each with a window of
// its own, and merges their results in order: the thread that finishes the
// range next in line merges it, and those behind it that are done, while
// its results are still in its cache. One merge runs at a time. A thread
// that finds no range left to start runs one that another thread has not
// finished yet, once more: a thread can be held up for milliseconds, and
// every range behind it waits; whichever run ends first counts. A small
// file, a single range or a single core runs on the calling thread.
template <typename Item>
class RangeRunner {
 public:
  using Run = std::function<void(size_t range, Window& w, RangeResult<Item>& out)>;
  // False: nothing behind this range is to be merged.
  using Merge = std::function<bool(RangeResult<Item>& res)>;

  // `threaded`: on worker threads, else on the calling thread.
  RangeRunner(size_t count, bool threaded, Run run, Merge merge)
      : run_(std::move(run)), merge_(std::move(merge)), threaded_(threaded), results_(count),
        done_(count, false), again_(count, false) {}
  ~RangeRunner() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  RangeRunner(const RangeRunner&) = delete;
  RangeRunner& operator=(const RangeRunner&) = delete;

  // Runs and merges the ranges; a fault of a range or of a merge is thrown
  // here.
  void RunAll() {
    const size_t count = results_.size();
    // The count of cores is asked for only when threads may run: a world
    // directory's hundreds of small files run on the calling thread.
    const size_t workers =
        threaded_ ? std::min({size_t{std::max(1u, std::thread::hardware_concurrency())}, kMaxWorkers, count}) : 1;
    if (workers < 2) {
      Window w;
      for (size_t r = 0; r < count; ++r) {
        RunRange(r, w, results_[r]);
        if (!MergeOne(r)) break;
      }
    } else {
      // The workers start together once all are there: one that set to
      // work at once could keep this thread from its core while it makes
      // the others.
      for (size_t t = 0; t < workers; ++t) threads_.emplace_back([this] { Work(); });
      std::unique_lock<std::mutex> lock(mutex_);
      started_ = true;
      start_.notify_all();
      merged_all_.wait(lock, [&] { return !merging_ && (merged_ == count || stop_); });
    }
    if (fault_) std::rethrow_exception(fault_);
  }

 private:
  void RunRange(size_t r, Window& w, RangeResult<Item>& out) {
    try {
      run_(r, w, out);
    } catch (...) {
      out.fault = std::current_exception();
    }
  }
  // Merges range r, its memory then going back; false when merging stops.
  bool MergeOne(size_t r) {
    RangeResult<Item>& res = results_[r];
    bool go = false;
    try {
      if (res.fault) std::rethrow_exception(res.fault);
      go = merge_(res);
    } catch (...) {
      fault_ = std::current_exception();
    }
    res = RangeResult<Item>{};
    return go;
  }
  // The range to run next: one not started yet, else the first one still
  // out that runs only once so far; none (the count) when there is none.
  size_t Pick() {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t count = results_.size();
    if (stop_) return count;
    if (next_ < count) return next_++;
    for (size_t r = merged_; r < count; ++r) {
      if (!done_[r] && !again_[r]) {
        again_[r] = true;
        return r;
      }
    }
    return count;
  }
  void Work() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [this] { return started_ || stop_; });
    }
    Window w;
    for (size_t r; (r = Pick()) < results_.size();) {
      RangeResult<Item> res;
      RunRange(r, w, res);
      std::unique_lock<std::mutex> lock(mutex_);
      if (done_[r]) continue;  // the other run of it came first
      results_[r] = std::move(res);
      done_[r] = true;
      if (merging_ || r != merged_) continue;
      merging_ = true;
      while (merged_ < results_.size() && done_[merged_] && !stop_) {
        const size_t m = merged_;
        lock.unlock();
        const bool go = MergeOne(m);
        lock.lock();
        ++merged_;
        if (!go) stop_ = true;
      }
      merging_ = false;
      if (merged_ == results_.size() || stop_) merged_all_.notify_all();
    }
  }

  Run run_;
  Merge merge_;
  bool threaded_;
  // Range r's result: written under the mutex by the run that ends first,
  // then read by the one merge of it.
  std::vector<RangeResult<Item>> results_;
  std::exception_ptr fault_;  // set by a merge
  std::mutex mutex_;          // guards all below
  std::vector<bool> done_;
  std::vector<bool> again_;  // run a second time
  size_t next_ = 0;          // the first range not started
  size_t merged_ = 0;
  bool merging_ = false;
  bool started_ = false;
  bool stop_ = false;
  std::condition_variable start_;
  std::condition_variable merged_all_;
  std::vector<std::thread> threads_;
};

// Merges the ranges' records into the checker in file order, their lines
// made lines of the file, and stops behind a range where the table ended.
// The first read error stops it too, and is kept in `error`. The loaders
// run here over the bytes in front of the file's first record, which may
// span ranges; a file without records is theirs whole (Finish).
template <typename Item, typename Sink>
class Merger {
 public:
  Merger(AddFn<Item, Sink> add, const FileReading<Item>& how, Sink& checker)
      : add_(add), how_(how), checker_(checker) {}
  bool operator()(RangeResult<Item>& res) {
    if (res.error) {
      error = res.error;
      return false;
    }
    if (!firstVnum && !res.items.empty()) firstVnum = res.items.front().vnum;
    checker_.AddSigns(res.signs);
    if (!firstVnum) {
      // Still in front of the first record: the tail of a range without
      // records is no file's tail.
      front_.append(std::string_view(res.front).substr(0, kFrontBytes - std::min(kFrontBytes, front_.size())));
      line_ += res.lineEnds;
      if (res.ended) Finish();
      return !res.ended;
    }
    if (!frontTold_) {
      std::string more;
      front_.append(std::string_view(res.front).substr(0, kFrontBytes - std::min(kFrontBytes, front_.size())));
      checker_.AddEdge(how_.plan.kind, 1, 0, BootFront(how_.plan, front_, [&](size_t want) {
        return ReadFrom(*how_.file, 0, want, more);
      }));
      front_.clear();
      frontTold_ = true;
    }
    static const RecordFindings none;
    auto found = res.found.begin();
    for (size_t i = 0; i < res.items.size(); ++i) {
      Item& item = res.items[i];
      item.line += line_;
      const bool has = found != res.found.end() && found->first == i;
      (checker_.*add_)(item, has ? found->second : none);
      if (has) ++found;
    }
    if (res.tailBoot) checker_.AddEdge(how_.plan.kind, line_ + res.tailLine, res.tailOffset, *res.tailBoot);
    line_ += res.lineEnds;
    return !res.ended;
  }
  // Behind the last range: a file without records (up to where its table
  // ended) is the loaders' whole.
  void Finish() {
    if (firstVnum || frontTold_ || error) return;
    frontTold_ = true;
    RangeResult<Item> whole;
    TakeTail(0, how_, whole);
    checker_.AddEdge(how_.plan.kind, 1, 0, *whole.tailBoot);
  }
  int error = 0;
  std::optional<Vnum> firstVnum;  // of the first record

 private:
  AddFn<Item, Sink> add_;
  const FileReading<Item>& how_;
  Sink& checker_;
  std::string front_;       // the bytes in front of the first record so far
  bool frontTold_ = false;  // the loaders have run over them
  int line_ = 1;            // the file line where the next range begins
};

// Runs the ranges and merges them; the first read error's Status.
template <typename Item, typename Sink>
Status RunRanges(size_t count, bool threaded, typename RangeRunner<Item>::Run run, Merger<Item, Sink>& merger) {
  RangeRunner<Item> runner(count, threaded, std::move(run), std::ref(merger));
  runner.RunAll();
  merger.Finish();
  if (merger.error) return Status{merger.error};
  return Status{};
}

// How a file of `bytes` is cut: the size of each range, at least one.
int64_t RangeBytes(int64_t bytes) {
  return std::clamp(bytes / kRanges, kSmallestRange, kLargestRange);
}

// The first line start in [from, limit) where a scanner started afresh
// agrees with one that came from the file's start: a head (HeadShape)
// behind a line that is none. Such a line is a record's head whatever came
// before (only the line behind a head, a mobile's keywords, is ever passed
// over as no head, and keywords without their "~" stop at a line that
// starts with "#"), unless the table ended before it. -1 when there is
// none, or on a read error.
int64_t RangeStart(const DataFile& f, int64_t from, int64_t limit) {
  constexpr size_t kPiece = 4096;
  char buf[kPiece];
  int64_t at = from - 1;  // the byte in front of the first line start looked at
  bool lineStart = false;  // the next byte starts a line
  // The line being read: where it starts, whether it is known, and whether
  // the line before it was seen and is no head.
  int64_t start = -1;
  HeadShape shape;
  size_t length = 0;
  bool behindPlain = false;
  while (at < limit) {
    const ReadCount r = ReadDataInto(f, at, buf, kPiece);
    if (!r.status || r.bytes == 0) return -1;
    const int64_t n = static_cast<int64_t>(r.bytes);
    for (int64_t i = 0; i < n; ++i) {
      const char c = buf[i];
      const int64_t p = at + i;
      if (lineStart) {
        if (p >= limit) return -1;
        start = p >= from ? p : -1;
        shape = HeadShape{};
        length = 0;
      }
      lineStart = c == '\n';
      if (start < 0) continue;
      if (c == '\n') {
        // A head as the indexer reads it: of its first 255 characters.
        const bool head = shape.Head();
        if (head && behindPlain) return start;
        behindPlain = !head;
        continue;
      }
      if (length++ < kLineCap) shape.Add(c);
    }
    at += n;
  }
  return -1;
}

// Where the ranges of a file begin: range r at the first place from
// r * step on that RangeStart finds before the next range's nominal start,
// else where the next range begins (r is then empty). Each is found once,
// by the first thread that asks for it.
class RangeStarts {
 public:
  RangeStarts(const DataFile& f, int64_t size, int64_t step, size_t count)
      : f_(f), size_(size), step_(step), count_(count), at_(count, -1), once_(new std::once_flag[count]) {}
  // -1: the end of the file.
  int64_t At(size_t r) {
    if (r == 0) return 0;
    if (r >= count_) return -1;
    std::call_once(once_[r], [this, r] {
      const int64_t s = static_cast<int64_t>(r) * step_;
      const int64_t b = RangeStart(f_, s, std::min(size_, s + step_));
      at_[r] = b >= 0 ? b : At(r + 1);
    });
    return at_[r];
  }

 private:
  const DataFile& f_;
  int64_t size_, step_;
  size_t count_;
  std::vector<int64_t> at_;  // each written once, within its call_once
  std::unique_ptr<std::once_flag[]> once_;
};

// `alone`: the file is read on the calling thread, whatever its size.
template <typename Item, typename Sink>
Status ScanAndCheck(DataFile& f, bool withNames, FileReading<Item> how, AddFn<Item, Sink> add, Sink& checker,
                    std::optional<Vnum>& firstVnum, bool alone = false) {
  if (!f.fp && f.kept < 0) return Status{EBADF};
  how.file = &f;
  FileIdentity id;
  if (Status st = ReadFileIdentity(f, id); !st) return st;
  const int64_t size = id.size;
  how.size = size;
  // A file read on one thread is one range: read once, with no look for
  // where ranges begin.
  const bool threaded = !alone && size >= kThreadedBytes;
  const int64_t step = threaded ? RangeBytes(size) : std::max<int64_t>(size, 1);
  const size_t count = static_cast<size_t>(std::max<int64_t>(1, (size + step - 1) / step));
  RangeStarts starts(f, size, step, count);
  Merger<Item, Sink> merger(add, how, checker);
  Status read = RunRanges<Item>(count, threaded, [&](size_t r, Window& w, RangeResult<Item>& out) {
    const int64_t from = starts.At(r), to = starts.At(r + 1);
    if (from >= 0 && (to < 0 || to > from)) ScanRange(from, to, withNames, how, w, out);
  }, merger);
  firstVnum = merger.firstVnum;
  return read;
}

template <typename Item>
Status CheckIndexed(DataFile& f, const std::vector<IndexEntry>& index, int total, FileReading<Item> how,
                    AddFn<Item, WorldChecker> add, WorldChecker& checker) {
  const size_t last = static_cast<size_t>(std::clamp(total, 0, static_cast<int>(index.size()) - 2));
  if (!f.fp) return Status{EBADF};
  how.file = &f;
  Merger<Item, WorldChecker> merger(add, how, checker);
  if (last == 0) {
    // No record: the loaders over the whole file.
    merger.Finish();
    return Status{};
  }
  // The records are cut by their number, about as the bytes would be.
  const int64_t bytes = index[last + 1].filePos;
  const size_t count = static_cast<size_t>(std::clamp<int64_t>(bytes / RangeBytes(bytes), 1, static_cast<int64_t>(last)));
  auto firstOf = [&](size_t r) { return 1 + last * r / count; };
  return RunRanges<Item>(count, bytes >= kThreadedBytes, [&](size_t r, Window& w, RangeResult<Item>& out) {
    const size_t first = firstOf(r);
    IndexedRange<Item>(index, first, firstOf(r + 1) - 1, r == 0 ? 0 : index[first].filePos.Get(), how, r + 1 == count, w,
                       out);
  }, merger);
}

}  // namespace

Status CheckLocations(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                      WorldChecker& checker) {
  return CheckIndexed<RoomLinks>(f, index, total, {ParseRoomLinks, {LoaderKind::kRoom, families}}, &WorldChecker::AddRoom,
                                 checker);
}

Status CheckMobiles(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                    WorldChecker& checker) {
  return CheckIndexed<MobileFacts>(f, index, total, {ParseMobileFacts, {LoaderKind::kMobile, families}},
                                   &WorldChecker::AddMobile, checker);
}

Status ScanAndCheckLocations(DataFile& f, const FamilySet& families, WorldChecker& checker,
                             std::optional<Vnum>& firstVnum) {
  return ScanAndCheck<RoomLinks>(f, false, {ParseRoomLinks, {LoaderKind::kRoom, families}}, &WorldChecker::AddRoom,
                                 checker, firstVnum);
}

Status ScanAndCheckMobiles(DataFile& f, const FamilySet& families, WorldChecker& checker) {
  std::optional<Vnum> first;
  return ScanAndCheck<MobileFacts>(f, true, {ParseMobileFacts, {LoaderKind::kMobile, families}},
                                   &WorldChecker::AddMobile, checker, first);
}

Status ScanAndCheckLocations(DataFile& f, const FamilySet& families, FileChecks& checks) {
  std::optional<Vnum> first;
  return ScanAndCheck<RoomLinks>(f, false, {ParseRoomLinks, {LoaderKind::kRoom, families}}, &FileChecks::AddRoom,
                                 checks, first, true);
}

Status ScanAndCheckMobiles(DataFile& f, const FamilySet& families, FileChecks& checks) {
  std::optional<Vnum> first;
  return ScanAndCheck<MobileFacts>(f, true, {ParseMobileFacts, {LoaderKind::kMobile, families}},
                                   &FileChecks::AddMobile, checks, first, true);
}

namespace {

template <typename Sink>
void CheckObjectsInto(std::string_view bytes, const FamilySet& families, Sink& checker,
                      std::vector<ObjectNumbers>* records) {
  const TableSplit split = SplitTable(bytes);
  const BootPlan plan{LoaderKind::kObject, families};
  auto more = [bytes](int64_t offset) {
    return [bytes, offset](size_t want) {
      return bytes.substr(static_cast<size_t>(offset), std::min(want, bytes.size() - static_cast<size_t>(offset)));
    };
  };
  const size_t front = split.records.empty() ? bytes.size()
                                             : static_cast<size_t>(split.records.front().bytes.data() - bytes.data());
  if (!split.records.empty()) checker.AddEdge(LoaderKind::kObject, 1, 0, BootFront(plan, bytes.substr(0, front), more(0)));
  FamilySigns signs;
  if (records) records->reserve(records->size() + split.records.size());
  for (const RecordSpan& span : split.records) {
    const int64_t offset = span.bytes.data() - bytes.data();
    ObjectNumbers o;
    ReadObjectNumbers(span.bytes, o, span.firstLine);
    RecordFindings found;
    found.offset = offset;
    bool death = false;
    BootRecord(plan, span.bytes, more(offset), found, signs, death);
    checker.AddObject({o.vnum, span.firstLine, o.type, o.wear}, found);
    if (records) records->push_back(o);
  }
  checker.AddSigns(signs);
  // Behind the last record, or the whole file when it holds none.
  size_t tail = 0;
  int tailLine = 1;
  if (!split.records.empty()) {
    const RecordSpan& last = split.records.back();
    tail = static_cast<size_t>(last.bytes.data() - bytes.data()) + last.bytes.size();
    tailLine = last.firstLine + CountLineEnds(last.bytes);
  }
  checker.AddEdge(LoaderKind::kObject, tailLine, static_cast<int64_t>(tail),
                  BootTail(plan, more(static_cast<int64_t>(tail))));
}

}  // namespace

void CheckObjects(std::string_view bytes, const FamilySet& families, WorldChecker& checker,
                  std::vector<ObjectNumbers>* records) {
  CheckObjectsInto(bytes, families, checker, records);
}

void CheckObjects(std::string_view bytes, const FamilySet& families, FileChecks& checks,
                  std::vector<ObjectNumbers>* records) {
  CheckObjectsInto(bytes, families, checks, records);
}

void FileChecks::Found(const RecordFindings& found) {
  if (!found.Plain()) found_.emplace_back(calls_.size(), found);
}

void FileChecks::AddRoom(const RoomLinks& room, const RecordFindings& found) {
  Found(found);
  calls_.push_back(Call::kRoom);
  rooms_.push_back(room);
}

void FileChecks::AddMobile(const MobileFacts& mobile, const RecordFindings& found) {
  Found(found);
  calls_.push_back(Call::kMobile);
  mobiles_.push_back(mobile);
}

void FileChecks::AddObject(const ObjectFacts& object, const RecordFindings& found) {
  Found(found);
  calls_.push_back(Call::kObject);
  objects_.push_back(object);
}

void FileChecks::AddEdge(LoaderKind kind, int base, int64_t offset, const RecordBoot& boot) {
  calls_.push_back(Call::kEdge);
  edges_.push_back({kind, base, offset, boot});
}

void FileChecks::AddSigns(const FamilySigns& s) {
  calls_.push_back(Call::kSigns);
  signs_.push_back(s);
}

void FileChecks::HandTo(WorldChecker& checker) const {
  // A plain record's findings are told as none, as the ranges' merge tells
  // them.
  static const RecordFindings none;
  size_t room = 0, mobile = 0, object = 0, edge = 0, sign = 0;
  auto found = found_.begin();
  for (size_t k = 0; k < calls_.size(); ++k) {
    const bool has = found != found_.end() && found->first == k;
    const RecordFindings& f = has ? found->second : none;
    if (has) ++found;
    switch (calls_[k]) {
      case Call::kRoom: checker.AddRoom(rooms_[room++], f); break;
      case Call::kMobile: checker.AddMobile(mobiles_[mobile++], f); break;
      case Call::kObject: checker.AddObject(objects_[object++], f); break;
      case Call::kEdge: {
        const Edge& e = edges_[edge++];
        checker.AddEdge(e.kind, e.base, e.offset, e.boot);
        break;
      }
      case Call::kSigns: checker.AddSigns(signs_[sign++]); break;
    }
  }
}

namespace {

// The state RunInOrder's threads share, under its mutex. Each side is
// woken only when the other waits for what changed: a job done that the
// caller waits for, room ahead for a worker.
struct InOrder {
  std::mutex mutex;
  std::condition_variable ready, room;
  std::vector<char> done;
  std::vector<std::exception_ptr> faults;
  size_t next = 0, taken = 0;
  size_t waitingFor = SIZE_MAX;  // the job the caller waits for
  int idle = 0;                  // workers waiting for room
  bool stop = false;
};

void RunJobs(InOrder& o, size_t ahead, const std::function<void(size_t)>& work) {
  std::unique_lock<std::mutex> lock(o.mutex);
  const size_t count = o.done.size();
  for (;;) {
    if (!o.stop && o.next < count && o.next >= o.taken + ahead) {
      ++o.idle;
      o.room.wait(lock, [&] { return o.stop || o.next < o.taken + ahead; });
      --o.idle;
    }
    if (o.stop || o.next >= count) return;
    const size_t k = o.next++;
    lock.unlock();
    std::exception_ptr fault;
    try {
      work(k);
    } catch (...) {
      fault = std::current_exception();
    }
    lock.lock();
    o.faults[k] = fault;
    o.done[k] = 1;
    if (o.waitingFor == k) o.ready.notify_one();
  }
}

}  // namespace

void RunInOrder(size_t count, size_t workers, size_t ahead, const std::function<void(size_t)>& work,
                const std::function<bool(size_t)>& take) {
  workers = std::min(workers, count);
  ahead = std::max<size_t>(ahead, 1);
  if (workers < 2) {
    for (size_t k = 0; k < count; ++k) {
      work(k);
      if (!take(k)) return;
    }
    return;
  }
  InOrder o;
  o.done.assign(count, 0);
  o.faults.resize(count);
  std::vector<std::thread> threads;
  auto end = [&] {
    {
      std::lock_guard<std::mutex> lock(o.mutex);
      o.stop = true;
    }
    o.room.notify_all();
    for (std::thread& t : threads) t.join();
  };
  for (size_t t = 0; t < workers; ++t) threads.emplace_back([&] { RunJobs(o, ahead, work); });
  try {
    for (size_t k = 0; k < count; ++k) {
      {
        std::unique_lock<std::mutex> lock(o.mutex);
        o.waitingFor = k;
        o.ready.wait(lock, [&] { return o.done[k] != 0; });
        o.waitingFor = SIZE_MAX;
        if (o.faults[k]) std::rethrow_exception(o.faults[k]);
      }
      const bool go = take(k);
      std::lock_guard<std::mutex> lock(o.mutex);
      o.taken = k + 1;
      if (o.idle > 0) o.room.notify_one();
      if (!go) break;
    }
  } catch (...) {
    end();
    throw;
  }
  end();
}

}  // namespace rk
