// Parsing one location record of the world file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/records.h"

namespace rk {

// Parses the bytes of one location record (its "#" line first) into `room`,
// as the game's own loader reads it: texts end at the first line holding a
// "~", names and keywords too (ReadTildeField); exit and extra blocks come
// in any order up to the "S" line; blank lines and lines that are none of
// these are stepped over; numbers are words split at runs of blanks and
// tabs, flags may be letters, and the numbers line's count of words tells
// the record's layout (classic, or tbaMUD's four flag words); the trigger
// lines behind the "S" are read into the room. Numbers that a line does not
// hold keep the values `room` had; the exits and extras are made anew. Door
// states are not part of the file: every door reads closed and unlocked.
// The room keeps its source (the lines and where each field stood, and
// where it first does not read whole), so that a save writes what was not
// changed as it was. Returns true when the record ends with its "S" line,
// false when it is cut short.
bool ParseRoom(std::string_view record, Room& room);
// The same for lines without their line ends; the room keeps no source.
bool ParseRoom(const std::vector<std::string>& lines, Room& room);

}  // namespace rk
