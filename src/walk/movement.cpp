#include "walk/movement.h"

#include <optional>
#include <string>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"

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

void RecountExits(Room& room) {
  int16_t n = 0;
  for (const Exit& e : room.exits)
    if (e.toRoom != kNoExit) ++n;
  room.ExitNum = n;
}

TextBlock UnfinishedDescription() {
  TextBlock block;
  block.lines[0] = kUnfinishedDescription;
  block.lines[1] = kEndOfText;
  return block;
}

void ClearRoom(Session& s) {
  OfferSave(s, RecordType::Room);
  ChangeRoom(s, [](Room& r) {
    r.name.clear();
    r.description = UnfinishedDescription();
    r.ExtraNum = 0;
    for (Exit& e : r.exits) BlankExit(e);
    r.extras.assign(kExtraSlots, ExtraDesc{});
    r.ExitNum = 0;
    r.triggers.clear();  // the scripts belong to the location replaced
  });
}

void NewLocation(Session& s, Vnum newVnum, int direction) {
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
    std::string word = answer;
    TrimBlanks(word);
    UpperCase(word);
    std::optional<Vnum> number = word.empty() || word == "NONE" ? std::nullopt : ParseNumber32(answer);
    if (!number && !word.empty() && word != "NONE") {
      // A typing slip must not make a blank location: the question again.
      WriteLn("That is no location number: give one, or none for a blank location.");
      continue;
    }
    if (!number) {
      // A blank location; it keeps the vnum, zone, flags and sector type of
      // the location the builder came from, whose vnum is the way back.
      ClearRoom(s);
      ChangeRoom(s, [back](Room& r) { r.exits[back].toRoom = r.vnum; });
      break;
    }
    Vnum n = *number;
    AddOffset(s.settings.offset, n);
    if (!FindRoom(s, n) && n != s.room.vnum) continue;
    const Vnum from = s.room.vnum;
    if (n != s.room.vnum) ReadRoom(s, n);
    else OfferSave(s, RecordType::Room);
    // The copy keeps name, description, flags, sector, zone and extras; its
    // exits are made anew with only the way back.
    ChangeRoom(s, [back, from](Room& r) {
      for (Exit& e : r.exits) BlankExit(e);
      r.exits[back].toRoom = from;
    });
    break;
  }
  ChangeRoom(s, [&s, newVnum](Room& r) {
    RecountExits(r);
    r.vnum = newVnum;
    TakeZoneOfNumber(s, r);
  });
}

void TrackExit(Session& s, int direction) {
  if (!s.settings.track) {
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
  Write(std::to_string(s.room.vnum));
  WriteNoneQuestion(" to what location? ");
  std::string answer = ReadLine(kLineCap);
  std::optional<Vnum> number = answer.empty() ? std::nullopt : ParseNumber32(answer);
  // -2 is "no exit": there is nothing to make.
  if (!number || *number == kNoExit) {
    WriteLn("Not done.");
    return;
  }
  Vnum n = *number;
  AddOffset(s.settings.offset, n);
  if (n != kNowhere && !FindRoom(s, n) && !MayPlace(s, RecordType::Room, n)) return;
  ChangeRoom(s, [direction, n](Room& r) {
    r.exits[direction].toRoom = n;
    RecountExits(r);
  });
  if (n == kNowhere) {
    // An exit that leads nowhere yet; -1 is never the number of a location.
  } else if (!FindRoom(s, n)) {
    NewLocation(s, n, direction);
  } else {
    ReadRoom(s, n);
  }
  ShowRoom(s);
}

void MoveTo(Session& s, int direction) {
  const Exit& e = s.room.exits[direction];
  const Vnum target = e.toRoom;
  if (target == kNoExit) {
    TrackExit(s, direction);
    return;
  }
  if (target == kNowhere) {
    WriteLn("Sorry, that is an undifined exit.");
    return;
  }
  if (!FindRoom(s, target)) {
    NewLocation(s, target, direction);
    ShowRoom(s);
    return;
  }
  if (e.doorType != 0 && !e.open) {
    WriteLn("Something seems to block your way.");
    return;
  }
  ReadRoom(s, target);
  ShowRoom(s);
}

void MoveCommand(Session& s, Words& w) {
  std::string word = w.command;
  if (word == "GO") {
    std::string next = NextWord(w);
    if (w.group != kDirectionGroup) {
      if (w.group == kNoWord || w.group == kUnknownWord) WriteLn("Go where?");
      else WriteLn("You cant go there.");
      return;
    }
    word = next;
  }
  const int d = DirectionOfWord(word);
  if (d < 0) return;  // GO GO
  MoveTo(s, d);
}

void GotoCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  // A word, or a number beyond 32 bits, names no location (never location 0).
  const std::optional<Vnum> number = w.group == kNoWord ? std::nullopt : ParseNumber32(word);
  if (!number) {
    WriteLn("Where do you want to go?");
    return;
  }
  Vnum n = *number;
  AddOffset(s.settings.offset, n);
  if (FindRoom(s, n)) {
    ReadRoom(s, n);
    ShowRoom(s);
  } else {
    WriteLn("Unknown Location.");
  }
}

}  // namespace rk
