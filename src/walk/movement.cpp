#include "walk/movement.h"

#include <optional>
#include <string>

#include "files/indexes.h"
#include "files/records.h"
#include "walk/reading.h"
#include "files/saving.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/word_reader.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "walk/room_display.h"

namespace rk {

namespace {

// "<text>[none] " with "none" in HighColor: the prompt of both questions
// that take a location number.
void WriteNoneQuestion(const std::string& text) {
  SetColor(NormalColor);
  Write(text);
  Write("[");
  SetColor(HighColor);
  Write("none");
  SetColor(NormalColor);
  Write("] ");
}

}  // namespace

void RecountExits() {
  int16_t n = 0;
  for (const Exit& e : CurrentRoom.exits)
    if (e.toRoom != kNoExit) ++n;
  CurrentRoom.ExitNum = n;
}

void ClearRoom() {
  OfferSaveRoom();
  Room& r = CurrentRoom;
  r.name.clear();
  r.description = TextBlock{};
  r.ExtraNum = 0;
  for (Exit& e : r.exits) BlankExit(e);
  r.extras.assign(kExtraSlots, ExtraDesc{});
  r.ExitNum = 0;
}

void NewLocation(Vnum newVnum, int direction) {
  if (!AskYesNo("Location: " + std::to_string(newVnum) +
                    " does not exist. Want to make a new location?",
                true))
    return;
  const int back = ReverseDirection(direction);
  for (;;) {
    WriteNoneQuestion("Clone what room? ");
    SetColor(InputColor);
    std::string answer = ReadLine(kLineCap);
    SetColor(NormalColor);
    std::optional<Vnum> number = answer.empty() ? std::nullopt : ParseNumber32(answer);
    if (!number) {
      // A blank location; it keeps the vnum, zone, flags and sector type of
      // the location the builder came from, whose vnum is the way back.
      ClearRoom();
      CurrentRoom.exits[back].toRoom = CurrentRoom.vnum;
      break;
    }
    Vnum n = *number;
    AddOffset(n);
    if (!FindRoom(n) && n != CurrentRoom.vnum) continue;
    const Vnum from = CurrentRoom.vnum;
    if (n != CurrentRoom.vnum) ReadRoom();
    else OfferSaveRoom();
    // The copy keeps name, description, flags, sector, zone and extras; its
    // exits are made anew with only the way back.
    for (Exit& e : CurrentRoom.exits) BlankExit(e);
    CurrentRoom.exits[back].toRoom = from;
    break;
  }
  RecountExits();
  CurrentRoom.vnum = newVnum;
  RSaved = false;
}

void TrackExit(int direction) {
  if (!TrackMode) {
    WriteLn("You can't go that way.");
    return;
  }
  SetColor(NormalColor);
  Write("Exit ");
  SetColor(HighColor);
  Write(Upper(DirectionNames[direction]));
  SetColor(NormalColor);
  Write(" from ");
  SetColor(HighColor);
  Write(std::to_string(CurrentRoom.vnum));
  WriteNoneQuestion(" to what location? ");
  std::string answer = ReadLine(kLineCap);
  std::optional<Vnum> number = answer.empty() ? std::nullopt : ParseNumber32(answer);
  // -2 is "no exit": there is nothing to make.
  if (!number || *number == kNoExit) {
    WriteLn("Not done.");
    return;
  }
  Vnum n = *number;
  AddOffset(n);
  CurrentRoom.exits[direction].toRoom = n;
  RecountExits();
  RSaved = false;
  if (n == kNowhere) {
    // An exit that leads nowhere yet; -1 is never the number of a location.
  } else if (!FindRoom(n)) {
    NewLocation(n, direction);
  } else {
    ReadRoom();
  }
  ShowRoom();
}

void MoveTo(int direction) {
  const Exit& e = CurrentRoom.exits[direction];
  const Vnum target = e.toRoom;
  if (target == kNoExit) {
    TrackExit(direction);
    return;
  }
  if (target == kNowhere) {
    WriteLn("Sorry, that is an undifined exit.");
    return;
  }
  if (!FindRoom(target)) {
    NewLocation(target, direction);
    ShowRoom();
    return;
  }
  if (e.doorType != 0 && !e.open) {
    WriteLn("Something seems to block your way.");
    return;
  }
  ReadRoom();
  ShowRoom();
}

void MoveCommand() {
  std::string word = CurrentWord;
  if (word == "GO") {
    std::string next = NextWord();
    if (LastGroup != kDirectionGroup) {
      if (LastGroup == kNoWord || LastGroup == kUnknownWord) WriteLn("Go where?");
      else WriteLn("You cant go there.");
      return;
    }
    word = next;
  }
  const int d = DirectionOfWord(word);
  if (d < 0) return;  // GO GO
  MoveTo(d);
}

void GotoCommand() {
  std::string word = NextWord();
  if (LastGroup == kNoWord) {
    WriteLn("Where do you want to go?");
    return;
  }
  Vnum n = NumberOr0_32(word);
  AddOffset(n);
  if (FindRoom(n)) {
    ReadRoom();
    ShowRoom();
  } else {
    WriteLn("Unknown Location.");
  }
}

}  // namespace rk
