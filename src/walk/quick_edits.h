// Changing the current location from the command line.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void RnameCommand(Session& s, Words& w);
void ZoneCommand(Session& s, Words& w);
void AreaCommand(Session& s, Words& w);
void RflagsCommand(Session& s, Words& w);
void LinkCommand(Session& s, Words& w);
void RcopyCommand(Session& s, Words& w);
void RcreateCommand(Session& s, Words& w);

}  // namespace rk
