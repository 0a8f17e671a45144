// Reads one mobile record of the mobile file into CurrentMobile.
#pragma once

namespace rk {

void ReadMobile();  // offers to save the current mobile first

}  // namespace rk
