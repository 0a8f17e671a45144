// What the savers and the purges share: finding a record's place in an
// index, rewriting the data file around it, and moving the index with the
// bytes that moved. Nothing here talks to the builder: each rewrite returns
// what happened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "platform/status.h"

namespace rk {

// Where a record of vnum v belongs in an index.
struct RecordSlot {
  int i = 1;              // the entry the record is (or becomes)
  bool existing = false;  // entry i holds v
  bool atEnd = false;     // a new record behind every indexed one
  int64_t a = 0;          // the old bytes [a, b) are replaced
  int64_t b = 0;
};

// The slot of entry `entry`, which holds v (as FindEntry found it); for
// entry 0, a new record's place in vnum order: in front of the first
// higher vnum, or at the end entry (whose position is where the indexed
// records stop, in front of any end marker).
RecordSlot SlotOf(RecordFile& f, int entry, Vnum v);

// After the record was written at recordPos and every later byte moved by
// delta: entry i holds v there (with `name` beside it in a file of names),
// the entries behind it move.
void UpdateIndexAfterSave(RecordFile& f, const RecordSlot& s, Vnum v, int64_t recordPos, int64_t delta,
                          std::string name = {});
void UpdateIndexAfterPurge(RecordFile& f, const RecordSlot& s);

// One rewrite of a data file as it was made: from `at`, the bytes `removed`
// gave way to `inserted`, and the file was `sizeAfter` bytes long then.
// Either side can be put back in (RewriteEdits). A record added behind a
// last line without its line end takes that line's last byte into both
// sides, so that neither side is ever put in at the file's end, where the
// rewrite would start a line first.
struct RangeEdit {
  bool known = false;  // false: the removed bytes could not be read
  int64_t at = 0;
  std::string removed;
  std::string inserted;
  int64_t sizeAfter = 0;
};

// What a save or a purge did.
struct RewriteResult {
  // ok; kRefused with the reason when nothing was written (a record that
  // would not read back, or one the file cannot hold); otherwise the errno
  // of the failed rewrite, file and index left as they were.
  Status status;
  // Someone else had changed the file since it was indexed: it has been
  // indexed again and nothing was written (status says so, kRefused).
  bool reindexed = false;
  int entry = 0;        // the record's entry after a save
  int64_t newSize = 0;  // the bytes written for the record
  int64_t oldSize = 0;  // the bytes they replaced (a purge: the bytes removed)
  // The data file could not be opened again after the rewrite, or not read
  // again once someone else had changed it: the file (as named) and why.
  // The run cannot go on with it; the caller ends it.
  FileFailure lost = {};
  RangeEdit edit = {};  // what the rewrite changed, when it was made
};

// Writes the record made by makeRecord (given the file's line end) into the
// data file through its backup, and keeps the index in step (`name` is the
// record's index name in a file of names). `entry` is the first entry
// holding v, as FindEntry finds it, or 0 for a new record. Refused,
// writing nothing: a record whose text `fault` finds wrong (it returns what
// is wrong, or nothing), and a data file that someone else changed since it
// was indexed, which is then indexed again.
RewriteResult SaveRecord(RecordFile& f, int entry, Vnum v, std::string name,
                         const std::function<std::string(const std::string&)>& makeRecord,
                         const std::function<std::string(const std::string&)>& fault);

// Removes the existing record of slot s from the data file and the index.
// Refused (indexed again, nothing written) when someone else changed the
// file since it was indexed.
RewriteResult PurgeRecord(RecordFile& f, const RecordSlot& s);

// The edits' other side put in, in one rewrite through the backup as a
// save makes: undo puts each edit's removed bytes in place of its inserted
// ones, the last edit first; redo the inserted ones, the first edit first.
// First the plan, which reads the file and writes nothing: refused when the
// file does not hold the side an edit expects at its place (or is not of
// the size it had then), someone else having changed it since (a file that
// is no longer the version indexed is then indexed again, as a save does:
// `reindexed`). Then the rewrite of the range the plan found; afterwards
// the file is indexed anew.
struct EditPlan {
  Status status;
  bool reindexed = false;
  FileFailure lost = {};
  int64_t a = 0, b = 0;  // the range replaced
  std::string bytes;     // by these
};
EditPlan PlanEdits(RecordFile& f, const std::vector<const RangeEdit*>& edits, bool undo);
// The plan over a file's bytes already read (a zone file's): refused with
// no message when they do not hold what an edit expects.
EditPlan PlanOverBytes(const std::string& before, const std::vector<const RangeEdit*>& edits, bool undo);
// The edit that makes `to` of `from`: the range between their common start
// and end (a file rewritten whole, as a zone file is).
RangeEdit EditBetween(const std::string& from, const std::string& to);
RewriteResult RewritePlanned(RecordFile& f, const EditPlan& plan);

}  // namespace rk
