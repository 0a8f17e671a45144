// Placeholder until the module is written.
#include "walk/quick_edits.h"

namespace rk {

void QuickEditCommand() {}
void RnameCommand() {}
void ZoneCommand() {}
void AreaCommand() {}
void RflagsCommand() {}
void LinkCommand() {}
void RcopyCommand() {}
void RcreateCommand() {}

}  // namespace rk
