// The session's steps, which UNDO takes back and REDO puts back. A step is
// one command's change: for each kind of record it touched, the current
// record before and after it, and the rewrites of the data files it made or
// the saves that wrote it (each an edit whose other side can be put back).
// Nothing here reads a record or a file: the walk layer takes the images and
// puts them back (walk/undo), and files/ rewrites (RewriteEdits).
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "files/record_rewrite.h"

namespace rk {

// Whether the record in memory is as its file holds it, and whether it was
// purged from the file.
struct RecordMarks {
  bool saved = true;
  bool purged = false;
};

// The current record of a kind as it stood: the record itself (a Room, a
// Mobile, an ObjectRecord, the changed zone: the kind's row knows which), its
// number and marks.
struct RecordImage {
  std::any record;
  Vnum vnum = 0;
  RecordMarks marks;
};

// What a step did to the current record of one kind.
struct MemoryChange {
  RecordType type = RecordType::Room;
  RecordImage before, after;
  bool saved = false;    // what it left is in the file (or was given up)
  bool written = false;  // a save or a rewrite wrote it
};

// A rewrite of one data file made by a step, and the record it wrote.
struct FileEdit {
  RecordType type = RecordType::Room;
  std::string file;  // the record file's name; a zone file's as shown
  Vnum vnum = 0;
  bool purge = false;
  RangeEdit edit;
};

// A record a step touched.
struct StepRecord {
  RecordType type = RecordType::Room;
  Vnum vnum = 0;
  bool operator==(const StepRecord&) const = default;
};

// The changes of other steps that a step's save wrote, by their step.
struct Covered {
  uint64_t step = 0;
  RecordType type = RecordType::Room;
};

struct Step {
  uint64_t id = 0;
  std::string what;  // the command line
  std::vector<StepRecord> records;
  std::vector<MemoryChange> memory;
  std::vector<FileEdit> edits;
  std::vector<Covered> covers;
};

// The kinds the journal keeps: the record types and the zones.
inline constexpr int kJournalTypes = kRecordTypes + 1;

// The step of the command under way: the current records as the command
// found them, and the kinds it has touched so far.
struct OpenStep {
  bool active = false;
  Step step;
  std::array<RecordImage, kJournalTypes> start;
  std::array<bool, kJournalTypes> touched{};
};

struct Journal {
  std::vector<Step> steps;  // oldest first
  size_t done = 0;          // steps [0, done) are in effect; the rest were undone (REDO's)
  uint64_t nextId = 1;
  OpenStep open;
};

// The command under way changed the current record of the kind, now
// numbered vnum (nothing outside a command).
void TouchRecord(Journal& j, RecordType type, Vnum vnum);
// Adds the record to the step's list once.
void AddRecordRef(Step& step, RecordType type, Vnum vnum);
MemoryChange* ChangeOf(Step& step, RecordType type);
const MemoryChange* ChangeOf(const Step& step, RecordType type);
Step* StepById(Journal& j, uint64_t id);

}  // namespace rk
