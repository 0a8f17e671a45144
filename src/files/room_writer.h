// Writes CurrentRoom back into the world file.
#pragma once

#include <string>

namespace rk {

// CurrentRoom as one record, every line ended by lineEnd.
std::string WriteRoomRecord(const std::string& lineEnd);
// Saves CurrentRoom into the world file through BACKUP.WLD and keeps the
// index and the file position in step. Prints the two size lines. On a
// failure it says "Save failed: ..." and changes nothing; returns false.
bool SaveRoom();

}  // namespace rk
