// Reading one location record of the world file: the location's rows, read
// by the one reader of records (record_reader) into a location, or, for
// the world check, into its links alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/record_rows.h"
#include "formats/records.h"
#include "formats/world_check.h"

namespace rk {

// The rows of a location, and the access to a location's fields.
extern const RecordRows kRoomRecordRows;
extern const RecordAccess kRoomRecordAccess;

// Parses the bytes of one location record (its "#" line first) into `room`,
// as the game's own loader reads it: texts end at the first line holding a
// "~", names and keywords too (RecordCursor::ReadTildeField); exit and
// extra blocks come in any order up to the "S" line; blank lines and lines
// that are none of these are stepped over; numbers are words split at runs
// of blanks and tabs, flags may be letters, and the numbers line's count of
// words tells the record's layout (classic, or tbaMUD's four flag words);
// the trigger lines behind the "S" are read into the room. Numbers that a
// line does not hold keep the values `room` had; the exits and extras are
// made anew. Door states are not part of the file: every door reads closed
// and unlocked. The room keeps its source (the lines and where each field
// stood), so that a save writes what was not changed as it was. The
// result is whole when the record ends with its "S" line, and names where
// it first does not read whole and the lines stepped over.
RecordReading ParseRoom(std::string_view record, Room& room);
// The same for lines without their line ends; the room keeps no source.
RecordReading ParseRoom(const std::vector<std::string>& lines, Room& room);

// The same reader for the world check: the links of the record (its line
// left 0), read straight from the bytes without building the room, its
// texts or its source, and in `found` where it does not read whole, the
// lines stepped over, the line ends and an end marker behind its end.
RoomLinks ReadRoomLinks(std::string_view record, RecordFindings& found);

}  // namespace rk
