// The in-memory indexes of both data files: for every record its vnum and
// the byte offset of its "#" line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

struct RoomIndexEntry {
  int16_t vnum = -1;     // -1 in the end entry
  int64_t filePos = 0;   // offset of the record's "#" line
};

struct MobIndexEntry {
  int16_t vnum = -1;
  std::string name;      // keyword line, upper case, without "~", first 25 characters
  int64_t filePos = 0;
};

// Entry 0 is never used; entries 1..Total are the records in file order;
// entry Total+1 is the end entry (vnum -1). The end entry's filePos is where
// the indexed records stop: the file size, or the offset of the line that
// ended the table early (a "#-1" head, or an end-marker record whose name
// line starts with "$"). What lies from there on is kept by every rewrite.
// The tables grow as needed.
extern std::vector<RoomIndexEntry> RoomIndex;
extern std::vector<MobIndexEntry> MobIndex;
extern int TotalLocs;
extern int TotalMobs;
void ResetIndexes();

void IndexFiles();     // the start-up step: table, start question, first records
void IndexWorldFile();
void IndexMobFile();
// Looks a vnum up; when found the data file stands at the record's "#" line,
// otherwise at its start.
bool FindRoom(int16_t vnum);
bool FindMobile(int16_t vnum);

}  // namespace rk
