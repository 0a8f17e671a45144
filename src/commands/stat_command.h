// STAT: the world file, the current location or the current mobile, raw.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void StatCommand(Session& s, Words& w);
void StatWorld(Session& s);
void StatRoom(const Room& room);
void StatMobile(const Session& s);

}  // namespace rk
