// Parsing one mobile record of the mobile file from its lines.
#pragma once

#include <string>
#include <vector>

#include "files/records.h"

namespace rk {

// Parses the lines of one mobile record (its "#" line first) into `mobile`.
// Numbers that a line does not hold keep the values `mobile` had; a missing
// dice word leaves its field empty.
void ParseMobile(const std::vector<std::string>& lines, Mobile& mobile);

}  // namespace rk
