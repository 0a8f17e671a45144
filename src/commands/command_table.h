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
  // The command's line in HELP's command list, in the list's order (0: not
  // listed): the name in HighColor, then this text.
  int helpOrder;
  const char* helpText;
};

extern const std::vector<Command> CommandTable;

// Fills the word reader's vocabulary from the table (start-up and reset).
void InstallCommandTable();

// The prompt and one line into CommandLine; false (CommandLine empty) when
// the line was ended by Ctrl-C, or by Ctrl-D on an empty line.
bool ReadCommand();
void ExecuteCommand();  // parses CommandLine and runs its handler

}  // namespace rk
