// The terminal front end: ncursesw shows the console model, and keys are
// read as raw bytes from standard input and decoded to DOS keys.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/status.h"

namespace rk {

// True when standard input and output are terminals: the terminal front
// end is the one to use (TerminalEnter tells whether it can).
bool TerminalFrontendAvailable();

// The front end; it works while the terminal is entered.
ConsoleFrontend MakeTerminalFrontend();

// Takes the terminal over: raw keys (Ctrl-C, Ctrl-S, Ctrl-Q and Ctrl-Z are
// ordinary keys), full screen, colours, and handlers for every signal whose
// default is to end the process. End signals (SIGTERM, SIGHUP, SIGINT,
// SIGPIPE, SIGUSR1 ...) make the next key read, present or delay throw
// SignalEnded; signals that dump core (crashes, SIGQUIT ...) give the
// terminal back at once and take their course. Signals ignored at start
// stay ignored, and an end signal that has a handler already keeps it.
// A second call while entered does nothing.
// Refused, with a one-line reason, when the terminal cannot be used (its
// type is unknown or it has no cursor addressing): then nothing has been
// drawn and the tty modes are as they were.
Status TerminalEnter();

// Gives the terminal back as it was. A second call does nothing; it also
// runs at exit.
void TerminalLeave();

}  // namespace rk
