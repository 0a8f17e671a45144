// Showing the current location, LOOK, and the direction and keyword helpers.
#pragma once

#include <string>

namespace rk {

void ShowRoom();
void ShowRoomName();
void ShowDescription();
void ShowExitsLine();
void LookCommand();
bool MatchKeyword(const std::string& list, const std::string& word);
int DirectionOfWord(const std::string& word);  // -1 for none
int ReverseDirection(int d);
// The exits-line form of exit d of CurrentRoom: [north], (north) or north.
std::string ExitNameForm(int d);

}  // namespace rk
