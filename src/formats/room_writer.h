// Writing a location record in the world-file format.
#pragma once

#include <string>

#include "formats/records.h"

namespace rk {

// The room as one record, every line ended by lineEnd.
std::string WriteRoomRecord(const Room& room, const std::string& lineEnd);

}  // namespace rk
