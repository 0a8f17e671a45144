// Chooses the console front end and runs the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/transcript.h"
#include "commands/check_command.h"
#include "commands/lifecycle.h"
#include "commands/new_world.h"
#include "core/errors.h"

int main(int argc, char** argv) {
  // --new [NAME]: a starter world first, then the usual start on it.
  if (argc > 1 && std::string_view(argv[1]) == "--new") {
    if (const int status = rk::NewWorldOption(argc - 2, argv + 2)) return status;
  }
  // The report alone, without the console.
  if (argc >= 2 && std::string(argv[1]) == "--check") return rk::CheckCommandLine(argc, argv);
  const bool terminal = rk::TerminalFrontendAvailable();
  if (terminal) {
    std::string problem;
    if (!rk::TerminalEnter(problem)) {
      std::fprintf(stderr, "roomkit: %s\n", problem.c_str());
      return 1;
    }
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
  } catch (const rk::SignalEnded& e) {
    if (terminal) rk::TerminalLeave();
    return 128 + e.signal;
  } catch (const rk::FatalError& e) {
    if (terminal) rk::TerminalLeave();
    std::fprintf(stderr, "roomkit: %s\n", e.what());
    return e.code;
  }
  if (terminal) rk::TerminalLeave();
  return status;
}
