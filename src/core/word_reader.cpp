#include "core/word_reader.h"

#include <unordered_map>

#include "core/text_utils.h"

namespace rk {

std::vector<VocabEntry> Vocabulary;

std::string CommandLine;
std::string LastLine;
std::string CurrentWord;
int16_t WordCursor = 1;
int16_t LastGroup = 0;
RunState CommandState = RunState::Running;

void ResetParser() {
  CommandLine.clear();
  LastLine.clear();
  CurrentWord.clear();
  WordCursor = 1;
  LastGroup = 0;
  CommandState = RunState::Running;
}

bool WordInList(const std::string& list, const std::string& word) {
  if (!word.empty()) {
    // The pieces between single blanks, each compared as if upper-cased,
    // without making strings of them (this runs for every word typed).
    size_t b = 0;
    while (b < list.size()) {
      size_t e = list.find(' ', b);
      if (e == std::string::npos) e = list.size();
      if (e - b == word.size()) {
        size_t k = 0;
        while (k < word.size()) {
          char c = list[b + k];
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
          if (c != word[k]) break;
          ++k;
        }
        if (k == word.size()) return true;
      }
      b = e + 1;
    }
    return false;
  }
  int pos = 1;
  FieldStatus st = kFieldMore;
  std::string piece;
  while (!list.empty()) {
    ExtractField(list, piece, pos, ' ', st);
    if (st == kFieldNothing) break;
    UpperCase(piece);
    if (piece == word) return true;
    if (st == kFieldAtEnd) break;
  }
  return false;
}

namespace {

// Every accepted form, upper case, to the first row that holds it; made on
// first use after SetVocabulary.
struct WordIndex {
  bool made = false;
  std::unordered_map<std::string, size_t> rows;
};
WordIndex gWordIndex;

const WordIndex& IndexOfWords() {
  if (gWordIndex.made) return gWordIndex;
  gWordIndex.made = true;
  for (size_t i = 0; i < Vocabulary.size(); ++i) {
    const std::string words = Vocabulary[i].words;
    size_t b = 0;
    while (b <= words.size()) {
      size_t e = words.find(' ', b);
      if (e == std::string::npos) e = words.size();
      if (e > b) gWordIndex.rows.emplace(Upper(words.substr(b, e - b)), i);
      b = e + 1;
    }
  }
  return gWordIndex;
}

}  // namespace

void SetVocabulary(std::vector<VocabEntry> words) {
  Vocabulary = std::move(words);
  gWordIndex = WordIndex{};
}

void MatchWord(std::string& word) {
  LastGroup = kUnknownWord;
  const WordIndex& index = IndexOfWords();
  const auto it = index.rows.find(word);
  if (it == index.rows.end()) return;
  const VocabEntry& e = Vocabulary[it->second];
  word = e.name;
  LastGroup = e.group;
}

std::string NextWord() {
  std::string field;
  do {
    FieldStatus st = kFieldMore;
    int pos = WordCursor;
    do {
      ExtractField(CommandLine, field, pos, ' ', st);
      if (!field.empty()) {
        char last = field.back();
        if (last == '.' || last == ',' || last == ';') field.pop_back();
      }
    } while (field.empty() && st == kFieldMore);
    WordCursor = static_cast<int16_t>(pos);
    if (!field.empty()) {
      MatchWord(field);
      UpperCase(field);
    } else {
      LastGroup = kNoWord;
    }
  } while (LastGroup == kFillerGroup);
  return field;
}

}  // namespace rk
