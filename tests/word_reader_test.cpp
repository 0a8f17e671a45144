// The word reader: words read off a command line with a vocabulary of the
// test's own, and the word lists the command table keeps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/word_reader.h"

namespace rk {
namespace {

// A vocabulary of the test's own: the reader knows only these words.
const Vocabulary& OwnWords() {
  static const Vocabulary words({{"NORTH", kDirectionGroup, "n no nor north"},
                                 {"LOOK", kSimulationGroup, "l look"},
                                 {"DUMMY", kFillerGroup, "the to"}});
  return words;
}

Words Line(const std::string& typed) {
  Words w;
  w.vocabulary = &OwnWords();
  w.line = typed;
  w.typed = typed;
  return w;
}

struct WordCase {
  const char* line;   // upper case, as the dispatcher hands it on
  std::vector<std::pair<std::string, int16_t>> words;  // each word and its group
};

class NextWordOf : public ::testing::TestWithParam<WordCase> {};

// Filler words are skipped, one trailing ".", "," or ";" is cut, known
// words come in their canonical form; at the end the group is kNoWord.
TEST_P(NextWordOf, ALineOfTheTestsOwnWords) {
  const WordCase& c = GetParam();
  Words w = Line(c.line);
  for (const auto& [word, group] : c.words) {
    EXPECT_EQ(NextWord(w), word) << c.line;
    EXPECT_EQ(w.group, group) << c.line << " " << word;
  }
  EXPECT_EQ(NextWord(w), "") << c.line;
  EXPECT_EQ(w.group, kNoWord) << c.line;
}

INSTANTIATE_TEST_SUITE_P(WordReader, NextWordOf, ::testing::ValuesIn(std::vector<WordCase>{
    {"", {}},
    {"NOR", {{"NORTH", kDirectionGroup}}},
    {"THE L.", {{"LOOK", kSimulationGroup}}},
    {"L  SIGN, N;", {{"LOOK", kSimulationGroup}, {"SIGN", kUnknownWord}, {"NORTH", kDirectionGroup}}},
    {"NORTH., TO", {{"NORTH.", kUnknownWord}}},
    {"SOUTH", {{"SOUTH", kUnknownWord}}},  // not a word of this vocabulary
}));

// The cursor moves behind each word read; a word looked up on its own keeps
// the line where it was.
TEST(WordReader, CursorAndMatchWord) {
  Words w = Line("LOOK AT THE SIGN");
  EXPECT_EQ(NextWord(w), "LOOK");
  EXPECT_EQ(w.cursor, 6);
  std::string word = "NO";
  MatchWord(w, word);
  EXPECT_EQ(word, "NORTH");
  EXPECT_EQ(w.group, kDirectionGroup);
  EXPECT_EQ(w.cursor, 6);
  EXPECT_EQ(NextWord(w), "AT");  // not a word of this vocabulary: it is no filler here
  EXPECT_EQ(NextWord(w), "SIGN");
  Words none;
  std::string alone = "LOOK";
  MatchWord(none, alone);  // no vocabulary: every word is unknown
  EXPECT_EQ(none.group, kUnknownWord);
  EXPECT_EQ(alone, "LOOK");
}

// The first row that holds a form is the one a lookup finds.
TEST(WordReader, VocabularyFindsTheFirstRowOfAForm) {
  const Vocabulary v({{"ONE", 1, "a b"}, {"TWO", 2, "b c"}});
  ASSERT_NE(v.Find("B"), nullptr);
  EXPECT_STREQ(v.Find("B")->name, "ONE");
  EXPECT_STREQ(v.Find("C")->name, "TWO");
  EXPECT_EQ(v.Find("b"), nullptr);  // forms are looked up upper case
  EXPECT_EQ(v.size(), 2u);
}

TEST(WordInList, ExactPiecesOnly) {
  EXPECT_TRUE(WordInList("l lo loo", "LO"));
  EXPECT_FALSE(WordInList("l lo loo", "LOOK"));
  EXPECT_FALSE(WordInList("", ""));
  EXPECT_TRUE(WordInList("cityguard guard", "GUARD"));
}

}  // namespace
}  // namespace rk
