// Replacing the current location or mobile by a record of its data file.
#pragma once

namespace rk {

// Each first offers to save the record in memory, then reads the record at
// the data file's position (after FindRoom or FindMobile).
void ReadRoom();    // also applies the remembered door states
void ReadMobile();

}  // namespace rk
