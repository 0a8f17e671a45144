// What still names a location, a mobile or an object: the exits of the
// world's locations that lead to it (of an object, the doors it is the key
// of) and the zones' resets that name it, so that PURGE can tell them
// before it asks.
#pragma once

#include <string>
#include <vector>

#include "files/session.h"

namespace rk {

// One line each: "Exit north of location 3001", "Zone 30 line 12: load
// the cityguard (3060) in The Temple Square (3005), at most 2". The exits
// are read from the files (a location's own exits to itself are left
// out); the resets are those of the zone files.
std::vector<std::string> ReferencesTo(Session& s, RecordType type, Vnum vnum);

// "Still named by:" and the references, a screen at a time; nothing when
// nothing names the record.
void WriteReferences(Session& s, RecordType type, Vnum vnum);

}  // namespace rk
