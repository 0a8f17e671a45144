// The lines that frame the records of an object or zone file as the game's
// loaders find them (heads and end markers), the split of a whole file's
// bytes into the bytes of its records, and what the readers of one record
// share: where they stand in its lines, and its "~" fields as one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_block.h"
#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {

// Heads and end markers are told as the indexer of the world and mobile
// files tells them (HeadNumber, EndMarkerLine): "#" and a number with
// nothing behind it but blanks ("##00 to ##99", "#1 rule", "#abc" are
// none), and "$" or "$~", behind a head (as the stock DikuMUD files end)
// or alone (as the files of CircleMUD and tbaMUD end).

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

// The records of a whole file's bytes parsed with `parse` (their bytes and
// first line), in file order, up to the one that ends the table (its
// endsTable set); the lines in front of the first into `blank` and
// `stepped`, as in TableSplit.
template <typename Record, typename Parse>
std::vector<Record> ParseTable(std::string_view bytes, Parse parse, std::vector<int>& blank, std::vector<int>& stepped) {
  TableSplit split = SplitTable(bytes);
  std::vector<Record> records;
  for (const RecordSpan& span : split.records) {
    records.push_back(parse(span.bytes, span.firstLine));
    if (records.back().endsTable) break;
  }
  blank = std::move(split.blank);
  stepped = std::move(split.stepped);
  return records;
}

// Where the reader of one record stands in its lines, the file line of
// each, and the blank lines it steps over (into `blank`, file lines).
struct RecordLines {
  RecordLines(std::string_view record, int firstLine, std::vector<int>& blank);
  std::vector<RawLine> lines;  // views of the record's bytes
  int firstLine;
  int i = 0;  // the next line to read
  std::vector<int>& blank;

  int Count() const { return static_cast<int>(lines.size()); }
  std::string_view Text(int k) const { return lines[static_cast<size_t>(k)].text; }
  int FileLine(int k) const { return firstLine + k; }
  void SkipBlank();
  // Reads the head line's number into `number` (0 when it holds none) and
  // whether it holds one into `read`. False for an empty record.
  bool Head(int32_t& number, bool& read);
};

// A "~" field read into a text block, as one line: the words of all its
// lines joined by single blanks (keywords), or its lines joined by blanks.
std::string FieldWords(const TextBlock& field);
std::string FieldLine(const TextBlock& field);

}  // namespace rk
