// The one writer of records whose kinds are rows (record_rows.h): it walks
// a record's pieces as its source holds them and the rows of its kind, and
// writes every field that was not changed in the bytes it was read from.
// The writers of locations, mobiles and objects are this writer given
// their rows.
#pragma once

#include <string>

#include "formats/record_rows.h"
#include "formats/records.h"

namespace rk {

// The record `now` as one record of its kind. Unchanged from `read` (the
// values its source was read as), the bytes it was read from, whatever
// their shape; changed, each piece that holds no change as it stood, a
// changed text or "~" field as its own lines anew, a changed number as its
// word alone (appended to its group's line where the line held none), in
// the record's own spelling: its line ends, flags as letters where they
// were, a text's "~" behind its last line where the row says so (unless
// the text read had it on a line of its own). Blocks gone are
// left out, blocks added written where their row says. Without a source
// (or, for a kind that says so, a source without its numbers), the record
// is written anew, every line ended by `lineEnd`.
std::string WriteByRows(const RecordRows& rows, const RecordAccess& access, const void* now,
                        const RecordSource* source, const void* read, const std::string& lineEnd);

// Every value the rows name, the blocks, the layout, the triggers and the
// named values of two records of one type are the same.
bool SameByRows(const RecordRows& rows, const RecordAccess& access, const void* a, const void* b);

// A word of the record's own (a field number of its kind) that differs.
bool WordChanged(const RecordAccess& access, const void* a, const void* b, int field);
// The group of numbers (its place among the record's groups) that holds
// word `field` in some layout; -1 for none.
int GroupOfWord(const RecordRows& rows, int field);

}  // namespace rk
