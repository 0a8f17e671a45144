// Reads one location record of the world file into CurrentRoom.
#pragma once

namespace rk {

void ReadRoom();   // offers to save the current location first
void ResetExits();

}  // namespace rk
