// Placeholder until the module is written.
#include "files/room_writer.h"

namespace rk {

std::string WriteRoomRecord(const std::string&) { return {}; }
bool SaveRoom() { return false; }

}  // namespace rk
