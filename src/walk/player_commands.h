// The player commands that concern the mobile, and the fixed answers.
#pragma once

#include <cstdint>
#include <string>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void ShowCommand(Session& s, Words& w);
void SwitchCommand(Session& s, Words& w);
void ScoreCommand(Session& s, Words& w);
void TimeCommand(Session& s, Words& w);
void BounceCommand(Session& s, Words& w);
void SmileCommand(Session& s, Words& w);
void InventoryCommand(Session& s, Words& w);
void ObjectCommand(Session& s, Words& w);  // GET and DROP
int FindMobileByName(World& world, const std::string& word);  // vnum or -1
int RollDice(const std::string& hitDice);

}  // namespace rk
