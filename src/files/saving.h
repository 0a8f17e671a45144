// Saving and purging a location, a mobile or an object in its data file.
// Each returns what happened and changes nothing on a failure; the
// questions and the messages belong to the callers.
#pragma once

#include "files/record_file.h"
#include "files/record_rewrite.h"
#include "formats/object_reader.h"
#include "formats/records.h"

namespace rk {

// Each acts on the record of entry `entry` of the file: the first that holds
// the record's number, as FindEntry finds it, or 0 for none.

// Writes the record over that entry's, or as a new one in vnum order; on
// success it stands for that record (savedAs). Refused: a number -1, which
// would end the file's table, a record whose text would not read back as
// it is, and (a mobile) a changed number that its layout holds where the
// writer cannot tell.
RewriteResult SaveRoom(RecordFile& f, int entry, Room& room);
RewriteResult SaveMobile(RecordFile& f, int entry, Mobile& mobile);
RewriteResult SaveObject(RecordFile& f, int entry, ObjectRecord& object);
// Removes that entry's record from the file; the record then stands for
// none. Refused when there is none (entry 0).
RewriteResult PurgeRoom(RecordFile& f, int entry, Room& room);
RewriteResult PurgeMobile(RecordFile& f, int entry, Mobile& mobile);
RewriteResult PurgeObject(RecordFile& f, int entry, ObjectRecord& object);

}  // namespace rk
