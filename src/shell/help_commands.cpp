// Placeholder until the module is written.
#include "shell/help_commands.h"

namespace rk {

void HelpCommand() {}
void InfoCommand() {}
void WhoCommand() {}
void SecretCommand() {}
void QzbCommand() {}
void FuckCommand() {}
void BugCommand() {}
void VarCommand() {}

}  // namespace rk
