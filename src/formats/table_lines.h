// The lines that frame the records of an object or zone file as the game's
// loaders find them (heads and end markers), the split of a whole file's
// bytes into the bytes of its records, and "~" fields read as one line.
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

// The records of a whole file's bytes parsed with `parse` (their bytes, a
// record to read into and their first line) into `records`, with what
// reading each found into `reads`, in file order, up to the one that ends
// the table (endsTable); the lines in front of the first into `blank` and
// `stepped`, as in TableSplit.
template <typename Record, typename Parse>
void ParseTable(std::string_view bytes, Parse parse, std::vector<Record>& records, std::vector<RecordReading>& reads,
                std::vector<int>& blank, std::vector<int>& stepped) {
  TableSplit split = SplitTable(bytes);
  records.reserve(records.size() + split.records.size());
  reads.reserve(reads.size() + split.records.size());
  for (const RecordSpan& span : split.records) {
    reads.push_back(parse(span.bytes, records.emplace_back(), span.firstLine));
    if (reads.back().endsTable) break;
  }
  blank = std::move(split.blank);
  stepped = std::move(split.stepped);
}

// A "~" field read into a text block, as one line: the words of all its
// lines joined by single blanks (keywords), or its lines joined by blanks.
std::string FieldWords(const TextBlock& field);
std::string FieldLine(const TextBlock& field);

}  // namespace rk
