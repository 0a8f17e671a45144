// Start-up, the main loop, QUIT and shut-down; the files kept open for the run.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace rk {

extern std::string WorldFile;  // upper case, with extension
extern std::string MobFile;
extern bool FatalStart;
extern DataFile WorldData;  // the world file, open for byte access
extern DataFile MobData;    // the mobile file
extern TextFile BugLog;     // BUGS.MUD, open for appending
extern TextFile HelpText;   // HELP.MUD, open for reading

// An unexpected file error: the program ends with the message, the terminal
// restored first, and the error number as its exit status.
struct FatalError : std::runtime_error {
  int code;
  FatalError(const std::string& message, int err) : std::runtime_error(message), code(err) {}
};
[[noreturn]] void FatalFileError(const std::string& what, int err);

void StartUp();
void MainLoop();
void ShutDown();
void QuitCommand();
// The whole run on the console already set up; returns the exit status.
int RunProgram();
// Every module's program-wide state back to its start-up values.
void ResetProgram();

// The file-name rule of the start-up questions: upper case (unless empty,
// then the default), the extension added when no "." stands among the last
// four characters.
std::string ApplyNameRule(const std::string& answer, const std::string& def,
                          const std::string& extension);

}  // namespace rk
