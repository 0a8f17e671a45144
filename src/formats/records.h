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

// Where a record was read from (records of every kind share its shape),
// with the values as read.
template <typename Record>
struct SourceOf;
struct Room;
struct Mobile;
using RoomSource = SourceOf<Room>;
using MobileSource = SourceOf<Mobile>;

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

// Where a number of a record stands: a word of one of its lines, the
// bytes [begin, end) of its text (lines are far shorter than 4 GB).
struct WordPlace {
  int line = -1;  // -1: the line held no word for it
  uint32_t begin = 0, end = 0;
  bool letters = false;  // flags written as letters (a = bit 0 ... F = bit 31)
};

// A part of a record: a run of its lines and what they hold. `index` is
// the row of its kind that read it (a field, a numbers line or a group of
// them, the end line), the block's place among the blocks read, the named
// value's or the trigger's place.
enum class RecordPart { Lines, Head, Field, Numbers, Block, End, Value, Trigger };
struct RecordPiece {
  RecordPart part;
  int index;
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

// What reading one record found besides its values: what the reader of
// every kind returns. `whole`: the record reads to its end (a location's
// "S" line; a mobile's numbers, and an E-type's line "E"; of an object or a
// zone, every field and number its loader reads as well). `shortfall`: the
// first place where it does not read whole as the game reads it (rooms and
// mobiles; None for a record read whole). The lines are the record's
// counted from the line its reader was given for its head (0 when none
// was): those stepped over (neither blank nor part of a field or block),
// and the blank lines passed over where the kind's reader lists them
// (objects, zones). `endsTable`: an end marker ("$") inside the record's
// bytes ended its file's table; the lines from there on are not the
// record's.
struct RecordReading {
  bool whole = false;
  RecordShortfall shortfall;
  std::vector<int> stepped;
  std::vector<int> blank;
  bool endsTable = false;
  // Of a record read to its end, the first line behind it that is an end
  // marker, which ends the game's reading of the file; -1 for none.
  int endMarker = -1;
};

// The most fields of one kind a record has (texts, number words, groups of
// numbers lines), and those of one of its blocks.
constexpr int kRecordTexts = 4;
constexpr int kRecordWords = 22;
constexpr int kRecordGroups = 4;
constexpr int kBlockTexts = 2;
constexpr int kBlockWords = 3;

// Where a block of a record stood (an exit, an extra description, an
// object's affect or trigger): the lines from its tag line on, and its
// fields.
struct BlockSource {
  int row = -1;    // the block row of its kind that read it
  int slot = -1;   // the slot of the record it was read into
  int piece = -1;  // its piece among the record's
  int first = -1, last = -1;
  std::array<TextPlace, kBlockTexts> texts;
  std::array<WordPlace, kBlockWords> words;
  int numbersLine = -1;
  // False once a later block for the same slot read over it: its lines
  // then stay as they stood.
  bool live = true;
};

// Where every field of a record stood in its bytes, for a save that writes
// the fields not changed as they were read. A source owns the bytes its
// lines view, so it is never copied.
struct RecordSource {
  RecordSource() = default;
  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;
  std::string bytes;  // the record as read
  std::vector<RawLine> lines;
  std::vector<RecordPiece> pieces;  // in file order, every line in one
  // The places of the record's own fields, by the field numbers of its
  // kind (kRoomName, kRoomZoneWord, kLevel, ...), and the last line of
  // each group of numbers (-1: none read).
  std::array<TextPlace, kRecordTexts> texts;
  std::array<WordPlace, kRecordWords> words;
  std::array<int, kRecordGroups> groupLines = {-1, -1, -1, -1};
  std::vector<BlockSource> blocks;  // in file order
  std::vector<int> triggerLines;    // the line of each trigger read
  std::vector<int> valueLines;      // the line of each named value read
  int endLine = -1;                 // a mobile's line "E" behind its named values
  std::string type;                 // a mobile's type letter ("S", "E", ...)
  bool whole = false;               // as RecordReading's
};

template <typename Record>
struct SourceOf : RecordSource {
  Record read;  // the values as read (its own source empty)
};

// The fields of a location and of its blocks, as its source places them.
constexpr int kRoomName = 0;
constexpr int kRoomDescription = 1;
constexpr int kRoomZoneWord = 0;
constexpr int kRoomFlagsWord = 1;  // word k of the flags is kRoomFlagsWord + k
constexpr int kRoomSectorWord = 5;
constexpr int kExitDescription = 0;
constexpr int kExitKeywords = 1;
constexpr int kExitDoorWord = 0;
constexpr int kExitKeyWord = 1;
constexpr int kExitTargetWord = 2;
constexpr int kExtraKeywords = 0;
constexpr int kExtraText = 1;
// The block rows of a location: its exits ("D") and extra descriptions ("E").
constexpr int kExitBlocks = 0;
constexpr int kExtraBlocks = 1;

// The texts of a mobile.
constexpr int kMobileKeywords = 0;
constexpr int kMobileShortDesc = 1;
constexpr int kMobileLongDesc = 2;
constexpr int kMobileDescription = 3;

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

// The last block read for `slot` of block row `row`, or none.
const BlockSource* BlockFor(const RecordSource& source, int row, int slot);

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
