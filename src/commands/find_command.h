// FIND <words>: the locations, mobiles and objects whose names, keywords or
// descriptions hold the words, each with its number, kind, zone and the
// line that holds them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

// One record found: its kind, number and zone (none: -1), and the line of
// one of its texts that holds the words, with where in it they stand.
struct FindHit {
  RecordType type = RecordType::Room;
  int32_t vnum = 0;
  int32_t zone = -1;
  std::string line;
  size_t at = 0;
};

// The records of the world's files whose texts hold `text` (letter case
// ignored) on one line: locations, then mobiles, then objects, each in
// file order, one entry a record. `each` gets them as they are found and
// returns false to stop the search.
void FindRecords(Session& s, const std::string& text, const std::function<bool(const FindHit&)>& each);

void FindCommand(Session& s, Words& w);

}  // namespace rk
