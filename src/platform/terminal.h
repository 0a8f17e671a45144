// The terminal front end: ncursesw shows the console model, and keys are
// read as raw bytes from standard input and decoded to DOS keys.
#pragma once

#include "platform/console.h"

namespace rk {

// True when standard input and output are terminals whose type is known.
bool TerminalFrontendAvailable();

// The front end; it works while the terminal is entered.
ConsoleFrontend MakeTerminalFrontend();

// Takes the terminal over: raw keys (Ctrl-C, Ctrl-S, Ctrl-Q and Ctrl-Z are
// ordinary keys), full screen, colours, and handlers that give the terminal
// back on SIGTERM, SIGHUP, SIGINT (exit status 128 + signal) and on crash
// signals. A second call while entered does nothing.
void TerminalEnter();

// Gives the terminal back as it was. A second call does nothing; it also
// runs at exit.
void TerminalLeave();

}  // namespace rk
