// The lines that frame the records of an object or zone file as the game's
// loaders find them (heads and end markers), the split of a whole file's
// bytes into the bytes of its records, and the "~" fields shown as one
// line. The records themselves are parsed elsewhere, one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"

namespace rk {

// The number of a head line: "#" and a number (blanks before the number are
// allowed, as "#%d" reads it) with nothing behind it but blanks and tabs.
// Nothing for any other line: "##00 to ##99", "#1 rule", "#abc".
std::optional<int32_t> HeadNumber(std::string_view line);

// "$" or "$~" with nothing behind it but blanks and tabs: the line that ends
// a table, behind a head (as the stock DikuMUD files end) or alone (as the
// files of CircleMUD and tbaMUD end).
bool EndMarkerLine(std::string_view line);

// One record of a file: its bytes, from its head line up to the next head
// line, and the file line (counted from 1) of its head.
struct RecordSpan {
  std::string_view bytes;  // a view of the file's bytes
  int firstLine = 1;
};

// A whole file cut at its head lines, up to the end of its table.
struct TableSplit {
  std::vector<RecordSpan> records;  // in file order
  // Lines in front of the first record (file lines): blank ones, and the
  // others, which no loader reads.
  std::vector<int> blank;
  std::vector<int> stepped;
  // The head line of the end marker ("#9999" then "$~"), or of a "#-1"
  // head; 0 when the table runs to the end of the file. An end marker that
  // stands alone lies inside the last record's bytes: its parser finds it.
  int endLine = 0;
};
TableSplit SplitTable(std::string_view bytes);

// A "~" field read into a text block, as one line: the words of all its
// lines joined by single blanks (keywords), or its lines joined by blanks.
std::string FieldWords(const TextBlock& field);
std::string FieldLine(const TextBlock& field);

}  // namespace rk
