#include "walk/quick_edits.h"

#include <optional>
#include <string>
#include <utility>

#include "files/indexes.h"
#include "files/records.h"
#include "files/text_rules.h"
#include "walk/reading.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/word_reader.h"
#include "core/text_utils.h"
#include "walk/movement.h"
#include "walk/room_display.h"

namespace rk {

namespace {

void ShowValue(const std::string& label, const std::string& value) { WriteLabelled({label, value}); }

// ZONE, AREA and RFLAGS: show the field, or set it to a number from 0 up
// that the field can hold (room flags are 32 bits).
template <typename T>
void NumberFieldCommand(T& field, const char* label, const char* refusal) {
  std::string w = NextWord();
  if (w.empty()) {
    ShowValue(label, std::to_string(field));
    return;
  }
  std::optional<int32_t> n = sizeof(T) == 2 ? std::optional<int32_t>(ParseNumber16(w)) : ParseNumber32(w);
  if (!n || *n < 0) {
    WriteLn(refusal);
    return;
  }
  field = static_cast<T>(*n);
  RSaved = false;
  WriteLn("Ok.");
}

void ListLinks() {
  SetColor(HighColor);
  WriteLn("Links:");
  SetColor(NormalColor);
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = CurrentRoom.exits[d];
    if (e.toRoom == kNoExit) continue;
    Write(ExitNameForm(d));
    GotoXY(8, WhereY());
    SetColor(HighColor);
    WriteLn(" " + std::to_string(e.toRoom));
    SetColor(NormalColor);
  }
}

}  // namespace

void QuickEditCommand() {
  const std::string& w = CurrentWord;
  if (w == "RNAME") RnameCommand();
  else if (w == "RCOPY") RcopyCommand();
  else if (w == "ZONE") ZoneCommand();
  else if (w == "AREA") AreaCommand();
  else if (w == "RFLAGS") RflagsCommand();
  else if (w == "LINK") LinkCommand();
  else if (w == "RCREATE") RcreateCommand();
}

void RnameCommand() {
  const int from = WordCursor;
  if (NextWord().empty()) {
    ShowValue("Room name is: ", CurrentRoom.name);
    return;
  }
  // The rest of the line as it was typed, in its own letter case.
  const size_t start = static_cast<size_t>(from > 0 ? from - 1 : 0);
  std::string name = start < LastLine.size() ? Cut(LastLine.substr(start), kNameCap) : "";
  if (const TextFault f = FirstFault(TextKind::Name, name); f != TextFault::None) {
    WriteLn(std::string("Name not changed: ") + FaultReason(f) + ".");
    return;
  }
  CurrentRoom.name = std::move(name);
  RSaved = false;
  WriteLn("Ok.");
}

void ZoneCommand() { NumberFieldCommand(CurrentRoom.zone, "Zone number: ", "Illegal Zone."); }
void AreaCommand() { NumberFieldCommand(CurrentRoom.sectorType, "Area flags: ", "Illegal value."); }
void RflagsCommand() { NumberFieldCommand(CurrentRoom.roomFlags, "Room flags: ", "Illegal value."); }

void LinkCommand() {
  static const char* kSyntax = "Syntax: LINK <Direction> <Location>";
  std::string w = NextWord();
  if (w.empty()) {
    ListLinks();
    return;
  }
  const int d = DirectionOfWord(w);
  if (d < 0 || d >= kExitSlots) {
    WriteLn(kSyntax);
    return;
  }
  std::optional<Vnum> n = ParseNumber32(NextWord());
  if (!n) {
    WriteLn(kSyntax);
    return;
  }
  Vnum target = *n;
  AddOffset(target);
  CurrentRoom.exits[d].toRoom = target;
  RecountExits();
  RSaved = false;
  WriteLn("Ok.");
}

void RcopyCommand() {
  std::string w = NextWord();
  if (w.empty()) {
    WriteLn("Copy what location?");
    return;
  }
  Write("This will replace the entire location except the exits. ");
  if (!AskYesNo("Go Ahead?", true)) {
    WriteLn("Nothing done.");
    return;
  }
  std::optional<Vnum> n = ParseNumber32(w);
  if (!n) {
    WriteLn("Syntax: RCOPY <Location>");
    return;
  }
  Vnum source = *n;
  AddOffset(source);
  if (!FindRoom(source)) {
    WriteLn("Location not found.");
    return;
  }
  const Vnum vnum = CurrentRoom.vnum;
  const auto exits = CurrentRoom.exits;
  const int16_t doorCount = CurrentRoom.doorCount;
  RSaved = true;  // the location is taken over, not left: no question
  ReadRoom();
  CurrentRoom.exits = exits;
  CurrentRoom.doorCount = doorCount;
  RecountExits();
  CurrentRoom.vnum = vnum;
  RSaved = false;
  WriteLn("Ok.");
}

void RcreateCommand() {
  std::string w = NextWord();
  if (w.empty()) {
    WriteLn("Create what?");
    return;
  }
  std::optional<Vnum> n = ParseNumber32(w);
  if (!n || *n < 0) {
    WriteLn("Syntax: RCREATE <Room#>");
    return;
  }
  Vnum vnum = *n;
  AddOffset(vnum);
  if (FindRoom(vnum)) {
    WriteLn("That location already exists.");
    return;
  }
  ClearRoom();
  CurrentRoom.vnum = vnum;
  RSaved = false;
  WriteLn("Empty room created.");
}

}  // namespace rk
