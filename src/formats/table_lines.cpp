#include "formats/table_lines.h"

#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TableSplit SplitTable(std::string_view bytes) {
  TableSplit split;
  const std::vector<RawLine> lines = SplitRawLines(bytes);
  const int n = static_cast<int>(lines.size());
  auto offset = [&](int i) {
    return i < n ? static_cast<size_t>(lines[static_cast<size_t>(i)].text.data() - bytes.data()) : bytes.size();
  };
  int head = -1;  // the line of the record being cut
  auto close = [&](int end) {
    if (head >= 0) split.records.push_back({bytes.substr(offset(head), offset(end) - offset(head)), head + 1});
  };
  for (int i = 0; i < n; ++i) {
    const std::string_view t = lines[static_cast<size_t>(i)].text;
    const std::optional<int32_t> number = HeadNumber(t);
    if (!number) {
      if (head < 0) (BlankLine(t) ? split.blank : split.stepped).push_back(i + 1);
      continue;
    }
    close(i);
    head = -1;
    if (*number == -1 || (i + 1 < n && EndMarkerLine(lines[static_cast<size_t>(i) + 1].text))) {
      split.endLine = i + 1;
      return split;
    }
    head = i;
  }
  close(n);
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
