// SAVE, RESTORE and PURGE.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void SaveCommand(Session& s, Words& w);
void RestoreCommand(Session& s, Words& w);
void PurgeCommand(Session& s, Words& w);

}  // namespace rk
