// The player commands that concern the mobile, and the fixed answers.
#pragma once

#include <cstdint>
#include <string>

namespace rk {

void ShowCommand();
void SwitchCommand();
void ScoreCommand();
void TimeCommand();
void BounceCommand();
void SmileCommand();
void InventoryCommand();
void ObjectCommand();  // GET and DROP
int FindMobileByName(const std::string& word);  // vnum or -1
int RollDice(const std::string& hitDice);

}  // namespace rk
