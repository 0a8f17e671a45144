// What one run works on, as one value that start-up makes and every
// command handler is handed: the world and its zones, the current location
// and mobile with their saved and purged marks, the builder's settings and
// copy buffers, the door states, the bug log and the help file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "files/journal.h"
#include "files/record_file.h"
#include "files/world.h"
#include "formats/object_reader.h"
#include "formats/trigger_names.h"
#include "files/world_zones.h"
#include "formats/records.h"
#include "platform/files.h"

namespace rk {

// The state of a door between two locations, once it was operated.
struct DoorState {
  Vnum roomA = 0;
  Vnum roomB = 0;
  bool open = false;
  bool locked = false;
};

struct Session {
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  World world;
  WorldZones zones;  // read at start; what their resets place is what LOOK shows
  Room room;      // the current location
  Mobile mobile;  // the current mobile
  ObjectRecord object;  // the current object (blank in a world without objects)
  // The names of a world directory's triggers (trg/), read when first asked for.
  std::optional<std::vector<TriggerName>> triggerNames;
  std::array<RecordMarks, kRecordTypes> marks;
  Settings settings;
  CopyBuffers buffers;
  std::vector<DoorState> doors;  // grows as doors are operated; lost when the run ends
  TextFile bugLog;    // BUGS.MUD, open for appending (when it could be opened)
  TextFile helpText;  // HELP.MUD, open for reading
  std::string lastLine;  // the line "!" repeats
  Journal journal;       // the steps UNDO and REDO walk (walk/undo)
};

// The session's zones, their resets run on first use (ZonesOf).
WorldZones& Zones(Session& s);
// The same, right for the mobiles and objects in the current location and
// its doors (ZonesFor): what its display needs.
WorldZones& ZonesHere(Session& s);

RecordMarks& MarksOf(Session& s, RecordType type);
const RecordMarks& MarksOf(const Session& s, RecordType type);

// The one way the current location, mobile and object are changed: the
// change is made, the record counted as not saved, and the command's step
// told (the journal keeps what it was). Reading a record anew from its file
// is no change.
void ChangeRoom(Session& s, const std::function<void(Room&)>& change);
void ChangeMobile(Session& s, const std::function<void(Mobile&)>& change);
void ChangeObject(Session& s, const std::function<void(ObjectRecord&)>& change);

// The zone of the current location: its place in Zones(s).file.zones, or
// -1 when no zone holds it.
int CurrentZone(Session& s);
// The one way a zone is changed: the current zone, the change made unless
// it is refused (a zone edit of formats/zone_edit, which changes nothing
// when it refuses), the zone counted as not saved, its resets run again so
// that what is walked follows, and the command's step told. Refused: a location in no zone,
// a world without zone files, another zone changed and not saved, a zone
// file changed on disk since it was read.
Status ChangeZone(Session& s, const std::function<Status(Zone&)>& change);

}  // namespace rk
