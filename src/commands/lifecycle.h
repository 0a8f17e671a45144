// Start-up, the main loop, QUIT and shut-down of a session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"
#include "platform/status.h"

namespace rk {

// The product line of the banner, without its centring blanks.
constexpr const char* kVersionLine = "Roomkit V0.50 Release Version";

// A start that could not go on (its report's lines say why).
constexpr int kFailedStartStatus = 1;

// What the command line gives start-up: the names of a world that --new
// has just made, which the file questions offer instead of the settings';
// or the world to open without the file questions: a world directory, or
// a world file and a mobile file.
struct StartOptions {
  std::string starterWorld;
  std::string starterMob;
  std::string worldDir;
  std::string worldFile;
  std::string mobFile;
};

// `roomkit DIR` and `roomkit WORLD.WLD [MOBILES.MOB]`: fills the options
// from the arguments, or returns why they name no world. A world file given
// alone takes the .MOB of its base name beside it.
std::string WorldArguments(const std::vector<std::string>& args, StartOptions& start);

// How start-up went: whether it could not go on, and the lines that said
// why, kept to be said again on standard error once the terminal is given
// back (leaving a terminal wipes the screen). Start-up's steps pass it on.
struct StartReport {
  bool failed = false;
  std::vector<std::string> lines;
};
// A start-up step that cannot go on: the line on the screen, kept in the
// report, and the start failed.
void FailStart(StartReport& start, const std::string& line);

// A number of the index table right-aligned in its column; a number wider
// than the column widens it, as far as it needs to stand apart from the
// column to its left.
std::string TableColumn(int64_t n, size_t width);

// Opens BUGS.MUD for appending, creating it when missing; links and
// anything but a regular file are refused. Nothing when it is open already.
Status OpenBugLog(Session& s);

// Ctrl-C (or Ctrl-D on an empty line) at a start-up question: the program
// ends at once, before anything is written; RunProgram returns this status.
struct StartInterrupted {};
constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as a shell reports Ctrl-C

// The settings read, the banner, the file questions, the files opened and
// indexed, the start question and the first records. Throws StartInterrupted.
StartReport StartUp(Session& s, const StartOptions& options = {});
// Commands until QUIT (or Ctrl-C at the prompt) ends the run.
void MainLoop(Session& s);
// The settings written and the files closed; what to say on standard error
// afterwards (settings that could not be written), or nothing.
std::string ShutDown(Session& s);
// Asks, offers to save each changed record, and then ends the run (true).
bool QuitCommand(Session& s, Words& w);
// Start-up's indexing step: the table, the start question, the first records.
// Throws StartInterrupted.
void IndexFiles(Session& s, StartReport& start);
// Indexes one file with its row of the index table kept up to date on the
// current screen row; a file that cannot be read ends the run.
void IndexFileWithRow(RecordFile& f);
// A finished row of the index table: the file's name, its records, the
// last one's number and position, and the file's size.
void WriteIndexRow(const std::string& name, int records, Vnum vnum, int64_t pos, int64_t bytes);
// How a run ended: its exit status (0, kFailedStartStatus or
// kInterruptedStatus) and the lines to say on standard error once the
// terminal is given back: why the start failed, or what shut-down could
// not do.
struct RunEnd {
  int status = 0;
  std::vector<std::string> notes;
};
// The whole run on the console already set up.
RunEnd RunProgram(Session& s, const StartOptions& options = {});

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
