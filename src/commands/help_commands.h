// HELP with HELP.MUD, INFO, WHO, the joke commands, BUG, VAR and VERSION.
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
void VersionCommand();  // the banner's product line

}  // namespace rk
