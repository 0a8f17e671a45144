// Moving through exits, GOTO, track mode and the making of new locations.
#pragma once

#include <cstdint>

#include "core/word_reader.h"
#include "formats/records.h"
#include "files/session.h"

namespace rk {

void MoveCommand(Session& s, Words& w);  // NORTH ... DOWN and GO <direction>
void GotoCommand(Session& s, Words& w);
void MoveTo(Session& s, int direction);
void TrackExit(Session& s, int direction);
void NewLocation(Session& s, Vnum newVnum, int direction);
// Offers to save the current location, then empties it: no name, no
// exits, no extras, no triggers (number, zone, layout, flags and sector
// stay), and the description of an unfinished location.
void ClearRoom(Session& s);
// The one line a new location is described with until the builder writes
// its description: the game shows an empty one as "(null)", and CHECK
// lists a location without one.
inline constexpr const char* kUnfinishedDescription = "This room is not yet described.";
TextBlock UnfinishedDescription();
void RecountExits(Room& room);  // ExitNum = exits whose target is not -2

}  // namespace rk
