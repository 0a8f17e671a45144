// Placeholder until the module is written.
#include "walk/player_commands.h"

namespace rk {

void ShowCommand() {}
void SwitchCommand() {}
void ScoreCommand() {}
void TimeCommand() {}
void BounceCommand() {}
void SmileCommand() {}
void InventoryCommand() {}
void ObjectCommand() {}

int FindMobileByName(const std::string&) { return -1; }
int RollDice(const std::string&) { return 0; }

}  // namespace rk
