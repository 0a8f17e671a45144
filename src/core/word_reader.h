// The command line being executed and the word reader that every handler
// reads its arguments with: filler words skipped, one trailing ".", "," or
// ";" cut, and vocabulary words handed on in their canonical form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// Word groups.
constexpr int16_t kNoWord = -1;  // no word was left on the line
constexpr int16_t kUnknownWord = 0;
constexpr int16_t kSimulationGroup = 1;
constexpr int16_t kSystemGroup = 2;
constexpr int16_t kObjectGroup = 3;
constexpr int16_t kDoorGroup = 4;
constexpr int16_t kDirectionGroup = 5;
constexpr int16_t kFillerGroup = 6;
constexpr int16_t kQuickEditGroup = 7;

// One word of the vocabulary.
struct VocabEntry {
  const char* name;   // canonical name, as the word reader hands it on (upper case)
  int16_t group;      // word group
  const char* words;  // accepted forms, lower case, single blanks
};
// The vocabulary words are looked up in; the command table fills it
// through SetVocabulary.
extern std::vector<VocabEntry> Vocabulary;
void SetVocabulary(std::vector<VocabEntry> words);

// What the main loop tells its handlers and they tell it back.
enum class RunState { Running, NewCommand, Quit };

// Parser state.
extern std::string CommandLine;
extern std::string LastLine;
extern std::string CurrentWord;
extern int16_t WordCursor;
extern int16_t LastGroup;
extern RunState CommandState;
void ResetParser();  // the state, not the vocabulary

std::string NextWord();
void MatchWord(std::string& word);
bool WordInList(const std::string& list, const std::string& word);

}  // namespace rk
