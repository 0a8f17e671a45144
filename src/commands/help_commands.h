// HELP with HELP.MUD, INFO, WHO, the joke commands, BUG and VAR.
#pragma once

namespace rk {

void HelpCommand();
void InfoCommand();
void WhoCommand();
void SecretCommand();
void QzbCommand();
void FuckCommand();
void BugCommand();
void VarCommand();

}  // namespace rk
