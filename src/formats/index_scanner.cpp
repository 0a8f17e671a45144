#include "formats/index_scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/text_utils.h"
#include "formats/record_words.h"
#include "platform/line_text.h"

namespace rk {

IndexScanner::IndexScanner(bool withNames) : withNames_(withNames) {
  entries.assign(1, IndexEntry{});
  if (withNames_) AddName(names, {});
}

void IndexScanner::Add(const IndexEntry& e, std::string_view name) {
  entries.push_back(e);
  if (withNames_) AddName(names, name);
}

// The end entry; the table takes nothing more. filePos -1 stands for the
// file's size, which Finish knows.
void IndexScanner::End(int64_t filePos) {
  Add(IndexEntry{-1, filePos});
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

// How many of the last bytes fed are kept to find an end marker that only
// blank lines follow.
constexpr size_t kTailBytes = 4096;

bool BlankByte(char c) { return c == ' ' || c == '\t' || c == '\r'; }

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

void IndexScanner::KeepTail(std::string_view bytes) {
  if (bytes.size() >= kTailBytes) {
    tail_.assign(bytes.substr(bytes.size() - kTailBytes));
    tailStart_ = offset_ + static_cast<int64_t>(bytes.size() - kTailBytes);
    return;
  }
  tail_.append(bytes);
  if (tail_.size() > 2 * kTailBytes) {
    const size_t drop = tail_.size() - kTailBytes;
    tail_.erase(0, drop);
    tailStart_ += static_cast<int64_t>(drop);
  }
}

// Where the file's last line that is not blank starts, when it is an end
// marker that starts within the file's last kTailBytes bytes (or the file
// is no longer); -1 otherwise.
int64_t IndexScanner::MarkerBehindBlanks() const {
  const size_t skip = tail_.size() > kTailBytes ? tail_.size() - kTailBytes : 0;
  const std::string_view last = std::string_view(tail_).substr(skip);
  const int64_t base = tailStart_ + static_cast<int64_t>(skip);
  size_t end = last.size();  // the end of the line looked at, its line end left out
  for (;;) {
    const size_t lf = end == 0 ? std::string_view::npos : last.rfind('\n', end - 1);
    const size_t start = lf == std::string_view::npos ? 0 : lf + 1;
    if (start == 0 && base > 0) return -1;  // the line may begin before the bytes kept
    const std::string_view line = last.substr(start, end - start);
    bool blank = true;
    for (char c : line) blank = blank && BlankByte(c);
    if (!blank) return EndMarkerLine(line) ? base + static_cast<int64_t>(start) : -1;
    if (start == 0) return -1;
    end = start - 1;
  }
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
    KeepTail(bytes);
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
      End(found && HeadNumber(LineText(line_, state_ == State::kHeadEnded, kLineCap)) ? head_.filePos.Get() : -1);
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
    case State::kSeek: {
      // The last record runs to the end of the file, except for an end
      // marker without its head that only blank lines follow (and that is
      // not a line of a mobile's keywords), which stays as the tail.
      int64_t marker = found && offset_ > 0 ? MarkerBehindBlanks() : -1;
      if (marker < 0 && found && offset_ > 0 && lastLine_.Marker()) marker = lastLineStart_;
      End(marker >= 0 && marker != nameLineStart_ ? marker : -1);
      break;
    }
    case State::kDone:
      break;
  }
  if (entries.back().filePos < 0) entries.back().filePos = offset_;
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

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  SplitLinesInto(bytes, lines);
  return lines;
}


std::string_view NameAt(const NamePool& p, size_t i) {
  const uint32_t from = i == 0 ? 0 : p.ends[i - 1];
  return std::string_view(p.bytes).substr(from, p.ends[i] - from);
}

void AddName(NamePool& p, std::string_view name) {
  p.bytes.append(name);
  p.ends.push_back(static_cast<uint32_t>(p.bytes.size()));
}

namespace {

// The names from `at` on moved by `delta` bytes.
void ShiftEnds(NamePool& p, size_t at, int64_t delta) {
  for (size_t j = at; j < p.ends.size(); ++j) p.ends[j] = static_cast<uint32_t>(p.ends[j] + delta);
}

}  // namespace

void InsertName(NamePool& p, size_t at, std::string_view name) {
  const uint32_t from = at == 0 ? 0 : p.ends[at - 1];
  p.bytes.insert(from, name);
  p.ends.insert(p.ends.begin() + static_cast<ptrdiff_t>(at), from);
  ShiftEnds(p, at, static_cast<int64_t>(name.size()));
}

void EraseName(NamePool& p, size_t at) {
  const uint32_t from = at == 0 ? 0 : p.ends[at - 1];
  const uint32_t size = p.ends[at] - from;
  p.bytes.erase(from, size);
  p.ends.erase(p.ends.begin() + static_cast<ptrdiff_t>(at));
  ShiftEnds(p, at, -int64_t{size});
}

void SetName(NamePool& p, size_t at, std::string_view name) {
  const uint32_t from = at == 0 ? 0 : p.ends[at - 1];
  const uint32_t size = p.ends[at] - from;
  p.bytes.replace(from, size, name);
  ShiftEnds(p, at, static_cast<int64_t>(name.size()) - size);
}

void ResizeNames(NamePool& p, size_t n) {
  if (n < p.ends.size()) {
    p.bytes.resize(n == 0 ? 0 : p.ends[n - 1]);
    p.ends.resize(n);
  }
  while (p.ends.size() < n) AddName(p, {});
}

void ShrinkNames(NamePool& p) {
  p.bytes.shrink_to_fit();
  p.ends.shrink_to_fit();
}

}  // namespace rk
