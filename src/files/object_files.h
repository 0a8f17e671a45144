// What the object editor and the commands need of a world beside its
// object records: the family of games whose tables name its objects and
// the names of its triggers.
#pragma once

#include <string>
#include <vector>

#include "files/session.h"
#include "formats/object_tables.h"
#include "formats/trigger_names.h"

namespace rk {

// The folder of a world directory's triggers.
constexpr const char* kTriggerFolder = "trg";

// The tables an object is named by: its world's family's, tbaMUD's for a
// record of tbaMUD's layout in any world.
const ObjectTables& ObjectTablesOf(const Session& s, const ObjectRecord& object);

// The triggers of trg/ as its index lists them, read once; none for a world
// of single files or one without triggers. A file that cannot be read
// gives no names (the triggers are then shown by number).
const std::vector<TriggerName>& TriggerNames(Session& s);

}  // namespace rk
