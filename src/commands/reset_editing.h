// EDIT RESETS and EDIT ZONE: the reset editor on the commands that act on
// the current location, and the header of the zone that holds it, each on
// a working copy of the zone handed over when the editor ends.
#pragma once

#include "files/session.h"

namespace rk {

// Each false when there is no zone to edit (and says why).
bool EditResets(Session& s);
bool EditZone(Session& s);

}  // namespace rk
