// The location and mobile records, text blocks, the record-state flags and
// the name tables of the coded fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_block.h"

namespace rk {

// Exit targets that are not locations.
constexpr int16_t kNowhere = -1;  // an exit that leads nowhere yet
constexpr int16_t kNoExit = -2;   // no exit in this direction

struct Exit {
  TextBlock description;
  std::string keywords;  // upper case in memory
  int16_t doorType = 0;  // 0 none, 1 door, 2 pick-proof door
  int16_t key = -1;
  bool open = false;
  bool locked = false;
  int16_t toRoom = kNoExit;  // or kNowhere, or a location's vnum
};

// No exit: no target, no door, no key, no text.
void BlankExit(Exit& e);

constexpr int kExitSlots = 6;
constexpr int kExtraSlots = 6;  // the slots the editor works on

struct Room {
  int16_t vnum = 0;
  int16_t zone = 0;
  std::string name;
  TextBlock description;
  int16_t roomFlags = 0;
  int16_t sectorType = 0;
  std::array<Exit, kExitSlots> exits;
  // At least six slots; a record with more extra blocks keeps all of them
  // here (slots 6 and up), so that saving it loses nothing.
  std::vector<ExtraDesc> extras = std::vector<ExtraDesc>(kExtraSlots);
  int16_t ExitNum = 0;
  int16_t ExtraNum = 0;
  int16_t doorCount = 0;
};

struct Mobile {
  int16_t vnum = 0;
  TextBlock description;
  TextBlock longDesc;
  std::string shortDesc;
  std::string keywords;  // upper case in memory
  int16_t level = 0;
  int32_t gold = 0;
  int16_t alignment = 0;
  std::string hitDice;
  int32_t exp = 0;
  int16_t thac0 = 0;
  int16_t armorClass = 0;
  std::string damageDice;
  int16_t sex = 0;
  int16_t position = 0;
  int16_t defaultPos = 0;
  int32_t actionFlags = 0;
  int32_t affectionFlags = 0;
};

// The one location and the one mobile in memory, and their state flags.
extern Room CurrentRoom;
extern Mobile CurrentMobile;
extern bool RSaved;
extern bool RPurged;
extern bool MSaved;
extern bool MPurged;
void ResetRecords();  // start-up values

extern const std::array<const char*, 6> DirectionNames;
extern const std::array<const char*, 8> SectorNames;
extern const std::array<const char*, 9> PositionNames;
extern const std::array<const char*, 3> SexNames;
// The table entry, or the number itself for a value outside the table.
std::string SectorName(int v);
std::string PositionName(int v);
std::string SexName(int v);

}  // namespace rk
