// DIG and DOOR: changes that reach the current location and the one behind
// an exit, written to the world file at once, without questions.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <vector>

#include "core/word_reader.h"
#include "formats/records.h"
#include "files/session.h"

namespace rk {

// DIG <direction> [<Room#>]: the exit from here and the exit back from the
// target. Without a number the target is a new blank location.
void DigCommand(Session& s, Words& w);
// DOOR <direction> <keywords> [<key#>] [PICKPROOF], DOOR <direction> NONE,
// or DOOR <direction> alone to show the door.
void DoorSetCommand(Session& s, Words& w);

// The highest number a location can have.
constexpr int64_t kHighestRoomNumber = std::numeric_limits<decltype(Room::vnum)>::max();

// The number DIG gives a new location dug in zone `zone`, given the numbers
// the locations have (`taken`, in any order): the lowest number that none
// has at or above the zone's first (zone*100), up to kHighestRoomNumber;
// when none is free there, the lowest free one below the zone's first.
// Nothing when every number from 0 up is taken.
std::optional<int64_t> FreeRoomNumber(std::vector<int64_t> taken, int zone);

// The number a new record of a kind gets near location `here`: in a world
// directory the lowest free one of the zone that holds `here` (new records
// go into their zone's file), otherwise FreeRoomNumber's for its zone.
// Says why when there is none.
std::optional<int64_t> FreeNumberNear(Session& s, RecordType type, const Room& here);

}  // namespace rk
