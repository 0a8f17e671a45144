// Chooses the console front end and runs the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/transcript.h"
#include "commands/lifecycle.h"
#include "core/errors.h"

int main() {
  const bool terminal = rk::TerminalFrontendAvailable();
  if (terminal) {
    rk::TerminalEnter();
    rk::ConsoleInit(rk::MakeTerminalFrontend());
  } else {
    rk::ConsoleInit(rk::MakeTranscriptFrontend(STDIN_FILENO, stdout));
  }
  int status = 0;
  try {
    status = rk::RunProgram();
  } catch (const rk::InputEnded&) {
    if (terminal) rk::TerminalLeave();
    std::fputs("roomkit: end of input, stopping without saving\n", stderr);
    return 3;
  } catch (const rk::FatalError& e) {
    if (terminal) rk::TerminalLeave();
    std::fprintf(stderr, "roomkit: %s\n", e.what());
    return e.code;
  }
  if (terminal) rk::TerminalLeave();
  if (!rk::ShutDownNote.empty()) std::fprintf(stderr, "roomkit: %s\n", rk::ShutDownNote.c_str());
  return status;
}
