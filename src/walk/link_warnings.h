// What LINK, DIG and DOOR tell after a change that leads to something the
// world does not hold (yet): the change stands, since builders link to
// locations they have still to make, but the builder hears of it.
#pragma once

#include <cstdint>

#include "files/session.h"

namespace rk {

// "There is no location 99999 yet." when the exit's target is no location
// of the world (nor the current one); nothing for -1 and -2.
void WarnOfMissingLocation(Session& s, Vnum target);

// For a door's key, where the world has objects: "Key 99999 names no
// object." or "Key 3001 is a beer bottle, which is no key." when the object
// is not of the key type; nothing for a key below 0 (no key).
void WarnOfKey(Session& s, int32_t key);

}  // namespace rk
