// Moving through exits, GOTO, track mode and the making of new locations.
#pragma once

#include <cstdint>

#include "files/records.h"

namespace rk {

void MoveCommand();
void GotoCommand();
void MoveTo(int direction);
void TrackExit(int direction);
void NewLocation(Vnum newVnum, int direction);
void ClearRoom();
void RecountExits();  // ExitNum = exits whose target is not -2

}  // namespace rk
