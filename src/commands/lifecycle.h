// Start-up, the main loop, QUIT and shut-down; the files kept open for the run.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// The product line of the banner, without its centring blanks.
constexpr const char* kVersionLine = "Roomkit V0.50 Release Version";

extern bool FatalStart;
// The lines a failed start wrote, to be repeated on standard error once the
// terminal is restored (leaving a terminal wipes the screen).
extern std::vector<std::string> FatalStartLines;
constexpr int kFailedStartStatus = 1;
extern TextFile BugLog;     // BUGS.MUD, open for appending (when it could be opened)
extern TextFile HelpText;   // HELP.MUD, open for reading
// What the program has to tell once the terminal is given back (a settings
// file that could not be written); empty when nothing.
extern std::string ShutDownNote;

// Opens BUGS.MUD for appending, creating it when missing; links and
// anything but a regular file are refused. Nothing when it is open already.
Status OpenBugLog();

// Ctrl-C (or Ctrl-D on an empty line) at a start-up question: the program
// ends at once, before anything is written; RunProgram returns this status.
struct StartInterrupted {};
constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as a shell reports Ctrl-C

void StartUp();  // throws StartInterrupted
void MainLoop();
void ShutDown();
void QuitCommand();
// Start-up's indexing step: the table, the start question, the first records.
// Throws StartInterrupted.
void IndexFiles();
// The whole run on the console already set up; returns the exit status:
// 0, kFailedStartStatus or kInterruptedStatus.
int RunProgram();
// Every module's program-wide state back to its start-up values.
void ResetProgram();

// Why the start-up questions refuse `name` as a data file, or nothing: a
// backup that saving writes (the next save of the other file would overwrite
// it), or, given the world file taken already, that same file again.
std::string DataFileRefusal(const std::string& name, const std::string& worldFile);

// The file-name rule of the start-up questions: upper case (unless empty,
// then the default), the extension added when no "." stands among the last
// four characters.
std::string ApplyNameRule(const std::string& answer, const std::string& def,
                          const std::string& extension);

}  // namespace rk
