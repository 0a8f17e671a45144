// What the zones' resets place in the current location, as a player finds
// it after a reset: the objects lying there and the mobiles standing there,
// with what the mobiles carry and wear and what lies in the objects.
#pragma once

#include <cstdint>
#include <string>

#include "files/session.h"

namespace rk {

// LOOK's lines below the exits: the long description of each object lying
// here, then of each mobile, in the order the resets load them.
void ShowRoomContents(Session& s);

// LOOK <keyword> on them: the first object, then the first mobile, whose
// keywords hold the word has its description printed (an object's extra
// description for the word, else its long description; a mobile's
// detailed description, else its long one). False when none has it.
bool LookAtContents(Session& s, const std::string& word);

// The short description of an object or mobile record, or "(no such
// object)" / "(no such mobile)"; a location's name, or "(no such location)".
std::string ObjectName(Session& s, int32_t vnum);
std::string MobileName(Session& s, int32_t vnum);
std::string RoomName(Session& s, int32_t vnum);

}  // namespace rk
