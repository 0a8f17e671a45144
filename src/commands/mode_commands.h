// The mode and system commands: display toggles, colours and palettes,
// track mode, the location offset, the default editor and EDIT.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void BriefCommand(Session& s, Words& w);
void CompactCommand(Session& s, Words& w);
void ExitsCommand(Session& s, Words& w);
void ColorCommand(Session& s, Words& w);
void PaletteCommand(Session& s, Words& w);
void TrackCommand(Session& s, Words& w);
void EditCommand(Session& s, Words& w);
void OffsetCommand(Session& s, Words& w);
void DefaultCommand(Session& s, Words& w);

}  // namespace rk
