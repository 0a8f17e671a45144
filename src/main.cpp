// Handles the command-line options, or chooses the console front end and
// runs the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/transcript.h"
#include "commands/check_command.h"
#include "commands/diff_command.h"
#include "commands/lifecycle.h"
#include "commands/new_world.h"
#include "talk/errors.h"
#include "files/session.h"

namespace {

constexpr int kBadArgumentStatus = 2;
// What an option's handler returns to go on with the usual start.
constexpr int kGoOnAndStart = -1;

using Args = std::vector<std::string>;
// Declared ahead of their bodies because kOptions points at them, while ShowUsage in turn reaches
// kOptions through WriteUsage.
int ShowUsage(const Args& args, rk::StartOptions& start);
int ShowVersion(const Args& args, rk::StartOptions& start);
int Check(const Args& args, rk::StartOptions& start);
int NewWorld(const Args& args, rk::StartOptions& start);
int Diff(const Args& args, rk::StartOptions& start);
int GitDiff(const Args& args, rk::StartOptions& start);

// One row per option: the word, how many arguments may follow it, its line
// in the usage text, and what it runs (returning the exit status, or
// kGoOnAndStart with what start-up is to know in `start`).
struct Option {
  const char* word;
  // Both bounds are inclusive and leave out the option word itself. The 6 of --check is its
  // longest form: --all, --json, --start, N,M, the world and the mobile file.
  size_t minArgs, maxArgs;
  // WriteUsage puts two spaces in front and a line end behind, so the text carries neither; its
  // further lines bring their own indent.
  const char* usage;
  int (*run)(const Args& args, rk::StartOptions& start);
};

// The order here is the order in the usage text. A word must begin with '-', since main takes any
// other first argument for a world to open and never looks it up here.
const Option kOptions[] = {
    {"--help", 0, 0, "--help      this text", ShowUsage},
    {"--version", 0, 0, "--version   the version line", ShowVersion},
    {"--check", 1, 6, "--check [--all] [--json] [--start N,M] WORLD[.WLD] [MOBILES[.MOB]] | DIR\n"
                      "            the world (or world directory) as its game boots it: DikuMUD,\n"
                      "            CircleMUD or tbaMUD, told from the files. The report on standard\n"
                      "            output tells whether the game boots it, lists the errors by\n"
                      "            weight (will not boot, disabled at boot, wrong in play) with\n"
                      "            file, line and record, and counts the information by kind\n"
                      "            (--all lists it). Reach is followed from the game's start\n"
                      "            locations (3001, 1204, 1202; DikuMUD: 3001), those of --start or\n"
                      "            of StartRooms in MUDDEFS.MUD. --json: one JSON object a finding\n"
                      "            (weight, kind, file, line, record, text). Exit status 0: no\n"
                      "            error, 1: errors, 4: the game will not boot the world, 2: a bad\n"
                      "            argument or a file that cannot be read",
     Check},
    {"--diff", 2, 2, "--diff A B  the records that differ between two world files of one kind\n"
                     "            (.wld, .mob, .obj, .zon) or two world directories, field by\n"
                     "            field, in number order (exit status 0: the same, 1: different,\n"
                     "            2: trouble)",
     Diff},
    {"--git-diff", 7, 7, "--git-diff PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE\n"
                         "            the same for git's diff.<name>.command (see the README)",
     GitDiff},
    {"--new", 0, 1, "--new [NAME | DIR/]\n"
                    "            writes a starter world NAME.WLD and NAME.MOB (WORK by default),\n"
                    "            or a world directory DIR (wld/, mob/, zon/ of zone 0),\n"
                    "            then starts on it",
     NewWorld},
};

// The stream is the caller's choice: stdout when the text was asked for, stderr when it follows an
// error, so that redirected output stays free of it.
void WriteUsage(std::FILE* to) {
  std::fputs(
      "Usage: roomkit [OPTION]\n"
      "       roomkit DIR\n"
      "       roomkit WORLD.WLD [MOBILES.MOB]\n"
      "\n"
      "Roomkit is a world builder for MUD areas kept in the DikuMUD file formats:\n"
      "the locations in a .WLD file, the mobiles in a .MOB file. It works in the\n"
      "current directory: it asks for the world and mobile files there, and keeps\n"
      "its settings (MUDDEFS.MUD) and bug notes (BUGS.MUD) there too. HELP.MUD is\n"
      "taken from there, else from the installed data directory.\n"
      "\n"
      "roomkit DIR opens the world directory DIR (CircleMUD, tbaMUD: wld/index,\n"
      "mob/index and their zone files) as one world, without the file questions;\n"
      "started inside such a directory, roomkit offers it at the world question.\n"
      "roomkit WORLD.WLD [MOBILES.MOB] opens those files without the questions\n"
      "(the mobile file is WORLD.MOB beside it when none is given).\n"
      "\n"
      "In a terminal it runs full screen. When standard input or output is not a\n"
      "terminal it runs in transcript mode: keys come from standard input (each\n"
      "line one answer or command) and every finished screen line goes to standard\n"
      "output as plain text:\n"
      "  printf 'WORK\\nWORK\\n0\\nlook\\nquit\\ny\\n' | roomkit > session.log\n"
      "\n"
      "Options:\n",
      to);
  for (const Option& o : kOptions) std::fprintf(to, "  %s\n", o.usage);
  std::fputs(
      "\n"
      "Exit status:\n"
      "  0       normal end (QUIT)\n"
      "  1       failed start (a data file or HELP.MUD missing, no location found)\n"
      "  2       bad argument\n"
      "  3       input ended in transcript mode before QUIT\n"
      "  4       --check: the game will not boot the world\n"
      "  130     Ctrl-C at a start-up question\n"
      "  128+n   ended by signal n (143 SIGTERM, 129 SIGHUP)\n"
      "  other   an unexpected file error: the error number (200: not a regular file)\n",
      to);
}

int ShowUsage(const Args&, rk::StartOptions&) {
  WriteUsage(stdout);
  return 0;
}

int ShowVersion(const Args&, rk::StartOptions&) {
  std::puts(rk::kVersionLine);
  return 0;
}

// The status goes back unchanged, 0 included, so a check ends the program before any console is
// set up. Diff and GitDiff work the same way.
int Check(const Args& args, rk::StartOptions&) { return rk::CheckCommandLine(args); }

int Diff(const Args& args, rk::StartOptions&) { return rk::DiffCommandLine(args); }
int GitDiff(const Args& args, rk::StartOptions&) { return rk::GitDiffCommandLine(args); }

// Success is turned into kGoOnAndStart, because a plain 0 would end the program instead of
// starting on the new world; any other status is passed on as the exit status.
int NewWorld(const Args& args, rk::StartOptions& start) {
  const int status = rk::NewWorldOption(args, start);
  return status == 0 ? kGoOnAndStart : status;
}

// Needs argc of at least 2, as it reads argv[1] and takes the arguments from argv[2] on. The word
// must match a row in full. With "--diff A" the row is found but one argument is below its minimum
// of 2, so the message becomes "wrong number of arguments for --diff" and the status is 2.
int RunOption(int argc, char** argv, rk::StartOptions& start) {
  const std::string_view word = argv[1];
  const Args args(argv + 2, argv + argc);
  const char* problem = "unknown argument";
  for (const Option& o : kOptions) {
    if (word != o.word) continue;
    if (args.size() >= o.minArgs && args.size() <= o.maxArgs) return o.run(args, start);
    problem = "wrong number of arguments for";
  }
  std::fprintf(stderr, "roomkit: %s %s\n\n", problem, argv[1]);
  WriteUsage(stderr);
  return kBadArgumentStatus;
}

}  // namespace

int main(int argc, char** argv) {
  rk::StartOptions start;
  // Only the first character of the first argument decides, so an option is recognised in first
  // place only. Without arguments both branches are skipped and start keeps its defaults.
  if (argc > 1 && argv[1][0] != '-') {
    // A world to open: a directory, or a world file and a mobile file.
    const std::string problem = rk::WorldArguments(Args(argv + 1, argv + argc), start);
    // An empty string means the arguments were accepted; otherwise it is the message to print.
    if (!problem.empty()) {
      std::fprintf(stderr, "roomkit: %s\n\n", problem.c_str());
      WriteUsage(stderr);
      return kBadArgumentStatus;
    }
  } else if (argc > 1) {
    const int status = RunOption(argc, argv, start);
    if (status != kGoOnAndStart) return status;
  }
  // Asked once and kept, because each way out after a successful TerminalEnter has to be paired
  // with TerminalLeave.
  const bool terminal = rk::TerminalFrontendAvailable();
  if (terminal) {
    if (const rk::Status st = rk::TerminalEnter(); !st) {
      std::fprintf(stderr, "roomkit: %s\n", st.message.c_str());
      return 1;
    }
    rk::ConsoleInit(rk::MakeTerminalFrontend());
  } else {
    rk::ConsoleInit(rk::MakeTranscriptFrontend(STDIN_FILENO, stdout));
  }
  rk::Session session;
  // Set only when RunProgram returns normally. Each handler below returns from main, so the code
  // behind them never reads it unset.
  rk::RunEnd end;
  try {
    end = rk::RunProgram(session, start);
  } catch (const rk::InputEnded&) {
    // The terminal is left before the message is written, or the wipe on leaving would take the
    // message with it.
    if (terminal) rk::TerminalLeave();
    std::fflush(stdout);  // the transcript comes before the note on stderr
    std::fputs("roomkit: end of input, stopping without saving\n", stderr);
    return 3;
  } catch (const rk::SignalEnded& e) {
    if (terminal) rk::TerminalLeave();
    // The shell convention for a death by signal: SIGINT, number 2, gives 130.
    return 128 + e.signal;
  } catch (const rk::FatalError& e) {
    if (terminal) rk::TerminalLeave();
    std::fflush(stdout);
    std::fprintf(stderr, "roomkit: %s\n", e.what());
    // The error's own number becomes the exit status, of which the system keeps the low 8 bits:
    // 200 arrives as 200.
    return e.code;
  }
  if (terminal) rk::TerminalLeave();
  // Pushes out buffered transcript lines first, so that the notes on stderr come after them when
  // both streams go to one place.
  std::fflush(stdout);
  // Leaving the terminal wipes the screen, so a failed start says again why.
  for (const std::string& line : end.notes) std::fprintf(stderr, "roomkit: %s\n", line.c_str());
  return end.status;
}
