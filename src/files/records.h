// The location and mobile records, text blocks, the record-state flags and
// the name tables of the coded fields.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"

namespace rk {

// The number of a location or a mobile, as written behind the "#" of its
// record: 32 bits, as the game's loaders read it.
using Vnum = int32_t;

// Exit targets that are not locations.
constexpr Vnum kNowhere = -1;  // an exit that leads nowhere yet
constexpr Vnum kNoExit = -2;   // no exit in this direction

struct Exit {
  TextBlock description;
  std::string keywords;  // upper case in memory
  int16_t doorType = 0;  // 0 none, 1 door, 2 pick-proof door
  int32_t key = -1;      // keys are object numbers; some worlds use more than 16 bits
  bool open = false;
  bool locked = false;
  Vnum toRoom = kNoExit;  // or kNowhere, or a location's vnum
};

// No exit: no target, no door, no key, no text.
void BlankExit(Exit& e);

// A record in memory that stands for no record of its file.
constexpr int32_t kNoRecord = INT32_MIN;

constexpr int kExitSlots = 6;
constexpr int kExtraSlots = 6;  // the slots the editor works on

struct RoomSource;
struct MobileSource;

// A field added here is also copied by the reader's AssignRead.
struct Room {
  Vnum vnum = 0;
  int16_t zone = 0;
  std::string name;
  TextBlock description;
  int32_t roomFlags = 0;  // a bit set
  int16_t sectorType = 0;
  std::array<Exit, kExitSlots> exits;
  // At least six slots; a record with more extra blocks keeps all of them
  // here (slots 6 and up), so that saving it loses nothing.
  std::vector<ExtraDesc> extras = std::vector<ExtraDesc>(kExtraSlots);
  int16_t ExitNum = 0;
  int16_t ExtraNum = 0;
  int16_t doorCount = 0;
  // The record this room was read from, so that a save writes every field
  // that was not changed in the bytes it was read from. Empty for a room
  // made anew.
  std::shared_ptr<const RoomSource> source;
  // The number of the file record this room stands for: the one it was read
  // from or last saved under (kNoRecord: none). A save under another number
  // would replace another record. Not a field of the file.
  int32_t savedAs = kNoRecord;
};

struct Mobile {
  Vnum vnum = 0;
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
  std::shared_ptr<const MobileSource> source;  // as for Room
  int32_t savedAs = kNoRecord;                  // as for Room
};

// One line of a record as it stands in its file: views of the bytes that
// were split (a source's own copy of its record).
struct RawLine {
  std::string_view text;  // without its line end
  std::string_view end;   // "\n", "\r\n", or "" for a last line without one
};
// The bytes of a record as lines; joined they give the bytes back. The lines
// view `bytes`, which must outlive them.
std::vector<RawLine> SplitRawLines(std::string_view bytes);
// The same into `lines`, reusing its storage.
void SplitRawLinesInto(std::string_view bytes, std::vector<RawLine>& lines);

// Where a number of a record stands: a word of one of its lines.
struct WordPlace {
  int line = -1;  // -1: the line held no word for it
  size_t begin = 0, end = 0;
  bool letters = false;  // flags written as letters (a = bit 0 ... F = bit 31)
};

// A part of a record: a run of its lines and what they hold.
enum class RecordPart { Lines, Head, Name, Keywords, ShortDesc, Text, Numbers, Exit, Extra, End };
struct RecordPiece {
  RecordPart part;
  int index;        // which text, exit slot or extra
  int first, last;  // lines [first, last)
};

// A text field: its lines [first, endLine), ended by the line endLine that
// holds the "~" (-1: the record ended first). A name or keywords field runs
// from `first` to its "~" line, endLine; one on a line of its own is that
// line; one whose "~" never comes is its first line alone.
struct TextPlace {
  int first = -1;
  int endLine = -1;
};
// Behind the lines of a name or keywords field.
inline int TildeFieldEnd(const TextPlace& p) { return p.endLine >= 0 ? p.endLine + 1 : p.first + 1; }

// Why a record does not read whole as the game reads it, for the check:
// no end line ("S", or "E" behind a mobile's named values), a text without
// its "~" (the game reads on into what follows), a numbers line of a
// location or an exit with fewer numbers than it takes, a mobile whose
// numbers stop short.
enum class Shortfall : uint8_t { None, NoEnd, OpenText, ShortLine, ShortNumbers };
struct RecordShortfall {
  Shortfall what = Shortfall::None;
  int line = 0;    // the record's line it concerns (0 is its "#" line)
  int count = 0;   // ShortLine: the numbers the line holds,
  int wanted = 0;  // and those it takes
};

struct ExitSource {
  bool read = false;  // the slot was read from a block of the record
  int dLine = -1;
  TextPlace description;
  TextPlace keywords;
  int numbersLine = -1;
  std::array<WordPlace, 3> words;  // door type, key, target
};

struct ExtraSource {
  TextPlace keywords;
  TextPlace description;
};

// A source owns the bytes its lines view, so it is never copied.
struct RoomSource {
  RoomSource() = default;
  RoomSource(const RoomSource&) = delete;
  RoomSource& operator=(const RoomSource&) = delete;
  std::string bytes;  // the record as read
  std::vector<RawLine> lines;
  std::vector<RecordPiece> pieces;  // in file order, every line in one
  TextPlace name, description;
  int numbersLine = -1;
  std::array<WordPlace, 3> numbers;  // zone, flags, sector
  std::array<ExitSource, kExitSlots> exits;
  std::vector<ExtraSource> extras;
  bool whole = false;           // the record ends with its "S" line
  RecordShortfall shortfall;    // the first place it does not read whole
  std::vector<int> stepped;     // lines stepped over: neither blank nor a block
  Room read;                    // the values as read (its own source empty)
};

// The groups of numbers after a mobile's texts, in the order they are read.
enum MobileNumber {
  kActionFlags, kAffectionFlags, kAlignment, kMobileType,
  kLevel, kThac0, kArmorClass, kHitDice, kDamageDice,
  kGold, kExp,
  kPosition, kDefaultPos, kSex,
  kMobileNumbers
};

struct MobileSource {
  MobileSource() = default;
  MobileSource(const MobileSource&) = delete;
  MobileSource& operator=(const MobileSource&) = delete;
  std::string bytes;  // as for RoomSource
  std::vector<RawLine> lines;
  std::vector<RecordPiece> pieces;
  TextPlace keywords, shortDesc, longDesc, description;
  std::array<WordPlace, kMobileNumbers> words;
  std::array<int, 4> groupLines = {-1, -1, -1, -1};  // the last line of each group
  std::string type;             // the type letter ("S", "E", ...)
  RecordShortfall shortfall;    // as for RoomSource
  std::vector<int> stepped;     // lines behind the numbers that begin with "#" (no heads)
  Mobile read;
};

extern const std::array<const char*, 6> DirectionNames;
extern const std::array<const char*, 8> SectorNames;
extern const std::array<const char*, 9> PositionNames;
extern const std::array<const char*, 3> SexNames;
// The table entry, or the number itself for a value outside the table.
std::string SectorName(int v);
std::string PositionName(int v);
std::string SexName(int v);

}  // namespace rk
