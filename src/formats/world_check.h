// Checks over a whole world as its game would boot it: what each family's
// loader stops on or reads other than written (formats/boot_rules), exits
// that lead to no location, doors that do not match their other side, the
// locations players cannot reach from the game's start locations and those
// they enter and cannot leave, numbers used twice or out of order, and
// Roomkit's own reading of the records. Pure: the caller parses the records
// and hands them in one at a time, in file order; nothing here reads a file
// or writes to the console.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/boot_rules.h"
#include "formats/records.h"
#include "formats/world_family.h"
#include "formats/zone_reader.h"

namespace rk {

// What the loader of one family found in a record: kept only when it
// reads the record other than as written.
struct FamilyBoot {
  std::vector<BootFinding> findings;  // their lines counted from the record's head (0)
  bool stopped = false;
  bool tableEnded = false;  // the game reads no further in the file
  // The game's reading of the record runs on past its end up to this
  // offset of the file (-1: it ends with the record): the records in
  // between are read as its lines, and are no records of the game.
  int64_t readsUntil = -1;
};
using RecordBoot = std::array<std::optional<FamilyBoot>, kWorldFamilies>;

// The families whose loaders a check runs (a world directory is never
// DikuMUD's), and the kind of records of a file.
using FamilySet = std::array<bool, kWorldFamilies>;
struct BootPlan {
  LoaderKind kind = LoaderKind::kRoom;
  FamilySet families{true, true, true};
};

// The bytes of the file from a record's head on: `want` of them where the
// file has them, fewer at its end (then all it has). For a loader that
// reads on behind the record.
using MoreBytes = std::function<std::string_view(size_t want)>;

// What reading one record found besides its fields, filled where the record
// is parsed and handed in with it.
struct RecordFindings {
  // Where the record does not read whole as Roomkit reads it, if it does not.
  RecordShortfall shortfall;
  bool Whole() const { return shortfall.what == Shortfall::None; }
  // Lines the parser stepped over (blank or stray lines), as positions in
  // the record's lines (0 is its "#" line).
  std::vector<int> steppedOver;
  int lineEnds = -1;  // the record's line ends, when the parser counted them
  // A line behind the record's end that is an end marker ("$" or "$~"):
  // the game reads no record after it. Its place in the record's lines, -1
  // for none.
  int endMarker = -1;
  // The loaders' findings, of the families run, and where the record
  // begins in its file.
  RecordBoot boot;
  int64_t offset = -1;
  // Nothing to keep: whole, no line stepped over, read as written.
  bool Plain() const;
};

// Runs the loaders of `plan` over one record (`more` reads on behind it);
// the marks of its family into `signs`, whether it is a death trap into
// `death`, and a location's exits as tbaMUD's loader read them into
// `links` (when given).
void BootRecord(const BootPlan& plan, std::string_view record, const MoreBytes& more, RecordFindings& found,
                FamilySigns& signs, bool& death, BootLinks* links = nullptr);
// The same for the bytes in front of a file's first record (`more` reads
// from the file's start), and for those behind its last (`more` reads from
// the end of the last record, up to the end of the file).
RecordBoot BootFront(const BootPlan& plan, std::string_view bytes, const MoreBytes& more);
RecordBoot BootTail(const BootPlan& plan, const MoreBytes& more);

// One exit: its location, direction and target.
struct ExitRef {
  Vnum room = 0;
  int dir = 0;
  Vnum target = 0;
  int32_t file = -1;  // the number of the location's file, -1: not told
  int line = 0;       // the location's head line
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

// A record of any file, at a line of its file (1-based, the "#" line).
struct RecordRef {
  LoaderKind kind = LoaderKind::kRoom;
  Vnum vnum = 0;
  int line = 0;
  int32_t file = -1;  // the number of its file (WorldChecker::file), -1: not told
};
// "location 3001", "mobile 12", "object 7".
std::string RecordName(const RecordRef& r);

struct NotWholeRecord {
  RecordRef record;
  RecordShortfall why;  // its line counted in the record (0 is the "#" line)
};

struct RepeatedVnum {
  RecordRef record;  // the later record
  int firstLine = 0; // the first record with the vnum, the one Roomkit edits
  int32_t firstFile = -1;
};

// A record whose number is below the one before it in its kind: the game
// finds its records by number in a sorted table.
struct OutOfOrder {
  RecordRef record;
  Vnum before = 0;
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

// A loader's finding, at its record (for findings of no record, the file
// and the line of the bytes in front of the first or behind the last).
struct BootItem {
  RecordRef record;
  bool ofRecord = true;
  int base = 1;  // the file line the finding's lines count from
  BootFinding finding;
};

// The locations a player enters the game at, in the order of the game's
// configuration: the first (the mortal start) must exist for CircleMUD and
// tbaMUD to boot; the others fall back to it.
struct StartRoom {
  Vnum vnum = 0;
  bool found = false;
};

// A zone whose locations no exit reaches from the start locations.
struct UnreachedZone {
  int32_t zone = 0;         // its number; the hundred of the locations without zones
  bool zoneKnown = false;   // a zone of the zone files
  int32_t bottom = 0, top = 0;
  int locations = 0;
  RecordRef first;          // its first location
};

// An exit from a location players can leave into one they cannot: no way
// leads back from it to the start locations, and it is no death trap.
struct TrapExit {
  ExitRef exit;
};

struct CheckReport {
  WorldFamily family = WorldFamily::kDiku;
  int locations = 0;  // records handed in
  int mobiles = 0;
  int objects = 0;
  bool mobilesChecked = false;
  bool objectsChecked = false;
  std::vector<StartRoom> starts;
  bool reachChecked = false;  // a start location exists
  std::vector<BootItem> boot;  // the family's loader, in file order
  std::vector<ExitRef> missingTargets;
  std::vector<ExitRef> zeroTargets;  // tbaMUD reads an exit to 0 as none
  std::vector<ExitRef> oneWay;
  std::vector<DoorMismatch> doorMismatches;
  std::vector<TrapExit> traps;
  std::vector<RecordRef> unreachable;  // in reached zones, in file order
  std::vector<UnreachedZone> unreachedZones;
  std::vector<RepeatedVnum> repeated;  // locations, mobiles, objects, each in file order
  std::vector<OutOfOrder> outOfOrder;
  std::vector<NotWholeRecord> notWhole;
  std::vector<SteppedLine> steppedOver;
  std::vector<EmptyTexts> emptyTexts;
  std::vector<BadDice> badDice;
  std::vector<LevelOutOfRange> levels;

  bool Boots() const;  // no finding of the family's loader stops the boot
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
  bool death = false;  // a death trap (flag bit 1): meant to be entered and not left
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

// A kind of finding as the report shows it: its name for scripts, its
// heading, its weight in each family (one row each, in check_command and
// zone_check), and, for what the games stop on or drop, their own rule.
struct CheckKindRow {
  const char* key;
  const char* heading;
  std::array<Weight, kWorldFamilies> weight;  // DikuMUD, CircleMUD, tbaMUD
  const char* loader = "";
};

// What the checks keep of an object: for keys and wear positions.
struct ObjectFacts {
  Vnum vnum = 0;
  int line = 0;
  int32_t type = 0;
  int32_t wear = 0;  // the first word of its wear flags
};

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

// The first zone whose range holds a number, as ZoneHolding finds it: by a
// binary search where no two ranges overlap, else zone by zone. The zones
// must outlive it.
class ZoneFinder {
 public:
  explicit ZoneFinder(const std::vector<Zone>& zones);
  int Holding(int32_t vnum) const;  // the zone's place, -1 for none

 private:
  const std::vector<Zone>& zones_;
  bool overlap_ = false;
  std::vector<int> byBottom_;  // the zones that hold numbers, by their bottoms
};

// The start locations of a family's configuration: CircleMUD's and
// tbaMUD's mortal, immortal and frozen start rooms; DikuMUD's one.
std::vector<Vnum> DefaultStartRooms(WorldFamily family);

// What Finish takes besides the records.
struct CheckSetup {
  WorldFamily family = WorldFamily::kDiku;
  std::vector<Vnum> starts;  // the start locations, in the game's order
  bool mobilesChecked = false;
  bool objectsChecked = false;
  // The zones in boot order, bottoms filled in, when the world has zone
  // files: the game reads the locations in their order.
  const std::vector<Zone>* zones = nullptr;
};

// Takes the records in file order and finds what lies between them at
// Finish. Memory: one RoomLinks per location, the numbers of the records in
// their order, and a few VnumTables.
struct WorldChecker {
  // The number of the file whose records are handed in now, told in every
  // finding (a world of many files); -1 for none. The lines in front of and
  // behind its records come with AddEdge.
  int32_t file = -1;
  void AddRoom(const RoomLinks& room, const RecordFindings& found);
  void AddMobile(const MobileFacts& mobile, const RecordFindings& found);
  void AddObject(const ObjectFacts& object, const RecordFindings& found);
  // The loaders' findings in the bytes of a file that are no record, from
  // file line `base` on, at file offset `offset` (those behind the last
  // record come after it).
  void AddEdge(LoaderKind kind, int base, int64_t offset, const RecordBoot& boot);
  // The marks of the family found in a file.
  void AddSigns(const FamilySigns& s);
  FamilySigns Signs() const { return signs_; }
  // Takes the mobiles handed to `other`, which was handed no locations, as
  // if they were handed here now; this one was handed no mobiles yet. (So
  // the mobiles can be read beside the locations, into a checker of their
  // own.) `other` is left empty.
  void TakeMobiles(WorldChecker& other);
  // Runs the checks between records.
  CheckReport Finish(const CheckSetup& setup);
  // What the checks of the zones' resets need, before or after Finish: the
  // first location of each number, and the numbers of the mobiles and the
  // objects, each once, in the order handed in.
  const std::vector<RoomLinks>& Rooms() const { return rooms_; }
  const std::vector<Vnum>& Mobiles() const { return mobileVnums_; }
  // Where the first mobile or object of a number stands (line 0 when none).
  RecordRef FirstOf(LoaderKind kind, Vnum v) const;
  const std::vector<ObjectFacts>& Objects() const { return objects_; }

 private:
  void AddFindings(const RecordRef& record, const RecordFindings& found);
  void AddBoot(const RecordRef& record, bool ofRecord, int base, int64_t offset, const RecordBoot& boot);
  // The findings of the records' reading that the end decides: the
  // loaders' of the family, the zones' order, kinds without records.
  void FinishRecords(const CheckSetup& setup, CheckReport& r);
  // The end marker found behind a record of the file handed in now, for
  // locations, mobiles and objects: the file and the marker's line; none
  // yet when the line is 0.
  struct Marker {
    int32_t file = -1;
    int line = 0;
  };
  std::array<Marker, 3> markers_;
  std::vector<RoomLinks> rooms_;     // the first record of each vnum only
  // The first record of each vnum: the position in rooms_, the line of a
  // mobile or an object.
  VnumTable roomAt_{-1};
  VnumTable mobileLine_{0};
  VnumTable mobileFile_{-1};
  VnumTable objectAt_{-1};
  CheckReport report_;
  std::vector<RepeatedVnum> repeatedMobiles_;
  std::vector<RepeatedVnum> repeatedObjects_;
  std::vector<Vnum> mobileVnums_;
  std::vector<ObjectFacts> objects_;
  std::vector<int32_t> objectFiles_;  // the file of each
  // Every location in the order handed in, for the zones' order.
  std::vector<RecordRef> roomOrder_;
  // The last number of each kind so far, and the file it was in.
  std::array<std::optional<Vnum>, 3> last_{};
  std::array<int32_t, 3> lastFile_{-1, -1, -1};
  // The loaders' findings of each family, and where each family's reading
  // of the file at hand has run on to.
  std::array<std::vector<BootItem>, kWorldFamilies> boot_;
  std::array<int64_t, kWorldFamilies> readsUntil_{-1, -1, -1};
  int32_t readsFile_ = -1;
  // The file's end is told already (by the record whose reading ran to it).
  std::array<bool, kWorldFamilies> endTold_{};
  // A "$" that ends a file for the game is told once a record behind it
  // shows it ends the file early: the place of its finding until then.
  std::array<std::optional<size_t>, kWorldFamilies> pendingEnd_{};
  void DropPendingEnds();
  FamilySigns signs_;
};

}  // namespace rk
