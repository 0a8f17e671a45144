#include "walk/room_display.h"

#include <algorithm>
#include <string_view>

#include "files/records.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/word_reader.h"
#include "core/settings.h"

namespace rk {

void ShowRoomName() {
  SetColor(HighColor);
  Write(CurrentRoom.name);
  SetColor(NormalColor);
  Write(" [");
  SetColor(HighColor);
  Write(std::to_string(CurrentRoom.vnum));
  SetColor(NormalColor);
  WriteLn("]");
}

void ShowDescription() { PrintTextBlock(CurrentRoom.description); }

std::string ExitNameForm(int d) {
  if (d < 0 || d >= kExitSlots) return {};
  const Exit& e = CurrentRoom.exits[d];
  const std::string name = DirectionNames[d];
  if (e.toRoom == kNowhere) return "[" + name + "]";
  if (e.doorType != 0) return "(" + name + ")";
  return name;
}

void ShowExitsLine() {
  CompactNewline();
  SetColor(HighColor);
  Write("Exits: ");
  SetColor(NormalColor);
  // The separators follow the exits actually listed, so a count that has
  // gone out of step (two blocks for one direction in the file) cannot
  // leave the line ending in " and ".
  int total = 0;
  for (const Exit& e : CurrentRoom.exits)
    if (e.toRoom != kNoExit) ++total;
  if (total == 0) {
    Write("none.");
  } else {
    int k = 0;
    for (int d = 0; d < kExitSlots; ++d) {
      if (CurrentRoom.exits[d].toRoom == kNoExit) continue;
      ++k;
      Write(ExitNameForm(d));
      Write(k == total ? ". " : k == total - 1 ? " and " : ", ");
    }
  }
  WriteLn();
}

void ShowRoom() {
  ShowRoomName();
  if (!BriefMode) ShowDescription();
  if (ShowExits) ShowExitsLine();
}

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
  static constexpr int kReverse[kExitSlots] = {2, 3, 0, 1, 5, 4};
  return d >= 0 && d < kExitSlots ? kReverse[d] : -1;
}

void LookCommand() {
  SetColor(NormalColor);
  const std::string word = NextWord();
  const Room& r = CurrentRoom;
  if (LastGroup == kNoWord) {
    ShowRoomName();
    ShowDescription();
    if (ShowExits) ShowExitsLine();
  } else if (LastGroup == kUnknownWord) {
    const size_t count = std::min(static_cast<size_t>(r.ExtraNum > 0 ? r.ExtraNum : 0), r.extras.size());
    for (size_t n = 0; n < count; ++n) {
      if (MatchKeyword(r.extras[n].keywords, word)) {
        PrintTextBlock(r.extras[n].description);
        return;
      }
    }
    WriteLn("Look at WHAT???");
  } else if (LastGroup == kDirectionGroup) {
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
