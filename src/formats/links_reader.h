// The world check's reader of a location record: what ParseRoom finds of
// its exits and of its shape (whether it reads whole, the lines stepped
// over, its line ends), read straight from the bytes without building the
// room, its texts or its source. It follows ParseRoom rule by rule; a test
// and the fuzz target hold the two to the same results.
#pragma once

#include <string_view>

#include "formats/world_check.h"

namespace rk {

// The links of the record (its line left 0) and, in `found`, whether it
// reads whole, the lines stepped over and the line ends.
RoomLinks ReadRoomLinks(std::string_view record, RecordFindings& found);

}  // namespace rk
