// The command table: one row per command word, read by the parser (its
// words), the dispatcher (its handler) and HELP (its line in the command
// list). Adding a command is one row here and its handler.
#pragma once

#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

// A command's handler: the session it works on and the command's words,
// which it reads its arguments from with NextWord.
using Handler = void (*)(Session& s, Words& w);
// The handler of a command that can end the run (QUIT): true when it does.
using Ender = bool (*)(Session& s, Words& w);

struct Command {
  VocabEntry word;     // canonical name, word group, accepted forms
  Handler handler;     // none for filler words and for an ender
  // Where HELP's command list names it: kHelpNotListed, kHelpFurther (on
  // the line of further commands, in table order), or its place 1, 2, ...
  // among the described commands, whose line is the name in HighColor, then
  // helpText.
  int helpOrder;
  const char* helpText;
  Ender ends = nullptr;
};

// What a command line tells the main loop: go on, go on without the empty
// line in front of the next prompt (the line was empty), or end the run.
enum class RunState { Running, NewCommand, Quit };

constexpr int kHelpNotListed = 0;
constexpr int kHelpFurther = -1;

extern const std::vector<Command> CommandTable;

// The group of commands known only as the first word of a line. Their words
// stay out of the vocabulary, so as arguments they read as ordinary words
// (LOOK DOOR still looks at an extra description called "door").
constexpr int16_t kLeadingWordGroup = 8;

// The vocabulary the words of a command line are looked up in: the table's
// words, made once.
const Vocabulary& CommandVocabulary();

// The prompt and one line into `line`, after what the line before told the
// loop (`last`); false (line empty) when the line was ended by Ctrl-C, or
// by Ctrl-D on an empty line.
bool ReadCommand(Session& s, std::string& line, RunState last = RunState::Running);
// Runs the line: "!" repeats the last one; the first word picks the row
// whose handler gets the rest.
RunState ExecuteCommand(Session& s, std::string line);

}  // namespace rk
