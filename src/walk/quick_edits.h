// Changing the current location from the command line.
#pragma once

namespace rk {

void QuickEditCommand();
void RnameCommand();
void ZoneCommand();
void AreaCommand();
void RflagsCommand();
void LinkCommand();
void RcopyCommand();
void RcreateCommand();

}  // namespace rk
