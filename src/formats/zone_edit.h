// Edits of a zone's reset commands where they act: the commands of one
// location grouped as the game runs them, and the changes a builder makes
// to them (a mobile or object added, given, equipped or put, a door's
// starting state, a max, a delete, a move). Pure: each operation works on a
// `Zone` (formats/zone_reader.h) and marks what it touched, so that the zone
// writer keeps the bytes of every command left alone: a command added has
// line 0, a command changed has `edited` set, and a header changed sets the
// zone's `headerEdited`. Nothing here checks that the records named exist:
// the caller does, as it knows the world.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/zone_reader.h"
#include "formats/zone_resets.h"
#include "platform/status.h"

namespace rk {

// --- Wear positions ---------------------------------------------------

// The equipment positions an E command names (0 light to 17 hold).
inline constexpr int kWearPositionCount = kWearPositions;

// A position's name as shown ("right finger", "neck"), and the word a
// builder types for it ("rfinger", "neck1"); nullptr outside 0..17.
const char* WearPositionName(int32_t position);
const char* WearPositionWord(int32_t position);

// The position a builder's word names: its number, its word ("wield") or
// its name where only one position has it ("about the body", "head"),
// regardless of case; nullopt for none.
std::optional<int32_t> WearPositionOf(std::string_view word);

// Whether an object of `type` with wear flags `wear` can be worn at wear
// position `position`, as the game's wear commands allow it.
bool WornAt(int32_t type, int32_t wear, int32_t position);

// Why an object of `type` with wear flags `wear` cannot be equipped at
// `position` ("it cannot be worn at wield: its wear flags do not allow
// it."); empty when it can.
std::string WearRefusal(int32_t type, int32_t wear, int32_t position);

// --- The commands of a location -----------------------------------------

// The location a command acts on: M and O their room, D and R their room;
// -1 for a command that names none of its own (G, E, P, T, V follow the
// command they depend on).
int32_t RoomOfCommand(const ResetCommand& c);

// Whether a command heads a group (M, O, D, R), or depends on the one
// before it (G, E, P, T, V).
bool HeadsGroup(char command);

// The "if" flag a command takes from its nesting, as the game reads it:
// 1 for a G, E or P behind its M or O (it runs only when that loaded), 0
// for a command that heads a group.
int32_t NestedIf(char command);

// The commands that depend on the one at `at`, places in zone.commands in
// file order: behind an M the G, E, T and V that follow it, behind an O
// its T and V, and behind either the P's into an object of the group; the
// run ends at the first command that is none of these. Empty for D and R.
std::vector<int> Dependents(const Zone& zone, int at);

// A command and its dependents: what the game runs together.
struct ResetGroup {
  int head = -1;               // a place in zone.commands
  std::vector<int> dependents; // places in zone.commands, in file order
  int Last() const { return dependents.empty() ? head : dependents.back(); }
};

// The groups that act on `room`, in file order: each M and O loading into
// it with its dependents, each D of one of its exits, each R.
std::vector<ResetGroup> RoomGroups(const Zone& zone, int32_t room);

// Where a new command for `room` goes, a place in zone.commands to insert
// at: behind the room's last command; for a room without commands, in
// front of the first group of a room numbered above it (where its commands
// would stand in number order), else at the end of the list (in front of
// the zone's "S"). Never in front of a command flagged "if", which runs on
// what the one before it did: every add goes behind such a run.
int PlaceForRoom(const Zone& zone, int32_t room);

// --- Edits ----------------------------------------------------------------

// What an edit did: refused (nothing changed, the reason in the Status's
// message), or done, with the place in zone.commands of the command added
// or changed.
struct ZoneEditResult {
  Status status;
  int at = -1;
};

// An M: mobile `vnum` loaded into `room` up to `max` copies in the world.
ZoneEditResult AddMobile(Zone& zone, int32_t room, int32_t vnum, int32_t max);
// An O: object `vnum` into `room`.
ZoneEditResult AddObject(Zone& zone, int32_t room, int32_t vnum, int32_t max);
// A G or an E (at `position`) of object `vnum` to the M at `mobileAt`,
// behind its last dependent. Refused when `mobileAt` is no M, when the
// position is outside 0..17, or when an E of the mobile's group wears
// something at the position already. The wear flags are the caller's to
// check (WearRefusal): the zone does not know the object.
ZoneEditResult GiveObject(Zone& zone, int mobileAt, int32_t vnum, int32_t max);
ZoneEditResult EquipObject(Zone& zone, int mobileAt, int32_t vnum, int32_t max, int32_t position);
// A P of object `vnum` into the object loaded by the command at
// `containerAt` (an O, G, E or P), behind the last dependent of that
// command's group.
ZoneEditResult PutObject(Zone& zone, int containerAt, int32_t vnum, int32_t max);
// A door's starting state (0 open, 1 closed, 2 closed and locked): the
// zone's last D of that exit changed, else a D added for the room.
ZoneEditResult SetDoorState(Zone& zone, int32_t room, int exit, int32_t state);
// The D of the zone that sets that exit last: a place in zone.commands, or
// -1 when none does.
int LastDoorCommand(const Zone& zone, int32_t room, int exit);
// An R: object `vnum` taken out of `room` at each reset.
ZoneEditResult AddRemoval(Zone& zone, int32_t room, int32_t vnum);
// A command's max (M, O, G, E, P); refused for other letters and for a max
// below 0.
ZoneEditResult SetMax(Zone& zone, int at, int32_t max);
// Deletes the command at `at` with its dependents; returns how many
// commands went (0 for a place that is none).
int DeleteCommand(Zone& zone, int at);
// Moves the group headed at `at` in front of the group of the same room
// before it (`up`) or behind the one after it, over any commands of other
// rooms between them; its new head place, or a refusal when there is no
// such group or `at` heads none.
ZoneEditResult MoveGroup(Zone& zone, int at, bool up);

// The header's fields (name, builders, range, lifespan, reset mode, tbaMUD's
// flags and levels) are set on the zone directly; this marks them so, and
// refuses a bottom above the top.
Status MarkHeaderEdited(Zone& zone);

}  // namespace rk
