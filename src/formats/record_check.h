// The last check before a record is written to its data file: the text the
// writer made must read back as the record in memory, and no line of it may
// look like the start or the end of a record to the indexer. Fields that were
// written as they were read pass, whatever they hold.
#pragma once

#include <string>

#include "formats/object_reader.h"
#include "formats/records.h"

namespace rk {

// Empty when `record` (the record's lines, each with its line end) can be
// written; otherwise what is wrong, naming the field and the line of the
// record, e.g. `the description (line 4) starts with "#"`.
std::string RoomRecordFault(const Room& room, const std::string& record);
std::string MobileRecordFault(const Mobile& mobile, const std::string& record);
std::string ObjectRecordFault(const ObjectRecord& object, const std::string& record);

}  // namespace rk
