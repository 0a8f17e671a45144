// Finding a location or a mobile in the world, reading records from their
// files, and replacing the current one by a record of its file. A file
// that can no longer be read ends the run here.
#pragma once

#include <string>

#include "files/session.h"
#include "formats/records.h"

namespace rk {

// The bytes of the record at `at` as its file holds them.
std::string RecordText(const RecordAt& at);

// True when the world holds a location (a mobile) of that number.
bool FindRoom(Session& s, Vnum vnum);
bool FindMobile(Session& s, Vnum vnum);
bool FindObjectNumber(Session& s, Vnum vnum);

// Each first offers to save the record in memory, then reads the first
// record of the number (which FindRoom or FindMobile found) in its place; a
// record that the offered save has made disappear (the file was changed by
// another program) leaves the current one as it is.
void ReadRoom(Session& s, Vnum vnum);  // also applies the remembered door states
void ReadMobile(Session& s, Vnum vnum);
void ReadObject(Session& s, Vnum vnum);
// Before the current object is replaced: the question whether to save it.
void LeaveObject(Session& s);
// The first record of the world's first file of a kind, as start-up takes
// the first mobile and object: the one numbered `preferred` when there is
// one. A world without records of the kind leaves the blank one.
void ReadFirstRecord(Session& s, RecordType type, Vnum preferred);

}  // namespace rk
