// DIFF at the prompt, and `roomkit --diff` and `--git-diff` on the command
// line: what differs between two versions of records, field by field.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

// DIFF [R | M]: what SAVE would write for the current location or mobile
// (the default editor's, without a word) against the record in its file.
void DiffCommand(Session& s, Words& w);

// `roomkit --diff A B`: the differences on `out`; the exit status as
// diff(1)'s: 0 the same, 1 different, 2 trouble (said on `err`).
int DiffCommandLine(const std::vector<std::string>& args, std::FILE* out = stdout, std::FILE* err = stderr);

// `roomkit --git-diff PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX
// NEW-MODE`, as a version control tool runs its external diff command: a
// head line naming PATH, then the differences, nothing when the records are
// the same. The kind comes from PATH. Exit status 0 unless in trouble (2).
int GitDiffCommandLine(const std::vector<std::string>& args, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace rk
