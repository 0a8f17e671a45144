// DIG and DOOR: changes that reach the current location and the one behind
// an exit, written to the world file at once, without questions.
#pragma once

#include <cstdint>

#include "files/records.h"

namespace rk {

// DIG <direction> [<Room#>]: the exit from here and the exit back from the
// target. Without a number the target is a new blank location.
void DigCommand();
// DOOR <direction> <keywords> [<key#>] [PICKPROOF], DOOR <direction> NONE,
// or DOOR <direction> alone to show the door.
void DoorSetCommand();

// The number DIG gives a new location dug from location `from` of zone
// `zone`: the next number after `from` in the zone's range (zone*100 up to
// zone*100+99) that no location has, looking from the range's start again
// when nothing is free above `from`; when the range is full, the number after
// the highest location of the world. -1 when no number is left.
Vnum FreeRoomNumber(Vnum from, int16_t zone);

}  // namespace rk
