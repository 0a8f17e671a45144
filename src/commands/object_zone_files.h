// Start-up's part for the object and zone files of a world: finding them
// beside the world file, their rows of the index table, the zones read and
// their resets run.
#pragma once

#include <future>

#include "files/session.h"
#include "files/world_zones.h"
#include "platform/status.h"

namespace rk {

// Finds the object and zone files beside the session's world file and
// opens the object file as a record file of the world (indexed with the
// others). A world without them goes on as before.
void FindObjectsAndZones(Session& s);

// The zone file found beside the world, read and parsed on a thread of its
// own while the record files are indexed (it needs nothing of them), so
// that it adds next to nothing to start-up: started before them, taken by
// IndexZones. Nothing runs when the world has no zone file.
struct ZonesRead {
  Status status;
  WorldZones zones;
};
std::future<ZonesRead> ReadZonesAhead(const Session& s);

// After the record files are indexed: the rows for the object file when
// there is none and for the zone file, the zones as read ahead. A zone file
// that cannot be read ends the run.
void IndexZones(Session& s, std::future<ZonesRead>& ahead);

}  // namespace rk
