// Start-up of a world directory: its zone files found through the folders'
// indexes, the one lock of the world, the index table with one line per
// kind, and the numbers that stand in two files.
#pragma once

#include <string>

#include "commands/lifecycle.h"
#include "files/session.h"

namespace rk {

// Makes the session's record files from the indexes of the world directory
// `dir`, names the listed files that are missing, reads the zones' ranges
// and takes the world's lock. The start fails (said) when the directory has
// no wld/index or another Roomkit holds the world.
void OpenWorldDirectory(Session& s, StartReport& start, const std::string& dir);

// Indexes every file of the world with one line of the table per kind
// (files, records, lowest and highest number, bytes), then names each
// number that stands in more than one file (the first one indexed is used).
void IndexWorldDirectory(Session& s);

// The record numbers of a kind that stand in more than one of its files:
// the number and the files holding it, in the order they are indexed.
struct SharedNumber {
  Vnum vnum = 0;
  std::vector<std::string> files;  // as shown: "wld/30.wld"
};
std::vector<SharedNumber> SharedNumbers(World& world, RecordType type);
// "Location 3001 stands in wld/30.wld and wld/31.wld; the first is used."
std::string SharedNumberText(RecordType type, const SharedNumber& shared);

// The file as a builder sees it: inside the world directory without it.
std::string ShownName(const World& world, const RecordFile& f);

}  // namespace rk
