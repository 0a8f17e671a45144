#include "files/record_scan.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace rk {

namespace {

// The file's bytes, read in as few calls as the size expected allows (the
// end of what its index covers: a file's tail is seldom long).
Status ReadAll(const std::string& name, size_t expected, std::string& bytes) {
  DataFile f;
  if (Status st = OpenDataDescriptor(f, name); !st) return st;
  bytes.resize(std::max<size_t>(expected + 1, 4096));
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    const ReadCount r = ReadDataInto(f, static_cast<int64_t>(have), bytes.data() + have, bytes.size() - have);
    if (!r.status) {
      CloseDataFile(f);
      return r.status;
    }
    have += r.bytes;
    if (have < bytes.size()) break;  // fewer than asked for: the file's end
  }
  CloseDataFile(f);
  bytes.resize(have);
  return Status{};
}

// Eight bytes a step: each byte of 'A' to 'Z' gets the bit 0x20, found
// without a branch from the byte's low seven bits (at least 'A', not above
// 'Z', and bit 7 clear).
uint64_t LowerEight(uint64_t x) {
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL, kHigh = 0x8080808080808080ULL;
  const uint64_t low = x & kLow7;
  const uint64_t fromA = low + 0x3f3f3f3f3f3f3f3fULL;  // bit 7 set from 'A' (0x41) on
  const uint64_t pastZ = low + 0x2525252525252525ULL;  // bit 7 set past 'Z' (0x5a)
  const uint64_t upper = (fromA ^ pastZ) & ~x & kHigh;
  return x | (upper >> 2);
}

void LowerInto(const char* from, size_t n, std::string& to) {
  to.resize(n);
  char* out = to.data();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, from + i, 8);
    x = LowerEight(x);
    std::memcpy(out + i, &x, 8);
  }
  for (; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(from[i]);
    out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
}

constexpr size_t kChunk = 1 << 20;  // bytes lowered and searched at a time

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string out;
  LowerInto(text.data(), text.size(), out);
  return out;
}

namespace {

// The file's bytes, the starts of its records in file order (position and
// entry) and where the table of records ends.
struct FileRecords {
  std::string bytes;
  std::vector<std::pair<size_t, int>> starts;
  size_t tableEnd = 0;
};

Status ReadRecords(const RecordFile& f, FileRecords& r) {
  const size_t endEntry = static_cast<size_t>(std::max(f.total + 1, 0));
  const int64_t covered = endEntry < f.index.size() ? f.index[endEntry].filePos.Get() : 0;
  if (Status st = ReadAll(f.data.path, static_cast<size_t>(std::max<int64_t>(covered, 0)), r.bytes); !st) return st;
  r.starts.reserve(static_cast<size_t>(f.total));
  const int total = std::min<int>(f.total, static_cast<int>(f.index.size()) - 1);
  for (int e = 1; e <= total; ++e)
    r.starts.emplace_back(static_cast<size_t>(std::max<int64_t>(f.index[static_cast<size_t>(e)].filePos, 0)), e);
  std::sort(r.starts.begin(), r.starts.end());
  r.tableEnd = r.bytes.size();
  if (static_cast<size_t>(total + 1) < f.index.size())
    r.tableEnd = std::min(r.tableEnd,
                          static_cast<size_t>(std::max<int64_t>(f.index[static_cast<size_t>(total + 1)].filePos, 0)));
  return Status{};
}

}  // namespace

Status ForEveryRecord(const RecordFile& f, const RecordVisitor& each) {
  if (f.total <= 0 || f.data.path.empty()) return Status{};
  FileRecords r;
  if (Status st = ReadRecords(f, r); !st) return st;
  for (size_t k = 0; k < r.starts.size(); ++k) {
    const size_t start = std::min(r.starts[k].first, r.tableEnd);
    const size_t end = k + 1 < r.starts.size() ? std::min(r.starts[k + 1].first, r.tableEnd) : r.tableEnd;
    each(r.starts[k].second, std::string_view(r.bytes).substr(start, end - start), 0);
  }
  return Status{};
}

Status ForRecordsHolding(const RecordFile& f, const std::string& text, const RecordVisitor& each) {
  if (f.total <= 0 || text.empty() || f.data.path.empty()) return Status{};
  FileRecords records;
  if (Status st = ReadRecords(f, records); !st) return st;
  const std::string& bytes = records.bytes;
  const std::vector<std::pair<size_t, int>>& starts = records.starts;
  const size_t tableEnd = records.tableEnd;
  if (starts.empty() || starts.front().first >= tableEnd) return Status{};

  const std::string wanted = AsciiLower(text);
  // The bytes are searched a chunk at a time, lowered into `lowered`, which
  // holds [chunkStart, chunkEnd) and the text's length less one beyond it,
  // so that a text across the chunk's end is found; what begins beyond it
  // waits for the next chunk.
  std::string lowered;
  size_t chunkStart = 0, chunkEnd = 0;
  size_t pos = starts.front().first;
  while (pos + wanted.size() <= tableEnd) {
    if (pos >= chunkEnd) {
      chunkStart = pos;
      chunkEnd = std::min(tableEnd, pos + kChunk);
      LowerInto(bytes.data() + pos, std::min(tableEnd, chunkEnd + wanted.size() - 1) - pos, lowered);
    }
    const size_t from = pos - chunkStart;
    const void* hit = ::memmem(lowered.data() + from, lowered.size() - from, wanted.data(), wanted.size());
    const size_t at = hit ? chunkStart + static_cast<size_t>(static_cast<const char*>(hit) - lowered.data()) : tableEnd;
    if (at >= chunkEnd) {
      pos = chunkEnd;
      continue;
    }
    // The record the text stands in; the search goes on behind it.
    auto next = std::upper_bound(starts.begin(), starts.end(), std::make_pair(at, INT32_MAX));
    const auto& [start, entry] = *(next - 1);
    const size_t end = next == starts.end() ? tableEnd : std::min(next->first, tableEnd);
    each(entry, std::string_view(bytes).substr(start, end - start), at - start);
    pos = std::max(end, at + 1);
  }
  return Status{};
}

}  // namespace rk
