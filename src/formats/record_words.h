// What the room and mobile readers and writers share: the words of a
// numbers line, numbers and flags read from them and written back, and the
// text fields that end at the first line holding a "~".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"
#include "formats/records.h"

namespace rk {

// Adds a piece of lines [first, last) to a record's pieces (none when empty).
void AddPiece(std::vector<RecordPiece>& pieces, RecordPart part, int index, int first, int last);

// Tells, byte by byte, whether a line has the shape of a record's head, as
// the game's loader reads "#%d": "#", blanks allowed, an optional sign,
// decimal digits within 32 bits, and nothing behind them but blanks (a CR
// counts as one). Any other line that begins with "#" is no head.
class HeadShape {
 public:
  void Add(char c);
  bool Head() const { return state_ == kDigits || state_ == kBehind; }
  bool Never() const { return state_ == kNo; }  // no byte to come can make it one
  Vnum Number() const { return static_cast<Vnum>(negative_ ? -value_ : value_); }

 private:
  enum State : uint8_t { kStart, kHash, kSign, kDigits, kBehind, kNo };
  State state_ = kStart;
  bool negative_ = false;
  int64_t value_ = 0;
};
// The number of a head line; nothing when the line is no head.
std::optional<Vnum> HeadNumber(std::string_view line);

// The same for the line behind a head that ends a table: "$" or "$~",
// blanks behind allowed. A line that begins with "$" and goes on (a name
// with colour codes, "$c0013...") is a record's line like any other.
class EndMarkerShape {
 public:
  void Add(char c);
  bool Marker() const { return state_ == kDollar || state_ == kBehind; }
  bool Never() const { return state_ == kNo; }

 private:
  enum State : uint8_t { kStart, kDollar, kBehind, kNo };
  State state_ = kStart;
};
bool EndMarkerLine(std::string_view line);

// The words of a line, split at runs of blanks and tabs.
std::vector<WordPlace> WordsOf(const std::vector<RawLine>& lines, int line);
// The same into `words`, reusing its storage.
void WordsInto(const std::vector<RawLine>& lines, int line, std::vector<WordPlace>& words);
// The words of a line's text, as words of line `line`.
void WordsIn(std::string_view text, int line, std::vector<WordPlace>& words);
std::string_view WordText(const std::vector<RawLine>& lines, const WordPlace& w);

// A number word by the number syntax; nothing when it is not one.
std::optional<int32_t> NumberWord(std::string_view word);
// Flags: a number, or letters (a = bit 0 ... z = bit 25, A = bit 26 ... F =
// bit 31). Sets `letters` when the word was written as letters.
std::optional<int32_t> FlagsWord(std::string_view word, bool* letters = nullptr);
// Flags as letters, "0" when none is set.
std::string FlagLetters(int32_t flags);

// The layout that the count of words of a record's widened line tells, and
// the count of words the line lacks for its layout (`wanted` the count it
// takes, 0 when it fits). A location's numbers line: three words classic,
// six or more tbaMUD's (zone, four flag words, sector); fewer than three
// are short of the classic layout, four and five fit neither and are short
// of tbaMUD's. A mobile's flags line: four classic, ten or more tbaMUD's
// (four action words, four affect words, alignment, type); five to nine
// fit neither; fewer than four are the classic layout, whose numbers go on
// on the next line (the mobile reader sees to those).
struct LineLayout {
  RecordLayout layout = RecordLayout::kClassic;
  int wanted = 0;
};
LineLayout RoomNumbersLayout(int words);
LineLayout MobileFlagsLayout(int words);

// The trigger number of a line "T <number>" (more words behind allowed), or
// nothing.
std::optional<Vnum> TriggerNumber(std::string_view text);
// The line of a trigger as written anew.
std::string TriggerText(Vnum trigger);

// A line of an E-type mobile's named values, as the game reads it: the
// name is what stands before the first ":" (the whole line without one),
// the value what follows it, without the blanks around it. `from` is its
// place among the values read.
NamedValue NamedValueOf(std::string_view line, int from);
// The line of a named value written anew: "Name: value".
std::string NamedValueLine(const NamedValue& v);

// The text before the first "~" of a line (the whole line without one).
std::string BeforeTilde(std::string_view line);
// The value of a field that the game reads up to a "~" (a name, keywords, a
// short description), from the text of its lines separated by LF, the last
// one's without its "~" and what follows it: one line as it stands; several
// as the words of all of them, joined by single blanks, so that the field
// shows and edits as one line.
std::string TildeFieldValue(std::string_view lines);
bool BlankLine(std::string_view text);
// The first word of a line, for telling block lines apart.
std::string_view FirstWord(std::string_view text);

// Writes a record: raw lines as they stood, fresh lines in the record's own
// line-end style.
struct RecordOut {
  const std::vector<RawLine>* lines = nullptr;
  std::string eol;
  std::string text;
  void Raw(int first, int last);  // lines [first, last)
  void EndLine();
  void Fresh(const std::string& line);
  void FreshBlock(const std::string& textWithLineEnds);
  // Line i with some of its words replaced (and words appended where the
  // line held none for a field: place.line == -1 means "append to line i").
  struct Replacement {
    WordPlace place;
    std::string text;
  };
  void Replaced(int i, std::vector<Replacement> replacements);
};

// The record's trigger k as read, on line `line`: as it stood while the
// record holds the same number there, its number replaced by another, and
// dropped when the record holds fewer triggers now.
void WriteTrigger(RecordOut& out, int line, size_t k, const std::vector<Vnum>& now, const std::vector<Vnum>& read);
// The triggers the record holds beyond the `read` ones, as lines anew.
void WriteNewTriggers(RecordOut& out, const std::vector<Vnum>& now, size_t read);

// The line end that fresh lines of a record take: the one of its first line,
// else the file's.
std::string RecordLineEnd(const std::vector<RawLine>& lines, const std::string& fileLineEnd);

}  // namespace rk
