#include "walk/doors.h"

#include "formats/records.h"
#include "platform/console.h"
#include "walk/room_display.h"

namespace rk {

namespace {

bool HasDoor(const Exit& e) { return e.doorType > 0; }

// The entry kept for the door between the current location and `target`,
// whichever side it was first operated from.
DoorState* FindDoorState(Session& s, Vnum target) {
  const Vnum here = s.room.vnum;
  for (DoorState& d : s.doors) {
    if ((d.roomA == here && d.roomB == target) || (d.roomA == target && d.roomB == here)) return &d;
  }
  return nullptr;
}

// Carries out `command` on the door of exit d; true when its state changed.
bool OperateDoor(const std::string& command, Exit& e) {
  // Stays null for a command that matches no branch: nothing is printed and the door counts as
  // unchanged.
  const char* message = nullptr;
  bool changed = false;
  if (command == "OPEN") {
    if (e.locked) message = "Sorry, it's locked.";
    else if (e.open) message = "It's already open!";
    else { message = "Ok, you open it!"; e.open = true; changed = true; }
  } else if (command == "CLOSE") {
    if (e.open) { message = "Ok, you close it!"; e.open = false; changed = true; }
    else message = "It's already closed!";
  } else if (command == "LOCK") {
    // LOCK refuses an open door and OPEN a locked one, so these commands never turn a door that is
    // not both into one that is open and locked.
    if (e.open) message = "You need to close it first!";
    else if (!e.locked) { message = "Ok, you lock it!"; e.locked = true; changed = true; }
    else message = "It's already locked!";
  } else if (command == "UNLOCK") {
    if (e.open) message = "It's not even closed!";
    else if (e.locked) { message = "Ok, you unlock it!"; e.locked = false; changed = true; }
    else message = "It's not locked!";
  } else if (command == "PICK") {
    // Type 2 resists picking only while locked. A picked door is unlocked but still closed, so it
    // takes an OPEN as well before MoveTo lets the builder through.
    if (e.open) message = "It's not even closed!";
    else if (e.locked && e.doorType != 2) { message = "Ok, you pick the lock."; e.locked = false; changed = true; }
    else if (e.locked) message = "You can't, it's Pickproof!";
    else message = "It's not locked!";
  }
  if (message) WriteLn(message);
  return changed;
}

}  // namespace

int FindDoorByKeyword(const Room& room, const std::string& word) {
  int found = -1;
  int count = 0;
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = room.exits[d];
    if (e.toRoom != kNoExit && HasDoor(e) && MatchKeyword(e.keywords, word)) {
      found = d;
      ++count;
    }
  }
  // With a "gate" both north and south, count is 2 and the result is 6, whichever was found last.
  if (count > 1) return 6;
  return found;
}

int FindDoorInDirection(const Room& room, const std::string& word, const std::string& directionWord) {
  const int d = DirectionOfWord(directionWord);
  if (d < 0 || d >= kExitSlots) return -1;
  const Exit& e = room.exits[d];
  if (e.doorType == 0) return -1;
  return MatchKeyword(e.keywords, word) ? d : -1;
}

void RecordDoorState(Session& s, int direction) {
  const Exit& e = s.room.exits[direction];
  // Updating the entry in place keeps one per pair of locations; FindDoorState returns the first
  // match, so a second entry would never be seen.
  if (DoorState* d = FindDoorState(s, e.toRoom)) {
    d->open = e.open;
    d->locked = e.locked;
    return;
  }
  s.doors.push_back(DoorState{s.room.vnum, e.toRoom, e.open, e.locked});
}

void ApplyDoorStates(Session& s) {
  // In a world with zone files a door starts as the game starts it: open,
  // unless a reset closes or locks it. Without them it starts closed.
  const bool zones = ZonesFound(s.zones);
  for (int dir = 0; dir < kExitSlots; ++dir) {
    Exit& e = s.room.exits[static_cast<size_t>(dir)];
    if (!HasDoor(e)) continue;
    // One the builder has operated since is as they left it.
    const DoorReset* r = zones ? DoorResetOf(ZonesHere(s).outcome, s.room.vnum, dir) : nullptr;
    e.open = zones && (!r || r->state == 0);
    e.locked = r && r->state == 2;
    if (const DoorState* d = FindDoorState(s, e.toRoom)) {
      e.open = d->open;
      e.locked = d->locked;
    }
  }
}

// The doors' states are no part of the record: operating a door leaves the
// location as saved.
void DoorCommand(Session& s, Words& w) {
  const std::string command = w.command;
  const std::string keyword = NextWord(w);
  // Taken before the second NextWord, which overwrites the group with that of the word after the
  // keyword.
  const bool haveKeyword = w.group != kNoWord;
  bool anyDoor = false;
  for (const Exit& e : s.room.exits) anyDoor = anyDoor || HasDoor(e);
  if (!anyDoor) {
    WriteLn(haveKeyword ? "You don't see that here." : "Do what?");
    return;
  }
  int d = -1;
  if (haveKeyword) {
    const std::string second = NextWord(w);
    d = w.group == kDirectionGroup ? FindDoorInDirection(s.room, keyword, second)
                                   : FindDoorByKeyword(s.room, keyword);
  }
  if (d == -1) {
    WriteLn("You don't see that here.");
  } else if (d == 6) {
    WriteLn("You need to be more specific!");
  } else if (OperateDoor(command, s.room.exits[d])) {
    // A refused command stores nothing, so the zone's reset goes on deciding how this door starts.
    RecordDoorState(s, d);
  }
}

}  // namespace rk
