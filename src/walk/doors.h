// The door commands and the door states remembered across moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/records.h"

namespace rk {

struct DoorState {
  Vnum roomA = 0;
  Vnum roomB = 0;
  bool open = false;
  bool locked = false;
};

// Grows as needed; lost when the program ends.
extern std::vector<DoorState> DoorStates;
void ResetDoorStates();

void DoorCommand();
int FindDoorByKeyword(const std::string& word);  // direction, -1 none, 6 several
int FindDoorInDirection(const std::string& word, const std::string& directionWord);
void RecordDoorState(int direction);
void ApplyDoorStates();

}  // namespace rk
