/*
 * Edits a zone's reset commands in memory and tells which wear positions an object fits. The
 * commands lie in one flat vector; a group is a head (M, O, D or R) with the commands after it
 * that rely on it, and Dependents works it out afresh on each call. An addition gets its place
 * from PlaceForRoom or Dependents, its record from NewCommand, and goes in through Insert.
 * Commands are named by index, so an insertion, deletion or move can make indexes held from before
 * stale; go on with the returned one. A refused edit leaves the zone unchanged.
 */
#include "formats/zone_edit.h"

#include <algorithm>
#include <cctype>

namespace rk {

namespace {

// A wear position: the wear flag it takes (a bit number; -1 for the light),
// the item types that go there without it, its name and its word.
struct WearRow {
  int bit;
  std::array<int32_t, 4> types;  // 0: none
  const char* name;
  const char* word;
};
// The row's index is the position number itself, the one an E command carries in args[2], so rows
// must not be reordered. Paired positions share a bit: 3 and 4 both take bit 2.
constexpr std::array<WearRow, kWearPositions> kWear = {{
    {-1, {1, 0, 0, 0}, "light", "light"},  // a light
    {1, {}, "right finger", "rfinger"},
    {1, {}, "left finger", "lfinger"},
    {2, {}, "neck", "neck1"},
    {2, {}, "neck", "neck2"},
    {3, {}, "body", "body"},
    {4, {}, "head", "head"},
    {5, {}, "legs", "legs"},
    {6, {}, "feet", "feet"},
    {7, {}, "hands", "hands"},
    {8, {}, "arms", "arms"},
    {9, {}, "shield", "shield"},
    {10, {}, "about the body", "about"},
    {11, {}, "waist", "waist"},
    {12, {}, "right wrist", "rwrist"},
    {12, {}, "left wrist", "lwrist"},
    {13, {}, "wield", "wield"},
    {14, {2, 3, 4, 10}, "hold", "hold"},  // or a scroll, wand, staff, potion
}};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
  // be.
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

bool LoadsObject(char command) { return command == 'O' || command == 'G' || command == 'E' || command == 'P'; }

// The sign is tested before the cast, since a negative index would turn into a huge size_t.
bool Valid(const Zone& zone, int at) { return at >= 0 && static_cast<size_t>(at) < zone.commands.size(); }

ResetCommand NewCommand(char letter, std::array<int32_t, 3> args, int argCount) {
  ResetCommand c;
  c.command = letter;
  c.ifFlag = NestedIf(letter);
  c.args = args;
  c.argCount = argCount;
  c.edited = true;
  return c;
}

// G and R take a third number where the zone's other G and R lines have
// one (tbaMUD writes -1 there).
int ShortArgs(const Zone& zone, char letter) {
  // The first such command that came from a line of the file decides; the layout is asked only
  // when there is none.
  for (const ResetCommand& c : zone.commands)
    if (c.command == letter && c.line > 0) return c.argCount >= 3 ? 3 : 2;
  return zone.layout == ZoneLayout::kTba ? 3 : 2;
}

// A command flagged "if" runs on what the one before it did: nothing is
// put in front of it.
int Unchained(const Zone& zone, int at) {
  while (static_cast<size_t>(at) < zone.commands.size() && zone.commands[static_cast<size_t>(at)].ifFlag != 0) ++at;
  return at;
}

// Takes an index from 0 to the command count. The command may land later than asked, past flagged
// commands, so the returned index is the true one; whatever stood there or after moves up by one.
ZoneEditResult Insert(Zone& zone, int at, ResetCommand c) {
  at = Unchained(zone, at);
  zone.commands.insert(zone.commands.begin() + at, std::move(c));
  return {Status{}, at};
}

// The head of the group that holds the command at `at`.
int HeadOf(const Zone& zone, int at) {
  while (at > 0 && !HeadsGroup(zone.commands[static_cast<size_t>(at)].command)) --at;
  // The walk also ends at 0 when no head was found, so the result may be a command that heads
  // nothing.
  return at;
}

}  // namespace

const char* WearPositionName(int32_t position) {
  return position >= 0 && position < kWearPositions ? kWear[static_cast<size_t>(position)].name : nullptr;
}
const char* WearPositionWord(int32_t position) {
  return position >= 0 && position < kWearPositions ? kWear[static_cast<size_t>(position)].word : nullptr;
}

// Takes a number, a row's word or a row's name, in any case of letters. "17" gives 17, "neck2"
// gives 4, "neck" gives 3; "18" and an empty word give nothing.
std::optional<int32_t> WearPositionOf(std::string_view word) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // Two digits are enough for every position, and the limit keeps std::stoi from throwing on a
    // long number.
    if (word.size() > 2) return std::nullopt;
    const int32_t n = std::stoi(std::string(word));
    return n < kWearPositions ? std::optional<int32_t>(n) : std::nullopt;
  }
  std::optional<int32_t> byName;
  int named = 0;
  for (int32_t k = 0; k < kWearPositions; ++k) {
    const WearRow& row = kWear[static_cast<size_t>(k)];
    if (SameWord(word, row.word)) return k;
    if (SameWord(word, row.name)) {
      if (!byName) byName = k;
      ++named;
    }
  }
  // "neck" names two positions: the first, as the game fills it first.
  return named > 0 ? byName : std::nullopt;
}

bool WornAt(int32_t type, int32_t wear, int32_t position) {
  if (position < 0 || position >= kWearPositions) return false;
  const WearRow& row = kWear[static_cast<size_t>(position)];
  // A bit of -1 must not reach the shift, which would be undefined. For position 16 the bit is 13,
  // so wear needs 8192 set.
  if (row.bit >= 0 && (wear & (1 << row.bit))) return true;
  // Unused slots of types hold 0, so an object of type 0 would match them without the last test. A
  // type 3 object goes to position 17 even with no wear flag.
  return std::find(row.types.begin(), row.types.end(), type) != row.types.end() && type != 0;
}

// An empty string means the object may be worn there. The range is tested first because the last
// message indexes kWear.
std::string WearRefusal(int32_t type, int32_t wear, int32_t position) {
  if (position < 0 || position >= kWearPositions)
    return "wear position " + std::to_string(position) + " is outside 0 to 17.";
  if (WornAt(type, wear, position)) return {};
  return std::string("it cannot be worn at ") + kWear[static_cast<size_t>(position)].name + " (" +
         std::to_string(position) + "): its wear flags do not allow it.";
}

int32_t RoomOfCommand(const ResetCommand& c) {
  switch (c.command) {
    case 'M':
    case 'O': return c.args[2];
    case 'D':
    case 'R': return c.args[0];
    default: return -1;
  }
}

bool HeadsGroup(char command) { return command == 'M' || command == 'O' || command == 'D' || command == 'R'; }

// G, E and P act on what an earlier command loaded, so new ones carry the flag; Unchained then
// keeps later insertions from coming between them and the command before.
int32_t NestedIf(char command) { return command == 'G' || command == 'E' || command == 'P' ? 1 : 0; }

// Gives the indexes, ascending and without `at` itself, of the commands that rely on the one at
// `at`. With M, G 10, E 12, P 11 into 10 at indexes 0 to 3, the M has 1, 2 and 3, and the G has
// only 3. D, R and an invalid index have none.
std::vector<int> Dependents(const Zone& zone, int at) {
  std::vector<int> out;
  if (!Valid(zone, at)) return out;
  const ResetCommand& head = zone.commands[static_cast<size_t>(at)];
  if (head.command != 'M' && !LoadsObject(head.command)) return out;
  // The objects of the group, which a P may put into.
  std::vector<int32_t> objects;
  if (head.command != 'M') objects.push_back(head.args[0]);
  if (head.command == 'O' || head.command == 'M') {
    for (size_t k = static_cast<size_t>(at) + 1; k < zone.commands.size(); ++k) {
      const ResetCommand& c = zone.commands[k];
      bool depends = c.command == 'T' || c.command == 'V';
      if (head.command == 'M' && (c.command == 'G' || c.command == 'E')) depends = true;
      // A P belongs by its container's number, not by standing next to it. As each loaded object
      // joins the list, a P into an object that was itself put in by a P is found too.
      if (c.command == 'P') depends = std::find(objects.begin(), objects.end(), c.args[2]) != objects.end();
      // The first command that does not rely on the head ends the group, so a group is one
      // unbroken run and two groups never overlap.
      if (!depends) break;
      if (LoadsObject(c.command)) objects.push_back(c.args[0]);
      out.push_back(static_cast<int>(k));
    }
    return out;
  }
  // A G, E or P inside a group: the P's of the group into what it loads.
  const int headAt = HeadOf(zone, at);
  if (headAt == at || !HeadsGroup(zone.commands[static_cast<size_t>(headAt)].command)) return out;
  // The head is an M or O, which takes the branch above, or a D or R, which gives nothing, so this
  // call goes no deeper.
  const std::vector<int> group = Dependents(zone, headAt);
  for (int k : group) {
    if (k <= at) continue;
    const ResetCommand& c = zone.commands[static_cast<size_t>(k)];
    if (c.command != 'P' || std::find(objects.begin(), objects.end(), c.args[2]) == objects.end()) continue;
    objects.push_back(c.args[0]);
    out.push_back(k);
  }
  return out;
}

std::vector<ResetGroup> RoomGroups(const Zone& zone, int32_t room) {
  std::vector<ResetGroup> groups;
  for (size_t k = 0; k < zone.commands.size(); ++k) {
    const ResetCommand& c = zone.commands[k];
    // The head test comes first because RoomOfCommand gives -1 for other commands, which would
    // match a room of -1.
    if (!HeadsGroup(c.command) || RoomOfCommand(c) != room) continue;
    groups.push_back({static_cast<int>(k), Dependents(zone, static_cast<int>(k))});
  }
  return groups;
}

// New commands go behind the location's last group. Without one they go before the first head of a
// higher location: 3003 goes in front of 3005's first unflagged head, or at the end if no higher
// one follows.
int PlaceForRoom(const Zone& zone, int32_t room) {
  const std::vector<ResetGroup> groups = RoomGroups(zone, room);
  if (!groups.empty()) return Unchained(zone, groups.back().Last() + 1);
  for (size_t k = 0; k < zone.commands.size(); ++k) {
    const ResetCommand& c = zone.commands[k];
    // A flagged head is passed over, since Insert would step past it and the new command would end
    // up behind it.
    if (HeadsGroup(c.command) && RoomOfCommand(c) > room && c.ifFlag == 0) return static_cast<int>(k);
  }
  return static_cast<int>(zone.commands.size());
}

ZoneEditResult AddMobile(Zone& zone, int32_t room, int32_t vnum, int32_t max) {
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  return Insert(zone, PlaceForRoom(zone, room), NewCommand('M', {vnum, max, room}, 3));
}

ZoneEditResult AddObject(Zone& zone, int32_t room, int32_t vnum, int32_t max) {
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  return Insert(zone, PlaceForRoom(zone, room), NewCommand('O', {vnum, max, room}, 3));
}

ZoneEditResult GiveObject(Zone& zone, int mobileAt, int32_t vnum, int32_t max) {
  if (!Valid(zone, mobileAt) || zone.commands[static_cast<size_t>(mobileAt)].command != 'M')
    return {Refused("only a mobile (an M command) is given objects."), -1};
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  const std::vector<int> deps = Dependents(zone, mobileAt);
  // Behind the last dependent, so the G joins the end of the mobile's group and splits no run of
  // commands already there.
  const int at = (deps.empty() ? mobileAt : deps.back()) + 1;
  return Insert(zone, at, NewCommand('G', {vnum, max, -1}, ShortArgs(zone, 'G')));
}

ZoneEditResult EquipObject(Zone& zone, int mobileAt, int32_t vnum, int32_t max, int32_t position) {
  if (!Valid(zone, mobileAt) || zone.commands[static_cast<size_t>(mobileAt)].command != 'M')
    return {Refused("only a mobile (an M command) is equipped."), -1};
  if (position < 0 || position >= kWearPositions)
    return {Refused("wear position " + std::to_string(position) + " is outside 0 to 17."), -1};
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  const std::vector<int> deps = Dependents(zone, mobileAt);
  // Each position holds one object, so a second E there is refused. Whether the object's type and
  // flags suit the position is not tested here; WearRefusal answers that.
  for (int k : deps) {
    const ResetCommand& c = zone.commands[static_cast<size_t>(k)];
    if (c.command == 'E' && c.args[2] == position)
      return {Refused(std::string("the mobile wears object ") + std::to_string(c.args[0]) + " at " +
                      kWear[static_cast<size_t>(position)].name + " already."),
              -1};
  }
  const int at = (deps.empty() ? mobileAt : deps.back()) + 1;
  return Insert(zone, at, NewCommand('E', {vnum, max, position}, 3));
}

ZoneEditResult PutObject(Zone& zone, int containerAt, int32_t vnum, int32_t max) {
  if (!Valid(zone, containerAt) || !LoadsObject(zone.commands[static_cast<size_t>(containerAt)].command))
    return {Refused("objects are put into an object an O, G, E or P command loads."), -1};
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  const int32_t container = zone.commands[static_cast<size_t>(containerAt)].args[0];
  // The P goes at the end of the whole group, not right behind its container. Putting 11 into 10
  // in M, G 10, E 12 gives M, G 10, E 12, P 11, and Dependents still ties it to the G by number.
  const int head = HeadOf(zone, containerAt);
  const std::vector<int> deps = Dependents(zone, head);
  const int at = (deps.empty() ? head : deps.back()) + 1;
  return Insert(zone, at, NewCommand('P', {vnum, max, container}, 3));
}

int LastDoorCommand(const Zone& zone, int32_t room, int exit) {
  // Searched from the end because commands run in order, so the last D for an exit settles its
  // state. A D with fewer than two arguments names no exit and is skipped.
  for (size_t k = zone.commands.size(); k-- > 0;) {
    const ResetCommand& c = zone.commands[k];
    if (c.command == 'D' && c.argCount >= 2 && c.args[0] == room && c.args[1] == exit) return static_cast<int>(k);
  }
  return -1;
}

ZoneEditResult SetDoorState(Zone& zone, int32_t room, int exit, int32_t state) {
  if (exit < 0 || exit >= kExitSlots) return {Refused(std::to_string(exit) + " is no direction."), -1};
  if (state < 0 || state > 2) return {Refused("a door starts open (0), closed (1) or locked (2)."), -1};
  const int at = LastDoorCommand(zone, room, exit);
  if (at < 0) return Insert(zone, PlaceForRoom(zone, room), NewCommand('D', {room, exit, state}, 3));
  ResetCommand& c = zone.commands[static_cast<size_t>(at)];
  // Setting the state it has already leaves a whole command unmarked as edited; one that was not
  // whole is completed even then.
  if (c.args[2] != state || !c.whole) {
    c.args[2] = state;
    c.argCount = 3;
    c.whole = true;
    c.edited = true;
  }
  return {Status{}, at};
}

ZoneEditResult AddRemoval(Zone& zone, int32_t room, int32_t vnum) {
  return Insert(zone, PlaceForRoom(zone, room), NewCommand('R', {room, vnum, -1}, ShortArgs(zone, 'R')));
}

ZoneEditResult SetMax(Zone& zone, int at, int32_t max) {
  if (!Valid(zone, at)) return {Refused("there is no such command."), -1};
  ResetCommand& c = zone.commands[static_cast<size_t>(at)];
  // Only M and the object loaders keep a max in args[1]; in a D that slot is the exit, so writing
  // there would change the door.
  if (c.command != 'M' && !LoadsObject(c.command)) return {Refused(std::string(1, c.command) + " takes no max."), -1};
  if (max < 0) return {Refused("a max is 0 or more."), -1};
  if (c.args[1] != max) {
    c.args[1] = max;
    c.edited = true;
  }
  return {Status{}, at};
}

int DeleteCommand(Zone& zone, int at) {
  if (!Valid(zone, at)) return 0;
  // The command and its dependents only: a G's dependents (the P's into
  // what it gives) need not stand next to it, and the E between them stays.
  std::vector<int> gone = Dependents(zone, at);
  gone.push_back(at);
  std::sort(gone.begin(), gone.end());
  // Erased from the highest index down, so the lower ones still to go stay right. Returns how many
  // went, the command itself included.
  for (auto k = gone.rbegin(); k != gone.rend(); ++k) zone.commands.erase(zone.commands.begin() + *k);
  return static_cast<int>(gone.size());
}

ZoneEditResult MoveGroup(Zone& zone, int at, bool up) {
  if (!Valid(zone, at) || !HeadsGroup(zone.commands[static_cast<size_t>(at)].command))
    return {Refused("only a command that heads its group moves."), -1};
  const std::vector<ResetGroup> groups = RoomGroups(zone, RoomOfCommand(zone.commands[static_cast<size_t>(at)]));
  size_t g = 0;
  while (g < groups.size() && groups[g].head != at) ++g;
  if (g == groups.size()) return {Refused("only a command that heads its group moves."), -1};
  if (up ? g == 0 : g + 1 == groups.size())
    return {Refused(up ? "it is the location's first command." : "it is the location's last command."), -1};
  // The two groups change places; the commands of other rooms between
  // them stay where they are.
  const ResetGroup& first = groups[up ? g - 1 : g];
  const ResetGroup& second = groups[up ? g : g + 1];
  auto range = [&](int from, int to) {
    return std::vector<ResetCommand>(zone.commands.begin() + from, zone.commands.begin() + to);
  };
  // The three stretches are copied before anything is overwritten. Together they are exactly as
  // long as the span they came from, so writing them back from first.head touches nothing outside
  // it.
  std::vector<ResetCommand> swapped = range(second.head, second.Last() + 1);
  const std::vector<ResetCommand> between = range(first.Last() + 1, second.head);
  const std::vector<ResetCommand> moved = range(first.head, first.Last() + 1);
  swapped.insert(swapped.end(), between.begin(), between.end());
  swapped.insert(swapped.end(), moved.begin(), moved.end());
  std::copy(swapped.begin(), swapped.end(), zone.commands.begin() + first.head);
  // With first at 2 to 4, one command between and second at 6 to 7, swapped holds 6 and moved 3:
  // moving down, the head lands at 2 + 6 - 3 = 5.
  const int newHead = up ? first.head : first.head + static_cast<int>(swapped.size() - moved.size());
  return {Status{}, newHead};
}

// Call it after changing the header's numbers, as it checks those now in the zone. Equal bottom
// and top pass; on a refusal the flag is not set and the numbers stay as they are.
Status MarkHeaderEdited(Zone& zone) {
  if (zone.bottom > zone.top)
    return Refused("the lowest number " + std::to_string(zone.bottom) + " is above the highest " +
                   std::to_string(zone.top) + ".");
  zone.headerEdited = true;
  return Status{};
}

}  // namespace rk
