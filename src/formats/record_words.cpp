/*
 * Cuts a record's bytes into lines and a line into words, reads numbers, flags, triggers and named
 * values from them, and puts a changed record's text together again. A word is passed around as
 * its line and byte offsets, not as a copy, so the place that reading finds is the place RecordOut
 * later overwrites while the bytes around it stay. The two shape classes are state machines fed
 * one byte at a time; their line functions run them over a whole line. RecordOut collects its
 * output in `text`, and fresh output first closes a raw line that has no line end.
 */
#include "formats/record_words.h"

#include <algorithm>
#include <cstdint>

#include "core/text_utils.h"

namespace rk {

// Entries already in `lines` are overwritten in place, and the count is cut to fit only at the
// end, so a vector used again keeps its storage. "ab\r\ncd" gives "ab" with CR LF and "cd" with an
// empty end. A final LF opens no further line, and empty bytes give no lines.
void SplitRawLinesInto(std::string_view bytes, std::vector<RawLine>& lines) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t lf = bytes.find('\n', pos);
    if (n == lines.size()) lines.emplace_back();
    RawLine& l = lines[n++];
    if (lf == std::string_view::npos) {
      l.text = bytes.substr(pos);
      l.end = {};
      pos = bytes.size();
    } else {
      // The test on `lf` keeps `lf - 1` from wrapping when the bytes begin with an LF. Just one CR
      // goes to the line end: "a\r\r\n" keeps "a\r" as its text.
      const bool crlf = lf > pos && bytes[lf - 1] == '\r';
      l.text = bytes.substr(pos, lf - pos - (crlf ? 1 : 0));
      l.end = crlf ? std::string_view("\r\n") : std::string_view("\n");
      pos = lf + 1;
    }
  }
  lines.resize(n);
}

std::vector<RawLine> SplitRawLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  // One more than the count of LFs leaves room for a last line that has none.
  lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  SplitRawLinesInto(bytes, lines);
  return lines;
}

namespace {
bool Blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void AddPiece(std::vector<RecordPiece>& pieces, RecordPart part, int index, int first, int last) {
  if (last > first) pieces.push_back(RecordPiece{part, index, first, last});
}

// "#-12 " passes through kHash, kSign, kDigits and kBehind. Blanks are skipped in front of the
// sign but not behind it, so "#- 12" is no head, and neither is "#" or "#-" alone, as neither
// reaches kDigits.
void HeadShape::Add(char c) {
  const bool blank = c == ' ' || c == '\t' || c == '\r';
  const bool digit = c >= '0' && c <= '9';
  switch (state_) {
    case kStart:
      state_ = c == '#' ? kHash : kNo;
      break;
    case kHash:
      if (blank) break;
      if (c == '-' || c == '+') {
        negative_ = c == '-';
        state_ = kSign;
        break;
      }
      [[fallthrough]];
    case kSign:
    case kDigits:
      if (digit) {
        value_ = value_ * 10 + (c - '0');
        // `value_` holds the number without its sign, so 2147483648 passes only behind a "-".
        // Testing after each digit also keeps a long run of digits from overflowing the 64 bits.
        state_ = value_ > int64_t{INT32_MAX} + (negative_ ? 1 : 0) ? kNo : kDigits;
      } else {
        state_ = state_ == kDigits && blank ? kBehind : kNo;
      }
      break;
    case kBehind:
      if (!blank) state_ = kNo;
      break;
    case kNo:
      break;
  }
}

std::optional<Vnum> HeadNumber(std::string_view line) {
  // Most heads are "#" and a few digits: read at once (nine digits cannot
  // leave 32 bits); anything else goes through the shape.
  if (line.size() >= 2 && line.size() <= 10 && line[0] == '#') {
    Vnum v = 0;
    size_t k = 1;
    for (; k < line.size(); ++k) {
      // Characters below "0" wrap to large unsigned values, so the one comparison rejects both
      // sides of the digit range.
      const unsigned d = static_cast<unsigned char>(line[k]) - unsigned{'0'};
      if (d > 9) break;
      v = v * 10 + static_cast<Vnum>(d);
    }
    if (k == line.size()) return v;
  }
  HeadShape shape;
  for (char c : line) {
    shape.Add(c);
    if (shape.Never()) return std::nullopt;
  }
  if (!shape.Head()) return std::nullopt;
  return shape.Number();
}

// One "~" is taken, and only directly behind the "$": "$~~" and "$ ~" are no markers. CR is tested
// apart because Blank does not count it.
void EndMarkerShape::Add(char c) {
  switch (state_) {
    case kStart:
      state_ = c == '$' ? kDollar : kNo;
      break;
    case kDollar:
      state_ = c == '~' || Blank(c) || c == '\r' ? kBehind : kNo;
      break;
    case kBehind:
      if (!Blank(c) && c != '\r') state_ = kNo;
      break;
    case kNo:
      break;
  }
}

bool EndMarkerLine(std::string_view line) {
  EndMarkerShape shape;
  for (char c : line) shape.Add(c);
  return shape.Marker();
}

std::vector<WordPlace> WordsOf(const std::vector<RawLine>& lines, int line) {
  std::vector<WordPlace> words;
  WordsInto(lines, line, words);
  return words;
}

void WordsInto(const std::vector<RawLine>& lines, int line, std::vector<WordPlace>& words) {
  words.clear();
  if (line < 0 || line >= static_cast<int>(lines.size())) return;
  WordsIn(lines[static_cast<size_t>(line)].text, line, words);
}

// Each place is a half-open byte range: "  12 ab" gives [2, 4) and [5, 7). A CR is no blank here
// and would stay part of its word.
void WordsIn(std::string_view t, int line, std::vector<WordPlace>& words) {
  words.clear();
  const char* p = t.data();
  const uint32_t n = static_cast<uint32_t>(t.size());
  uint32_t i = 0;
  for (;;) {
    while (i < n && Blank(p[i])) ++i;
    // Without this stop, blanks at the end of a line would add an empty word.
    if (i >= n) break;
    const uint32_t b = i;
    while (i < n && !Blank(p[i])) ++i;
    words.push_back(WordPlace{line, b, i, false});
  }
}

std::string_view WordText(const std::vector<RawLine>& lines, const WordPlace& w) {
  if (w.line < 0 || w.line >= static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(w.line)].text.substr(w.begin, w.end - w.begin);
}

std::optional<int32_t> NumberWord(std::string_view word) { return ParseNumber32(word); }

// The number syntax is tried first, letters only when it fails. "ac" gives 1 + 4 = 5; "F" sets bit
// 31, so the result is negative. One letter outside a-z and A-F rejects the whole word, and
// `letters` then stays false.
std::optional<int32_t> FlagsWord(std::string_view word, bool* letters) {
  if (letters) *letters = false;
  if (auto n = NumberWord(word)) return n;
  if (word.empty()) return std::nullopt;
  uint32_t bits = 0;
  for (char c : word) {
    if (c >= 'a' && c <= 'z') bits |= 1u << (c - 'a');
    else if (c >= 'A' && c <= 'F') bits |= 1u << (26 + c - 'A');
    else return std::nullopt;
  }
  if (letters) *letters = true;
  return static_cast<int32_t>(bits);
}

std::string FlagLetters(int32_t flags) {
  std::string s;
  const uint32_t bits = static_cast<uint32_t>(flags);
  for (int b = 0; b < 32; ++b)
    if (bits & (1u << b)) s.push_back(b < 26 ? static_cast<char>('a' + b) : static_cast<char>('A' + b - 26));
  // The "0" keeps the word from being empty, which would shift the words behind it when the line
  // is read again.
  return s.empty() ? "0" : s;
}

// Four or five words still return the classic layout, with 6 as the count wanted; a caller has to
// look at `wanted` before it relies on the layout.
LineLayout RoomNumbersLayout(int words) {
  if (words >= 6) return {RecordLayout::kTba, 0};
  if (words > 3) return {RecordLayout::kClassic, 6};
  return {RecordLayout::kClassic, words < 3 ? 3 : 0};
}

LineLayout MobileFlagsLayout(int words) {
  if (words >= 10) return {RecordLayout::kTba, 0};
  return {RecordLayout::kClassic, words > 4 ? 10 : 0};
}

// The word buffer is kept per thread and reused between calls. "T" must be a word of its own: "T5"
// is one word and gives nothing.
std::optional<Vnum> TriggerNumber(std::string_view text) {
  thread_local std::vector<WordPlace> words;
  WordsIn(text, 0, words);
  if (words.size() < 2 || text.substr(words[0].begin, words[0].end - words[0].begin) != "T") return std::nullopt;
  return NumberWord(text.substr(words[1].begin, words[1].end - words[1].begin));
}

// Only the first ":" splits, so "a: b:c" has the value "b:c". Blanks are trimmed from the value
// but stay in the name.
NamedValue NamedValueOf(std::string_view line, int from) {
  NamedValue v;
  v.from = from;
  const size_t colon = line.find(':');
  v.name.assign(line.substr(0, colon));
  if (colon == std::string_view::npos) return v;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && Blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && Blank(value.back())) value.remove_suffix(1);
  v.value.assign(value);
  return v;
}

std::string NamedValueLine(const NamedValue& v) {
  return v.value.empty() ? v.name + ":" : v.name + ": " + v.value;
}

std::string TriggerText(Vnum trigger) { return "T " + std::to_string(trigger); }

std::string BeforeTilde(std::string_view line) { return std::string(line.substr(0, line.find('~'))); }

// A single line returns early with its blanks untouched; "a  b\n c" becomes "a b c".
std::string TildeFieldValue(std::string_view lines) {
  if (lines.find('\n') == std::string_view::npos) return std::string(lines);
  std::string value;
  size_t i = 0;
  while (i < lines.size()) {
    while (i < lines.size() && (Blank(lines[i]) || lines[i] == '\n' || lines[i] == '\r')) ++i;
    const size_t b = i;
    while (i < lines.size() && !Blank(lines[i]) && lines[i] != '\n' && lines[i] != '\r') ++i;
    // Reached when only blanks or line ends were left; going on would add a blank behind the last
    // word.
    if (i == b) break;
    if (!value.empty()) value += ' ';
    value.append(lines.substr(b, i - b));
  }
  return value;
}

bool BlankLine(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return Blank(c); });
}

std::string_view FirstWord(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && Blank(text[b])) ++b;
  size_t e = b;
  while (e < text.size() && !Blank(text[e])) ++e;
  return text.substr(b, e - b);
}

void RecordOut::Raw(int first, int last) {
  for (int i = first; i < last; ++i) {
    const RawLine& l = (*lines)[static_cast<size_t>(i)];
    text += l.text;
    text += l.end;
  }
}

// A raw last line without its line end gets one before anything follows
// (CR LF behind a line that ends in a CR, so that the CR stays its own).
void RecordOut::EndLine() {
  if (text.empty() || text.back() == '\n') return;
  text += text.back() == '\r' ? "\r\n" : eol;
}

void RecordOut::Fresh(const std::string& line) {
  EndLine();
  text += line;
  text += eol;
}

void RecordOut::FreshBlock(const std::string& textWithLineEnds) {
  EndLine();
  text += textWithLineEnds;
}

// Appended words are gathered before the sort because they share one place and std::sort may
// reorder equals; they must follow in the order given. In "10 20", replacing "20" first leaves the
// offsets of "10" valid even if its new text is longer. The line keeps its own line end, or none.
void RecordOut::Replaced(int i, std::vector<Replacement> replacements) {
  const RawLine& l = (*lines)[static_cast<size_t>(i)];
  std::string t(l.text);
  std::string appended;
  for (const Replacement& r : replacements)
    if (r.place.line == -1) appended += " " + r.text;
  // From the right, so the places of the words to the left stay valid.
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.place.begin > b.place.begin; });
  for (const Replacement& r : replacements) {
    if (r.place.line == -1) continue;
    t.replace(r.place.begin, r.place.end - r.place.begin, r.text);
  }
  EndLine();
  text += t;
  text += appended;
  text += l.end;
}

void WriteTrigger(RecordOut& out, int line, size_t k, const std::vector<Vnum>& now, const std::vector<Vnum>& read) {
  if (k >= now.size()) return;
  if (k < read.size() && now[k] == read[k]) {
    out.Raw(line, line + 1);
    return;
  }
  const std::vector<WordPlace> words = WordsOf(*out.lines, line);
  if (words.size() < 2) {
    out.Fresh(TriggerText(now[k]));
    return;
  }
  // Only the number is overwritten: "T 100 x" becomes "T 200 x", its spacing and further words
  // kept.
  out.Replaced(line, {{words[1], std::to_string(now[k])}});
}

void WriteNewTriggers(RecordOut& out, const std::vector<Vnum>& now, size_t read) {
  for (size_t k = read; k < now.size(); ++k) out.Fresh(TriggerText(now[k]));
}

// In lines from SplitRawLines only the last can lack an end, so the file's is taken for a record
// of one unended line or of none.
std::string RecordLineEnd(const std::vector<RawLine>& lines, const std::string& fileLineEnd) {
  for (const RawLine& l : lines)
    if (!l.end.empty()) return std::string(l.end);
  return fileLineEnd;
}

}  // namespace rk
