// What the zones' reset commands make of a world: which mobiles and objects
// stand in which room, what each mobile carries and wears, what lies in
// what, and the state each door starts in; and what in the commands does
// not fit the world. Pure: the caller hands in the zones and what the world
// holds; nothing here reads a file.
//
// The world is taken as the game finds it right after it boots: every zone
// reset once, in the order given (the order the game boots them), starting
// from an empty world. A max is checked against what the resets before
// have loaded, in all zones, as the game counts every copy in the world;
// later resets depend on what players do, which no reader of the files can
// know.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/records.h"
#include "formats/zone_reader.h"

namespace rk {

// What the resets need to know of a world.
struct ResetRoom {
  int32_t vnum = 0;
  // Each direction's exit: -1 for none, else its door type (0 no door,
  // 1 a door, 2 a pick-proof door).
  std::array<int16_t, kExitSlots> doorType{-1, -1, -1, -1, -1, -1};
};

// Which numbers are records of a kind: a bit a number over their span where
// they lie close together (as a world's do), else the numbers sorted. Made
// straight from where the numbers stand (a world's indexes), so that no list
// of them is kept beside it.
struct NumberSet {
  int32_t low = 0;
  bool dense = false;
  std::vector<bool> bits;       // dense: number - low -> a record
  std::vector<int32_t> sorted;  // else: the numbers in order
  bool Has(int32_t number) const;
};

// `each(add)` calls add(number) for every number; it is called twice (the
// span first, then the numbers).
template <class Each>
NumberSet MakeNumberSet(const Each& each) {
  NumberSet set;
  int64_t count = 0;
  int32_t lo = 0, hi = -1;
  each([&](int32_t n) {
    if (count++ == 0 || n < lo) lo = n;
    if (count == 1 || n > hi) hi = n;
  });
  if (count == 0) return set;
  set.low = lo;
  const int64_t span = int64_t{hi} - lo + 1;
  set.dense = span <= 32 * count + 1024;
  if (set.dense) {
    set.bits.assign(static_cast<size_t>(span), false);
    each([&](int32_t n) { set.bits[static_cast<size_t>(n - lo)] = true; });
    return set;
  }
  set.sorted.reserve(static_cast<size_t>(count));
  each([&](int32_t n) { set.sorted.push_back(n); });
  std::sort(set.sorted.begin(), set.sorted.end());
  return set;
}
NumberSet NumberSetOf(const std::vector<int32_t>& numbers);

struct ResetWorld {
  std::vector<ResetRoom> rooms;
  // Where rooms is empty: the room numbers alone, each room's exits taken
  // as there and without a door.
  NumberSet roomNumbers;
  NumberSet mobiles;  // the vnums of the mobile records
  NumberSet objects;  // of the object records
};

// A reset command: its zone's place in the zones handed in, and its place
// in that zone's commands (ResetCommand::line is its file line).
struct ResetRef {
  int zone = -1;
  int command = -1;
};

// What a command did.
enum class ResetResult : uint8_t {
  kDone,     // what it says
  kSkipped,  // its "if" flag is set and the command before did not succeed
  kAtMax,    // as many copies as its max are in the world already
  kPresent,  // DikuMUD's O: a copy lies in the room already
  kFailed,   // it could not: a finding says why
};

struct MobileLoad {
  int32_t vnum = 0;
  int32_t room = 0;
  ResetRef by;
  std::vector<int> carried;  // objects given (G), places in ResetOutcome::objects
  std::vector<int> worn;     // objects equipped (E)
};

enum class ObjectPlace {
  kRoom,     // lies in `room`
  kCarried,  // carried by the mobile `holder`
  kWorn,     // worn by the mobile `holder` at `wearPosition`
  kInside,   // inside the object `holder`
  kNowhere,  // loaded into no room (O with room -1), or lost by the game
};

struct ObjectLoad {
  int32_t vnum = 0;
  ResetRef by;
  ObjectPlace place = ObjectPlace::kNowhere;
  int32_t room = 0;
  int holder = -1;  // a place in ResetOutcome::mobiles or ::objects
  int32_t wearPosition = -1;
  std::vector<int> contents;  // objects put into it (P), places in ::objects
  bool removed = false;       // taken away again by an R reset, with its contents
};

// What the resets leave in a room, in load order.
struct RoomLoads {
  int32_t room = 0;
  std::vector<int> mobiles;  // places in ResetOutcome::mobiles
  std::vector<int> objects;  // lying there, places in ResetOutcome::objects
};

// The state the last D reset of an exit gives it.
struct DoorReset {
  int32_t room = 0;
  int exit = 0;
  int32_t state = 0;  // 0 open, 1 closed, 2 closed and locked
  ResetRef by;
};

// What does not fit the world, for CHECK.
enum class ResetProblem {
  kMissingRoom,       // `number`: a room the command names is no record
  kMissingMobile,     // a mobile that is no record
  kMissingObject,     // an object (or a P's container) that is no record
  kNoExit,            // D: the room has no exit in that direction
  kNoDoor,            // D: the exit has no door (the state is set all the same)
  kBadExit,           // D: a direction outside 0..5
  kBadDoorState,      // D: a state outside 0..2, which sets nothing
  kNoMobile,          // G, E: no mobile loaded before it in its zone
  kNoContainer,       // P: no copy of the container in the world
  kBadWearPosition,   // E: a position outside 0..17
  kWearPositionTaken, // E: the mobile wears something there already; the game loses the object
  kNoTarget,          // T, V: no mobile, object or room to attach to
  kNotWhole,          // the command's line lacks numbers: not run
};

struct ResetFinding {
  ResetProblem problem = ResetProblem::kNotWhole;
  ResetRef by;
  int32_t number = 0;  // the number at fault (a vnum, direction, state or position)
};

struct ResetOutcome {
  std::vector<MobileLoad> mobiles;  // in load order
  std::vector<ObjectLoad> objects;  // in load order
  std::vector<RoomLoads> rooms;     // by room number; rooms with something only
  std::vector<DoorReset> doors;     // by room number, then exit
  std::vector<std::vector<ResetResult>> results;  // per zone, per command
  std::vector<ResetFinding> findings;             // in the order of the commands
};

constexpr int kWearPositions = 18;

// `zonesRun`: only the first that many zones run (results then has an
// entry for each of them alone).
ResetOutcome RunResets(const std::vector<Zone>& zones, const ResetWorld& world, size_t zonesRun = SIZE_MAX);

// The records of `all` (a kind's numbers as its files hold them) that no
// command of the letters loads, in the order of `all` (CHECK's
// information): mobiles no M names, objects no O, G, E or P names.
inline constexpr std::string_view kMobileLoads = "M", kObjectLoads = "OGEP";
std::vector<int32_t> NotReset(const std::vector<Zone>& zones, const std::vector<int32_t>& all,
                              std::string_view letters);

// How many zones, the first in boot order, decide which mobiles stand in
// `room`, which objects lie there and its doors' states: through the last
// zone with a command that names the room (M, O, D, R). A zone further on
// acts on it only through the counts and copies it leaves to the zones
// after it, or by putting (P) objects into what lies there, which none of
// the three shows; so running that many gives them as a run of all does.
size_t ZonesReaching(const std::vector<Zone>& zones, int32_t room);

// What the resets leave in a room; nullptr for a room they leave empty.
const RoomLoads* LoadsIn(const ResetOutcome& outcome, int32_t room);
// The D reset that sets an exit last; nullptr when none does.
const DoorReset* DoorResetOf(const ResetOutcome& outcome, int32_t room, int exit);
// The loads of a mobile, places in outcome.mobiles, in load order.
std::vector<int> LoadsOfMobile(const ResetOutcome& outcome, int32_t vnum);
// The command a reference names.
const ResetCommand& CommandOf(const std::vector<Zone>& zones, const ResetRef& ref);

// Where the boot loaded each mobile and object: the commands of its
// copies, in load order.
struct BootCopies {
  std::unordered_map<int32_t, std::vector<ResetRef>> mobiles, objects;
};
BootCopies CountBootCopies(const ResetOutcome& outcome);
// The copies of `vnum` loaded up to the command at `at` in the boot (one
// an R took away again counted still): what its max was held against,
// and what it added.
int CopiesAfter(const BootCopies& copies, int32_t vnum, bool mobile, const ResetRef& at);

}  // namespace rk
