#include "formats/table_lines.h"

#include <cstring>

#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace {

// A line of a file's bytes from `pos`: its text without its line end (LF,
// or CR LF), as SplitRawLines makes it, and where the next starts.
std::string_view LineAt(std::string_view bytes, size_t pos, size_t& next) {
  const void* lf = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
  if (!lf) {
    next = bytes.size();
    return bytes.substr(pos);
  }
  const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - bytes.data());
  next = at + 1;
  return bytes.substr(pos, at - pos - (at > pos && bytes[at - 1] == '\r' ? 1 : 0));
}

}  // namespace

TableSplit SplitTable(std::string_view bytes) {
  // The lines walked once, in place: only a line that starts with "#" may be
  // a head.
  TableSplit split;
  size_t head = std::string_view::npos;  // where the record being cut starts
  int headLine = 0;
  auto close = [&](size_t end) {
    if (head != std::string_view::npos) split.records.push_back({bytes.substr(head, end - head), headLine});
  };
  int line = 0;
  for (size_t pos = 0, next = 0; pos < bytes.size(); pos = next) {
    ++line;
    const std::string_view t = LineAt(bytes, pos, next);
    const std::optional<int32_t> number = t.empty() || t[0] != '#' ? std::nullopt : HeadNumber(t);
    if (!number) {
      if (head == std::string_view::npos) (BlankLine(t) ? split.blank : split.stepped).push_back(line);
      continue;
    }
    close(pos);
    head = std::string_view::npos;
    size_t after = 0;
    if (*number == -1 || (next < bytes.size() && EndMarkerLine(LineAt(bytes, next, after)))) {
      split.endLine = line;
      return split;
    }
    head = pos;
    headLine = line;
  }
  close(bytes.size());
  return split;
}

namespace {

// The lines of a text block's text, in order.
template <typename F>
void EachLine(const TextBlock& b, F f) {
  const int n = TextBlockLength(b);
  for (int k = 0; k < n; ++k) f(std::string_view(b.lines[static_cast<size_t>(k)]));
  for (const std::string& l : b.more) f(std::string_view(l));
}

}  // namespace

std::string FieldWords(const TextBlock& field) {
  std::string s;
  EachLine(field, [&s](std::string_view line) {
    size_t k = 0;
    while (k < line.size()) {
      while (k < line.size() && Blank(line[k])) ++k;
      const size_t b = k;
      while (k < line.size() && !Blank(line[k])) ++k;
      if (k == b) break;
      if (!s.empty()) s += ' ';
      s.append(line.substr(b, k - b));
    }
  });
  return s;
}

std::string FieldLine(const TextBlock& field) {
  std::string s;
  bool first = true;
  EachLine(field, [&](std::string_view line) {
    if (!first) s += ' ';
    s.append(line);
    first = false;
  });
  return s;
}

}  // namespace rk
