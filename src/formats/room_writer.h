// Writing a location record in the world-file format: the location's rows
// (room_reader), written by the one writer of records (record_writer).
#pragma once

#include <string>

#include "formats/records.h"

namespace rk {

// The room as one record: unchanged, the bytes it was read from; changed,
// only the changed fields' lines or words anew (new exits behind the last
// exit block, new extras in front of the "S" line, new triggers behind the
// last one read or the "S"); without a source, anew. Fresh lines end with
// the record's own line end, else `lineEnd`.
std::string WriteRoomRecord(const Room& room, const std::string& lineEnd);

}  // namespace rk
