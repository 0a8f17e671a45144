#include "files/check_reading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/room_reader.h"

namespace rk {

namespace {

constexpr size_t kBatchBytes = 1 << 17;  // a batch ends with the record that reaches this
constexpr size_t kSmallestBatch = 1 << 13;  // for small files, which are cut finer
constexpr size_t kMaxWorkers = 8;

// Consecutive records: the first `used` bytes of `bytes`, which start with
// `first` bytes that belong to no record (the lines before the file's first
// record); `ends` tells where each record ends in them. Bytes behind the
// last end belong to the next batch. `bytes` keeps its size when used
// again, so that reading into it does not clear memory first.
struct Batch {
  std::string bytes;
  size_t used = 0;
  size_t first = 0;
  std::vector<size_t> ends;
};

// What a batch gave: one item per record with its findings, the line ends
// in the batch before each record, and the batch's line ends in all.
template <typename Item>
struct Parsed {
  std::vector<Item> items;
  std::vector<RecordFindings> found;
  std::vector<int> linesBefore;
  int lineEnds = 0;
};

template <typename Item>
using ParseFn = Item (*)(std::string_view record, RecordFindings& found);
template <typename Item>
using AddFn = void (WorldChecker::*)(const Item& item, const RecordFindings& found);

// The line ends of a record split into lines: every line has one but
// perhaps the last.
int LineEndsOf(const std::vector<RawLine>& lines) {
  return static_cast<int>(lines.size()) - (lines.empty() || !lines.back().end.empty() ? 0 : 1);
}

// One location: what the checks keep of it, whether it read whole, and
// the lines the parser stepped over.
RoomLinks ParseLocation(std::string_view record, RecordFindings& found) {
  // Only the exits are kept, and the parser makes them anew for every
  // record, so one Room per thread serves them all.
  thread_local Room room;
  thread_local RoomSource scratch;
  found.whole = ParseRoom(record, room, &scratch);
  found.steppedOver = scratch.stepped;
  found.lineEnds = LineEndsOf(scratch.lines);
  return LinksOf(room, 0);
}

MobileFacts ParseMobileFacts(std::string_view record, RecordFindings& found) {
  Mobile mobile;  // fresh: numbers a record lacks must not come from the one before
  ParseMobile(record, mobile);
  if (mobile.source) found.lineEnds = LineEndsOf(mobile.source->lines);
  return FactsOf(mobile, 0);
}

// How many line ends the bytes hold.
int LineEnds(std::string_view bytes) {
  int n = 0;
  for (const char* p = bytes.data(); const void* lf = std::memchr(p, '\n', static_cast<size_t>(bytes.data() + bytes.size() - p));) {
    ++n;
    p = static_cast<const char*>(lf) + 1;
  }
  return n;
}

template <typename Item>
Parsed<Item> ParseBatch(const Batch& batch, ParseFn<Item> parse) {
  Parsed<Item> out;
  out.items.reserve(batch.ends.size());
  out.found.resize(batch.ends.size());
  out.linesBefore.reserve(batch.ends.size());
  out.lineEnds = LineEnds(std::string_view(batch.bytes.data(), batch.first));
  // (the ends lie within the bytes used: Send makes them so)
  size_t from = batch.first;
  for (size_t i = 0; i < batch.ends.size(); ++i) {
    const std::string_view bytes(batch.bytes.data() + from, batch.ends[i] - from);
    out.linesBefore.push_back(out.lineEnds);
    out.items.push_back(parse(bytes, out.found[i]));
    const int ends = out.found[i].lineEnds;
    out.lineEnds += ends >= 0 ? ends : LineEnds(bytes);
    from = batch.ends[i];
  }
  return out;
}

// Batches go to a few worker threads as they come; their results go to the
// checker, on the calling thread, in the order the batches came. At most
// two batches per worker are out at a time. The workers are started as
// batches arrive, so a small file takes one.
template <typename Item>
class Pipeline {
 public:
  // `fileBytes` sets the batch size: a file too small to give every worker
  // a few batches of the usual size is cut into smaller ones.
  Pipeline(ParseFn<Item> parse, AddFn<Item> add, WorldChecker& checker, int64_t fileBytes)
      : parse_(parse), add_(add), checker_(checker),
        workers_(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxWorkers)),
        batchBytes_(std::clamp<size_t>(static_cast<size_t>(std::max<int64_t>(fileBytes, 0)) / (2 * workers_),
                                       kSmallestBatch, kBatchBytes)) {}
  size_t BatchBytes() const { return batchBytes_; }
  // Batches still out are finished and dropped.
  ~Pipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  void Push(Batch batch) {
    while (sent_ - taken_ >= 2 * workers_) TakeOldest();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back({sent_++, std::move(batch)});
    }
    if (threads_.size() < workers_) threads_.emplace_back([this] { Work(); });
    work_.notify_one();
  }
  void Drain() {
    while (taken_ < sent_) TakeOldest();
  }
  // A batch whose buffers come from one parsed before, so that no batch
  // costs fresh memory (and its page faults) once the first few are out.
  Batch NewBatch() {
    Batch b;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_.empty()) {
      b = std::move(spare_.back());
      spare_.pop_back();
    }
    b.used = 0;
    b.ends.clear();
    b.first = 0;
    return b;
  }

 private:
  struct Job {
    size_t seq;
    Batch batch;
  };
  struct Result {
    Parsed<Item> parsed;
    std::exception_ptr error;
  };

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Result r;
      try {
        r.parsed = ParseBatch<Item>(job.batch, parse_);
      } catch (...) {
        r.error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_.emplace(job.seq, std::move(r));
        spare_.push_back(std::move(job.batch));
      }
      done_.notify_all();
    }
  }

  void TakeOldest() {
    Result r;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return results_.count(taken_) > 0; });
      auto it = results_.find(taken_);
      r = std::move(it->second);
      results_.erase(it);
    }
    ++taken_;
    if (r.error) std::rethrow_exception(r.error);
    Parsed<Item>& p = r.parsed;
    for (size_t i = 0; i < p.items.size(); ++i) {
      p.items[i].line = line_ + p.linesBefore[i];
      (checker_.*add_)(p.items[i], p.found[i]);
    }
    line_ += p.lineEnds;
  }

  ParseFn<Item> parse_;
  AddFn<Item> add_;
  WorldChecker& checker_;
  size_t workers_;
  size_t batchBytes_;
  int line_ = 1;  // the file line where the next batch to take begins
  size_t sent_ = 0;
  size_t taken_ = 0;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Job> jobs_;                // guarded by mutex_, as are the three below
  std::map<size_t, Result> results_;
  std::vector<Batch> spare_;
  bool closing_ = false;
};

// The bytes read and not yet sent: a batch in the making, holding the file
// from `start` on.
struct Held {
  Batch batch;
  int64_t start = 0;
  int64_t End() const { return start + static_cast<int64_t>(batch.used); }
};

// Sends records first..last (entries of `index`, each ending at the next
// entry's offset, all of them ending within the bytes held) as one batch:
// the held bytes themselves, so that only the bytes behind the last record
// are copied, into the batch that is held next. Returns the record after
// the last one sent.
template <typename Entry, typename Item>
size_t Send(Held& h, const std::vector<Entry>& index, size_t first, size_t last, Pipeline<Item>& pipe) {
  if (first > last) return first;
  auto at = [&h](int64_t pos) { return static_cast<size_t>(std::clamp(pos, h.start, h.End()) - h.start); };
  Batch batch = std::move(h.batch);
  batch.first = at(index[first].filePos);
  size_t prev = batch.first;
  for (size_t k = first; k <= last; ++k) {
    prev = std::max(prev, at(index[k + 1].filePos));
    batch.ends.push_back(prev);
  }
  h.batch = pipe.NewBatch();
  const size_t tail = batch.used - prev;
  if (h.batch.bytes.size() < tail) h.batch.bytes.resize(tail);
  std::memcpy(h.batch.bytes.data(), batch.bytes.data() + prev, tail);
  h.batch.used = tail;
  h.start += static_cast<int64_t>(prev);
  pipe.Push(std::move(batch));
  return last + 1;
}

// Reads the next piece of the file behind the bytes held; false on a read
// error. `got` is 0 at the end of the file.
template <typename Item>
bool ReadMore(DataFile& f, Held& h, const Pipeline<Item>& pipe, size_t& got) {
  const size_t want = pipe.BatchBytes();
  Batch& b = h.batch;
  if (b.bytes.size() < b.used + want) b.bytes.resize(b.used + want);
  std::FILE* fp = DataStream(f);
  if (!fp) return false;
  got = std::fread(b.bytes.data() + b.used, 1, want, fp);
  b.used += got;
  return !std::ferror(fp);
}

template <typename Entry, typename Item>
bool CheckIndexed(DataFile& f, const std::vector<Entry>& index, int total, ParseFn<Item> parse,
                  AddFn<Item> add, WorldChecker& checker) {
  const size_t last = static_cast<size_t>(std::clamp(total, 0, static_cast<int>(index.size()) - 2));
  if (last == 0) return true;
  if (!f.fp || !SeekDataFile(f, 0)) return false;
  const int64_t end = index[last + 1].filePos;
  Pipeline<Item> pipe(parse, add, checker, end);
  Held h;
  h.batch = pipe.NewBatch();
  size_t next = 1;
  while (next <= last) {
    size_t got = 0;
    if (!ReadMore(f, h, pipe, got)) return false;
    // The records that end within what has been read: record k ends where
    // entry k + 1 starts. At the end of the file, or of the records, the
    // rest goes as it is.
    size_t known = next - 1;
    while (known < last && index[known + 2].filePos <= h.End()) ++known;
    const bool all = got == 0 || h.End() >= end;
    next = Send(h, index, next, all ? last : known, pipe);
  }
  pipe.Drain();
  return true;
}

template <typename Item>
bool ScanAndCheck(DataFile& f, bool withNames, ParseFn<Item> parse, AddFn<Item> add,
                  WorldChecker& checker, std::optional<int16_t>& firstVnum) {
  if (!f.fp || !SeekDataFile(f, 0)) return false;
  IndexScanner scan(withNames);
  struct stat st;
  Pipeline<Item> pipe(parse, add, checker, ::fstat(::fileno(f.fp), &st) == 0 ? st.st_size : 0);
  Held h;
  h.batch = pipe.NewBatch();
  size_t next = 1;
  for (;;) {
    size_t got = 0;
    const size_t had = h.batch.used;
    if (!ReadMore(f, h, pipe, got)) return false;
    if (got == 0) break;
    scan.Feed(std::string_view(h.batch.bytes.data() + had, got));
    // A record's end is known once the entry after it is taken.
    if (scan.entries.size() >= 2) next = Send(h, scan.entries, next, scan.entries.size() - 2, pipe);
    if (scan.entries.back().vnum == -1 && scan.entries.size() > 1) break;  // the table ended early
  }
  scan.Finish();
  const size_t total = scan.entries.size() - 2;
  Send(h, scan.entries, next, total, pipe);
  pipe.Drain();
  if (total > 0) firstVnum = scan.entries[1].vnum;
  return true;
}

}  // namespace

bool CheckLocations(DataFile& f, const std::vector<RoomIndexEntry>& index, int total,
                    WorldChecker& checker) {
  return CheckIndexed<RoomIndexEntry, RoomLinks>(f, index, total, ParseLocation, &WorldChecker::AddRoom, checker);
}

bool CheckMobiles(DataFile& f, const std::vector<MobIndexEntry>& index, int total,
                  WorldChecker& checker) {
  return CheckIndexed<MobIndexEntry, MobileFacts>(f, index, total, ParseMobileFacts, &WorldChecker::AddMobile,
                                                  checker);
}

bool ScanAndCheckLocations(DataFile& f, WorldChecker& checker, std::optional<int16_t>& firstVnum) {
  return ScanAndCheck<RoomLinks>(f, false, ParseLocation, &WorldChecker::AddRoom, checker, firstVnum);
}

bool ScanAndCheckMobiles(DataFile& f, WorldChecker& checker) {
  std::optional<int16_t> first;
  return ScanAndCheck<MobileFacts>(f, true, ParseMobileFacts, &WorldChecker::AddMobile, checker, first);
}

}  // namespace rk
