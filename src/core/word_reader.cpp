#include "core/word_reader.h"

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

void MatchWord(std::string& word) {
  LastGroup = kUnknownWord;
  for (const VocabEntry& e : Vocabulary) {
    if (WordInList(e.words, word)) {
      word = e.name;
      LastGroup = e.group;
      return;
    }
  }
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
