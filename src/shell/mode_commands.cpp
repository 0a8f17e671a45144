// Placeholder until the module is written.
#include "shell/mode_commands.h"

namespace rk {

void BriefCommand() {}
void CompactCommand() {}
void ExitsCommand() {}
void ColorCommand() {}
void PaletteCommand() {}
void TrackCommand() {}
void EditCommand() {}
void OffsetCommand() {}
void DefaultCommand() {}

}  // namespace rk
