#include "walk/digging.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/console_utils.h"
#include "core/text_utils.h"
#include "core/word_reader.h"
#include "files/indexes.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "files/saving.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"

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
bool CurrentRoomAsInFile() {
  if (RSaved && !RPurged && FindRoom(CurrentRoom.vnum)) return true;
  WriteLn(kMustBeSaved);
  return false;
}

enum class Other { Missing, Damaged, Read };

// Another location of the world file into `room`, leaving CurrentRoom alone.
Other ReadOtherRoom(Vnum vnum, Room& room) {
  if (!FindRoom(vnum)) return Other::Missing;
  room = Room{};
  return ParseRoom(std::string_view(ReadRoomRecord()), room) ? Other::Read : Other::Damaged;
}

// Writes one location through the normal save path, as the current record.
bool SaveAsCurrent(const Room& r) {
  CurrentRoom = r;
  return SaveRoom();
}

// Saves `first`, then `second`. When the second save fails, the first is
// put back (`firstBefore`, or removed again when it was new), so the world
// file never keeps one half of the change. On a failure CurrentRoom is
// `keep` again; on success it is `second`.
bool SaveBoth(const Room& first, const std::optional<Room>& firstBefore, const Room& second,
              const Room& keep) {
  if (!SaveAsCurrent(first)) {
    CurrentRoom = keep;
    return false;
  }
  if (SaveAsCurrent(second)) return true;
  bool undone = false;
  if (firstBefore) {
    undone = SaveAsCurrent(*firstBefore);
  } else {
    CurrentRoom = first;
    undone = PurgeRoom();
  }
  if (!undone) WriteLn("Location " + std::to_string(first.vnum) + " could not be put back as it was.");
  CurrentRoom = keep;
  return false;
}

// Stands in location v, read anew from the world file.
void EnterRoom(Vnum v) {
  if (FindRoom(v)) ReadRoom();
}

// The words of the rest of the command line as typed (upper case), each
// with one trailing ".", "," or ";" cut and the filler words left out. Unlike
// NextWord they keep their own form, so keywords such as "exit" or "s" stay
// as they are.
std::vector<std::string> RestOfLine() {
  std::vector<std::string> words;
  size_t pos = WordCursor > 0 ? static_cast<size_t>(WordCursor - 1) : 0;
  while (pos < CommandLine.size()) {
    size_t end = CommandLine.find(' ', pos);
    if (end == std::string::npos) end = CommandLine.size();
    std::string w = CommandLine.substr(pos, end - pos);
    pos = end + 1;
    if (!w.empty() && (w.back() == '.' || w.back() == ',' || w.back() == ';')) w.pop_back();
    if (w.empty()) continue;
    std::string match = w;
    MatchWord(match);
    if (LastGroup == kFillerGroup) continue;
    words.push_back(w);
  }
  WordCursor = static_cast<int16_t>(CommandLine.size() + 1);
  LastGroup = kNoWord;
  return words;
}

// What DOOR was asked to make.
struct DoorRequest {
  bool remove = false;
  std::string keywords;
  int32_t key = -1;
  bool pickProof = false;
};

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

void DoorSyntax() {
  WriteLn("Syntax: DOOR <Direction> <Keywords> [<Key#>] [PICKPROOF]");
  WriteLn("        DOOR <Direction> NONE");
}

void ShowDoor(int d) {
  const Exit& e = CurrentRoom.exits[d];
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

std::optional<int64_t> FreeRoomNumber(int zone) {
  std::vector<int64_t> taken;
  for (int i = 1; i <= TotalLocs && i < static_cast<int>(RoomIndex.size()); ++i) {
    if (RoomIndex[i].vnum == -1) break;
    if (RoomIndex[i].vnum >= 0) taken.push_back(RoomIndex[i].vnum);
  }
  std::sort(taken.begin(), taken.end());
  // The lowest number in [low, high] that no location has.
  auto lowestFree = [&taken](int64_t low, int64_t high) -> std::optional<int64_t> {
    int64_t want = low;
    for (auto it = std::lower_bound(taken.begin(), taken.end(), low); it != taken.end() && *it <= want; ++it)
      if (*it == want) ++want;
    return want <= high ? std::optional<int64_t>(want) : std::nullopt;
  };
  const int64_t first = std::max<int64_t>(int64_t{zone} * 100, 0);
  if (first <= kHighestRoomNumber)
    if (std::optional<int64_t> v = lowestFree(first, kHighestRoomNumber)) return v;
  return first > 0 ? lowestFree(0, std::min(first, kHighestRoomNumber + 1) - 1) : std::nullopt;
}

void DigCommand() {
  const std::string w = NextWord();
  const int d = LastGroup == kDirectionGroup ? DirectionOfWord(w) : -1;
  if (d < 0) {
    WriteLn(kDigSyntax);
    return;
  }
  std::optional<Vnum> asked;
  const std::string number = NextWord();
  if (LastGroup != kNoWord) {
    asked = ParseNumber32(number);
    if (asked) AddOffset(*asked);
    if (!asked || *asked < 0) {
      WriteLn(kDigSyntax);
      return;
    }
  }
  if (!CurrentRoomAsInFile()) return;

  const Room keep = CurrentRoom;
  Room here = CurrentRoom;
  const int back = ReverseDirection(d);
  const std::string dir = DirectionNames[d];
  const std::string backDir = DirectionNames[back];
  if (HasTarget(here.exits[d])) {
    WriteLn("There is already an exit " + dir + " from here.");
    return;
  }
  const std::optional<int64_t> free = asked ? std::optional<int64_t>(*asked) : FreeRoomNumber(here.zone);
  if (!free) {
    WriteLn("There is no free location number left: every one from 0 to " + std::to_string(kHighestRoomNumber) +
            " is taken.");
    return;
  }
  const auto target = static_cast<decltype(Room::vnum)>(*free);
  if (target == here.vnum) {
    WriteLn("A location can't be dug into itself.");
    return;
  }

  Room there;
  std::optional<Room> thereBefore;
  switch (ReadOtherRoom(target, there)) {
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
      // A blank location of this zone, as RCREATE makes one.
      there = Room{};
      there.vnum = target;
      there.zone = here.zone;
      there.roomFlags = here.roomFlags;
      there.sectorType = here.sectorType;
      break;
  }
  Link(here, d, target);
  Link(there, back, here.vnum);
  if (!SaveBoth(there, thereBefore, here, keep)) {
    WriteLn("Nothing done.");
    return;
  }
  EnterRoom(target);
  CompactNewline();
  WriteLn(std::string("Ok. ") + (thereBefore ? "Location " : "New location ") +
          std::to_string(target) + " lies " + dir + ", the way back leads " + backDir + ".");
  ShowRoom();
}

void DoorSetCommand() {
  const std::string w = NextWord();
  const int d = LastGroup == kDirectionGroup ? DirectionOfWord(w) : -1;
  if (d < 0) {
    DoorSyntax();
    return;
  }
  const std::vector<std::string> words = RestOfLine();
  if (words.empty()) {
    ShowDoor(d);
    return;
  }
  DoorRequest req;
  if (!ParseDoorRequest(words, req)) {
    DoorSyntax();
    return;
  }
  if (!CurrentRoomAsInFile()) return;

  const Room keep = CurrentRoom;
  Room here = CurrentRoom;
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
    switch (ReadOtherRoom(target, there)) {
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

  const bool saved = thereBefore ? SaveBoth(there, thereBefore, here, keep) : SaveAsCurrent(here);
  if (!saved) {
    CurrentRoom = keep;
    WriteLn("Nothing done.");
    return;
  }
  EnterRoom(here.vnum);
  CompactNewline();
  const std::string done = req.remove ? "Ok, the door " + dir + " is gone" : "Ok, the door " + dir + " is made";
  WriteLn(oneSide.empty() ? done + " on both sides." : done + " on this side only: " + oneSide + ".");
}

}  // namespace rk
