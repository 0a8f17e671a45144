// The word reader that every command handler reads its arguments with:
// filler words skipped, one trailing ".", "," or ";" cut, and vocabulary
// words handed on in their canonical form.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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

// The words looked up: the entries, and every accepted form (upper case) to
// the first entry that holds it. Made once; the command table makes the
// program's own.
class Vocabulary {
 public:
  explicit Vocabulary(std::vector<VocabEntry> entries);
  // The entry an upper-case word is a form of, or nullptr.
  const VocabEntry* Find(const std::string& word) const;
  size_t size() const { return entries_.size(); }

 private:
  std::vector<VocabEntry> entries_;
  std::unordered_map<std::string, size_t> forms_;
};

// One command line as its handler reads it.
struct Words {
  const Vocabulary* vocabulary = nullptr;
  std::string line;      // the line, upper case: the words are read from it
  std::string typed;     // the same line as it was typed, in its own letter case
  int16_t cursor = 1;    // where the next word is looked for (1-based)
  std::string command;   // the command word, in its canonical form
  int16_t group = 0;     // the group of the word read last (kNoWord: none was left)
};

// The next word of the line, upper case, in its canonical form when the
// vocabulary has it; empty (group kNoWord) when none is left.
std::string NextWord(Words& words);
// Looks `word` (upper case) up: its canonical form and group (kUnknownWord
// when the vocabulary does not have it) into word and words.group.
void MatchWord(Words& words, std::string& word);
bool WordInList(const std::string& list, const std::string& word);

}  // namespace rk
