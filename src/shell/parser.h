// The vocabulary of command words, the command line reader and the parser
// that hands a line to its handler family.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rk {

struct VocabEntry {
  const char* name;   // canonical name, as the parser hands it on (upper case)
  int16_t group;      // WordGroup
  const char* words;  // accepted forms, lower case, single blanks
};

// Word groups.
constexpr int16_t kNoWord = -1;
constexpr int16_t kUnknownWord = 0;
constexpr int16_t kSimulationGroup = 1;
constexpr int16_t kSystemGroup = 2;
constexpr int16_t kObjectGroup = 3;
constexpr int16_t kDoorGroup = 4;
constexpr int16_t kDirectionGroup = 5;
constexpr int16_t kFillerGroup = 6;
constexpr int16_t kQuickEditGroup = 7;

constexpr int kVocabularySize = 53;
extern const std::array<VocabEntry, kVocabularySize> Vocabulary;

// Parser state.
extern std::string CommandLine;
extern std::string LastLine;
extern std::string CurrentWord;
extern int16_t WordCursor;
extern int16_t LastGroup;
extern std::string CommandState;  // "", "NewCommand" or "Quit"
void ResetParser();

void ReadCommand();
void ExecuteCommand();
std::string NextWord();
void MatchWord(std::string& word);
bool WordInList(const std::string& list, const std::string& word);

void SimulationCommand();
void SystemCommand();

}  // namespace rk
