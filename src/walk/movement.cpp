// Placeholder until the module is written.
#include "walk/movement.h"

namespace rk {

void MoveCommand() {}
void GotoCommand() {}
void MoveTo(int) {}
void TrackExit(int) {}
void NewLocation(int16_t, int) {}
void ClearRoom() {}
void RecountExits() {}

}  // namespace rk
