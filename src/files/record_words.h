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
#include "files/records.h"

namespace rk {

// Adds a piece of lines [first, last) to a record's pieces (none when empty).
void AddPiece(std::vector<RecordPiece>& pieces, RecordPart part, int index, int first, int last);
// The vnum of a record's "#" line (0 when the rest is not a number).
int16_t HeadVnum(std::string_view head);

// The words of a line, split at runs of blanks and tabs.
std::vector<WordPlace> WordsOf(const std::vector<RawLine>& lines, int line);
// The same into `words`, reusing its storage.
void WordsInto(const std::vector<RawLine>& lines, int line, std::vector<WordPlace>& words);
std::string_view WordText(const std::vector<RawLine>& lines, const WordPlace& w);

// A number word by the number syntax; nothing when it is not one.
std::optional<int32_t> NumberWord(std::string_view word);
// Flags: a number, or letters (a = bit 0 ... z = bit 25, A = bit 26 ... F =
// bit 31). Sets `letters` when the word was written as letters.
std::optional<int32_t> FlagsWord(std::string_view word, bool* letters = nullptr);
// Flags as letters, "0" when none is set.
std::string FlagLetters(int32_t flags);

// Reads a text field from line i: its lines up to the first line that
// holds a "~", of which only what stands before the "~" counts. Returns the
// place; `i` ends behind the field.
TextPlace ReadText(const std::vector<RawLine>& lines, int& i, TextBlock& block);
// The text before the first "~" of a line (the whole line without one).
std::string BeforeTilde(std::string_view line);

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

// The line end that fresh lines of a record take: the one of its first line,
// else the file's.
std::string RecordLineEnd(const std::vector<RawLine>& lines, const std::string& fileLineEnd);

}  // namespace rk
