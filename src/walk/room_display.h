// Showing the current location, LOOK, and the direction and keyword helpers.
#pragma once

#include <string>

#include "core/word_reader.h"
#include "formats/records.h"
#include "files/session.h"

namespace rk {

// The location as moving shows it: the name line, the description unless in
// brief mode, the exits line while exits are shown, and below it (unless in
// brief mode) what the zones' resets place there, as LOOK shows it.
void ShowRoom(Session& s);
void ShowRoomName(const Room& room, WorldFamily family = WorldFamily::kDiku);
void ShowDescription(const Room& room, WorldFamily family = WorldFamily::kDiku);
void ShowExitsLine(const Session& s);
void LookCommand(Session& s, Words& w);
bool MatchKeyword(const std::string& list, const std::string& word);
int DirectionOfWord(const std::string& word);  // -1 for none
int ReverseDirection(int d);
// The exits-line form of exit d: [north], (north) or north.
std::string ExitNameForm(const Room& room, int d);

}  // namespace rk
