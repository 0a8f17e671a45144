// roomkit --new [NAME]: a starter world written before start-up, whose file
// names start-up then offers as its defaults.
#pragma once

#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "core/settings.h"

namespace rk {

// The starter world: locations 0 and 1 of zone 0, linked up and down, and
// one mobile, as the files hold them (CR LF line ends).
extern const char* const kStarterWorld;
extern const char* const kStarterMobiles;

// Writes NAME.WLD and NAME.MOB (upper case; NAME defaults to WORK, and a
// ".WLD" or ".MOB" behind it is dropped) in the current directory. Writes
// neither when either exists. False with `error` set when nothing was made.
bool WriteStarterWorld(const std::string& name, std::string& worldFile, std::string& mobFile,
                       std::string& error);

// Writes a starter world directory: DIR (made when missing) with wld/, mob/
// and zon/, each holding its index and zone 0's file (LF line ends; zone 0
// takes the numbers 0 to 99). Makes nothing when DIR is a world directory
// already or any of the folders exists. False with `error` when nothing was
// made.
bool WriteStarterDirectory(const std::string& dir, std::string& error);
// The --new branch of the command line: `args` are the words after "--new".
// Returns 0 when the files were made and the program goes on to start on
// them (their names in `start`), else the exit status (2) after a message
// on standard error.
int NewWorldOption(const std::vector<std::string>& args, StartOptions& start);

// After the settings are read: the names of a world just made become the
// defaults of the start-up questions.
void OfferStarterNames(Settings& settings, const StartOptions& start);

// True when the current directory holds no .WLD file at all.
bool NoWorldFileHere();
// The line that tells how to get a first world, and writing it.
extern const char* const kStarterHint;
void WriteStarterHint();

}  // namespace rk
