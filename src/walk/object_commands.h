// OCREATE and OCOPY: new objects, made current and left to be saved into
// the file of the zone whose range holds their number, as new locations
// are.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

// OCREATE [<Object#>]: a blank object of that number, or of the lowest
// free number of the current location's zone.
void OcreateCommand(Session& s, Words& w);
// OCOPY <from#> [<to#>]: a copy of object `from` as a new object `to` (the
// lowest free number of the zone when none is given).
void OcopyCommand(Session& s, Words& w);

// A blank object of the world's layout (tbaMUD's in a tbaMUD world).
ObjectRecord BlankObject(const World& world, Vnum vnum);

}  // namespace rk
