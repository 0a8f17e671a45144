// HELP with HELP.MUD, INFO, WHO, the joke commands, BUG, VAR and VERSION.
#pragma once

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void HelpCommand(Session& s, Words& w);
void InfoCommand(Session& s, Words& w);
void WhoCommand(Session& s, Words& w);
void SecretCommand(Session& s, Words& w);
void QzbCommand(Session& s, Words& w);
void FuckCommand(Session& s, Words& w);
void BugCommand(Session& s, Words& w);
void VarCommand(Session& s, Words& w);
void VersionCommand(Session& s, Words& w);  // the banner's product line

}  // namespace rk
