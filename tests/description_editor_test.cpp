// The multi-line description editor in the TextWindow, driven by scripted
// keys through the screen kit's EditBlockField: moving, deleting, joining
// and splitting lines, typing, random keys, storing, and its window.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "editor_test_support.h"
#include "formats/records.h"
#include "platform/console.h"
#include "test_support.h"
#include "widgets/description_editor.h"
#include "widgets/field_editor.h"
#include "widget_test_support.h"
#include "widgets/screen_kit.h"

namespace rk {
namespace {

// The kit of the editor run each test draws (DrawLayout starts it afresh).
KitState kit;

using namespace test;  // the shared fixtures, keys and readers

// ================================================================ DescriptionEditor

TextBlock Block(const std::vector<std::string>& lines) {
  TextBlock b;
  // Lines past kBlockLines are dropped. With fewer lines "@" goes into the slot after the last
  // one, so an empty list gives "@" in lines[0]; with a full 20 no "@" is written at all.
  for (size_t i = 0; i < lines.size() && i < kBlockLines; ++i) b.lines[i] = lines[i];
  if (lines.size() < kBlockLines) b.lines[lines.size()] = "@";
  return b;
}

// The block a text is stored as: blanks at line ends dropped, "@" after the
// last line with text unless line 20 holds text.
TextBlock Stored(std::vector<std::string> lines) {
  lines.resize(kBlockLines);
  TextBlock b;
  int last = 0;
  // `last` ends as the number of the last line with text, which is also the index of the slot
  // after it. For {"a", "", ""} it is 1, so "@" lands in lines[1]; with no text it stays 0 and "@"
  // stands first.
  for (int i = 0; i < kBlockLines; ++i) {
    b.lines[i] = TrimEnd(lines[i]);
    if (!b.lines[i].empty() && i < kBlockLines - 1) last = i + 1;
  }
  if (b.lines[kBlockLines - 1].empty()) b.lines[last] = "@";
  return b;
}

// One scripted edit and the state it must end in. `marked` gives both the expected text and the
// cursor: the bar is no character of the text, only the column it stands in. `beeps` comes last
// with a default, so a row whose keys are not refused with the bell can leave it out.
struct DescCase {
  const char* what;
  std::vector<std::string> start;
  std::string keys;                  // before the final Esc
  std::vector<std::string> marked;   // the text after the keys, '|' at the cursor
  std::string status;                // column, line, length of the current line, or a notice
  int beeps = 0;                     // bells rung
};

// Plays one case through EditBlockField and compares the stored block, the status row, the bells,
// the cursor and the seven window rows. The last three lines check what the editor leaves behind.
// The ASSERT macros return from this function at once, so the frontend hooks are cleared before
// the first check.
void RunDescCase(const DescCase& c) {
  ResetAll();
  DrawLayout(kit);
  TextBlock block = Block(c.start);
  ShowBlockField(kit, block);
  Moment m;
  WatchEveryKey(m, TextWindow);
  int beeps = 0;
  // The hook refers to the local `beeps`, so it must be taken off again before this function
  // returns.
  CurrentFrontend().beep = [&beeps] { ++beeps; };
  ScriptKeys(c.keys + ESC);
  EditBlockField(kit, block);
  CurrentFrontend().present = nullptr;
  CurrentFrontend().beep = nullptr;

  int line = 0, col = 0;
  std::vector<std::string> text = c.marked;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t bar = text[i].find('|');
    if (bar == std::string::npos) continue;
    line = static_cast<int>(i) + 1;
    col = static_cast<int>(bar) + 1;
    text[i].erase(bar, 1);
  }
  ASSERT_GT(line, 0) << c.what << ": no cursor mark";
  const TextBlock want = Stored(text);
  for (int i = 0; i < kBlockLines; ++i)
    EXPECT_EQ(block.lines[i], want.lines[i]) << c.what << ": line " << i + 1;
  EXPECT_EQ(m.statusRow, c.status) << c.what;
  EXPECT_EQ(beeps, c.beeps) << c.what;
  EXPECT_EQ(m.x, col) << c.what;
  // The window shows seven consecutive lines with the cursor's among them.
  const int view = line - m.y + 1;
  ASSERT_GE(view, 1) << c.what;
  ASSERT_LE(view, 14) << c.what;
  // Rows below the last expected line must compare as empty, so the text is filled up to 20 lines
  // before it is indexed.
  text.resize(kBlockLines);
  for (int r = 1; r <= 7; ++r)
    EXPECT_EQ(m.rows[r - 1], TrimEnd(text[view + r - 2].substr(0, 80))) << c.what << ": row " << r;
  // Leaving the editor blanks the status field and makes MenuWindow current, which is why the
  // position is checked through the recorded Moment and not read from the screen here.
  EXPECT_EQ(StatusField(), "        ") << c.what;
  EXPECT_EQ(kit.currentWindow, MenuWindow) << c.what;
}

std::vector<std::string> Numbered(int n, const std::string& prefix = "L") {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
  return v;
}

// Lines from line `first` on.
std::vector<std::string> From(const std::vector<std::string>& v, int first) {
  // `first` counts from 1: From(Numbered(19), 3) starts at "L3" and has 17 lines.
  return std::vector<std::string>(v.begin() + (first - 1), v.end());
}

// Two runs of lines, one after the other.
std::vector<std::string> With(std::vector<std::string> front, const std::vector<std::string>& rest) {
  front.insert(front.end(), rest.begin(), rest.end());
  return front;
}

// Puts the cursor bar into a copy of the lines; `line` and `col` count from 1. Mark(Numbered(20),
// 20, 4) makes the last line "L20|", just after its end. A column further right is reached by
// padding with blanks, which Stored drops again from the expected block.
std::vector<std::string> Mark(std::vector<std::string> v, int line, int col) {
  std::string& s = v[static_cast<size_t>(line - 1)];
  if (static_cast<int>(s.size()) < col - 1) s.resize(static_cast<size_t>(col - 1), ' ');
  s.insert(static_cast<size_t>(col - 1), "|");
  return v;
}

// The blank in column 72 stays on the line when the word after it wraps. The status therefore
// counts it, as in "X" + kWords with length 73, while the stored line ends without it.
const std::string kWords = Rep("aaaaaaaa ", 8);        // 72 characters, blanks at 9, 18 .. 72
const std::string kFull = Rep('a', 40) + " " + Rep('b', 39);  // 80 characters
const std::string kCellar =  // 77 characters, "old" in column 70
    "Damp stone walls sweat in the lamplight; along them stand Barrels of old wine";

// A single fixture and test body serve the four groups of cases below; each group is instantiated
// under its own name, which googletest puts in front of the test name.
class DescriptionKeys : public ::testing::TestWithParam<DescCase> {};

TEST_P(DescriptionKeys, AsTheyEnd) { RunDescCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(MovingAround, DescriptionKeys, ::testing::ValuesIn(std::vector<DescCase>{
      {"start", {"hello", "world"}, "", {"|hello", "world"}, " 1, 1: 5"},
      {"Up on line 1", {"hello"}, U, {"|hello"}, " 1, 1: 5"},
      {"Down keeps the column", {"hello", "wo"}, R + R + R + D, {"hello", "wo |"}, " 4, 2: 2"},
      {"Up keeps the column", {"hello", "wo"}, R + R + R + D + U, {"hel|lo", "wo"}, " 4, 1: 5"},
      {"Left from column 1 to the previous end", {"hello", "world"}, D + L, {"hello|", "world"},
       " 6, 1: 5"},
      {"Left in column 1 of line 1", {"hello"}, L, {"|hello"}, " 1, 1: 5"},
      {"Left", {"hello"}, R + R + L, {"h|ello"}, " 2, 1: 5"},
      {"Right to just after the end", {"ab", "cd"}, R + R, {"ab|", "cd"}, " 3, 1: 2"},
      {"Right beyond the end to the next line", {"ab", "cd"}, R + R + R, {"ab", "|cd"}, " 1, 2: 2"},
      {"Right from beyond the end", {"hello", "ab", "x"}, Rep(R, 4) + D + R, {"hello", "ab", "|x"},
       " 1, 3: 1"},
      {"Right on line 20 stays", Numbered(20), Rep(D, 19) + Rep(R, 6),
       Mark(Numbered(20), 20, 4), " 4,20: 3"},
      {"Ctrl-Left in column 1 to the previous end", {"hello", "ab"}, D + CL, {"hello|", "ab"},
       " 6, 1: 5"},
      {"Ctrl-Left far beyond the end", {"hello", "ab"}, Rep(R, 4) + D + CL, {"hello", "ab|"},
       " 3, 2: 2"},
      {"Ctrl-Left just after the end", {"hello", "ab"}, Rep(R, 4) + D + CL + CL, {"hello", "|ab"},
       " 1, 2: 2"},
      {"Ctrl-Left within the text", {"hello"}, R + R + R + CL, {"|hello"}, " 1, 1: 5"},
      {"Ctrl-Right to just after the end", {"ab", "cd"}, CR, {"ab|", "cd"}, " 3, 1: 2"},
      {"Ctrl-Right just after the end", {"ab", "cd"}, CR + CR, {"ab", "|cd"}, " 1, 2: 2"},
      {"Ctrl-Right from beyond the end", {"hello", "ab"}, Rep(R, 4) + D + CR, {"hello", "ab|"},
       " 3, 2: 2"},
      {"Ctrl-Right on line 20", Numbered(20), Rep(D, 19) + CR + CR, Mark(Numbered(20), 20, 4),
       " 4,20: 3"},
      {"Down scrolls until line 20 is in view", Numbered(20), Rep(D, 25), Mark(Numbered(20), 20, 1),
       " 1,20: 3"},
      {"Up scrolls back", Numbered(20), Rep(D, 19) + Rep(U, 7), Mark(Numbered(20), 13, 1),
       " 1,13: 3"},
      {"Up on row 1", Numbered(20), Rep(D, 19) + Rep(U, 19), Mark(Numbered(20), 1, 1), " 1, 1: 2"},
      {"other keys do nothing", {"hello"},
       R + "\t" + Ext(scan::kHome) + Ext(scan::kEnd) + Ext(scan::kPgUp) + Ext(scan::kPgDn) +
           Ext(scan::kIns) + Ext(scan::kF1) + Ext(scan::kF10) + "\x01\x03\x10\x18\xA6",
       {"h|ello"}, " 2, 1: 5"},
}));

// A join puts one blank between the two texts unless one is there already, and takes over only the
// words that fit: 70 characters, a blank and "bb cc dd" make 79, so "ee" stays behind. If not even
// the first word fits, Backspace only moves the cursor. Beyond the end of a line Backspace and
// Ctrl-E take nothing away. The status length can be one more than the text written here, as 12
// for "hello world", because a blank at the line's end counts there but is not stored.
INSTANTIATE_TEST_SUITE_P(DeletingAndJoining, DescriptionKeys, ::testing::ValuesIn(std::vector<DescCase>{
      {"Del on an empty line deletes it", {"abc", "", "b"}, R + R + D + DEL, {"abc", "b |"},
       " 3, 2: 1"},
      {"Del within the text", {"abc"}, R + DEL, {"a|c"}, " 2, 1: 2"},
      {"Del just after the end joins", {"ab", "cd ef"}, CR + DEL, {"ab| cd ef", ""}, " 3, 1: 9"},
      {"Del joins an empty next line away", {"ab", "", "cd"}, CR + DEL, {"ab|", "cd"}, " 3, 1: 2"},
      {"Del further right", {"ab", "hello"}, D + Rep(R, 4) + U + DEL, {"ab  |", "hello"},
       " 5, 1: 2"},
      {"Del just after the end on line 20", Numbered(20), Rep(D, 19) + CR + DEL,
       Mark(Numbered(20), 20, 4), " 4,20: 3"},
      {"Backspace on line 1, column 1", {"ab"}, BS, {"|ab"}, " 1, 1: 2"},
      {"Backspace joins with one blank", {"hello", "world"}, D + BS, {"hello| world", ""},
       " 6, 1:12"},
      {"a join adds no blank to a leading one", {"hello", " world"}, D + BS,
       {"hello| world", ""}, " 6, 1:12"},
      {"a join adds no blank to a trailing one", {"ab ", "cd"}, CR + DEL, {"ab |cd", ""},
       " 4, 1: 6"},
      {"a join without a new blank has a column more", {Rep('a', 75) + " ", "bbb cc"}, CR + DEL,
       {Rep('a', 75) + " |bbb", "cc"}, "77, 1:79"},
      {"Backspace onto an empty line", {"", "abc"}, D + BS, {"|abc"}, " 1, 1: 3"},
      {"Backspace join that does not fit", {Rep('a', 75), "bbbbbbbb cc"}, D + BS,
       {Rep('a', 75) + "|", "bbbbbbbb cc"}, "76, 1:75"},
      {"Backspace joins the words that fit", {Rep('a', 70), "bb cc dd ee"}, D + BS,
       {Rep('a', 70) + "| bb cc dd", "ee"}, "71, 1:79"},
      {"Backspace within the text", {"abc"}, R + R + BS, {"a|c"}, " 2, 1: 2"},
      {"Backspace just after the end", {"abc"}, CR + BS, {"ab|"}, " 3, 1: 2"},
      {"Backspace beyond the end moves only", {"abc", "hello"}, D + Rep(R, 5) + U + BS,
       {"abc |", "hello"}, " 5, 1: 3"},
      {"Backspace on an empty line moves only", {"", "hello"}, D + R + R + R + U + BS,
       {"  |", "hello"}, " 3, 1: 0"},
      {"Ctrl-E within the text", {"hello world"}, Rep(R, 5) + CE, {"hello|"}, " 6, 1: 5"},
      {"Ctrl-E beyond the end", {"ab", "hello"}, D + Rep(R, 4) + U + CE, {"ab  |", "hello"},
       " 5, 1: 2"},
}));

TEST(DescriptionEditor, BackspaceJoinOnRowOneScrollsFirst) {
  // A join from row 1 first scrolls the previous line into view; the line
  // joined from stays, empty.
  std::vector<std::string> joined = Numbered(20);
  joined[12] = "L13 L14";
  joined[13] = "";
  RunDescCase({"Backspace join on row 1", Numbered(20), Rep(D, 19) + Rep(U, 6) + BS,
               Mark(joined, 13, 4), " 4,13: 8"});
}

INSTANTIATE_TEST_SUITE_P(SplittingAndTheCutLine, DescriptionKeys, ::testing::ValuesIn(std::vector<DescCase>{
      {"Enter splits at the cursor", {"hello world"}, Rep(R, 5) + EN, {"hello", "| world"},
       " 1, 2: 6"},
      {"Enter at column 1", {"ab"}, EN, {"", "|ab"}, " 1, 2: 2"},
      {"Enter beyond the end", {"ab", "hello"}, D + Rep(R, 4) + U + EN, {"ab", "|", "hello"},
       " 1, 2: 0"},
      {"Enter just after the end", {"ab", "cd"}, CR + EN, {"ab", "|", "cd"}, " 1, 2: 0"},
      {"Enter on row 7 scrolls", Numbered(8), Rep(D, 6) + R + EN,
       Mark(With(Numbered(6), {"L", "7", "L8"}), 8, 1), " 1, 8: 1"},
      {"Enter on line 19 fills line 20", With(Numbered(18), {"ab cd"}), Rep(D, 18) + R + R + EN,
       Mark(With(Numbered(18), {"ab", " cd"}), 20, 1), " 1,20: 3"},
      {"Enter on line 20 is refused", With(Numbered(19), {"ab"}), Rep(D, 19) + R + EN,
       Mark(With(Numbered(19), {"ab"}), 20, 2), "Text full: 20 lines", 1},
      {"Enter while line 20 holds text is refused", Numbered(20), R + EN,
       Mark(Numbered(20), 1, 2), "Text full: 20 lines", 1},
      {"the next key's status replaces the notice", Numbered(20), R + EN + R,
       Mark(Numbered(20), 1, 3), " 3, 1: 2", 1},
      {"Ctrl-Y and Ctrl-U move a line", {"one", "two", "three"}, CY + D + CU,
       {"two", "|one", "three"}, " 1, 2: 3"},
      {"a second Ctrl-U inserts another copy", {"one", "two", "three"}, CY + D + CU + CU,
       {"two", "|one", "one", "three"}, " 1, 2: 3"},
      {"Ctrl-U keeps the column", {"one", "two"}, CY + R + R + CU, {"on|e", "two"}, " 3, 1: 3"},
      {"Ctrl-Y keeps row and column", {"hello", "ab"}, R + R + R + CY, {"ab |"}, " 4, 1: 2"},
      {"Ctrl-U with an empty cut line", {"one", "two"}, CU, {"|one", "two"}, " 1, 1: 3"},
      {"Ctrl-U with an empty line cut", {"", "two"}, CY + CU, {"|two"}, " 1, 1: 3"},
      {"Ctrl-U on line 20 is refused", With(Numbered(19), {""}), D + CY + Rep(D, 18) + CU,
       Mark(With(With({"L1"}, From(Numbered(19), 3)), {"", ""}), 20, 1),
       "Text full: 20 lines", 1},
      {"Ctrl-U while line 20 holds text is refused", Numbered(20), CY + CU + D + CU,
       Mark(Numbered(20), 2, 1), "Text full: 20 lines", 1},
}));

INSTANTIATE_TEST_SUITE_P(Typing, DescriptionKeys, ::testing::ValuesIn(std::vector<DescCase>{
      {"typing inserts", {"ac"}, R + "b", {"ab|c"}, " 3, 1: 3"},
      {"typing into an empty block", {}, "Hi.", {"Hi.|"}, " 4, 1: 3"},
      {"a character beyond the end fills the gap", {"ab", "hello"}, D + Rep(R, 5) + U + "x",
       {"ab   x|", "hello"}, " 7, 1: 6"},
      {"a blank just after the end counts", {"ab"}, CR + " ", {"ab |"}, " 4, 1: 3"},
      {"a blank further right goes to the next line", {"ab", "hello"}, D + Rep(R, 5) + U + " ",
       {"ab", "|hello"}, " 1, 2: 5"},
      {"code page characters", {}, "\x82\xA5\x80", {"\x82\xA5\x80|"}, " 4, 1: 3"},
      {"wrap at the last blank", {}, kWords + Rep("b", 10), {kWords, Rep('b', 10) + "|"},
       "11, 2:11"},
      {"wrap at the last full stop", {}, Rep("a", 50) + "." + Rep("b", 40),
       {Rep('a', 50) + ".", Rep('b', 40) + "|"}, "41, 2:41"},
      {"no blank or full stop: break at column 79", {}, Rep("a", 85),
       {Rep('a', 79), Rep('a', 6) + "|"}, " 7, 2: 7"},
      {"wrap into a non-empty next line", {"", "next"}, kWords + Rep("b", 7),
       {kWords, "bbbbbbb| next"}, " 8, 2:12"},
      {"a wrapped word keeps one blank before the next line's text",
       {kWords + Rep('b', 7), "next"}, "X", {"X|" + kWords, "bbbbbbb next"}, " 2, 1:73"},
      {"and adds none when the next line starts with one", {kWords + Rep('b', 7), " next"}, "X",
       {"X|" + kWords, "bbbbbbb next"}, " 2, 1:73"},
      {"words pushed out by typing", {kCellar, "are stacked to the vaulted roof."},
       Rep(R, 69) + "very ",
       {kCellar.substr(0, 69) + "very |old", "wine are stacked to the vaulted roof."},
       "75, 1:78"},
      {"wrap with its blank fits in 79", {kWords + Rep('b', 7), Rep('c', 71)}, "X",
       {"X|" + kWords, "bbbbbbb " + Rep('c', 71)}, " 2, 1:73"},
      {"wrap whose blank would not fit splits", {kWords + Rep('b', 7), Rep('c', 72)}, "X",
       {"X|" + kWords, "bbbbbbb", Rep('c', 72)}, " 2, 1:73"},
      {"wrap that must split", {kWords + Rep('b', 6), Rep('c', 75)}, CR + "b",
       {kWords, "bbbbbbb|", Rep('c', 75)}, " 8, 2: 7"},
      {"wrap that cannot split while line 20 holds text",
       With({kWords + Rep('b', 6), Rep('c', 75)}, Numbered(18, "x")), CR + "b",
       Mark(With({kWords + Rep('b', 6), Rep('c', 75)}, Numbered(18, "x")), 1, 79),
       "Text full: 20 lines", 1},
      {"wrap on row 7 scrolls", With(Numbered(6), {kWords + Rep('b', 6)}), Rep(D, 6) + CR + "b",
       Mark(With(Numbered(6), {kWords, "bbbbbbb"}), 8, 8), " 8, 8: 8"},
      {"line 20: typing at the end stops at 78", With(Numbered(19), {""}), Rep(D, 19) + Rep("z", 85),
       Mark(With(Numbered(19), {Rep('z', 78)}), 20, 79), "79,20:78"},
      {"line 20: one more before the end", With(Numbered(19), {""}),
       Rep(D, 19) + Rep("z", 80) + L + "y" + "qq",
       Mark(With(Numbered(19), {Rep('z', 77) + "yz"}), 20, 79), "79,20:79"},
}));

// A line of 80 characters, as a data file may hold: the cursor never goes
// beyond column 80, Right and Ctrl-Right from column 80 go on to the next
// line, and typing into it wraps without losing a character.
TEST(DescriptionEditor, LineOfEightyCharacters) {
  // Just after the end would be column 81, so the cursor stops in column 80, on the last "b". An
  // "X" typed there goes in before that "b"; the line breaks after the blank in column 41, and the
  // second line gets 38 + 1 + 1 = 40 characters with the cursor in column 40.
  const DescCase cases[] = {
      {"shown and stored whole", {kFull, "next"}, "", {"|" + kFull, "next"}, " 1, 1:80"},
      {"Ctrl-Right stops in column 80", {kFull, "next"}, CR, {kFull.substr(0, 79) + "|b", "next"},
       "80, 1:80"},
      {"Ctrl-Right from column 80", {kFull, "next"}, CR + CR, {kFull, "|next"}, " 1, 2: 4"},
      {"Right from column 80", {kFull, "next"}, Rep(R, 80), {kFull, "|next"}, " 1, 2: 4"},
      {"Left from the next line", {kFull, "next"}, D + L, {kFull.substr(0, 79) + "|b", "next"},
       "80, 1:80"},
      {"Backspace from the next line does not join", {kFull, "next"}, D + BS,
       {kFull.substr(0, 79) + "|b", "next"}, "80, 1:80"},
      {"typing at its start wraps", {kFull, ""}, "X", {"X|" + Rep('a', 40), Rep('b', 39)},
       " 2, 1:42"},
      {"typing in column 80 wraps", {kFull, ""}, CR + "X",
       {Rep('a', 40), Rep('b', 38) + "X|b"}, "40, 2:40"},
      {"on line 20 typing does nothing", With(Numbered(19), {kFull}), Rep(D, 19) + "X",
       Mark(With(Numbered(19), {kFull}), 20, 1), " 1,20:80"},
  };
  for (const DescCase& c : cases) RunDescCase(c);
}

// Random keys from a fixed seed. Typing and moving never lose a character
// (a keystroke is either taken whole or refused); with every key, nothing
// crashes, no stored line exceeds 80 characters, and the window shows the
// text around the cursor.
std::vector<std::string> RandomStart() {
  std::vector<std::string> v = {kFull, "short line", "", kWords + Rep('b', 7)};
  for (int i = 5; i <= 20; ++i) v.push_back(i % 3 ? Rep("word ", i % 7) + "end." : "");
  return v;
}

// What a run leaves: the block as stored after Esc, and the last state of the window recorded
// during the edit.
struct RandomRun {
  TextBlock stored;
  Moment last;
};

// Runs the keys on a fresh screen and a fresh block, so a result depends on nothing but `start`
// and `keys`, and any prefix of a key sequence can be played again from the beginning.
RandomRun RunKeys(const std::vector<std::string>& start, const std::string& keys) {
  ResetAll();
  DrawLayout(kit);
  TextBlock block = Block(start);
  ShowBlockField(kit, block);
  RandomRun run;
  WatchEveryKey(run.last, TextWindow);
  ScriptKeys(keys + ESC);
  EditBlockField(kit, block);
  // The watch was handed run.last, so it is taken off while `run` still exists.
  CurrentFrontend().present = nullptr;
  run.stored = block;
  return run;
}

// Blanks are left out because wrapping, joining and splitting may add or drop them without losing
// text. Counting stops at "@", which marks the end and is no character of the text.
int NonBlanks(const TextBlock& b) {
  int n = 0;
  for (const std::string& line : b.lines) {
    if (line == "@") break;
    for (char c : line) n += c != ' ';
  }
  return n;
}

// A key listed twice in the alphabet is twice as likely. The generator is passed by reference, so
// successive calls go on with its sequence and give different keys. How the distribution uses the
// generator is left to the standard library, so a seed repeats the same keys only with the same
// library.
std::vector<std::string> RandomKeys(std::mt19937& rng, const std::vector<std::string>& alphabet,
                                    int count) {
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(alphabet[pick(rng)]);
  return keys;
}

// The alphabet has no deleting key, so the count of non-blanks may never fall. It is taken after
// each key by playing the whole prefix again from the start, because the block is read only after
// Esc. That makes 1 + 2 + ... + 160 = 12880 keys for each start, so the cost grows with the square
// of the key count.
TEST(DescriptionEditor, RandomTypingLosesNothing) {
  std::mt19937 rng(20240611);
  const std::vector<std::string> alphabet = {"a", "b", "c", ".", " ", " ", "x", "y",
                                             U, D, L, R, CL, CR, EN};
  for (const auto& start : {RandomStart(), Numbered(20), std::vector<std::string>{}}) {
    const std::vector<std::string> keys = RandomKeys(rng, alphabet, 160);
    std::string prefix;
    int before = NonBlanks(Block(start));
    for (const std::string& k : keys) {
      prefix += k;
      const int now = NonBlanks(RunKeys(start, prefix).stored);
      // Only a single character above the blank may add to the count, and by 1 at most; 0 means it
      // was refused. For other keys both limits are the same and the count must not change.
      const bool visible = k.size() == 1 && k[0] > ' ';
      ASSERT_GE(now, before) << testing::PrintToString(prefix);
      ASSERT_LE(now, before + (visible ? 1 : 0)) << testing::PrintToString(prefix);
      before = now;
    }
  }
}

// With deleting and cutting keys the character count says nothing, so only the form of the stored
// block and the window are checked. Odd rounds start from the full RandomStart text, even ones
// from 0 to 18 numbered lines.
TEST(DescriptionEditor, RandomKeysKeepTheTextWellFormed) {
  std::mt19937 rng(7);
  const std::vector<std::string> alphabet = {"a", "b", ".", " ", " ", "z", U,  D,  L,  R,
                                             CL,  CR,  DEL, BS, BS, EN, CE, CY, CU, "\t"};
  for (int round = 0; round < 40; ++round) {
    const std::vector<std::string> start = round % 2 ? RandomStart() : Numbered(round % 20);
    std::string keys;
    for (const std::string& k : RandomKeys(rng, alphabet, 400)) keys += k;
    // Tab, which does nothing, puts the position back in the status field
    // after a refused key.
    RandomRun run = RunKeys(start, keys + "\t");
    const TextBlock& b = run.stored;
    std::vector<std::string> text;
    for (int i = 0; i < kBlockLines; ++i) {
      ASSERT_LE(b.lines[i].size(), 80u) << round << " line " << i + 1;
      // The end mark is read as an empty line, since that is how its row looks in the window. "@"
      // is not in the alphabet, so here it cannot be typed text.
      text.push_back(b.lines[i] == "@" ? "" : b.lines[i]);
    }
    // "@" follows the last line with text, or line 20 holds text.
    int at = kBlockLines;
    for (int i = 0; i < kBlockLines && at == kBlockLines; ++i) {
      if (b.lines[i] == "@") at = i;
    }
    if (at == kBlockLines) {
      ASSERT_NE(b.lines[kBlockLines - 1], "") << round;
    } else {
      for (int i = at + 1; i < kBlockLines; ++i) ASSERT_EQ(b.lines[i], "") << round;
      if (at > 0) {
        ASSERT_NE(b.lines[at - 1], "") << round;
      }
    }
    // The window showed seven lines of the text, the cursor's among them.
    const std::string& st = run.last.status;
    // In " 4,13: 8" the line number takes characters 3 and 4, and stoi skips the blank before a
    // single digit. With a notice in the field stoi would throw, hence the Tab at the end of the
    // keys.
    const int line = std::stoi(st.substr(3, 2));
    const int view = line - run.last.y + 1;
    ASSERT_GE(view, 1) << round;
    ASSERT_LE(view, 14) << round;
    // The rows are compared without trimming: no start text has blanks at a line end, and changed
    // lines are stored without them.
    for (int r = 1; r <= 7; ++r) ASSERT_EQ(run.last.rows[r - 1], text[view + r - 2]) << round << " row " << r;
  }
}

// `start` is a whole block, not a list of lines, so that a case can hold text after "@". `stored`
// is compared exactly as written, with "@" and blanks at line ends, which a DescCase cannot do
// because Stored trims its lines.
struct StoringCase {
  const char* what;
  TextBlock start;
  std::string keys;
  std::vector<std::string> stored;  // block lines 1..; the rest empty
};

class Storing : public ::testing::TestWithParam<StoringCase> {};

TEST_P(Storing, Each) {
  const StoringCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  TextBlock block = c.start;
  ShowBlockField(kit, block);
  ScriptKeys(c.keys + ESC);
  EditBlockField(kit, block);
  std::vector<std::string> want = c.stored;
  want.resize(kBlockLines);
  for (int i = 0; i < kBlockLines; ++i) EXPECT_EQ(block.lines[i], want[i]) << c.what << " " << i + 1;
  EXPECT_EQ(StatusField(), "        ") << c.what;
}

// Whether a line was changed decides how it is stored. Untouched, 100 characters come back whole;
// with "z" typed into it only the 80 shown are kept, and "z" and 80 times "x" wrap into 79 and 2
// characters. A line holding just "@" is stored as "@ ", so that it does not read as the end mark.
INSTANTIATE_TEST_SUITE_P(DescriptionEditor, Storing, ::testing::ValuesIn(std::vector<StoringCase>{
    // Lines left as they were go back as they came: blanks at their ends,
    // and what stands past column 80, included.
    {"unchanged, blanks at line ends and all", Block({"ab  ", "", "cd "}), "", {"ab  ", "", "cd ", "@"}},
    {"a long line kept while another is edited", Block({std::string(100, 'x'), "ab  "}), D + "z",
     {std::string(100, 'x'), "zab", "@"}},
    {"a long line edited is what the window showed", Block({std::string(100, 'x')}), "z",
     {"z" + std::string(78, 'x'), std::string(2, 'x'), "@"}},
    {"all text deleted", Block({"abc", "def"}), CY + CY, {"@"}},
    {"the lines after @ are not text", [] {
       TextBlock b = Block({"one"});
       b.lines[2] = "stale";
       return b;
     }(),
     "", {"one", "@"}},
    {"20 lines, no @", Block(Numbered(20)), "", Numbered(20)},
    {"line 20 emptied gets @", Block(Numbered(20)), Rep(D, 19) + CY, With(Numbered(19), {"@"})},
    {"trailing empty lines dropped", Block({"a", "", ""}), "", {"a", "@"}},
    {"a line of just @ stays text", Block({"a", "", "b"}), D + "@", {"a", "@ ", "b", "@"}},
    {"Esc right after a change keeps it", Block({"abc"}), "x", {"xabc", "@"}},
}));

TEST(DescriptionEditor, WindowFollowsTheTextAndKeepsItsColours) {
  ResetAll();
  DrawLayout(kit);
  TextBlock block = Block(Numbered(12));
  ShowBlockField(kit, block);
  // Scroll down, type, split, delete and scroll back: the window always
  // shows the text, drawn in HighColor on BackColor, the frame untouched.
  ScriptKeys(Rep(D, 9) + "xy" + R + EN + CY + Rep(U, 10) + "z" + ESC);
  EditBlockField(kit, block);
  EXPECT_EQ(block.lines[0], "zL1");
  EXPECT_EQ(block.lines[9], "xyL");
  EXPECT_EQ(block.lines[10], "L11");
  EXPECT_EQ(block.lines[12], "@");
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(ScreenRowText(16 + r), block.lines[r - 1]) << r;
  for (int x = 1; x <= 80; ++x) {
    EXPECT_EQ(GetCellChar(x, 16), 205);
    EXPECT_EQ(GetCellChar(x, 24), 205);
    // An attribute byte holds the background above the low four bits and the text colour in them.
    // All 80 columns are checked, so the cells beyond the text must have the window's colours too.
    EXPECT_EQ(GetCellAttr(x, 17), static_cast<uint8_t>((BackColor << 4) | HighColor)) << x;
  }
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
}

}  // namespace
}  // namespace rk
