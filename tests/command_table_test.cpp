// The command table as the parser, the dispatcher and the prompt read it:
// the vocabulary of its words, a line read and run, "!" and the limits.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_table.h"
#include "core/text_utils.h"
#include "core/word_reader.h"
#include "platform/console.h"
#include "test_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// The words NextWord hands on, one after the other, for a typed line.
std::vector<std::pair<std::string, int>> WordsOf(const std::string& typed) {
  Words words;
  words.vocabulary = &CommandVocabulary();
  words.line = Upper(typed);
  words.typed = typed;
  std::vector<std::pair<std::string, int>> out;
  for (;;) {
    std::string w = NextWord(words);
    if (words.group == kNoWord) break;
    out.emplace_back(w, words.group);
  }
  return out;
}

// One line read at the prompt and run, as the main loop does, after what
// the line before told the loop: what this one tells it.
RunState ReadAndRun(RunState last = RunState::Running) {
  std::string line;
  ReadCommand(S(), line, last);
  return ExecuteCommand(S(), line);
}

struct VocabularyCase {
  const char* typed;
  const char* word;
  int group;
};

class VocabularyWord : public ::testing::TestWithParam<VocabularyCase> {};

// A typed word is handed on in its canonical form, with its group.
TEST_P(VocabularyWord, HandedOnInItsCanonicalForm) {
  ResetAll();
  const VocabularyCase& c = GetParam();
  auto w = WordsOf(c.typed);
  ASSERT_EQ(w.size(), 1u) << c.typed;
  EXPECT_EQ(w[0].first, c.word) << c.typed;
  EXPECT_EQ(w[0].second, c.group) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Parser, VocabularyWord, ::testing::ValuesIn(std::vector<VocabularyCase>{
    {"LOOK", "LOOK", 1},      {"look", "LOOK", 1},     {"l", "LOOK", 1},
    {"loo", "LOOK", 1},       {"looki", "LOOKI", 0},   {"s", "SOUTH", 5},
    {"sc", "SCORE", 2},       {"rcreate", "RCREATE", 7}, {"recreate", "RCREATE", 7},
    {"qobevorpa", "QZB", 2},  {"typo", "BUG", 2},      {"x", "LOOK", 1},
    {"look.", "LOOK", 1},     {"look;", "LOOK", 1},    {"look.,", "LOOK.", 0},
    {"jump", "GOTO", 1},      {"colour", "COLOR", 2},  {"p", "PICK", 4},
    {"ch", "CHECK", 2},       {"check", "CHECK", 2},   {"c", "COMPACT", 2},
}));

// Every row of the command table but the leading-word commands is a
// vocabulary word, and no accepted form stands in two rows (so the order
// of the rows decides nothing).
TEST(Parser, EveryRowButTheLeadingWordsIsAVocabularyWord) {
  size_t words = 0;
  for (const Command& c : CommandTable) words += c.word.group != kLeadingWordGroup;
  EXPECT_EQ(CommandVocabulary().size(), words);
  std::set<std::string> forms;
  for (const Command& e : CommandTable) {
    std::istringstream in(e.word.words);
    for (std::string form; in >> form;) EXPECT_TRUE(forms.insert(form).second) << form;
  }
}

TEST(Parser, FillerWordsAndPunctuationAreSkipped) {
  ResetAll();
  using W = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(WordsOf("the north"), (W{{"NORTH", 5}}));
  EXPECT_EQ(WordsOf("go to the north"), (W{{"GO", 5}, {"NORTH", 5}}));
  EXPECT_EQ(WordsOf("at"), W{});
  EXPECT_EQ(WordsOf("help l"), (W{{"HELP", 2}, {"LOOK", 1}}));
  EXPECT_EQ(WordsOf("look  .  sign,"), (W{{"LOOK", 1}, {"SIGN", 0}}));
}

TEST(Parser, ReadAndExecuteLines) {
  ResetAll();
  ScriptKeys("xyzzy\n!\n \n   \nat\n");
  RunState run = ReadAndRun();
  run = ReadAndRun(run);
  EXPECT_EQ(S().lastLine, "xyzzy");
  run = ReadAndRun(run);  // a single blank
  EXPECT_EQ(run, RunState::Running);
  run = ReadAndRun(run);  // blanks only: an empty line
  EXPECT_EQ(run, RunState::NewCommand);
  run = ReadAndRun(run);  // a filler word alone does nothing
  EXPECT_EQ(run, RunState::Running);
  const auto& t = test::Transcript();
  // Empty line before the first prompt; the repeat echoes the line first.
  std::vector<std::string> want = {"",           "> xyzzy", "Huh?",    "",
                                   "> !",        "xyzzy",   "Huh?",    "",
                                   "> ",         "You feel spacy.",    "",
                                   ">",          ">  at"};
  // The line of blanks leaves no empty line before the next prompt.
  ASSERT_GE(t.size(), 11u);
  EXPECT_EQ(t[0], "");
  EXPECT_EQ(t[1], "> xyzzy");
  EXPECT_EQ(t[2], "Huh?");
  EXPECT_EQ(t[3], "");
  EXPECT_EQ(t[4], "> !");
  EXPECT_EQ(t[5], "xyzzy");
  EXPECT_EQ(t[6], "Huh?");
  EXPECT_EQ(t[7], "");
  EXPECT_EQ(t[8], ">");
  EXPECT_EQ(t[9], "You feel spacy.");
  EXPECT_EQ(t[10], "");
  EXPECT_EQ(t[11], ">");
  EXPECT_EQ(t[12], "> at");
  (void)want;
}

TEST(Parser, RepeatBeforeAnyLineWritesAnEmptyLine) {
  ResetAll();
  ScriptKeys("!\n");
  ReadAndRun();
  const auto& t = test::Transcript();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], "> !");
  EXPECT_EQ(t[2], "");
}

TEST(Parser, LongLinesAreCutAt255) {
  ResetAll();
  ScriptKeys(std::string(300, 'a') + "\n");
  std::string line;
  ReadCommand(S(), line);
  EXPECT_EQ(line.size(), 255u);
}

}  // namespace
}  // namespace rk
