// What the savers and the purges share: finding a record's place in an
// index, rewriting the data file around it, and moving the index and the
// data file's position with the bytes that moved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/indexes.h"
#include "platform/files.h"

namespace rk {

// Where a record of vnum v belongs in an index.
struct RecordSlot {
  int i = 1;              // the entry the record is (or becomes)
  bool existing = false;  // entry i holds v
  bool atEnd = false;     // a new record behind every indexed one
  int64_t a = 0;          // the old bytes [a, b) are replaced
  int64_t b = 0;
};

// The first entry holding v, as the lookups find it; otherwise the place in
// vnum order: in front of the first higher vnum, or at the end entry (whose
// position is where the indexed records stop, in front of any end marker).
template <typename Entry>
RecordSlot FindRecordSlot(std::vector<Entry>& index, int total, Vnum v) {
  if (static_cast<int>(index.size()) < total + 2) index.resize(total + 2);
  RecordSlot s;
  for (int j = 1; j <= total && index[j].vnum != -1; ++j) {
    if (index[j].vnum == v) {
      s.i = j;
      s.existing = true;
      s.a = index[j].filePos;
      s.b = index[j + 1].filePos;
      return s;
    }
  }
  int i = 1;
  while (i <= total && index[i].vnum != -1 && index[i].vnum < v) ++i;
  s.i = i;
  s.atEnd = i > total || index[i].vnum == -1;
  s.a = s.b = index[i].filePos;
  return s;
}

// After the record was written at recordPos and every later byte moved by
// delta: entry i holds v there, the entries behind it move.
template <typename Entry>
void UpdateIndexAfterSave(std::vector<Entry>& index, int& total, const RecordSlot& s, Vnum v,
                          int64_t recordPos, int64_t delta) {
  if (s.existing) {
    index[s.i].filePos = recordPos;
    for (int j = s.i + 1; j <= total + 1; ++j) index[j].filePos += delta;
    return;
  }
  for (int j = s.i; j <= total + 1; ++j) index[j].filePos += delta;
  Entry e{};
  e.vnum = v;
  e.filePos = recordPos;
  index.insert(index.begin() + s.i, e);
  ++total;
  IndexChanged(index);
}

// The data file position p moves with the record it points at.
inline int64_t MovedPosition(int64_t p, const RecordSlot& s, int64_t delta) {
  if (s.existing) return p > s.a ? p + delta : p;
  if (s.atEnd) return p > s.a ? p + delta : p;  // only a tail behind the records moves
  return p >= s.a ? p + delta : p;
}

template <typename Entry>
void UpdateIndexAfterPurge(std::vector<Entry>& index, int& total, const RecordSlot& s) {
  const int64_t d = s.b - s.a;
  index.erase(index.begin() + s.i);
  --total;
  for (int j = s.i; j <= total + 1; ++j) index[j].filePos -= d;
  IndexChanged(index);
}

// The save shared by rooms and mobiles: writes the record made by
// makeRecord (given the file's line end) into the data file through the
// backup, prints the two size lines, and keeps the index and the data file's
// position in step. On a failure it reports it and changes nothing.
// Refused as well, writing nothing: a record whose text would not read back
// as the record in memory (CurrentRoom for the room index, CurrentMobile for
// the mobile index), and a data file that someone else changed since it was
// indexed, which is then indexed again. Returns the slot's entry number, or
// 0 on a failure.
template <typename Entry>
int SaveRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
               int& total, Vnum v,
               const std::function<std::string(const std::string&)>& makeRecord);

// Removes the existing record of slot s from the data file and the index;
// the data file then stands at its start. False (reported, nothing changed)
// when the file could not be rewritten, or was changed by someone else since
// it was indexed (it is then indexed again).
template <typename Entry>
bool PurgeRecord(DataFile& data, const std::string& backupName, std::vector<Entry>& index,
                 int& total, const RecordSlot& s);

}  // namespace rk
