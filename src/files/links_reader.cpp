#include "files/links_reader.h"

#include <cstring>

#include "core/text_utils.h"
#include "files/record_words.h"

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
  // when none does): the line that holds the first "~" from here.
  void SkipText() {
    const void* tilde = std::memchr(bytes.data() + pos, '~', bytes.size() - pos);
    if (!tilde) {
      pos = bytes.size();
      return;
    }
    pos = static_cast<size_t>(static_cast<const char*>(tilde) - bytes.data());
    Next();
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

// A 16-bit field from a word: 0 when it is no number of that width.
int16_t Number16(std::string_view word) {
  const std::optional<int32_t> v = NumberWord(word);
  return v && *v >= INT16_MIN && *v <= INT16_MAX ? static_cast<int16_t>(*v) : 0;
}

}  // namespace

RoomLinks ReadRoomLinks(std::string_view record, RecordFindings& found) {
  RoomLinks links;
  links.to.fill(kNoExit);
  links.doorType.fill(0);
  links.key.fill(-1);
  found.whole = false;
  found.steppedOver.clear();
  found.lineEnds = CountLineEnds(record);

  RecordLines c{record};
  if (c.More()) links.vnum = HeadVnum(c.Next());
  if (c.More()) c.Next();  // the name
  c.SkipText();            // the description
  c.SkipBlank();
  if (c.More()) c.Next();  // zone, flags and sector

  while (c.More()) {
    const size_t at = c.pos;
    const std::string_view word = FirstWord(c.Next());
    if (word.empty()) continue;  // a blank line
    if (word[0] == 'S') {
      found.whole = true;
      break;
    }
    if (word[0] == 'D') {
      const int16_t n = ParseNumber16(word.substr(1)).value_or(0);  // 0 (north) when no number
      const int d = n >= 0 && n < kExitSlots ? n : -1;
      c.SkipText();            // the exit's description
      if (c.More()) c.Next();  // its keywords
      c.SkipBlank();
      if (c.More()) {
        // A field the line does not hold keeps what it had: a second block
        // for a direction reads over the first.
        std::string_view words[3];
        const int k = FirstWords(c.Next(), words);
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
      if (c.More()) c.Next();  // its keywords
      c.SkipText();
      continue;
    }
    found.steppedOver.push_back(c.LineAt(at));
  }
  return links;
}

}  // namespace rk
