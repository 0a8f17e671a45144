// Saving and purging a location, a mobile or an object in its data file. Each returns
// what happened and changes nothing on a failure; the questions and the
// messages belong to the callers.
#pragma once

#include "files/record_file.h"
#include "files/record_rewrite.h"
#include "formats/object_reader.h"
#include "formats/records.h"

namespace rk {

// Writes the record as the first record of its number in the file, or as a
// new one in vnum order; on success it stands for that record (savedAs).
// Refused: a number -1, which would end the file's table, a record whose
// text would not read back as it is, and (a mobile) a changed number that
// its layout holds where the writer cannot tell.
RewriteResult SaveRoom(RecordFile& f, Room& room);
RewriteResult SaveMobile(RecordFile& f, Mobile& mobile);
RewriteResult SaveObject(RecordFile& f, ObjectRecord& object);
// Removes the first record of the record's number from the file; the record
// then stands for none. Refused when the file holds no such record.
RewriteResult PurgeRoom(RecordFile& f, Room& room);
RewriteResult PurgeMobile(RecordFile& f, Mobile& mobile);
RewriteResult PurgeObject(RecordFile& f, ObjectRecord& object);

// The file holds a record of this number.
bool InFile(RecordFile& f, Vnum vnum);

}  // namespace rk
