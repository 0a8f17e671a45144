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

// The layout of a record, told from the record itself: the classic one of
// DikuMUD and CircleMUD 3.0, or tbaMUD's, whose widened lines hold four
// words for each set of flags. A file may mix them; every record keeps its
// own when it is written.
enum class RecordLayout : uint8_t { kClassic, kTba };
constexpr int kFlagWords = 4;  // tbaMUD's words of each set of flags; the classic layout has the first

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
  RecordLayout layout = RecordLayout::kClassic;
  // Flag words 2 to 4 of tbaMUD's layout (roomFlags is the first); 0 in a
  // classic record. RoomFlagWord reaches all four alike.
  std::array<int32_t, kFlagWords - 1> moreRoomFlags{};
  // The trigger numbers of the "T" lines behind the "S", in file order.
  std::vector<Vnum> triggers;
  // The record this room was read from, so that a save writes every field
  // that was not changed in the bytes it was read from. Empty for a room
  // made anew.
  std::shared_ptr<const RoomSource> source;
  // The number of the file record this room stands for: the one it was read
  // from or last saved under (kNoRecord: none). A save under another number
  // would replace another record. Not a field of the file.
  int32_t savedAs = kNoRecord;
};

// A named value of an E-type mobile: a line "Name: value" between its
// numbers and its line "E" (Str, BareHandAttack, SavingPara, ... or any
// other name), the name as spelled and the value behind the ":" and its
// blanks. A line without a ":" is a name without a value.
struct NamedValue {
  std::string name;
  std::string value;
  // Which of the values read it is (its place among them), so that a save
  // writes each where it stood; -1 for one added since.
  int from = -1;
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
  RecordLayout layout = RecordLayout::kClassic;
  // Words 2 to 4 of tbaMUD's action and affect flags (actionFlags and
  // affectionFlags are the first); 0 in a classic record.
  std::array<int32_t, kFlagWords - 1> moreActionFlags{};
  std::array<int32_t, kFlagWords - 1> moreAffectionFlags{};
  // Type "E": named values follow the numbers, up to a line "E".
  bool enhanced = false;
  std::vector<NamedValue> namedValues;  // in file order
  std::vector<Vnum> triggers;           // the "T" lines behind the record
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
enum class RecordPart { Lines, Head, Name, Keywords, ShortDesc, Text, Numbers, Exit, Extra, End, Value, Trigger };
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
// location or an exit with fewer numbers than it takes, or a line whose
// words fit neither layout (a location's numbers line of four or five
// words, a mobile's flags line of five to nine: short of tbaMUD's), a
// mobile whose numbers stop short.
// BehindMarker: the record stands behind an end marker, where the game's
// loader has stopped; its line is the marker's (in front of the record).
enum class Shortfall : uint8_t { None, NoEnd, OpenText, ShortLine, ShortNumbers, BehindMarker };
struct RecordShortfall {
  Shortfall what = Shortfall::None;
  int line = 0;    // the record's line it concerns (0 is its "#" line)
  int count = 0;   // ShortLine: the numbers the line holds,
  int wanted = 0;  // and those it takes (of the layout next above them)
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
  // Zone, flag words 1 to 4, sector (kRoomZoneWord ...); a classic line
  // has no places for flag words 2 to 4.
  std::array<WordPlace, 6> numbers;
  std::vector<int> triggerLines;  // the line of each trigger read
  std::array<ExitSource, kExitSlots> exits;
  std::vector<ExtraSource> extras;
  bool whole = false;           // the record ends with its "S" line
  RecordShortfall shortfall;    // the first place it does not read whole
  std::vector<int> stepped;     // lines stepped over: neither blank nor a block
  Room read;                    // the values as read (its own source empty)
};

constexpr int kRoomZoneWord = 0;
constexpr int kRoomFlagsWord = 1;  // word k of the flags is kRoomFlagsWord + k
constexpr int kRoomSectorWord = 5;

// The numbers after a mobile's texts: the four groups, in the order the
// classic layout reads them, then flag words 2 to 4 of tbaMUD's layout,
// which reads them between (see the reader).
enum MobileNumber {
  kActionFlags, kAffectionFlags, kAlignment, kMobileType,
  kLevel, kThac0, kArmorClass, kHitDice, kDamageDice,
  kGold, kExp,
  kPosition, kDefaultPos, kSex,
  kAction2, kAction3, kAction4,
  kAffection2, kAffection3, kAffection4,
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
  std::vector<int> valueLines;  // the line of each named value read
  int endLine = -1;             // type "E": its line "E"
  std::vector<int> triggerLines;  // as for RoomSource
  RecordShortfall shortfall;    // as for RoomSource
  std::vector<int> stepped;     // lines behind the numbers that begin with "#" (no heads)
  Mobile read;
};

extern const std::array<const char*, 6> DirectionNames;
extern const std::array<const char*, 8> SectorNames;
extern const std::array<const char*, 9> PositionNames;
extern const std::array<const char*, 3> SexNames;
// Flag word k (0 to kFlagWords - 1) of a record: word 0 is roomFlags,
// actionFlags or affectionFlags, the others those of tbaMUD's layout.
int32_t& RoomFlagWord(Room& room, int k);
int32_t RoomFlagWord(const Room& room, int k);
int32_t& ActionFlagWord(Mobile& mobile, int k);
int32_t ActionFlagWord(const Mobile& mobile, int k);
int32_t& AffectionFlagWord(Mobile& mobile, int k);
int32_t AffectionFlagWord(const Mobile& mobile, int k);

// A mobile's named values: the first whose name is `name` (without regard
// to case, as the game matches them), or none.
const NamedValue* FindNamedValue(const Mobile& mobile, std::string_view name);
// Sets the value of the first so named, or adds it behind the others (the
// mobile becomes of type "E"). Removes value k (0-based); false when there
// is none.
void SetNamedValue(Mobile& mobile, std::string_view name, std::string value);
bool RemoveNamedValue(Mobile& mobile, size_t k);

// tbaMUD's names of its room, action and affect flags, bit 0 up (bit 0 of
// the affect flags is unused: ""; bit 15 of the room flags is the game's
// own mark, "*"), and of its ten sectors (0 to 7 as the classic ones, 8 in
// flight, 9 underwater).
extern const std::array<const char*, 17> TbaRoomFlagNames;
extern const std::array<const char*, 20> TbaActionFlagNames;
extern const std::array<const char*, 23> TbaAffectFlagNames;
extern const std::array<const char*, 10> TbaSectorNames;

// The table entry, or the number itself for a value outside the table.
std::string SectorName(int v);
std::string SectorName(int v, RecordLayout layout);  // tbaMUD's names for its layout
std::string PositionName(int v);
std::string SexName(int v);

// The flag words of a record as the commands show them: the one word of
// the classic layout, or tbaMUD's four with a blank between.
std::string RoomFlagsText(const Room& room);
std::string ActionFlagsText(const Mobile& mobile);
std::string AffectionFlagsText(const Mobile& mobile);
// A mobile's type letter: the one its file spells while it is of the type
// read, else "E" for named values and "S" without.
std::string MobileTypeLetter(const Mobile& mobile);

}  // namespace rk
