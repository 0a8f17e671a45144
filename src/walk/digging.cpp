#include "walk/digging.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "platform/console.h"
#include "walk/link_warnings.h"
#include "walk/movement.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"
#include "walk/zone_changes.h"

namespace rk {

namespace {

constexpr const char* kDigSyntax = "Syntax: DIG <Direction> [<Room#>]";
constexpr const char* kMustBeSaved = "Save or restore this location first.";

// An exit that leads somewhere; one that leads nowhere yet may be dug through.
bool HasTarget(const Exit& e) { return e.toRoom != kNoExit && e.toRoom != kNowhere; }

void Recount(Room& r) {
  int16_t n = 0;
  for (const Exit& e : r.exits)
    if (e.toRoom != kNoExit) ++n;
  r.ExitNum = n;
}

// Points the exit at `to`. A missing exit starts blank; an exit that led
// nowhere keeps its text, keywords and door.
void Link(Room& r, int d, Vnum to) {
  Exit& e = r.exits[d];
  if (e.toRoom == kNoExit) BlankExit(e);
  e.toRoom = to;
  Recount(r);
}

// Both commands change records beside the current one and save them without
// asking, so the current location must be as the world file holds it: then
// nothing the builder has not yet decided on is written.
bool CurrentRoomAsInFile(Session& s) {
  const RecordMarks& marks = MarksOf(s, RecordType::Room);
  if (marks.saved && !marks.purged && FindRoom(s, s.room.vnum)) return true;
  WriteLn(kMustBeSaved);
  return false;
}

enum class Other { Missing, Damaged, Read };

// Another location of the world into `room`, leaving the current one alone.
Other ReadOtherRoom(Session& s, Vnum vnum, Room& room) {
  const RecordAt at = FindRecord(s.world, RecordType::Room, vnum);
  if (!at) return Other::Missing;
  room = Room{};
  return ParseRoom(std::string_view(RecordText(at)), room).whole ? Other::Read : Other::Damaged;
}

// Saves `first`, then `second`. When the second save fails, the first is
// put back (`firstBefore`, or removed again when it was new), so the world
// never keeps one half of the change. The current location is left alone.
bool SaveBoth(Session& s, Room first, const std::optional<Room>& firstBefore, Room second) {
  if (!SaveLocation(s, first)) return false;
  if (SaveLocation(s, second)) return true;
  bool undone = false;
  if (firstBefore) {
    Room before = *firstBefore;
    undone = SaveLocation(s, before);
  } else {
    undone = PurgeLocation(s, first);
  }
  if (!undone) WriteLn("Location " + std::to_string(first.vnum) + " could not be put back as it was.");
  return false;
}

// Stands in location v, read anew from the world.
void EnterRoom(Session& s, Vnum v) {
  if (FindRoom(s, v)) ReadRoom(s, v);
}

// The words of the rest of the command line as typed (upper case), each
// with one trailing ".", "," or ";" cut and the filler words left out. Unlike
// NextWord they keep their own form, so keywords such as "exit" or "s" stay
// as they are.
std::vector<std::string> RestOfLine(Words& words) {
  std::vector<std::string> rest;
  const std::string& line = words.line;
  size_t pos = words.cursor > 0 ? static_cast<size_t>(words.cursor - 1) : 0;
  while (pos < line.size()) {
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    std::string w = line.substr(pos, end - pos);
    pos = end + 1;
    if (!w.empty() && (w.back() == '.' || w.back() == ',' || w.back() == ';')) w.pop_back();
    if (w.empty()) continue;
    std::string match = w;
    MatchWord(words, match);
    if (words.group == kFillerGroup) continue;
    rest.push_back(w);
  }
  words.cursor = static_cast<int16_t>(line.size() + 1);
  words.group = kNoWord;
  return rest;
}

// What DOOR was asked to make.
struct DoorRequest {
  bool remove = false;
  std::string keywords;
  int32_t key = -1;
  bool pickProof = false;
};

// A word of decimal digits, with or without a sign.
bool Digits(const std::string& w) {
  const size_t from = !w.empty() && (w[0] == '-' || w[0] == '+') ? 1 : 0;
  return w.size() > from && w.find_first_not_of("0123456789", from) == std::string::npos;
}

// Keywords first, then at most one key number, then PICKPROOF; or NONE alone.
bool ParseDoorRequest(const std::vector<std::string>& words, DoorRequest& req) {
  if (words.size() == 1 && words[0] == "NONE") {
    req.remove = true;
    return true;
  }
  bool haveKey = false;
  for (const std::string& w : words) {
    if (req.pickProof) return false;  // nothing may follow PICKPROOF
    if (w == "PICKPROOF") {
      req.pickProof = true;
    } else if (std::optional<int32_t> n = ParseNumber32(w)) {
      if (haveKey) return false;
      req.key = *n;
      haveKey = true;
    } else if (Digits(w)) {
      return false;  // a key number beyond 32 bits
    } else {
      if (haveKey) return false;
      req.keywords += (req.keywords.empty() ? "" : " ") + w;
    }
  }
  req.keywords = Cut(req.keywords, kNameCap);
  return !req.keywords.empty();
}

void ApplyDoor(Exit& e, const DoorRequest& req) {
  if (req.remove) {
    e.doorType = 0;
    e.keywords.clear();
    e.key = -1;
    return;
  }
  e.doorType = req.pickProof ? 2 : 1;
  e.keywords = req.keywords;
  e.key = req.key;
}

// The numbers of the locations of the world, from 0 up.
std::vector<int64_t> TakenNumbers(World& world, RecordType type) {
  std::vector<int64_t> taken;
  for (const RecordFile& f : FilesOf(world, type)) {
    for (int i = 1; i <= f.total && i < static_cast<int>(f.index.size()); ++i) {
      if (f.index[static_cast<size_t>(i)].vnum == -1) break;
      if (f.index[static_cast<size_t>(i)].vnum >= 0) taken.push_back(f.index[static_cast<size_t>(i)].vnum);
    }
  }
  return taken;
}

void DoorSyntax() {
  WriteLn("Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF] [CLOSED|LOCKED]");
  WriteLn("        DOOR <Direction> OPEN|CLOSED|LOCKED");
  WriteLn("        DOOR <Direction> NONE");
}

// The starting state a last word of DOOR asks for (1 CLOSED, 2 LOCKED; OPEN,
// 0, only alone), taken off the words; -1 for none.
int32_t TakeDoorStart(std::vector<std::string>& rest) {
  if (rest.empty()) return -1;
  const std::string& last = rest.back();
  const int32_t state = last == "CLOSED" ? 1 : last == "LOCKED" ? 2 : last == "OPEN" && rest.size() == 1 ? 0 : -1;
  if (state >= 0) rest.pop_back();
  return state;
}

constexpr const char* kStartWords[] = {"open", "closed", "locked"};

// The sides of the door `d` of `here` that have it: this one, and the one
// behind when it leads back with a door.
std::vector<std::pair<int32_t, int>> DoorSides(Session& s, const Room& here, int d) {
  std::vector<std::pair<int32_t, int>> sides = {{here.vnum, d}};
  const int back = ReverseDirection(d);
  const Vnum target = here.exits[d].toRoom;
  Room there;
  if (target == here.vnum) {
    if (back != d && here.exits[back].toRoom == here.vnum && here.exits[back].doorType > 0)
      sides.push_back({here.vnum, back});
  } else if (target != kNowhere && ReadOtherRoom(s, target, there) == Other::Read &&
             there.exits[back].toRoom == here.vnum && there.exits[back].doorType > 0) {
    sides.push_back({target, back});
  }
  return sides;
}

// Sets the door's starting state on its sides by the zone's D commands and
// says so; a door locked without a key is told of.
void StartDoor(Session& s, const Room& here, int d, int32_t state) {
  const std::vector<std::pair<int32_t, int>> sides = DoorSides(s, here, d);
  if (!SetDoorStarts(s, sides, state)) return;
  WriteLn(std::string("Ok, the door ") + DirectionNames[d] + " starts " + kStartWords[state] +
          (sides.size() > 1 ? " on both sides." : " on this side only."));
  const int32_t key = here.exits[d].key;
  if (state == 2 && key <= 0) WriteLn("It has no key: no player can open it.");
  else if (state == 2) WarnOfKey(s, key);
}

void ShowDoor(const Room& room, int d) {
  const Exit& e = room.exits[d];
  const std::string dir = DirectionNames[d];
  if (e.toRoom == kNoExit) {
    WriteLn("There is no exit " + dir + ".");
    return;
  }
  if (e.doorType <= 0) {
    WriteLn("There is no door " + dir + ".");
    return;
  }
  SetColor(NormalColor);
  Write("Door " + dir + ": ");
  SetColor(HighColor);
  Write(e.keywords);
  SetColor(NormalColor);
  Write(", key ");
  SetColor(HighColor);
  Write(std::to_string(e.key));
  SetColor(NormalColor);
  WriteLn(e.doorType == 2 ? ", pick-proof." : ".");
}

}  // namespace

namespace {

// The lowest number in [low, high] that no location has (`taken` sorted).
std::optional<int64_t> LowestFree(const std::vector<int64_t>& taken, int64_t low, int64_t high) {
  int64_t want = low;
  for (auto it = std::lower_bound(taken.begin(), taken.end(), low); it != taken.end() && *it <= want; ++it)
    if (*it == want) ++want;
  return want <= high ? std::optional<int64_t>(want) : std::nullopt;
}

}  // namespace

std::optional<int64_t> FreeNumberNear(Session& s, RecordType type, const Room& here) {
  const char* what = type == RecordType::Room ? "location" : type == RecordType::Mobile ? "mobile" : "object";
  std::vector<int64_t> taken = TakenNumbers(s.world, type);
  if (const ZoneRange* zone = IsDirectoryWorld(s.world) ? ZoneHolding(s.world.zones, here.vnum) : nullptr) {
    std::sort(taken.begin(), taken.end());
    std::optional<int64_t> v = LowestFree(taken, zone->bottom, zone->top);
    if (!v) WriteLn(std::string("There is no free ") + what + " number left in " + ZoneText(*zone) + ".");
    return v;
  }
  std::optional<int64_t> v = FreeRoomNumber(std::move(taken), here.zone);
  if (!v)
    WriteLn(std::string("There is no free ") + what + " number left: every one from 0 to " +
            std::to_string(kHighestRoomNumber) + " is taken.");
  return v;
}

namespace {

// DIG's number for a new location.
std::optional<int64_t> DigNumber(Session& s, const Room& here) { return FreeNumberNear(s, RecordType::Room, here); }

}  // namespace

std::optional<int64_t> FreeRoomNumber(std::vector<int64_t> taken, int zone) {
  std::sort(taken.begin(), taken.end());
  auto lowestFree = [&taken](int64_t low, int64_t high) { return LowestFree(taken, low, high); };
  const int64_t first = std::max<int64_t>(int64_t{zone} * 100, 0);
  if (first <= kHighestRoomNumber)
    if (std::optional<int64_t> v = lowestFree(first, kHighestRoomNumber)) return v;
  return first > 0 ? lowestFree(0, std::min(first, kHighestRoomNumber + 1) - 1) : std::nullopt;
}

void DigCommand(Session& s, Words& words) {
  const std::string w = NextWord(words);
  const int d = words.group == kDirectionGroup ? DirectionOfWord(w) : -1;
  if (d < 0) {
    WriteLn(kDigSyntax);
    return;
  }
  std::optional<Vnum> asked;
  const std::string number = NextWord(words);
  if (words.group != kNoWord) {
    asked = ParseNumber32(number);
    if (asked) AddOffset(s.settings.offset, *asked);
    if (!asked || *asked < 0) {
      WriteLn(kDigSyntax);
      return;
    }
  }
  if (!CurrentRoomAsInFile(s)) return;

  Room here = s.room;
  const int back = ReverseDirection(d);
  const std::string dir = DirectionNames[d];
  const std::string backDir = DirectionNames[back];
  if (HasTarget(here.exits[d])) {
    WriteLn("There is already an exit " + dir + " from here.");
    return;
  }
  const std::optional<int64_t> free = asked ? std::optional<int64_t>(*asked) : DigNumber(s, here);
  if (!free) return;
  const auto target = static_cast<decltype(Room::vnum)>(*free);
  if (target == here.vnum) {
    WriteLn("A location can't be dug into itself.");
    return;
  }

  Room there;
  std::optional<Room> thereBefore;
  switch (ReadOtherRoom(s, target, there)) {
    case Other::Damaged:
      WriteLn("Location " + std::to_string(target) + " can't be read whole; nothing done.");
      return;
    case Other::Read:
      if (HasTarget(there.exits[back])) {
        WriteLn("Location " + std::to_string(target) + " already has an exit " + backDir + ".");
        return;
      }
      thereBefore = there;
      break;
    case Other::Missing:
      if (!MayPlace(s, RecordType::Room, target)) return;
      // A blank location of this zone, as RCREATE makes one.
      there = Room{};
      there.description = UnfinishedDescription();
      there.vnum = target;
      there.zone = here.zone;
      there.layout = here.layout;
      there.roomFlags = here.roomFlags;
      there.moreRoomFlags = here.moreRoomFlags;
      there.sectorType = here.sectorType;
      TakeZoneOfNumber(s, there);
      break;
  }
  Link(here, d, target);
  Link(there, back, here.vnum);
  if (!SaveBoth(s, there, thereBefore, here)) {
    WriteLn("Nothing done.");
    return;
  }
  EnterRoom(s, target);
  CompactNewline(s.settings);
  WriteLn(std::string("Ok. ") + (thereBefore ? "Location " : "New location ") +
          std::to_string(target) + " lies " + dir + ", the way back leads " + backDir + ".");
  ShowRoom(s);
}

void DoorSetCommand(Session& s, Words& words) {
  const std::string w = NextWord(words);
  const int d = words.group == kDirectionGroup ? DirectionOfWord(w) : -1;
  if (d < 0) {
    DoorSyntax();
    return;
  }
  std::vector<std::string> rest = RestOfLine(words);
  if (rest.empty()) {
    ShowDoor(s.room, d);
    return;
  }
  const int32_t start = TakeDoorStart(rest);
  if (start >= 0 && rest.empty()) {
    if (s.room.exits[d].toRoom == kNoExit || s.room.exits[d].doorType <= 0) ShowDoor(s.room, d);
    else StartDoor(s, s.room, d, start);
    return;
  }
  DoorRequest req;
  if (!ParseDoorRequest(rest, req) || (req.remove && start >= 0)) {
    DoorSyntax();
    return;
  }
  if (!CurrentRoomAsInFile(s)) return;

  Room here = s.room;
  const std::string dir = DirectionNames[d];
  const int back = ReverseDirection(d);
  if (here.exits[d].toRoom == kNoExit) {
    WriteLn("There is no exit " + dir + ".");
    return;
  }
  if (req.remove && here.exits[d].doorType <= 0) {
    WriteLn("There is no door " + dir + ".");
    return;
  }
  const Vnum target = here.exits[d].toRoom;
  ApplyDoor(here.exits[d], req);

  // The door's other side, when the location behind leads back here.
  std::string oneSide;  // why only this side has it
  Room there;
  std::optional<Room> thereBefore;
  if (target == kNowhere) {
    oneSide = "the exit leads nowhere yet";
  } else if (target == here.vnum) {
    if (here.exits[back].toRoom != here.vnum) oneSide = "there is no exit back";
    else if (!req.remove || here.exits[back].doorType > 0) ApplyDoor(here.exits[back], req);
  } else {
    switch (ReadOtherRoom(s, target, there)) {
      case Other::Missing:
        oneSide = "location " + std::to_string(target) + " does not exist";
        break;
      case Other::Damaged:
        oneSide = "location " + std::to_string(target) + " can't be read whole";
        break;
      case Other::Read:
        if (there.exits[back].toRoom != here.vnum) {
          oneSide = "location " + std::to_string(target) + " has no exit back";
        } else if (!req.remove || there.exits[back].doorType > 0) {
          // A side without a door is left as it is by NONE.
          thereBefore = there;
          ApplyDoor(there.exits[back], req);
        }
        break;
    }
  }

  const bool saved = thereBefore ? SaveBoth(s, there, thereBefore, here) : SaveLocation(s, here);
  if (!saved) {
    WriteLn("Nothing done.");
    return;
  }
  EnterRoom(s, here.vnum);
  CompactNewline(s.settings);
  const std::string done = req.remove ? "Ok, the door " + dir + " is gone" : "Ok, the door " + dir + " is made";
  WriteLn(oneSide.empty() ? done + " on both sides." : done + " on this side only: " + oneSide + ".");
  if (!req.remove && start < 0) WarnOfKey(s, req.key);
  if (start >= 0) StartDoor(s, s.room, d, start);
}



}  // namespace rk
