// Reading the data files for the world checks: every record of an index,
// read from its data file in file order, parsed, run through the loaders of
// the families asked for (formats/boot_rules), and handed to the checker
// with what the parser and the loaders found. Each file is read once; a
// loader that reads on past a record's end (a text without its "~") reads
// the bytes behind it again, up to where its reading ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "files/record_file.h"
#include "formats/object_reader.h"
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
Status CheckLocations(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                      WorldChecker& checker);
Status CheckMobiles(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                    WorldChecker& checker);

// Without one: each range is indexed as start-up indexes the file, each
// record checked as soon as the entry after it tells where it ends.
// `firstVnum` receives the vnum of the first location, if there is one.
Status ScanAndCheckLocations(DataFile& f, const FamilySet& families, WorldChecker& checker,
                             std::optional<Vnum>& firstVnum);
Status ScanAndCheckMobiles(DataFile& f, const FamilySet& families, WorldChecker& checker);

// An object file's bytes, whole: each record parsed for what the checks
// keep of objects, and run through the loaders; the records parsed go to
// `records` when given, for the checks of the records themselves.
void CheckObjects(std::string_view bytes, const FamilySet& families, WorldChecker& checker,
                  std::vector<ObjectRecord>* records = nullptr);

}  // namespace rk
