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
// The first object whose index name holds the word, as SWITCH finds a
// mobile; -1 for none (and for an object file that cannot be read).
int FindObjectByName(World& world, const std::string& word);
// "OBJ", "OBJECT", "OBJECTS" ...: the word that makes SHOW and SWITCH act
// on the objects.
bool IsObjectsWord(const std::string& word);
int RollDice(const std::string& hitDice);

}  // namespace rk
