// The editor screen: its layout and colours, the show primitives, pick and
// check lists, the menu bar, the number rule and the main-menu loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/screen_kit.h"
#include "formats/records.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "test_support.h"
#include "editors/full_screen.h"

namespace rk {
namespace {

// The kit of the editor run each test draws (DrawLayout starts it afresh).
KitState kit;

using test::DrawLayout;
using test::Ext;
using test::ResetAll;
using test::ScriptKeys;

// Keys are strings so that a script can be built with +, as in kUp + kEsc, and handed to
// ScriptKeys in one piece.
const std::string kUp = Ext(scan::kUp), kDown = Ext(scan::kDown), kLeft = Ext(scan::kLeft),
                  kRight = Ext(scan::kRight);
const std::string kEnter = "\n", kEsc = "\x1b";

// The background goes in the high four bits and the foreground in the low four, so light grey (7)
// on black (0) gives 0x07. Both colours must lie in 0 to 15, or they would spill into each other.
uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>((bg << 4) | fg); }
uint8_t FrameAttr() { return Attr(NormalColor, BackColor); }
uint8_t InsideAttr() { return Attr(HighColor, BackColor); }
uint8_t BarAttr() { return Attr(InputColor, BarColor); }

// Absolute cell of a window-relative position.
uint8_t CharIn(int window, int x, int y) {
  // Window positions count from 1, as screen positions do, hence the - 1. The list window starts
  // at column 49, row 2, so its cell (6, 4) is screen cell (54, 5).
  const Rect& r = WindowTable[window];
  return GetCellChar(r.left + x - 1, r.top + y - 1);
}
uint8_t AttrIn(int window, int x, int y) {
  const Rect& r = WindowTable[window];
  return GetCellAttr(r.left + x - 1, r.top + y - 1);
}
// Returns one window row as raw CP437 bytes with trailing blanks dropped, so an empty row compares
// equal to "". The row is cut out by column, which needs the untrimmed screen row: substr throws
// when the start lies past the end of the string.
std::string RowIn(int window, int y) {
  const Rect& r = WindowTable[window];
  std::string row = ScreenRowText(r.top + y - 1, false).substr(r.left - 1, r.right - r.left + 1);
  size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? "" : row.substr(0, end + 1);
}
// Looks at characters only. A window full of coloured blanks still counts as blank.
bool WindowBlank(int window) {
  const Rect& r = WindowTable[window];
  for (int y = 1; y <= r.bottom - r.top + 1; ++y)
    if (!RowIn(window, y).empty()) return false;
  return true;
}

// The model as UTF-8 text, trailing blanks dropped; the interiors of the
// four windows blanked, so that what an editor draws inside them does not
// count.
std::string LayoutText() {
  // The interiors are blanked while a row still has one byte for each cell. After the conversion
  // to UTF-8 a line-drawing character takes several bytes, and x - 1 would no longer find its
  // column.
  std::vector<std::string> rows = DumpScreenText(false);
  for (int w = 1; w <= 4; ++w) {
    const Rect& r = WindowTable[w];
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) rows[y - 1][x - 1] = ' ';
  }
  std::string text;
  for (std::string& row : rows) {
    size_t end = row.find_last_not_of(' ');
    // A blank row shrinks to nothing but still gets its newline below, so the text keeps one line
    // for each screen row.
    row.resize(end == std::string::npos ? 0 : end + 1);
    text += Cp437StringToUtf8(row) + "\n";
  }
  return text;
}

// Runs FullScreenEdit on the keys and returns the screen as it was when the
// editor first waited for a key.
struct Captured {
  std::string layout;
  // One string for each screen row, with two hex digits for each cell.
  std::vector<std::string> attrs;
  // Stays false when the screen was never presented; a caller should check it before it reads the
  // other two fields.
  bool taken = false;
};
// Hooks the frontend's present call, since the editor clears the screen when it leaves and nothing
// would be left to look at afterwards. The keys must lead out of the editor, or the script runs
// dry inside it.
Captured EditAndCapture(int target, const std::string& keys) {
  ScriptKeys(keys);
  Captured c;
  CurrentFrontend().present = [&c] {
    if (c.taken) return;
    // Later calls to present return early, so the first picture is not overwritten by the cleared
    // screen.
    c.taken = true;
    c.layout = LayoutText();
    c.attrs = DumpScreenAttrs();
  };
  FullScreenEdit(S(), static_cast<EditorTarget>(target));
  // The hook holds a reference to the local c and must not outlive this function.
  CurrentFrontend().present = nullptr;
  return c;
}

// ---------------------------------------------------------------- layout

TEST(ScreenKit, EditorScreenLayoutAndColours) {
  const std::string golden = test::ReadFile(ROOMKIT_TEST_DATA "/screen/editor_frame.txt");
  // Stops here on an empty text, as every comparison below would then fail without telling why.
  ASSERT_FALSE(golden.empty());
  // Both editors are held against the same picture. That works because LayoutText blanks the
  // window interiors, where the two may differ.
  for (int target : {1, 2}) {
    ResetAll();
    Captured c = EditAndCapture(target, kEnter);  // Enter on QUIT leaves at once
    ASSERT_TRUE(c.taken) << target;
    EXPECT_EQ(c.layout, golden) << "editor " << target;

    // Reads a cell's colour back from the dump. Column x starts at digit (x - 1) * 2, so column 3
    // is the two digits from offset 4.
    auto attr = [&c](int x, int y) {
      return static_cast<uint8_t>(std::stoi(c.attrs[y - 1].substr((x - 1) * 2, 2), nullptr, 16));
    };
    // Frames, double lines, the credit line and the status row: NormalColor
    // on BackColor; window interiors were cleared in HighColor.
    const int frameCells[][2] = {{1, 1},  {47, 1}, {48, 1}, {80, 1},  {1, 12}, {80, 12},
                                 {1, 6},  {47, 6}, {48, 6}, {80, 6},  {1, 13}, {80, 15},
                                 {1, 14}, {80, 14}, {40, 16}, {40, 24}, {1, 25}, {23, 25},
                                 {62, 25}, {80, 25}};
    for (const auto& cell : frameCells)
      EXPECT_EQ(attr(cell[0], cell[1]), FrameAttr()) << cell[0] << "," << cell[1];
    const int insideCells[][2] = {{2, 14}, {79, 14}, {1, 17}, {80, 23}, {49, 2}, {79, 11}};
    for (const auto& cell : insideCells)
      EXPECT_EQ(attr(cell[0], cell[1]), InsideAttr()) << cell[0] << "," << cell[1];
  }
}

TEST(ScreenKit, CreditLineIsFortyCharactersFromColumn23) {
  // Forty characters from column 23 end in column 62, the two cells of row 25 whose colour the
  // layout test looks at.
  EXPECT_EQ(std::string(kCreditLine).size(), 40u);
  ResetAll();
  Captured c = EditAndCapture(1, kEnter);
  std::vector<std::string> rows;
  size_t start = 0;
  // Splits at the newlines. Each row ends with one, so no rest is left after the last, and 25
  // screen rows give exactly 25 strings.
  for (size_t nl; (nl = c.layout.find('\n', start)) != std::string::npos; start = nl + 1)
    rows.push_back(c.layout.substr(start, nl - start));
  ASSERT_EQ(rows.size(), 25u);
  // The 22 blanks are columns 1 to 22.
  EXPECT_EQ(rows[24], std::string(22, ' ') + std::string(kCreditLine));
}

TEST(ScreenKit, LeavingGivesBackTheConsole) {
  for (bool colorsOn : {false, true}) {
    for (int target : {1, 2, 7}) {
      ResetAll();
      // The colour choice is set twice, in the settings the editor is given and in the console
      // itself, so that both agree before it starts.
      S().settings.colors = colorsOn;
      ShowColors(colorsOn);
      // Light grey on black without colours; else as the editor cleared it.
      const uint8_t want = colorsOn ? FrameAttr() : 0x07;
      ScriptKeys(kEnter);
      FullScreenEdit(S(), static_cast<EditorTarget>(target));
      for (int y = 1; y <= kScreenHeight; ++y) {
        // ASSERT ends the test at the first wrong cell; with EXPECT one wrong colour could report
        // up to 80 * 25 = 2000 failures.
        ASSERT_EQ(ScreenRowText(y), "") << target << " row " << y;
        for (int x = 1; x <= kScreenWidth; ++x) ASSERT_EQ(GetCellAttr(x, y), want) << x << "," << y;
      }
      EXPECT_EQ(TextAttr(), want);
      // The text window has to span the whole screen again. If an editor window stayed in force,
      // later output would be confined to it.
      const Rect w = CurrentWindow();
      EXPECT_EQ(w.left, 1);
      EXPECT_EQ(w.top, 1);
      EXPECT_EQ(w.right, 80);
      EXPECT_EQ(w.bottom, 25);
      EXPECT_EQ(Screen().cursorShape, CursorShape::Normal);
      EXPECT_EQ(Screen().cursorX, 1);
      EXPECT_EQ(Screen().cursorY, 1);
    }
  }
}


TEST(ScreenKit, SelectWindowKeepsThePreviousOne) {
  ResetAll();
  // DrawLayout leaves the menu window selected, which is why it is the previous window after the
  // next call.
  DrawLayout(kit);
  SelectWindow(kit, ListWindow);
  EXPECT_EQ(kit.previousWindow, MenuWindow);
  EXPECT_EQ(kit.currentWindow, ListWindow);
  EXPECT_EQ(TextAttr(), InsideAttr());
  // Selecting a window also puts the cursor in its top left cell, here column 49, row 2 of the
  // screen.
  EXPECT_EQ(Screen().cursorX, 49);
  EXPECT_EQ(Screen().cursorY, 2);
  ShowNumberField(kit, -1);  // returns to the ListWindow
  EXPECT_EQ(kit.currentWindow, ListWindow);
  EXPECT_EQ(RowIn(EditLine, 1), "-1");
  EXPECT_EQ(AttrIn(EditLine, 1, 1), InsideAttr());
}

// ---------------------------------------------------------------- fields

TEST(ScreenKit, ShowStringFieldNeverScrollsTheEditLine) {
  // The edit line is 78 cells wide, columns 2 to 79. The 78-character value fills it to the last
  // cell, where plain output could wrap and scroll the one-row window. The 80-character value ends
  // in "za", so a picture that showed the wrong part of it would be noticed.
  const std::string s78(78, 'x'), s80 = std::string(78, 'y') + "za";
  struct Case {
    std::string value, shown;
  } cases[] = {{"The Hall", "The Hall"}, {"  lead", "  lead"}, {s78, s78}, {s80, s80.substr(0, 78)}};
  for (const Case& c : cases) {
    ResetAll();
    DrawLayout(kit);
    // A longer text goes in first, so that leftovers would show behind a short value such as "The
    // Hall".
    ShowStringField(kit, "old text that is longer");
    ShowStringField(kit, c.value);
    EXPECT_EQ(RowIn(EditLine, 1), c.shown);
    EXPECT_EQ(GetCellChar(1, 14), 179);  // the frame stays
    EXPECT_EQ(GetCellChar(80, 14), 179);
    EXPECT_EQ(kit.currentWindow, MenuWindow);
    // Only the picture is cut. The kit remembers the value in full, all 80 characters of the
    // longest case.
    EXPECT_EQ(kit.editLineValue, c.value);
  }
}

// Builds a block from lines, closed by a line "@" that marks its end. A block that uses all
// kBlockLines lines has no room for the mark and goes without. The caller must not pass more lines
// than that, as the copy does not check.
TextBlock Block(const std::vector<std::string>& lines, bool end = true) {
  TextBlock b;
  for (size_t i = 0; i < lines.size(); ++i) b.lines[i] = lines[i];
  if (end && lines.size() < kBlockLines) b.lines[lines.size()] = "@";
  return b;
}

TEST(ScreenKit, ShowBlockFieldShowsTheFirstSevenLines) {
  std::vector<std::string> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("line " + std::to_string(i));
  // A line as wide as the window. It stands in row 1, where a wrap would push "after" down a row,
  // and in row 7, where a wrap would scroll the window.
  const std::string full(80, 'w');
  struct Case {
    TextBlock block;
    std::vector<std::string> rows;  // window rows 1..7
  } cases[] = {
      {Block({}), {"", "", "", "", "", "", ""}},
      {Block({"one", "", "three"}), {"one", "", "three", "", "", "", ""}},
      {Block(twelve), {"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7"}},
      {Block({full, "after", "x", "x", "x", "x", full}), {full, "after", "x", "x", "x", "x", full}},
  };
  for (const Case& c : cases) {
    ResetAll();
    DrawLayout(kit);
    // Leaves text in the window to show that ShowBlockField clears it, even for an empty block.
    // The menu window is then selected again, as that is where the call is expected to return to.
    SelectWindow(kit, TextWindow);
    Write("left over");
    SelectWindow(kit, MenuWindow);
    ShowBlockField(kit, c.block);
    for (int y = 1; y <= 7; ++y) EXPECT_EQ(RowIn(TextWindow, y), c.rows[y - 1]) << y;
    // Rows 16 and 24 lie directly above and below the window's rows 17 to 23, so output that
    // strays by one row would hit them.
    EXPECT_EQ(GetCellChar(1, 16), 205);  // the double lines stay
    EXPECT_EQ(GetCellChar(1, 24), 205);
    EXPECT_EQ(kit.currentWindow, MenuWindow);
  }
}

// ---------------------------------------------------------------- lists

const PickList kList = {"     Things", "Alpha", "Beta", "*", "Gamma", "Delta", "", "", "", ""};
// Element 0 is the title, the entries count from 1 and the first empty string ends the list.
// Unlike kList this one has no "*", so all five entries can take the bar and a mark.
const PickList kChecks = {"     Checks", "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "", "", "", ""};

// The bar starts on entry start, is moved by step and must stand on entry end. From 2, a step of
// +1 meets the "*" at 3 and goes on to 4.
struct MoveListBarStepsAndSkipsSeparatorsCase {
  int start, step, end;
};

class MoveListBarStepsAndSkipsSeparators : public ::testing::TestWithParam<MoveListBarStepsAndSkipsSeparatorsCase> {};

TEST_P(MoveListBarStepsAndSkipsSeparators, Each) {
  const MoveListBarStepsAndSkipsSeparatorsCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  ShowCheckList(kit, kList, CheckMarks{});
  // ShowCheckList goes back to the menu window, and MoveListBar is not given the kit, so the list
  // window has to be selected here.
  SelectWindow(kit, ListWindow);
  int current = c.start;
  // A step of 0 draws the bar where it stands, without moving it.
  MoveListBar(kList, current, 0);
  MoveListBar(kList, current, c.step);
  EXPECT_EQ(current, c.end) << c.start << " " << c.step;
  for (int i = 1; i <= 5; ++i) {
    if (i == 3) return;
    EXPECT_EQ(AttrIn(ListWindow, 6, i + 2), i == c.end ? BarAttr() : InsideAttr())
        << c.start << " " << c.step << " entry " << i;
  }
  EXPECT_EQ(RowIn(ListWindow, 5), "");  // nothing is written for "*"
  EXPECT_EQ(TextAttr() >> 4, BackColor);
}

INSTANTIATE_TEST_SUITE_P(ScreenKit, MoveListBarStepsAndSkipsSeparators,
                         ::testing::ValuesIn(std::vector<MoveListBarStepsAndSkipsSeparatorsCase>{
    {1, -1, 1},  // before the first entry
    {5, +1, 5},  // after the last
    {2, +1, 4},  // over the separator
    {4, -1, 2},  // and back
    {1, +1, 2}, {4, +1, 5}, {5, -1, 4}, {2, 0, 2},
}));

TEST(ScreenKit, ShowCheckListDrawsTitleRuleMarksAndEntries) {
  ResetAll();
  DrawLayout(kit);
  CheckMarks marks{};
  // Entry 3 is the separator. Its mark is set on purpose, to show that a marked separator still
  // leaves its row empty.
  marks[2] = marks[3] = marks[5] = true;
  ShowCheckList(kit, kList, marks);
  EXPECT_EQ(kit.currentWindow, MenuWindow);
  EXPECT_EQ(RowIn(ListWindow, 1), "     Things");
  // The rule is as wide as the list window, columns 49 to 79, which makes 31 cells.
  EXPECT_EQ(RowIn(ListWindow, 2), std::string(31, '\xC4'));
  EXPECT_EQ(RowIn(ListWindow, 3), "     Alpha");
  // The title and the rule take rows 1 and 2, so entry i stands in row i + 2: Beta, entry 2, in
  // row 4. The mark is in column 3 and the text starts in column 6.
  EXPECT_EQ(RowIn(ListWindow, 4), "  \xFE  Beta");
  EXPECT_EQ(RowIn(ListWindow, 5), "");  // nothing for the separator
  EXPECT_EQ(RowIn(ListWindow, 7), "  \xFE  Delta");
  EXPECT_EQ(RowIn(ListWindow, 8), "");
  EXPECT_EQ(AttrIn(ListWindow, 1, 1), FrameAttr());  // title
  EXPECT_EQ(AttrIn(ListWindow, 3, 4), FrameAttr());  // mark
  EXPECT_EQ(AttrIn(ListWindow, 6, 4), InsideAttr()); // entry
}

// Writes the marks of entries 1 to 5 as digits, so that "01001" means entries 2 and 5. A failed
// comparison then reads easily.
std::string Marks(const CheckMarks& m) {
  std::string s;
  for (int i = 1; i <= 5; ++i) s += m[i] ? '1' : '0';
  return s;
}
// The same five digits taken from the screen: 1 where the mark character, 254, stands in column 3.
// Comparing both with one expected string catches a mark that was changed but not redrawn.
std::string ShownMarks() {
  std::string s;
  for (int i = 1; i <= 5; ++i) s += CharIn(ListWindow, 3, i + 2) == 254 ? '1' : '0';
  return s;
}

// The strings start and marks hold one digit for each of the five entries. With single set, a
// choice clears the other marks; without it, a choice flips the one entry.
struct RunCheckListChoiceAndToggleCase {
  bool single;
  std::string start, keys, marks;
};

class RunCheckListChoiceAndToggle : public ::testing::TestWithParam<RunCheckListChoiceAndToggleCase> {};

TEST_P(RunCheckListChoiceAndToggle, Each) {
  const RunCheckListChoiceAndToggleCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  CheckMarks marks{};
  for (int i = 1; i <= 5; ++i) marks[i] = c.start[i - 1] == '1';
  ShowCheckList(kit, kChecks, marks);
  // Esc is added to each script, so the list is left even when the keys of the case do not do so.
  ScriptKeys(c.keys + kEsc);
  RunCheckList(kit, kChecks, marks, c.single);
  EXPECT_EQ(Marks(marks), c.marks) << testing::PrintToString(c.keys);
  EXPECT_EQ(ShownMarks(), c.marks) << testing::PrintToString(c.keys);
  EXPECT_EQ(kit.currentWindow, MenuWindow);
  for (int i = 1; i <= 5; ++i)  // the bar is gone
    EXPECT_EQ(AttrIn(ListWindow, 6, i + 2), InsideAttr()) << i;
}

// The bar begins on entry 1. In the third case, Down and Enter choose entry 2 and take the mark
// from 5, so "01001" becomes "01000". In the fourth, Up stays on 1 and six Downs stop at 5. The
// last clears 1 and 2, and the keys after that change nothing.
INSTANTIATE_TEST_SUITE_P(ScreenKit, RunCheckListChoiceAndToggle,
                         ::testing::ValuesIn(std::vector<RunCheckListChoiceAndToggleCase>{
    {true, "10000", " ", "10000"},
    {true, "10000", kDown + kDown + " " + " ", "00100"},  // Space twice: that entry alone
    {true, "01001", kDown + "\n", "01000"},
    {true, "00000", kUp + kDown + kDown + kDown + kDown + kDown + kDown + " ", "00001"},
    {false, "01001", kDown + " " + " ", "01001"},  // toggled twice: as it was
    {false, "00000", " " + kDown + kDown + "\n", "10100"},
    {false, "11111", " " + kDown + " " + "x\t" + Ext(scan::kRight), "00111"},
}));

// ---------------------------------------------------------------- menus

// A menu laid out as the editors lay theirs out: odd items left, even items
// right, QUIT alone below.
const Menu kMenu = {
    {0, 0, "", {}, {}, {}},        {5, 3, "One", {}, {}, {}},    {28, 3, "Two", {}, {}, {}},   {5, 4, "Three", {}, {}, {}}, {28, 4, "Four", {}, {}, {}},
    {5, 6, "Five", {}, {}, {}},    {28, 6, "Six", {}, {}, {}},   {20, 8, "QUIT", {}, {}, {}},
};

// Finds the bar by its colour in the first cell of each item and returns 0 when no item has it.
// Two bars at once are reported as a failure, which catches an old bar that was not wiped.
int BarItem() {
  int found = 0;
  for (size_t i = 1; i < kMenu.size(); ++i)
    if (AttrIn(MenuWindow, kMenu[i].column, kMenu[i].row) == BarAttr()) {
      EXPECT_EQ(found, 0) << "two bars";
      found = static_cast<int>(i);
    }
  return found;
}

TEST(ScreenKit, DrawMenuAndMoveMenuBar) {
  ResetAll();
  DrawLayout(kit);
  // Items count from 1 and element 0 is only a filler, so the eight elements of kMenu make a count
  // of 7.
  kit.menuCount = 7;
  DrawMenu(kit, kMenu, "  Header: 12", 7);
  EXPECT_EQ(RowIn(MenuWindow, 1), "  Header: 12");
  EXPECT_EQ(AttrIn(MenuWindow, 3, 1), FrameAttr());
  EXPECT_EQ(RowIn(MenuWindow, 2), std::string(45, '\xC4'));
  // "One" takes columns 5 to 7, and the 20 blanks fill columns 8 to 27 up to "Two" in column 28.
  EXPECT_EQ(RowIn(MenuWindow, 3), std::string(4, ' ') + "One" + std::string(20, ' ') + "Two");
  EXPECT_EQ(AttrIn(MenuWindow, 5, 3), InsideAttr());
  EXPECT_EQ(BarItem(), 7);
  // Each step goes on from the item before it. A step of 2 stays in the same column of the menu,
  // and a step past either end stops there: 6 + 2 gives 7, and 7 - 20 gives 1.
  struct Step {
    int step, item;
  } steps[] = {{-2, 5}, {-2, 3}, {-2, 1}, {-2, 1}, {-1, 1}, {+1, 2}, {+2, 4},
               {+2, 6}, {+2, 7}, {+1, 7}, {0, 7}, {-20, 1}};
  int item = 7;
  for (const Step& s : steps) {
    MoveMenuBar(kit, kMenu, item, s.step);
    EXPECT_EQ(item, s.item);
    EXPECT_EQ(BarItem(), s.item);
  }
}

TEST(ScreenKit, ClearSideWindowsClearsAllButTheMenu) {
  ResetAll();
  DrawLayout(kit);
  kit.menuCount = 7;
  DrawMenu(kit, kMenu, "head", 7);
  // Each side window gets something to show first, so that finding it blank afterwards means it
  // was cleared.
  ShowStringField(kit, "field");
  ShowCheckList(kit, kList, CheckMarks{});
  ShowBlockField(kit, Block({"text"}));
  ClearSideWindows(kit);
  EXPECT_TRUE(WindowBlank(EditLine));
  EXPECT_TRUE(WindowBlank(ListWindow));
  EXPECT_TRUE(WindowBlank(TextWindow));
  EXPECT_EQ(RowIn(MenuWindow, 1), "head");
  EXPECT_EQ(kit.currentWindow, MenuWindow);
}

struct MainMenuLoopCase {
  std::string keys;
  std::string log;  // p<item> preview, a<item> action, k<item><key> other key
  int item;         // where the bar stands at the end
  // True when RunMainMenu returns by itself, false when it still wants a key after the script has
  // run out.
  bool ends;
};

class MainMenuLoop : public ::testing::TestWithParam<MainMenuLoopCase> {};

TEST_P(MainMenuLoop, Each) {
  const MainMenuLoopCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  kit.menuCount = 7;
  int item = 7;
  DrawMenu(kit, kMenu, "head", item);
  std::string log;
  // Stays 0 unless an action runs.
  uint8_t duringAction = 0;
  // A copy, since kMenu is shared by the tests and has no callbacks.
  Menu menu = kMenu;
  for (int i = 1; i < static_cast<int>(menu.size()); ++i) {
    // The number i is captured by value because the loop variable is gone by the time the menu
    // calls back; log outlives the loop and can be captured by reference.
    menu[i].preview = [&log, i] {
      log += "p" + std::to_string(i);
      ShowStringField(kit, "preview " + std::to_string(i));
    };
    menu[i].action = [&, i] {
      log += "a" + std::to_string(i);
      // Taken inside the action, as the bar is drawn again once it is over. While it runs, the
      // item is expected in InputColor on the normal background.
      duringAction = AttrIn(MenuWindow, kMenu[i].column, kMenu[i].row);
    };
    menu[i].otherKey = [&log, i](int key) {
      log += "k" + std::to_string(i) + ":" + std::to_string(key);
    };
  }
  ScriptKeys(c.keys);
  bool ended = true;
  // InputEnded is the normal way out for scripts that do not leave the menu; item keeps its last
  // value and can still be checked.
  try {
    RunMainMenu(kit, menu, item);
  } catch (const InputEnded&) {
    ended = false;
  }
  const std::string what = testing::PrintToString(c.keys);
  EXPECT_EQ(log, c.log) << what;
  EXPECT_EQ(item, c.item) << what;
  EXPECT_EQ(BarItem(), c.item) << what;
  EXPECT_EQ(ended, c.ends) << what;
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden) << what;
  if (c.log.find('a') != std::string::npos) {
    EXPECT_EQ(duringAction, Attr(InputColor, BackColor)) << what;
  }
}

// Up and Down step by 2, Left and Right by 1: from 7, Up, Left, Right, Down visit 5, 4, 5 and 7.
// Home and F1 are dropped, while Ctrl-C (3) and q (113) reach the item's otherKey. Enter on QUIT
// ends the loop without calling its action, and Esc moves to QUIT without a preview.
INSTANTIATE_TEST_SUITE_P(ScreenKit, MainMenuLoop, ::testing::ValuesIn(std::vector<MainMenuLoopCase>{
    {kDown, "p7", 7, false},                 // no move, still a preview
    {kUp + kLeft + kRight + kDown, "p5p4p5p7", 7, false},
    {kUp + kUp + kUp + kUp, "p5p3p1p1", 1, false},
    {kUp + Ext(scan::kHome) + Ext(scan::kF1), "p5", 5, false},
    {kUp + kEsc, "p5", 7, false},            // Esc off QUIT: to QUIT, go on
    {kUp + kEsc + kEsc, "p5", 7, true},
    {kEnter, "", 7, true},                   // Enter on QUIT
    {kEsc, "", 7, true},
    {kUp + kEnter + kEnter, "p5a5a5", 5, false},
    {kUp + "\x03" + "q", "p5k5:3k5:113", 5, false},
    {kUp + kDown + kEnter, "p5p7", 7, true},
}));

TEST(ScreenKit, EscOffQuitClearsTheSideWindows) {
  ResetAll();
  DrawLayout(kit);
  kit.menuCount = 7;
  int item = 7;
  DrawMenu(kit, kMenu, "head", item);
  Menu menu = kMenu;
  for (MenuEntry& e : menu)
    e.preview = [] {
      ShowStringField(kit, "value");
      ShowCheckList(kit, kList, CheckMarks{});
      ShowBlockField(kit, Block({"text"}));
    };
  ScriptKeys(kUp);
  // The script ends with the bar on item 5 and its preview on screen. The second run goes on from
  // that same item and picture.
  EXPECT_THROW(RunMainMenu(kit, menu, item), InputEnded);
  // Makes sure there was something to clear before Esc is tried.
  EXPECT_FALSE(WindowBlank(EditLine));
  ScriptKeys(kEsc);
  EXPECT_THROW(RunMainMenu(kit, menu, item), InputEnded);
  EXPECT_TRUE(WindowBlank(EditLine));
  EXPECT_TRUE(WindowBlank(ListWindow));
  EXPECT_TRUE(WindowBlank(TextWindow));
  EXPECT_EQ(item, 7);
}

// ---------------------------------------------------------------- numbers

struct NumberRuleCase {
  std::string text;
  int32_t value;
  bool valid;
};

class NumberRule : public ::testing::TestWithParam<NumberRuleCase> {};

TEST_P(NumberRule, Each) {
  const NumberRuleCase& c = GetParam();
  NumberText n = ReadNumberText(c.text);
  EXPECT_EQ(n.value, c.value) << c.text;
  EXPECT_EQ(n.valid, c.valid) << c.text;
}

// Leading blanks and a sign are accepted, and $ starts a hex number in either case: $FF is 15 * 16
// + 15 = 255. 2147483647 is the largest 32-bit value; a longer number is refused, not wrapped.
// "12x" is refused as a whole, so its leading 12 does not count.
INSTANTIATE_TEST_SUITE_P(ScreenKit, NumberRule, ::testing::ValuesIn(std::vector<NumberRuleCase>{
    {"12", 12, true},       {"  -5", -5, true},     {"+7", 7, true},
    {"$FF", 255, true},     {"$ff", 255, true},     {"1000", 1000, true},
    {"70000", 70000, true}, {"2147483647", 2147483647, true},
    {"x", 0, false},        {"", 0, false},         {"12x", 0, false},
    {"99999999999", 0, false}, {"-", 0, false},     {"$", 0, false},
}));

// ---------------------------------------------------------------- the list loop

struct ListLoopCase {
  const char* what;
  bool columns;
  std::string keys;  // ending with Esc
  std::string calls;  // what the loop called, in order
};

class ListLoopKeys : public ::testing::TestWithParam<ListLoopCase> {};

// The arrows move and preview, in a table of cells also Left and Right;
// Enter acts and the list settles; another key settles the list only when
// the list takes it; Esc ends the loop and leaves the keys behind it.
TEST_P(ListLoopKeys, CallWhatTheListAdds) {
  const ListLoopCase& c = GetParam();
  ResetAll();
  std::string calls;
  ListLoop loop;
  loop.columns = c.columns;
  loop.move = [&calls](int rows, int columns) {
    calls += "move(" + std::to_string(rows) + "," + std::to_string(columns) + ") ";
  };
  loop.preview = [&calls] { calls += "preview "; };
  loop.enter = [&calls] { calls += "enter "; };
  // The return value tells the loop whether the list took the key. Only x is taken here, so only x
  // is followed by settle.
  loop.other = [&calls](int key) {
    calls += "other(" + std::to_string(key) + ") ";
    return key == 'x';
  };
  loop.settle = [&calls] { calls += "settle "; };
  // One more key is put behind Esc. If the loop read ahead or missed the Esc, the ReadKey below
  // would not find the q.
  ScriptKeys(c.keys + "q");
  RunList(loop);
  EXPECT_EQ(calls, c.calls) << c.what;
  EXPECT_EQ(ReadKey(), 'q') << c.what;  // the key behind Esc is left
}

// Without columns, Left and Right are passed to other like any key and, not being taken, cause no
// settle. With columns they become moves of -1 and +1 across. Enter settles but does not preview.
// The numbers 120 and 121 are the codes of x and y.
INSTANTIATE_TEST_SUITE_P(ScreenKit, ListLoopKeys, ::testing::ValuesIn(std::vector<ListLoopCase>{
    {"Esc alone", false, kEsc, ""},
    {"Up and Down", false, kUp + kDown + kEsc, "move(-1,0) preview move(1,0) preview "},
    {"Left and Right in a list", false, kLeft + kRight + kEsc,
     "other(" + std::to_string(key::kLeft) + ") other(" + std::to_string(key::kRight) + ") "},
    {"Left and Right in a table", true, kLeft + kRight + kEsc, "move(0,-1) preview move(0,1) preview "},
    {"Enter", false, kEnter + kEsc, "enter settle "},
    {"a key the list takes", false, "x" + kEsc, "other(120) settle "},
    {"a key it does not", false, "y" + kEsc, "other(121) "},
}));

// A list may leave out the parts it needs not.
TEST(ScreenKit, ListLoopWithoutItsOptionalParts) {
  ResetAll();
  int moved = 0;
  ListLoop loop;
  // Only move is set, so the loop has to pass over the parts that are empty. Two Downs and one Up
  // add up to 1 + 1 - 1 = 1; Enter and z, which have nothing to call, must neither change that nor
  // end the loop.
  loop.move = [&moved](int rows, int) { moved += rows; };
  ScriptKeys(kDown + kDown + kEnter + "z" + kUp + kEsc);
  RunList(loop);
  EXPECT_EQ(moved, 1);
}

}  // namespace
}  // namespace rk
