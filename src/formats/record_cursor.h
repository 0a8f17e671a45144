// Where a reader stands in the bytes of one record: at the start of one of
// its lines, counted from 0 (its "#" line). Every reader of records goes
// through it, a line at a time; a text that is not kept is passed over at
// once, up to the line that holds its "~".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"
#include "core/text_utils.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include <cstring>

namespace rk {

class RecordCursor {
 public:
  explicit RecordCursor(std::string_view bytes) : bytes_(bytes) {}
  // The same over the record's lines as SplitRawLines made them from
  // `bytes`, which spares finding each line's end again.
  RecordCursor(std::string_view bytes, const std::vector<RawLine>* lines) : bytes_(bytes), lines_(lines) {}

  // A cursor whose texts' places need no lines (a reader that keeps no
  // places): ReadText and ReadTildeField then give 0 for every line of a
  // place (-1 still for a text without its end), and count no lines.
  void PlacesWithoutLines() { placeLines_ = false; }

  bool More() const { return pos_ < bytes_.size(); }
  // Where the cursor is in the bytes, and the line that holds a place
  // passed (counted anew: for what is seldom asked).
  size_t Pos() const { return pos_; }
  std::string_view Bytes(size_t from, size_t to) const { return bytes_.substr(from, to - from); }
  int LineOf(size_t pos) const { return CountLineEnds(bytes_.substr(0, pos)); }
  int Line() const {
    if (counted_ != pos_ || pos_ == bytes_.size()) return CountedLine();
    return line_;
  }
  // The current line's text without its line end (LF, or CR LF), as
  // SplitRawLines makes it; empty at the end.
  std::string_view Peek() const {
    if (next_ == std::string_view::npos) Find();
    return text_;
  }
  // The same, and on to the next line.
  std::string_view Next() {
    const std::string_view t = Peek();
    Step(next_);
    return t;
  }
  // The number of lines of the record.
  int LineCount() const;

  // Blank lines from here on; the cursor ends at the next other line.
  void SkipBlank();
  // A text field from here: its lines up to the first that holds a "~"
  // (of which only what stands before the "~" counts), into `block`, or
  // passed over when `block` is null. The cursor ends behind the field.
  TextPlace ReadText(TextBlock* block);
  // A name or keywords field: the lines up to the first that holds a "~",
  // as one line (TildeFieldValue), into `value` unless null. When no line
  // of the record holds one, the field is its first line alone, so that no
  // line of the record is lost in it. The cursor ends behind the field.
  TextPlace ReadTildeField(std::string* value);

 private:
  // Moves to the start of the line that holds byte `at` (at or behind the
  // cursor).
  void MoveToLineOf(size_t at);
  void Find() const;  // the current line's text and end
  int CountedLine() const;
  void Step(size_t next) {
    if (counted_ == pos_ && next > pos_ && bytes_[next - 1] == '\n') {
      // The count stays current, line by line.
      ++line_;
      counted_ = next;
    }
    pos_ = next;
    next_ = std::string_view::npos;
  }

  std::string_view bytes_;
  const std::vector<RawLine>* lines_ = nullptr;
  bool placeLines_ = true;
  int PlaceLine() const { return placeLines_ ? Line() : 0; }
  size_t pos_ = 0;  // where the current line starts
  // The lines are counted when asked for: line_ is the number of the line
  // that starts at counted_ (the lines passed at once are counted then).
  mutable size_t counted_ = 0;
  mutable int line_ = 0;
  // The current line, once looked at: its text and where the next starts.
  mutable size_t next_ = std::string_view::npos;
  mutable std::string_view text_;
};

inline void RecordCursor::Find() const {
  if (lines_ && pos_ < bytes_.size()) {
    const RawLine& l = (*lines_)[static_cast<size_t>(Line())];
    text_ = l.text;
    next_ = pos_ + l.text.size() + l.end.size();
    return;
  }
  const char* p = bytes_.data() + pos_;
  const size_t rest = bytes_.size() - pos_;
  const void* lf = rest > 0 ? std::memchr(p, '\n', rest) : nullptr;
  if (!lf) {
    next_ = bytes_.size();
    text_ = {p, rest};
    return;
  }
  size_t len = static_cast<size_t>(static_cast<const char*>(lf) - p);
  next_ = pos_ + len + 1;
  if (len > 0 && p[len - 1] == '\r') --len;
  text_ = {p, len};
}

inline TextPlace RecordCursor::ReadText(TextBlock* block) {
  TextPlace place;
  place.first = PlaceLine();
  if (!block) {
    const void* tilde = More() ? std::memchr(bytes_.data() + pos_, '~', bytes_.size() - pos_) : nullptr;
    if (!tilde) {
      pos_ = bytes_.size();
      next_ = std::string_view::npos;
      return place;
    }
    const size_t at = static_cast<size_t>(static_cast<const char*>(tilde) - bytes_.data());
    if (lines_ || placeLines_) {
      MoveToLineOf(at);
      place.endLine = PlaceLine();
    } else {
      // On from the "~" itself: no line of the text is looked at.
      pos_ = at;
      next_ = std::string_view::npos;
      place.endLine = 0;
    }
    Next();
    return place;
  }
  block->more.clear();
  size_t k = 0;  // lines of the text so far
  auto add = [block, &k](std::string_view line) {
    if (k < static_cast<size_t>(kBlockLines)) block->lines[k].assign(line);
    else block->more.emplace_back(line);
    ++k;
  };
  while (More()) {
    const int at = PlaceLine();
    const std::string_view t = Next();
    const size_t tilde = t.find('~');
    if (tilde == std::string_view::npos) {
      add(t);
      continue;
    }
    if (tilde > 0) add(t.substr(0, tilde));
    place.endLine = at;
    break;
  }
  // The lines behind the end are leftovers, never read.
  if (k < static_cast<size_t>(kBlockLines)) block->lines[k] = kEndOfText;
  return place;
}

inline TextPlace RecordCursor::ReadTildeField(std::string* value) {
  TextPlace place;
  place.first = PlaceLine();
  const size_t start = pos_;
  const std::string_view first = Next();
  if (first.find('~') != std::string_view::npos) {
    // The usual field of one line.
    if (value) *value = BeforeTilde(first);
    place.endLine = place.first;
    return place;
  }
  const void* tilde = More() ? std::memchr(bytes_.data() + pos_, '~', bytes_.size() - pos_) : nullptr;
  if (!tilde) {
    if (value) value->assign(first);
    return place;
  }
  const size_t at = static_cast<size_t>(static_cast<const char*>(tilde) - bytes_.data());
  // The lines up to the "~", their line ends between them: blanks to
  // TildeFieldValue, as the LF that would join the lines.
  if (value) *value = TildeFieldValue(bytes_.substr(start, at - start));
  MoveToLineOf(at);
  place.endLine = PlaceLine();
  Next();
  return place;
}

}  // namespace rk
