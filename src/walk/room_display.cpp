/*
 * Prints the current room and answers LOOK for the room itself, a keyword or a direction. ShowRoom
 * follows the brief setting, while LOOK without a word prints the description and contents
 * regardless of it. Directions are numbers from 0 to 5 that index the exits, their names and the
 * table of opposites alike, so all of these must keep one order.
 */
#include "walk/room_display.h"

#include <algorithm>
#include <string_view>

#include "talk/console_utils.h"
#include "platform/console.h"
#include "walk/room_contents.h"

namespace rk {

void ShowRoomName(const Room& room, WorldFamily family) {
  WriteColoured(room.name, family, HighColor);
  SetColor(NormalColor);
  Write(" [");
  SetColor(HighColor);
  Write(std::to_string(room.vnum));
  SetColor(NormalColor);
  WriteLn("]");
}

void ShowDescription(const Room& room, WorldFamily family) {
  PrintColouredBlock(room.description, family, NormalColor);
}

// The test for kNowhere comes before the one for a door, so a door that leads nowhere is shown in
// square brackets. A direction out of range gives an empty string.
std::string ExitNameForm(const Room& room, int d) {
  if (d < 0 || d >= kExitSlots) return {};
  const Exit& e = room.exits[d];
  const std::string name = DirectionNames[d];
  if (e.toRoom == kNowhere) return "[" + name + "]";
  if (e.doorType != 0) return "(" + name + ")";
  return name;
}

void ShowExitsLine(const Session& s) {
  const Room& room = s.room;
  CompactNewline(s.settings);
  SetColor(HighColor);
  Write("Exits: ");
  SetColor(NormalColor);
  // The separators follow the exits actually listed, so a count that has
  // gone out of step (two blocks for one direction in the file) cannot
  // leave the line ending in " and ".
  int total = 0;
  for (const Exit& e : room.exits)
    if (e.toRoom != kNoExit) ++total;
  if (total == 0) {
    Write("none.");
  } else {
    int k = 0;
    for (int d = 0; d < kExitSlots; ++d) {
      if (room.exits[d].toRoom == kNoExit) continue;
      ++k;
      Write(ExitNameForm(room, d));
      // With three exits the separators are ", " after the first, " and " after the second and ".
      // " after the last: "north, east and south. ".
      Write(k == total ? ". " : k == total - 1 ? " and " : ", ");
    }
  }
  WriteLn();
}

void ShowRoom(Session& s) {
  ShowRoomName(s.room, s.world.family);
  if (!s.settings.brief) ShowDescription(s.room, s.world.family);
  if (s.settings.exits) ShowExitsLine(s);
  if (!s.settings.brief) ShowRoomContents(s);
}

// Compares whole keywords, letter case included. In "sword long" the first blank is at 5, so
// "sword" is tried, then "long" from position 6; "swo" matches neither.
bool MatchKeyword(const std::string& list, const std::string& word) {
  if (list.empty()) return false;
  size_t start = 0;
  for (;;) {
    size_t blank = list.find(' ', start);
    std::string_view keyword = std::string_view(list).substr(
        start, blank == std::string::npos ? std::string::npos : blank - start);
    if (keyword == word) return true;
    if (blank == std::string::npos) return false;
    start = blank + 1;
    if (start >= list.size()) return false;  // a trailing blank ends the list
  }
}

// Only the first letter counts and it must be a capital, so "NORTH" and "N" both give 0. Any other
// word starting with N does too, which is why LookCommand checks the word's group first.
int DirectionOfWord(const std::string& word) {
  if (word.empty()) return -1;
  switch (word[0]) {
    case 'N': return 0;
    case 'E': return 1;
    case 'S': return 2;
    case 'W': return 3;
    case 'U': return 4;
    case 'D': return 5;
    default: return -1;
  }
}

int ReverseDirection(int d) {
  // The opposites pair up as 0 with 2, 1 with 3 and 4 with 5, so reversing twice gives back the
  // same direction.
  static constexpr int kReverse[kExitSlots] = {2, 3, 0, 1, 5, 4};
  return d >= 0 && d < kExitSlots ? kReverse[d] : -1;
}

void LookCommand(Session& s, Words& w) {
  SetColor(NormalColor);
  const std::string word = NextWord(w);
  const Room& r = s.room;
  // The group belongs to the word just taken, so NextWord has to run before these tests.
  if (w.group == kNoWord) {
    ShowRoomName(r, s.world.family);
    ShowDescription(r, s.world.family);
    if (s.settings.exits) ShowExitsLine(s);
    ShowRoomContents(s);
  } else if (w.group == kUnknownWord) {
    // The count is held to the entries that exist: ExtraNum 3 with two extras gives 2, and a
    // negative ExtraNum gives 0.
    const size_t count = std::min(static_cast<size_t>(r.ExtraNum > 0 ? r.ExtraNum : 0), r.extras.size());
    for (size_t n = 0; n < count; ++n) {
      if (MatchKeyword(r.extras[n].keywords, word)) {
        PrintTextBlock(r.extras[n].description);
        return;
      }
    }
    // The room's own extra descriptions win over objects and mobiles with the same keyword.
    if (LookAtContents(s, word)) return;
    WriteLn("Look at WHAT???");
  } else if (w.group == kDirectionGroup) {
    const int d = DirectionOfWord(word);
    if (d < 0) return;  // GO
    const Exit& e = r.exits[d];
    if (e.toRoom == kNoExit) {
      WriteLn("Hey, there's no exit in that direction!");
    } else if (!TextBlockEmpty(e.description)) {
      PrintTextBlock(e.description);
    } else {
      WriteLn(std::string("You look ") + DirectionNames[d] + " but you see nothing interesting");
    }
  } else {
    WriteLn("Hey, you cant look at THAT!");
  }
}

}  // namespace rk
