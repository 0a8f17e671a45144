// The DOS-like screen model: windows, wrapping, scrolling, line operations,
// direct cell access, colours and line input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Ext;
using test::ResetAll;
using test::ScriptKeys;

TEST(ConsoleModel, WindowRelativeCursorWrapAndScroll) {
  ResetAll();
  Window(10, 5, 14, 7);  // 5 x 3
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  Write("abcdefg");  // wraps after five characters
  EXPECT_EQ(ScreenRowText(5), std::string(9, ' ') + "abcde");
  EXPECT_EQ(ScreenRowText(6), std::string(9, ' ') + "fg");
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
  WriteLn();
  WriteLn("xy");  // now on the last row; the line end scrolls the window
  EXPECT_EQ(ScreenRowText(5), std::string(9, ' ') + "fg");
  EXPECT_EQ(ScreenRowText(6), std::string(9, ' ') + "xy");
  EXPECT_EQ(ScreenRowText(7), "");
  EXPECT_EQ(WhereY(), 3);
  GotoXY(6, 1);  // outside the window: ignored
  EXPECT_EQ(WhereY(), 3);
  // Cells outside the window were never touched.
  EXPECT_EQ(ScreenRowText(4), "");
  EXPECT_EQ(ScreenRowText(8), "");
}

TEST(ConsoleModel, ClearInsertDeleteLines) {
  ResetAll();
  for (int i = 1; i <= 4; ++i) WriteLn("row" + std::to_string(i));
  Window(1, 1, 80, 4);
  GotoXY(1, 2);
  InsLine();
  EXPECT_EQ(ScreenRowText(1), "row1");
  EXPECT_EQ(ScreenRowText(2), "");
  EXPECT_EQ(ScreenRowText(3), "row2");
  EXPECT_EQ(ScreenRowText(4), "row3");
  EXPECT_EQ(ScreenRowText(5), "");  // row4 fell out of the window, nothing below moved
  DelLine();
  EXPECT_EQ(ScreenRowText(2), "row2");
  EXPECT_EQ(ScreenRowText(4), "");
  GotoXY(3, 1);
  ClrEol();
  EXPECT_EQ(ScreenRowText(1), "ro");
  ClrScr();
  EXPECT_EQ(ScreenRowText(2), "");
  EXPECT_EQ(WhereX(), 1);
}

TEST(ConsoleModel, ColoursBlinkAndDirectCells) {
  ResetAll();
  TextBackground(3);
  TextColor(14 + 128);
  Write("A");
  EXPECT_EQ(GetCellAttr(1, 1), 0x80 | (3 << 4) | 14);
  TextColor(1);
  EXPECT_EQ(TextAttr(), (3 << 4) | 1);
  GotoXY(10, 10);
  PutCellChar(75, 25, 'B');  // character only: colour and cursor stay
  EXPECT_EQ(GetCellChar(75, 25), 'B');
  EXPECT_EQ(GetCellAttr(75, 25), 0x07);
  EXPECT_EQ(WhereX(), 10);
  SetCursorShape(CursorShape::Hidden);
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
  auto attrs = DumpScreenAttrs();
  EXPECT_EQ(attrs[0].substr(0, 2), "BE");
}

TEST(ConsoleModel, TranscriptRowsAreWrittenWhenLeft) {
  ResetAll();
  Write("progress 1");
  GotoXY(10, 1);
  Write("2");  // rewriting within a row writes nothing yet
  EXPECT_TRUE(test::Transcript().empty());
  WriteLn();
  Write(std::string(85, 'x'));  // wrapping leaves the row
  ASSERT_EQ(test::Transcript().size(), 2u);
  EXPECT_EQ(test::Transcript()[0], "progress 2");
  EXPECT_EQ(test::Transcript()[1], std::string(80, 'x'));
}

// A line that fills its row to the window's edge has left the row already:
// its line end adds no empty row, however the line and its end are written.
// Anything written or a cursor moved between them makes the line end an
// ordinary one again.
TEST(ConsoleModel, ALineAsWideAsTheWindowIsFollowedByNoEmptyRow) {
  const std::string full(80, 'x'), wide(81, 'w');
  struct Case {
    const char* what;
    std::function<void()> write;
    std::vector<std::string> rows;  // the rows left, then the row "next" stands in
  };
  const std::vector<Case> cases = {
      {"WriteLn of 80", [&] { WriteLn(full); }, {full}},
      {"Write of 80, then WriteLn()", [&] { Write(full); WriteLn(); }, {full}},
      {"a line end inside the text", [&] { Write(full + "\nnext2\n"); }, {full, "next2"}},
      {"two rows' worth", [&] { WriteLn(full + full); }, {full, full}},
      {"one more than a row", [&] { WriteLn(wide); }, {wide.substr(1), "w"}},
      {"79 and a line end", [&] { WriteLn(full.substr(1)); }, {full.substr(1)}},
      {"two line ends", [&] { WriteLn(full); WriteLn(); }, {full, ""}},
      {"a cursor move between", [&] { Write(full); GotoXY(1, WhereY()); WriteLn(); }, {full, ""}},
      {"in a window of 20", [&] { Window(11, 1, 30, 25); WriteLn(std::string(20, 'y')); },
       {std::string(10, ' ') + std::string(20, 'y')}},
  };
  for (const Case& c : cases) {
    ResetAll();
    c.write();
    Write("next");
    WriteLn();
    std::vector<std::string> want = c.rows;
    const Rect w = CurrentWindow();
    want.push_back(std::string(static_cast<size_t>(w.left - 1), ' ') + "next");
    EXPECT_EQ(test::Transcript(), want) << c.what;
  }
}

TEST(ConsoleModel, ReadLineEditing) {
  const std::string left = Ext(scan::kLeft), right = Ext(scan::kRight), home = Ext(scan::kHome),
                    end = Ext(scan::kEnd), del = Ext(scan::kDel);
  const std::pair<std::string, std::string> cases[] = {
      {"look\n", "look"},
      {"lok" + left + "o\n", "look"},
      {"ook" + home + "l" + end + "s\n", "looks"},
      {"lxook" + home + right + del + "\n", "look"},
      {"looks\b\n", "look"},
      {"ab" + left + left + "\b\n", "ab"},  // Backspace at the start does nothing
      {"ab" + end + del + "\n", "ab"},       // Del at the end does nothing
  };
  for (const auto& [keys, result] : cases) {
    ResetAll();
    ScriptKeys(keys);
    EXPECT_EQ(ReadLine(255), result) << keys;
  }
  // The echo reads like the screen: typed text on the row, then a line end.
  ResetAll();
  ScriptKeys("lok" + left + "o\n");
  Write("> ");
  ReadLine(255);
  EXPECT_EQ(test::Transcript().back(), "> look");
  // At most maxLen characters are taken.
  ResetAll();
  ScriptKeys("abcdef\n");
  EXPECT_EQ(ReadLine(3), "abc");
}

TEST(ConsoleModel, ReadLineRecallsEarlierLines) {
  const std::string up = Ext(scan::kUp), down = Ext(scan::kDown);
  ResetAll();
  ScriptKeys("first\nsecond\n" + up + up + "\n" + up + down + "x\n");
  EXPECT_EQ(ReadLine(255), "first");
  EXPECT_EQ(ReadLine(255), "second");
  EXPECT_EQ(ReadLine(255), "first");  // Up twice
  EXPECT_EQ(ReadLine(255), "x");      // Up then Down gives an empty line again
  EXPECT_EQ(test::Transcript()[2], "first");
}

TEST(ConsoleModel, ReadLineWrapsAndScrollsAtTheBottom) {
  ResetAll();
  GotoXY(1, 25);
  ScriptKeys(std::string(100, 'q') + "\n");
  Write("> ");
  std::string got = ReadLine(255);
  EXPECT_EQ(got.size(), 100u);
  auto& t = test::Transcript();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[t.size() - 2], "> " + std::string(78, 'q'));
  EXPECT_EQ(t.back(), std::string(22, 'q'));
}

// Ctrl-C ends a line at any point and Ctrl-D an empty one, but only for a
// caller that asks for breaks; a break is kept out of the history.
struct ReadLineBreaksCase {
  std::string keys;
  bool askBreak;
  std::string text;
  LineEnd end;
};

class ReadLineBreaks : public ::testing::TestWithParam<ReadLineBreaksCase> {};

TEST_P(ReadLineBreaks, Each) {
  const ReadLineBreaksCase& c = GetParam();
  ResetAll();
  ScriptKeys(c.keys + Ext(scan::kUp) + "\n");
  LineEnd end = c.end == LineEnd::Break ? LineEnd::Enter : LineEnd::Break;
  EXPECT_EQ(ReadLine(255, c.askBreak ? &end : nullptr), c.text) << c.keys;
  if (c.askBreak) {
    EXPECT_EQ(end, c.end) << c.keys;
  }
  // Up recalls the line only when Enter ended it.
  EXPECT_EQ(ReadLine(255), c.end == LineEnd::Enter ? c.text : "") << c.keys;
}

INSTANTIATE_TEST_SUITE_P(ConsoleModel, ReadLineBreaks, ::testing::ValuesIn(std::vector<ReadLineBreaksCase>{
    {"ab\x03", true, "ab", LineEnd::Break},   {"\x04", true, "", LineEnd::Break},
    {"ab\x04\n", true, "ab", LineEnd::Enter}, {"a\x03\x04" "b\n", false, "ab", LineEnd::Enter},
}));

TEST(ConsoleModel, EndOfInputThrows) {
  ResetAll();
  ScriptKeys("ab");
  EXPECT_THROW(ReadLine(10), InputEnded);
}

}  // namespace
}  // namespace rk
