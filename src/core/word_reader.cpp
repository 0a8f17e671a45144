/*
 * Splits a command line into words and puts each word into the canonical form the vocabulary gives
 * it. NextWord advances the cursor in Words and calls MatchWord, which looks the word up in the
 * Vocabulary and leaves its group in Words. Because cursor and group live there, each call goes on
 * where the last one stopped. WordInList stands apart and tests one word against a blank-separated
 * list.
 */
#include "core/word_reader.h"

#include <unordered_map>

#include "core/text_utils.h"

namespace rk {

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
  // Only an empty word gets this far; whether the list holds an empty piece is left to
  // ExtractField.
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

Vocabulary::Vocabulary(std::vector<VocabEntry> entries) : entries_(std::move(entries)) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string words = entries_[i].words;
    size_t b = 0;
    while (b <= words.size()) {
      size_t e = words.find(' ', b);
      if (e == std::string::npos) e = words.size();
      if (e > b) forms_.emplace(Upper(words.substr(b, e - b)), i);
      b = e + 1;
    }
  }
}

const VocabEntry* Vocabulary::Find(const std::string& word) const {
  const auto it = forms_.find(word);
  return it == forms_.end() ? nullptr : &entries_[it->second];
}

void MatchWord(Words& words, std::string& word) {
  words.group = kUnknownWord;
  const VocabEntry* e = words.vocabulary ? words.vocabulary->Find(word) : nullptr;
  if (!e) return;
  word = e->name;
  words.group = e->group;
}

std::string NextWord(Words& words) {
  std::string field;
  do {
    FieldStatus st = kFieldMore;
    int pos = words.cursor;
    do {
      ExtractField(words.line, field, pos, ' ', st);
      if (!field.empty()) {
        char last = field.back();
        // One mark is cut, so "N.." keeps a dot, while a lone "," becomes empty and the inner loop
        // takes the next field.
        if (last == '.' || last == ',' || last == ';') field.pop_back();
      }
    } while (field.empty() && st == kFieldMore);
    words.cursor = static_cast<int16_t>(pos);
    if (!field.empty()) {
      MatchWord(words, field);
      UpperCase(field);
    } else {
      // This group also ends the outer loop, which otherwise repeats after a filler word.
      words.group = kNoWord;
    }
  } while (words.group == kFillerGroup);
  return field;
}

}  // namespace rk
