// The game's loaders as each family runs them over a world's files: what
// stops the boot, what the loader drops with a log line, and what it reads
// other than written. Each rule is a row of one table, with the weight the
// finding takes and the loader's own reason. Pure: the caller hands in
// bytes, as much of a file as it has; nothing here reads a file.
//
// The loaders are followed as the public sources of the three families
// have them: CircleMUD's and tbaMUD's discrete_load, parse_room,
// parse_mobile, parse_object and load_zones (get_line skips empty lines and
// lines that begin with "*"; numbers lines are read with sscanf), and
// DikuMUD's boot_world, read_mobile, read_object and boot_zones, which read
// with fscanf across line ends and stop on little.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/world_family.h"

namespace rk {

// How a finding weighs, as the game would feel it; in the order the report
// lists them.
enum class Weight : uint8_t { kWillNotBoot, kDisabledAtBoot, kWrongInPlay, kInformation };
constexpr int kWeights = 4;
inline constexpr size_t WeightSlot(Weight w) { return static_cast<size_t>(w); }
// "will not boot", "disabled at boot", "wrong in play", "information".
const char* WeightName(Weight w);

// C's sscanf over `input` for the directives the loaders use: a blank (any
// run of white space, also none), %d %hd %ld %D (a number: an optional sign
// and decimal digits), %*d (one read and not counted), %s and %79s (a run
// of characters other than white space), %c (one character), %79[^...] (a
// run of characters outside the set) and any other character, which must
// match itself. Returns the conversions made, or -1 when the input ends
// before the first one. `out`, when given, receives what each conversion
// took (up to `cap` of them).
int ScanFormat(std::string_view input, std::string_view format, std::string_view* out = nullptr, int cap = 0);

// The kinds of record file a loader reads.
enum class LoaderKind : uint8_t { kRoom, kMobile, kObject };

// The rules, one row each in kBootRules (boot_rules.cpp).
enum class BootRule : uint8_t {
  kStrayLine,        // a line where a record's head must stand
  kHeadNumber,       // a "#" line without its number
  kNoEnd,            // the file ends without its "$"
  kTableEndsEarly,   // a "$" (or a head of 99999 and up) ends the file for the game before its last record
  kOpenText,         // a text without its "~" up to the end of the file
  kLongText,         // a text longer than the game takes
  kReadsOn,          // a record whose reading runs on into the next record
  kRoomNumbers,      // a location's numbers line that does not read
  kRoomBlock,        // a line where "D", "E" or "S" must stand
  kRoomEnd,          // the file ends inside a location
  kExitNumbers,      // an exit's numbers line that does not read
  kExitDirection,    // an exit direction outside the room's exits
  kDiagonalExit,     // tbaMUD: an exit of directions 6 to 9 while diagonals are off
  kTriggerLine,      // tbaMUD: a "T" line it cannot read
  kMobileFlags,      // a mobile's flags line that does not read
  kMobileType,       // a type letter other than S or E
  kMobileDice,       // level, thac0, armour and dice that do not read
  kMobileGold,       // gold and experience that do not read
  kMobilePosition,   // positions and sex that do not read
  kMobileEnd,        // the file ends inside a mobile's numbers
  kNamedValuesEnd,   // named values without their "E" line
  kNamedValueName,   // a named value the game does not know
  kObjectName,       // an object without keywords
  kObjectFlags,      // an object's flags line that does not read
  kObjectValues,     // its values line that does not read
  kObjectWeight,     // its weight line that does not read
  kObjectBlock,      // a line where "E", "A", "T" or the next record must stand
  kObjectAffects,    // more "A" lines than the game takes
  kAffectNumbers,    // an "A" line's numbers that do not read
  kObjectEnd,        // the file ends inside an object
  kDikuHead,         // DikuMUD: no "#" and number where a record's head must stand
  kDikuNumber,       // DikuMUD: a word where a number must stand
  kDikuWords,        // DikuMUD: words stepped over looking for D, E or S
  kDikuEndless,      // DikuMUD: the file ends inside a location
  kDikuEmptyName,    // DikuMUD: a location or zone name that is empty
  kDikuOldMobile,    // DikuMUD: a mobile of a type other than S
  kDikuAffects,      // DikuMUD: a third "A" line
  kDikuExtraLate,    // DikuMUD: an "E" behind the "A" lines
  kDikuNoDollar,     // DikuMUD: a mobile or object file without a "$" line
  kZoneEmpty,        // a zone file without commands
  kZoneHead,         // a zone's "#" line without its number
  kZoneNumbers,      // a zone's numbers line that does not read
  kZoneNoBuilders,   // tbaMUD: a zone without its builders line, read as CircleMUD's
  kZoneRange,        // a zone's bottom above its top
  kZoneCommand,      // a reset line that does not read
  kZoneUncounted,    // a reset line the count before reading misses (or a line it counts in vain)
  kZoneUnknown,      // a reset command the game does not know
  kDikuZoneUnknown,  // DikuMUD: a reset command it does not know, which stops it
  kZoneEnd,          // the file ends inside a zone
  kRoomBelowZone,    // a location below the bottom of the zone the loader is at
  kRoomNoZone,       // a location above every zone
  kNoRecords,        // a kind without any record
  kCount
};
constexpr int kBootRules = static_cast<int>(BootRule::kCount);

struct BootRuleRow {
  BootRule rule;
  Weight weight;
  const char* key;     // the kind's name for scripts ("room-numbers")
  const char* heading; // above the findings in the report
  const char* loader;  // the loader's rule, where it stops or logs
};
const BootRuleRow& RuleRow(BootRule rule);
const std::array<BootRuleRow, kBootRules>& BootRuleRows();

// A location's exits as a run of tbaMUD's loader reads them, for a record
// it reads plainly (`plain`: as written, and as Roomkit's reader of exits
// reads it): the zone number and each direction's door type, key and
// target, by the number rules of that reader.
struct BootLinks {
  bool plain = false;
  int16_t zone = 0;
  std::array<int32_t, 6> to{-2, -2, -2, -2, -2, -2};  // -2: no exit
  std::array<int16_t, 6> doorType{};
  std::array<int32_t, 6> key{-1, -1, -1, -1, -1, -1};
  bool noName = false;         // the name holds nothing but blanks
  bool noDescription = false;  // and the description
};

// One finding of a loader run.
struct BootFinding {
  BootRule rule = BootRule::kStrayLine;
  int line = 0;        // in the bytes handed in, 0 their first
  int32_t value = 0;   // what the rule tells: the count read, a direction, a position
  std::string word;    // the word at fault, where one tells
};

// What a loader run over some bytes found.
struct BootRun {
  std::vector<BootFinding> findings;  // in line order; a stop, if any, is the last
  bool stopped = false;     // the boot stops
  bool tableEnded = false;  // "$" or a head of 99999 or more: the game reads no further
  bool wantsMore = false;   // the bytes ended inside a record, short of the file's end
  bool inStep = false;      // the bytes ended where the loader expects a record's head
  size_t consumed = 0;      // where the run ended in the bytes: its stop, the table's end, a head in step
  int lines = 0;            // line ends before `consumed`
  int records = 0;          // records begun
  // Of the first record: the marks of its family, and whether it is a death
  // trap (a location with flag bit 1, DEATH in all three).
  FamilySigns signs;
  bool death = false;
  BootLinks links;  // of a location, from a run of tbaMUD's loader
  // Of a run of tbaMUD's loader that found nothing: whether CircleMUD's
  // and DikuMUD's would read the bytes alike (nothing met that they read
  // otherwise), so that their runs can be spared.
  bool likeCircle = false;
  bool likeDiku = false;
};

// How a run is made. `fileEnds`: the bytes run to the end of the file (an
// end there is the file's); else the run ends where the bytes do. `front`
// and `tail`: the bytes stand in front of the first record or behind the
// last (so a "$" there is the file's end as it should be). `resync`: a run
// over a record and the bytes behind it, which stops at the first record
// head behind the first record (a line of "#" and a number, as the index
// takes one) that the loader reaches where it expects a head.
struct BootMode {
  bool fileEnds = false;
  bool front = false;
  bool tail = false;
  bool resync = false;
};

// Runs the family's loader of record files of `kind` over `bytes`, which
// begin where the loader expects a record's head (the head line of a
// record, or the bytes in front of the first one). DikuMUD reads its
// mobiles and objects one by one from their heads: a run of those reads
// one record.
BootRun RunLoader(WorldFamily family, LoaderKind kind, std::string_view bytes, const BootMode& mode);

// Runs the family's zone loader over a zone file's bytes: one zone for
// CircleMUD and tbaMUD, every zone of the file for DikuMUD.
BootRun RunZoneLoader(WorldFamily family, std::string_view bytes);

// The text of a finding, for the report; `lineBase` turns the lines it
// names into file lines (the file line of the bytes' first).
std::string BootText(const BootFinding& finding, WorldFamily family, int lineBase);

}  // namespace rk
