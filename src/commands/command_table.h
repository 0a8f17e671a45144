// The command table: one row per command word, read by the parser (its
// words), the dispatcher (its handler) and HELP (its line in the command
// list). Adding a command is one row here and its handler.
#pragma once

#include <vector>

#include "core/word_reader.h"

namespace rk {

struct Command {
  VocabEntry word;     // canonical name, word group, accepted forms
  void (*handler)();   // reads its arguments with NextWord; none for filler words
  // Where HELP's command list names it: kHelpNotListed, kHelpFurther (on
  // the line of further commands, in table order), or its place 1, 2, ...
  // among the described commands, whose line is the name in HighColor, then
  // helpText.
  int helpOrder;
  const char* helpText;
};

constexpr int kHelpNotListed = 0;
constexpr int kHelpFurther = -1;

extern const std::vector<Command> CommandTable;

// The group of commands known only as the first word of a line. Their words
// stay out of the vocabulary, so as arguments they read as ordinary words
// (LOOK DOOR still looks at an extra description called "door").
constexpr int16_t kLeadingWordGroup = 8;

// Fills the word reader's vocabulary from the table (start-up and reset).
void InstallCommandTable();

// The prompt and one line into CommandLine; false (CommandLine empty) when
// the line was ended by Ctrl-C, or by Ctrl-D on an empty line.
bool ReadCommand();
void ExecuteCommand();  // parses CommandLine and runs its handler

}  // namespace rk
