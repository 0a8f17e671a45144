// The door commands and the door states remembered across moves.
#pragma once

#include <string>

#include "core/word_reader.h"
#include "formats/records.h"
#include "files/session.h"

namespace rk {

void DoorCommand(Session& s, Words& w);  // OPEN, CLOSE, LOCK, UNLOCK and PICK
int FindDoorByKeyword(const Room& room, const std::string& word);  // direction, -1 none, 6 several
int FindDoorInDirection(const Room& room, const std::string& word, const std::string& directionWord);
// The state of the current location's door in `direction`, kept for both
// of its sides.
void RecordDoorState(Session& s, int direction);
// The kept states onto the doors of the current location.
void ApplyDoorStates(Session& s);

}  // namespace rk
