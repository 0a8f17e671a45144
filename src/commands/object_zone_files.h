// Start-up's part for the object and zone files of a world: finding them
// beside the world file, their rows of the index table, the zones read and
// their resets run.
#pragma once

#include "files/session.h"

namespace rk {

// Finds the object and zone files beside the session's world file and
// opens the object file as a record file of the world (indexed with the
// others). A world without them goes on as before.
void FindObjectsAndZones(Session& s);

// After the record files are indexed: the rows for the object file when
// there is none and for the zone file, the zones read and their resets run
// over the indexes. A zone file that cannot be read ends the run.
void IndexZones(Session& s);

}  // namespace rk
