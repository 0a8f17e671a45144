// The location and mobile records, text blocks, the record-state flags and
// the name tables of the coded fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace rk {

constexpr int kBlockLines = 20;
constexpr size_t kBlockLineCap = 80;

// 20 lines; the text ends before the first line that is exactly "@".
struct TextBlock {
  std::array<std::string, kBlockLines> lines;  // lines[0] is line 1
  TextBlock() { lines[0] = "@"; }
};

struct Exit {
  TextBlock description;
  std::string keywords;  // upper case in memory
  int16_t doorType = 0;  // 0 none, 1 door, 2 pick-proof door
  int16_t key = -1;
  bool open = false;
  bool locked = false;
  int16_t toRoom = -2;   // -1 leads nowhere, -2 no exit
};

struct ExtraDesc {
  std::string keywords;  // upper case; empty when the slot is unused
  TextBlock description;
};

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

// Where text-block lines come from: returns false at the end of the source
// (the line is then empty).
using LineSource = std::function<bool(std::string& line)>;
LineSource DataLines(DataFile& f);
LineSource TextLines(TextFile& f);

// A data-file line: up to LF or CR LF, first 255 characters.
std::string ReadFileLine(DataFile& f);
// Reads a text field up to its end line (the first line holding a "~").
// Lines past the twentieth are read and dropped. The end of the source ends
// the field; with padAtEnd the missing lines read as empty lines instead (the
// settings file), so such a block becomes 20 empty lines.
void ReadTextBlock(const LineSource& source, TextBlock& block, bool padAtEnd = false);
// The text lines (up to "@", at most 20), each with `lineEnd`, then "~".
std::string TextBlockToString(const TextBlock& block, const std::string& lineEnd);
bool WriteTextBlock(TextFile& f, const TextBlock& block);
void PrintTextBlock(const TextBlock& block);
int TextBlockLength(const TextBlock& block);  // lines before "@", at most 20
bool TextBlockEmpty(const TextBlock& block);  // line 1 is "@"

}  // namespace rk
