// Parsing one location record of the world file from its lines.
#pragma once

#include <string>
#include <vector>

#include "files/records.h"

namespace rk {

// Parses the lines of one location record (its "#" line first) into
// `room`. Numbers that a line does not hold keep the values `room` had, as
// the format asks; the exits and extras are made anew. Door states are not
// part of the file: every door reads closed and unlocked. Returns true when
// the record ends with its "S" line, false when it is cut short or holds
// something else where "S" should stand.
bool ParseRoom(const std::vector<std::string>& lines, Room& room);

}  // namespace rk
