// Placeholder until the module is written.
#include "walk/doors.h"

namespace rk {

std::vector<DoorState> DoorStates;
void ResetDoorStates() { DoorStates.clear(); }
void DoorCommand() {}
int FindDoorByKeyword(const std::string&) { return -1; }
int FindDoorInDirection(const std::string&, const std::string&) { return -1; }
void RecordDoorState(int) {}
void ApplyDoorStates() {}

}  // namespace rk
