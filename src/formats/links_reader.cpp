#include "formats/links_reader.h"

#include <cstring>

#include "core/text_utils.h"
#include "formats/record_words.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The lines of a record, taken one by one: each line's text is without its
// line end (LF, or CR LF), as SplitRawLines makes it.
struct RecordLines {
  std::string_view bytes;
  size_t pos = 0;  // where the next line starts

  bool More() const { return pos < bytes.size(); }
  std::string_view Next() {
    const char* p = bytes.data() + pos;
    const size_t rest = bytes.size() - pos;
    const void* lf = std::memchr(p, '\n', rest);
    if (!lf) {
      pos = bytes.size();
      return {p, rest};
    }
    size_t len = static_cast<size_t>(static_cast<const char*>(lf) - p);
    pos += len + 1;
    if (len > 0 && p[len - 1] == '\r') --len;
    return {p, len};
  }
  // A text up to and with its first line that holds a "~" (all the rest
  // when none does): the line that holds the first "~" from here. False
  // when none does.
  bool SkipText() {
    const void* tilde = std::memchr(bytes.data() + pos, '~', bytes.size() - pos);
    if (!tilde) {
      pos = bytes.size();
      return false;
    }
    pos = static_cast<size_t>(static_cast<const char*>(tilde) - bytes.data());
    Next();
    return true;
  }
  // A name or keywords field: as a text, but the first line alone when no
  // "~" comes (ReadTildeField). False then.
  bool SkipTildeField() {
    const size_t at = pos;
    if (!More()) return true;
    if (Next().find('~') != std::string_view::npos) return true;
    if (!std::memchr(bytes.data() + pos, '~', bytes.size() - pos)) return false;
    pos = at;
    return SkipText();
  }
  void SkipBlank() {
    while (More()) {
      const size_t at = pos;
      if (!BlankLine(Next())) {
        pos = at;
        return;
      }
    }
  }
  // The place in the record's lines (0 is the "#" line) of the line that
  // starts at `at`.
  int LineAt(size_t at) const { return CountLineEnds(bytes.substr(0, at)); }
};

// A field's lines, up to the "~" that ends it (or all of them), hold
// nothing but blanks and line ends.
bool BlankUpToTilde(std::string_view lines) {
  const size_t tilde = lines.find('~');
  return lines.substr(0, tilde).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The first three words of a numbers line, as many as it holds.
int FirstWords(std::string_view t, std::string_view (&words)[3]) {
  int k = 0;
  size_t i = 0;
  while (k < 3) {
    while (i < t.size() && Blank(t[i])) ++i;
    if (i >= t.size()) break;
    const size_t b = i;
    while (i < t.size() && !Blank(t[i])) ++i;
    words[k++] = t.substr(b, i - b);
  }
  return k;
}

// The words of a line, as many as it holds up to `most`.
int WordCount(std::string_view t, int most) {
  int k = 0;
  size_t i = 0;
  while (k < most) {
    while (i < t.size() && Blank(t[i])) ++i;
    if (i >= t.size()) break;
    while (i < t.size() && !Blank(t[i])) ++i;
    ++k;
  }
  return k;
}

// A 16-bit field from a word: 0 when it is no number of that width.
int16_t Number16(std::string_view word) {
  const std::optional<int32_t> v = NumberWord(word);
  return v && *v >= INT16_MIN && *v <= INT16_MAX ? static_cast<int16_t>(*v) : 0;
}

// The first shortfall of the record, as ParseRoom notes it.
struct Shortfalls {
  const RecordLines& c;
  RecordShortfall& first;
  void Note(Shortfall what, size_t at, int count = 0, int wanted = 0) {
    if (first.what == Shortfall::None) first = {what, c.LineAt(at), count, wanted};
  }
  void Text(bool ended, size_t at) {
    if (!ended && at < c.bytes.size()) Note(Shortfall::OpenText, at);
  }
  void Numbers(int words, size_t at) {
    if (words < 3) Note(Shortfall::ShortLine, at, words, 3);
  }
  // A location's numbers line, of either layout.
  void RoomNumbers(int words, size_t at) {
    const LineLayout layout = RoomNumbersLayout(words);
    if (layout.wanted > 0) Note(Shortfall::ShortLine, at, words, layout.wanted);
  }
};

}  // namespace

RoomLinks ReadRoomLinks(std::string_view record, RecordFindings& found) {
  RoomLinks links;
  links.to.fill(kNoExit);
  links.doorType.fill(0);
  links.key.fill(-1);
  found.shortfall = RecordShortfall{};
  found.steppedOver.clear();
  found.lineEnds = CountLineEnds(record);

  RecordLines c{record};
  Shortfalls shortfalls{c, found.shortfall};
  if (c.More()) links.vnum = HeadVnum(c.Next());
  size_t at = c.pos;
  if (c.More()) shortfalls.Text(c.SkipTildeField(), at);  // the name
  links.noName = BlankUpToTilde(record.substr(at, c.pos - at));
  at = c.pos;
  shortfalls.Text(c.SkipText(), at);  // the description
  links.noDescription = BlankUpToTilde(record.substr(at, c.pos - at));
  c.SkipBlank();
  if (c.More()) {  // zone, flags (one word, or tbaMUD's four) and sector
    at = c.pos;
    const std::string_view numbers = c.Next();
    shortfalls.RoomNumbers(WordCount(numbers, 6), at);
    links.zone = Number16(FirstWord(numbers));
  }

  bool whole = false;
  while (c.More()) {
    at = c.pos;
    const std::string_view word = FirstWord(c.Next());
    if (word.empty()) continue;  // a blank line
    if (word[0] == 'S') {
      whole = true;
      break;
    }
    if (word[0] == 'D') {
      const int16_t n = ParseNumber16(word.substr(1)).value_or(0);  // 0 (north) when no number
      const int d = n >= 0 && n < kExitSlots ? n : -1;
      size_t field = c.pos;
      shortfalls.Text(c.SkipText(), field);  // the exit's description
      field = c.pos;
      if (c.More()) shortfalls.Text(c.SkipTildeField(), field);  // its keywords
      c.SkipBlank();
      if (c.More()) {
        // A field the line does not hold keeps what it had: a second block
        // for a direction reads over the first.
        std::string_view words[3];
        field = c.pos;
        const int k = FirstWords(c.Next(), words);
        shortfalls.Numbers(k, field);
        if (d >= 0) {
          if (k > 0) links.doorType[static_cast<size_t>(d)] = Number16(words[0]);
          if (k > 1) links.key[static_cast<size_t>(d)] = NumberWord(words[1]).value_or(0);
          if (k > 2) links.to[static_cast<size_t>(d)] = NumberWord(words[2]).value_or(0);
        }
      }
      if (d < 0) found.steppedOver.push_back(c.LineAt(at));
      continue;
    }
    if (word[0] == 'E') {
      size_t field = c.pos;
      if (c.More()) shortfalls.Text(c.SkipTildeField(), field);  // its keywords
      field = c.pos;
      shortfalls.Text(c.SkipText(), field);
      continue;
    }
    found.steppedOver.push_back(c.LineAt(at));
  }
  // Behind the "S" line: a line that begins with "#" is no head, and is
  // stepped over; an end marker ends the game's reading of the file.
  found.endMarker = -1;
  while (c.More()) {
    const size_t at = c.pos;
    const std::string_view line = c.Next();
    if (!line.empty() && line[0] == '#') found.steppedOver.push_back(c.LineAt(at));
    if (whole && found.endMarker < 0 && EndMarkerLine(line)) found.endMarker = c.LineAt(at);
  }
  if (!whole) {
    const int lines = found.lineEnds + (record.empty() || record.back() == '\n' ? 0 : 1);
    if (found.shortfall.what == Shortfall::None) found.shortfall = {Shortfall::NoEnd, std::max(lines - 1, 0), 0, 0};
  }
  return links;
}

}  // namespace rk
