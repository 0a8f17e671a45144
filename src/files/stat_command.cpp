// Placeholder until the module is written.
#include "files/stat_command.h"

namespace rk {

void StatCommand() {}
void StatWorld() {}
void StatRoom() {}
void StatMobile() {}

}  // namespace rk
