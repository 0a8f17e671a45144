// Checks over a whole world: exits that lead to no location, one-way exits,
// doors that do not match their other side, locations that cannot be
// reached, numbers used twice, records that do not read whole, and mobiles
// with unreadable dice or odd levels. Pure: the caller parses the records
// and hands them in one at a time, in file order; nothing here reads a file
// or writes to the console.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/records.h"

namespace rk {

// What reading one record found besides its fields, filled where the record
// is parsed and handed in with it.
struct RecordFindings {
  // Where the record does not read whole as the game reads it, if it does not.
  RecordShortfall shortfall;
  bool Whole() const { return shortfall.what == Shortfall::None; }
  // Lines the parser stepped over (blank or stray lines), as positions in
  // the record's lines (0 is its "#" line). Empty until the parser reports
  // them; the checker and the report take them as they come.
  std::vector<int> steppedOver;
  int lineEnds = -1;  // the record's line ends, when the parser counted them
  // A line behind the record's end that is an end marker ("$" or "$~"):
  // the game reads no record after it. Its place in the record's lines, -1
  // for none.
  int endMarker = -1;
};

// The kinds of findings, in the order the report lists them.
enum class CheckKind {
  MissingTarget,  // an exit to a vnum that is no location of the world
  OneWay,         // no exit back in the opposite direction (information)
  DoorMismatch,   // the exit back exists, but the doors differ
  Unreachable,    // not reached from the start location through exits
  RepeatedVnum,   // a second record with a vnum (both files)
  NotWhole,       // a record that does not read whole
  SteppedOver,    // a line the parser stepped over (information)
  EmptyText,      // a location without a name or a description
  BadDice,        // hit or damage dice that do not read
  LevelRange,     // a mobile level outside 0..30 (information)
};
constexpr int kCheckKinds = 10;
bool IsInformation(CheckKind kind);
bool IsMobileKind(CheckKind kind);  // not checked without a mobile file

// One exit: its location, direction and target.
struct ExitRef {
  Vnum room = 0;
  int dir = 0;
  Vnum target = 0;
  int32_t file = -1;  // the number of the location's file, -1: not told
};

// The exit `here` and its way back `back` (from here's target in the
// opposite direction), which differ in `what`: only one of them has a door,
// or their door types or keys differ. Each pair is listed once.
struct DoorMismatch {
  enum What { OnlyHere, OnlyBack, DoorType, Key };
  ExitRef here;
  ExitRef back;
  What what = OnlyHere;
  int32_t hereValue = 0;  // door types or keys, for DoorType and Key
  int32_t backValue = 0;
};

// A record of either file: a location (mobile false) or a mobile, at a line
// of its file (1-based, the "#" line).
struct RecordRef {
  bool mobile = false;
  Vnum vnum = 0;
  int line = 0;
  int32_t file = -1;  // the number of its file (WorldChecker::file), -1: not told
};

struct NotWholeRecord {
  RecordRef record;
  RecordShortfall why;  // its line counted in the record (0 is the "#" line)
};

struct RepeatedVnum {
  RecordRef record;  // the later record
  int firstLine = 0; // the first record with the vnum, the one Roomkit edits
  int32_t firstFile = -1;
};

struct SteppedLine {
  RecordRef record;
  int line = 0;  // the line stepped over, in its file
};

// A location whose name or description holds nothing but blanks: the game
// shows it empty (or as "(null)").
struct EmptyTexts {
  RecordRef record;
  bool name = false;
  bool description = false;
};

struct BadDice {
  RecordRef record;
  bool damage = false;  // damage dice, else hit dice
  std::string text;
};

struct LevelOutOfRange {
  RecordRef record;
  int16_t level = 0;
};

struct CheckReport {
  int locations = 0;  // records handed in
  int mobiles = 0;
  bool mobilesChecked = false;
  std::optional<Vnum> start;  // the start location; none: reachability not checked
  std::vector<ExitRef> missingTargets;
  std::vector<ExitRef> oneWay;
  std::vector<DoorMismatch> doorMismatches;
  std::vector<Vnum> unreachable;  // in file order
  std::vector<int32_t> unreachableFiles;  // the file of each
  std::vector<RepeatedVnum> repeated;  // locations, then mobiles, each in file order
  std::vector<NotWholeRecord> notWhole;
  std::vector<SteppedLine> steppedOver;
  std::vector<EmptyTexts> emptyTexts;
  std::vector<BadDice> badDice;
  std::vector<LevelOutOfRange> levels;

  size_t Count(CheckKind kind) const;
  size_t Errors() const;  // findings of the kinds that are not information
};

// The direction that leads back: north and south, east and west, up and
// down (0..5 as in DirectionNames).
int OppositeDirection(int d);

// Of a parsed record that reads whole, the first line behind its end (the
// last piece, when it holds the lines kept as they stand) that is an end
// marker, which ends the game's reading of the file; -1 when none is.
int EndMarkerBehind(const std::vector<RawLine>& lines, const std::vector<RecordPiece>& pieces);

// True for dice written count, "d" or "D", sides, "+", bonus (as 3d8+20,
// 2d6+-1), each number of decimal digits within 16 bits, the bonus with an
// optional sign.
bool DiceRead(std::string_view dice);

// What the checks keep of a location: its vnum and line (the file line of
// its "#" line), and of each exit the target, door type and key.
struct RoomLinks {
  Vnum vnum = 0;
  int line = 0;
  int32_t zone = 0;  // the zone number the record gives
  std::array<Vnum, kExitSlots> to{};
  std::array<int16_t, kExitSlots> doorType{};
  std::array<int32_t, kExitSlots> key{};  // keys take 32 bits, as in Exit
  int32_t file = -1;
  bool noName = false;         // the name holds nothing but blanks
  bool noDescription = false;  // and the description
};
RoomLinks LinksOf(const Room& room, int line);

// What the checks keep of a mobile.
struct MobileFacts {
  Vnum vnum = 0;
  int line = 0;
  int16_t level = 0;
  std::string hitDice;
  std::string damageDice;
};
MobileFacts FactsOf(const Mobile& mobile, int line);

// A value for each vnum that has one (every value but `none`): a table for
// the vnums most worlds use, made on first use, and a map for the others.
class VnumTable {
 public:
  explicit VnumTable(int32_t none) : none_(none) {}
  int32_t Get(Vnum v) const;
  int32_t& At(Vnum v);  // `none` until set
  void Clear();
  void Swap(VnumTable& other);

 private:
  static constexpr Vnum kLow = -32768;
  static constexpr Vnum kHigh = 65535;  // the range of the table
  int32_t none_;
  std::vector<int32_t> table_;
  std::unordered_map<Vnum, int32_t> others_;
};

// Takes the records in file order and finds what lies between them at
// Finish. Memory: one RoomLinks per location and two VnumTables.
struct WorldChecker {
  // The number of the file whose records are handed in now, told in every
  // finding (a world of many files); -1 for none.
  int32_t file = -1;
  void AddRoom(const RoomLinks& room, const RecordFindings& found);
  void AddMobile(const MobileFacts& mobile, const RecordFindings& found);
  // Takes the mobiles handed to `other`, which was handed no locations, as
  // if they were handed here now; this one was handed no mobiles yet. (So
  // the mobiles can be read beside the locations, into a checker of their
  // own.) `other` is left empty.
  void TakeMobiles(WorldChecker& other);
  // Runs the checks between locations. Reachability is followed from
  // `start` when it is a location of the world; mobile findings are listed
  // only with mobilesChecked.
  CheckReport Finish(std::optional<Vnum> start, bool mobilesChecked);
  // What the checks of the zones' resets need, before or after Finish: the
  // first location of each number, and the numbers of the mobiles, each
  // once, in the order handed in.
  const std::vector<RoomLinks>& Rooms() const { return rooms_; }
  const std::vector<Vnum>& Mobiles() const { return mobileVnums_; }

 private:
  void AddFindings(const RecordRef& record, const RecordFindings& found);
  // The end marker found behind a record of the file handed in now, for
  // locations and mobiles: the file and the marker's line; none yet when
  // the line is 0.
  struct Marker {
    int32_t file = -1;
    int line = 0;
  };
  std::array<Marker, 2> markers_;
  std::vector<RoomLinks> rooms_;     // the first record of each vnum only
  // The first record of each vnum: the position in rooms_, the line of a
  // mobile.
  VnumTable roomAt_{-1};
  VnumTable mobileLine_{0};
  VnumTable mobileFile_{-1};
  CheckReport report_;
  std::vector<RepeatedVnum> repeatedMobiles_;
  std::vector<Vnum> mobileVnums_;
};

}  // namespace rk
