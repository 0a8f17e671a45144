// Placeholder until the module is written.
#include "walk/room_display.h"

namespace rk {

void ShowRoom() {}
void ShowRoomName() {}
void ShowDescription() {}
void ShowExitsLine() {}
void LookCommand() {}
bool MatchKeyword(const std::string&, const std::string&) { return false; }
int DirectionOfWord(const std::string&) { return -1; }
int ReverseDirection(int d) { return d; }
std::string ExitNameForm(int) { return {}; }

}  // namespace rk
