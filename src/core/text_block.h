// Text blocks: the fixed-size texts of the data files and the settings file,
// and their reading from lines and writing into text (no input or output).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rk {

constexpr int kBlockLines = 20;
constexpr size_t kBlockLineCap = 80;
// The line that ends the text of a block.
inline const std::string kEndOfText = "@";

// 20 lines; the text ends before the first line that is exactly "@".
// Lines may be longer than 80 characters (texts read from files keep them
// whole). A text read with more than 20 lines keeps the rest in `more`, so
// that nothing of it is lost; the editors work on the first 20.
struct TextBlock {
  std::array<std::string, kBlockLines> lines;  // lines[0] is line 1
  std::vector<std::string> more;               // lines 21 and on (line 20 holds text)
  TextBlock() { lines[0] = kEndOfText; }
};
// The same text: the lines before "@" (and those past the twentieth).
bool SameText(const TextBlock& a, const TextBlock& b);

// Keywords and their text: an extra description of a location, and the
// settings' copy buffer of one.
struct ExtraDesc {
  std::string keywords;  // upper case; empty when the slot is unused
  TextBlock description;
};

// Where text-block lines come from: returns false at the end of the source
// (the line is then empty).
using LineSource = std::function<bool(std::string& line)>;

// Hands out lines held in memory, in order; past their end every line reads
// as empty.
struct LineCursor {
  const std::vector<std::string>& lines;
  size_t next = 0;
  bool Next(std::string& line);
  std::string Line();
  LineSource Source();
};

// Reads a text field up to its end line (the first line holding a "~").
// Lines past the twentieth are read and dropped. The end of the source ends
// the field; with padAtEnd the missing lines read as empty lines instead (the
// settings file), so such a block becomes 20 empty lines.
void ReadTextBlock(const LineSource& source, TextBlock& block, bool padAtEnd = false);
// The text lines (up to "@", and those past the twentieth), each with
// `lineEnd`, then "~".
std::string TextBlockToString(const TextBlock& block, const std::string& lineEnd);
int TextBlockLength(const TextBlock& block);  // lines before "@", at most 20
bool TextBlockEmpty(const TextBlock& block);  // line 1 is "@"
// Empties the text; the lines behind the new end stay as they are.
void ClearText(TextBlock& block);

}  // namespace rk
