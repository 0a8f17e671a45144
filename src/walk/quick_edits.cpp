#include "walk/quick_edits.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "formats/records.h"
#include "formats/text_rules.h"
#include "platform/console.h"
#include "walk/link_warnings.h"
#include "walk/movement.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"

namespace rk {

namespace {

void ShowValue(const std::string& label, const std::string& value) { WriteLabelled({label, value}); }

// ZONE, AREA and RFLAGS: show the field, or set it to a number from 0 up
// that the field can hold (room flags are 32 bits).
template <typename T>
void NumberFieldCommand(Session& s, Words& words, T Room::*field, const char* label, const char* refusal) {
  std::string w = NextWord(words);
  if (w.empty()) {
    ShowValue(label, std::to_string(s.room.*field));
    return;
  }
  std::optional<int32_t> n = sizeof(T) == 2 ? std::optional<int32_t>(ParseNumber16(w)) : ParseNumber32(w);
  if (!n || *n < 0) {
    WriteLn(refusal);
    return;
  }
  ChangeRoom(s, [field, value = static_cast<T>(*n)](Room& r) { r.*field = value; });
  WriteLn("Ok.");
}

void ListLinks(const Room& room) {
  SetColor(HighColor);
  WriteLn("Links:");
  SetColor(NormalColor);
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = room.exits[d];
    if (e.toRoom == kNoExit) continue;
    Write(ExitNameForm(room, d));
    GotoXY(8, WhereY());
    SetColor(HighColor);
    WriteLn(" " + std::to_string(e.toRoom));
    SetColor(NormalColor);
  }
}

}  // namespace

void RnameCommand(Session& s, Words& w) {
  const int from = w.cursor;
  if (NextWord(w).empty()) {
    ShowValue("Room name is: ", s.room.name);
    return;
  }
  // The rest of the line as it was typed, in its own letter case.
  const size_t start = static_cast<size_t>(from > 0 ? from - 1 : 0);
  std::string name = start < w.typed.size() ? Cut(w.typed.substr(start), kNameCap) : "";
  if (const TextFault f = FirstFault(TextKind::Name, name); f != TextFault::None) {
    WriteLn(std::string("Name not changed: ") + FaultReason(f) + ".");
    return;
  }
  ChangeRoom(s, [&name](Room& r) { r.name = std::move(name); });
  WriteLn("Ok.");
}

void ZoneCommand(Session& s, Words& w) { NumberFieldCommand(s, w, &Room::zone, "Zone number: ", "Illegal Zone."); }
void AreaCommand(Session& s, Words& w) {
  NumberFieldCommand(s, w, &Room::sectorType, "Area flags: ", "Illegal value.");
}
// RFLAGS: the flag words, or new values for the first of them: one word for
// a location of either layout, up to four for one of tbaMUD's. The classic
// layout's line has room for one word only, and the game that reads it may
// know no other: more are refused rather than the location changed to
// tbaMUD's layout behind the builder's back.
void RflagsCommand(Session& s, Words& w) {
  std::vector<int32_t> words;
  for (std::string word = NextWord(w); !word.empty(); word = NextWord(w)) {
    std::optional<int32_t> n = ParseNumber32(word);
    if (!n || *n < 0 || words.size() == static_cast<size_t>(kFlagWords)) {
      WriteLn("Illegal value.");
      return;
    }
    words.push_back(*n);
  }
  if (words.empty()) {
    ShowValue("Room flags: ", RoomFlagsText(s.room));
    return;
  }
  if (words.size() > 1 && s.room.layout != RecordLayout::kTba) {
    WriteLn("Only a location of tbaMUD's layout has more than one word of flags.");
    return;
  }
  ChangeRoom(s, [&words](Room& r) {
    for (size_t k = 0; k < words.size(); ++k) RoomFlagWord(r, static_cast<int>(k)) = words[k];
  });
  WriteLn("Ok.");
}

void LinkCommand(Session& s, Words& words) {
  constexpr const char* kSyntax = "Syntax: LINK <Direction> <Location>";
  std::string w = NextWord(words);
  if (w.empty()) {
    ListLinks(s.room);
    return;
  }
  const int d = DirectionOfWord(w);
  if (d < 0 || d >= kExitSlots) {
    WriteLn(kSyntax);
    return;
  }
  std::optional<Vnum> n = ParseNumber32(NextWord(words));
  if (!n) {
    WriteLn(kSyntax);
    return;
  }
  Vnum target = *n;
  AddOffset(s.settings.offset, target);
  ChangeRoom(s, [d, target](Room& r) {
    r.exits[d].toRoom = target;
    RecountExits(r);
  });
  WriteLn("Ok.");
  WarnOfMissingLocation(s, target);
}

void RcopyCommand(Session& s, Words& words) {
  std::string w = NextWord(words);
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
  AddOffset(s.settings.offset, source);
  if (!FindRoom(s, source)) {
    WriteLn("Location not found.");
    return;
  }
  const Vnum vnum = s.room.vnum;
  const auto exits = s.room.exits;
  const int16_t doorCount = s.room.doorCount;
  MarksOf(s, RecordType::Room).saved = true;  // the location is taken over, not left: no question
  ReadRoom(s, source);
  const bool isNew = !FindRoom(s, vnum);
  ChangeRoom(s, [&s, &exits, doorCount, vnum, isNew](Room& r) {
    r.exits = exits;
    r.doorCount = doorCount;
    RecountExits(r);
    r.vnum = vnum;
    if (isNew) TakeZoneOfNumber(s, r);
  });
  WriteLn("Ok.");
}

void RcreateCommand(Session& s, Words& words) {
  std::string w = NextWord(words);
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
  AddOffset(s.settings.offset, vnum);
  if (FindRoom(s, vnum)) {
    WriteLn("That location already exists.");
    return;
  }
  if (!MayPlace(s, RecordType::Room, vnum)) return;
  ClearRoom(s);
  ChangeRoom(s, [&s, vnum](Room& r) {
    r.vnum = vnum;
    TakeZoneOfNumber(s, r);
  });
  WriteLn("Empty room created.");
}

}  // namespace rk
