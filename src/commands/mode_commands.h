// The mode and system commands: display toggles, colours and palettes,
// track mode, the location offset, the default editor and EDIT.
#pragma once

namespace rk {

void BriefCommand();
void CompactCommand();
void ExitsCommand();
void ColorCommand();
void PaletteCommand();
void TrackCommand();
void EditCommand();
void OffsetCommand();
void DefaultCommand();

}  // namespace rk
