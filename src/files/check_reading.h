// Reading the data files for the world checks: every record of an index,
// read from its data file in file order, parsed, and handed to the checker
// with what the parser found.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "files/record_file.h"
#include "formats/world_check.h"
#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// A file is cut into ranges of whole records, which a few threads read and
// parse on their own (a small file takes the calling thread alone); the
// checker still gets the records one by one, in file order, one thread at
// a time. Memory: a window per thread and what the records give, whatever
// the size of the file. Each returns errno's Status when the file cannot be
// read.

// With the index in memory: entries 1..total are the records, each running
// up to the offset of the entry after it (entry total + 1 ends the last).
Status CheckLocations(DataFile& f, const std::vector<IndexEntry>& index, int total, WorldChecker& checker);
Status CheckMobiles(DataFile& f, const std::vector<IndexEntry>& index, int total, WorldChecker& checker);

// Without one: each range is indexed as start-up indexes the file, each
// record checked as soon as the entry after it tells where it ends.
// `firstVnum` receives the vnum of the first location, if there is one.
Status ScanAndCheckLocations(DataFile& f, WorldChecker& checker, std::optional<Vnum>& firstVnum);
Status ScanAndCheckMobiles(DataFile& f, WorldChecker& checker);

}  // namespace rk
