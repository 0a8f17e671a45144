// The single-line field editor on the EditLine and the status field, driven
// by scripted keys through the screen kit's EditLineField.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "editor_test_support.h"
#include "formats/records.h"
#include "platform/console.h"
#include "test_support.h"
#include "widgets/field_editor.h"
#include "widget_test_support.h"
#include "widgets/screen_kit.h"

namespace rk {
namespace {

// The kit of the editor run each test draws (DrawLayout starts it afresh).
KitState kit;

using namespace test;  // the shared fixtures, keys and readers

struct StatusCase {
  int column, line, length;
  std::string shown;
};

class EditStatusOf : public ::testing::TestWithParam<StatusCase> {};

TEST_P(EditStatusOf, Formats) {
  const StatusCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  // Column 10 is the last cell of the status field. The stray x must be overwritten even by a
  // short status, which shows that the whole field is written.
  PutCellChar(10, 25, 'x');
  ShowEditStatus(kit, c.column, c.line, c.length);
  EXPECT_EQ(StatusField(), c.shown) << c.column << "," << c.line << "," << c.length;
  // Characters only: the cells keep the colours the screen was drawn in,
  // and the cursor does not move.
  EXPECT_EQ(GetCellAttr(3, 25), static_cast<uint8_t>((BackColor << 4) | NormalColor));
  // The neighbours on both sides, columns 2 and 11, must stay blank: the status may not spill out
  // of columns 3 to 10.
  EXPECT_EQ(GetCellChar(2, 25), ' ');
  EXPECT_EQ(GetCellChar(11, 25), ' ');
}

INSTANTIATE_TEST_SUITE_P(EditStatus, EditStatusOf, ::testing::ValuesIn(std::vector<StatusCase>{
    {5, 0, 12, " 5:12   "}, {5, 3, 12, " 5, 3:12"}, {0, 0, 0, "        "},
    {12, 20, 80, "12,20:80"}, {1, 0, 0, " 1: 0   "}, {1, 1, 0, " 1, 1: 0"},
}));

// ================================================================ FieldEditor

struct FieldCase {
  // Names the case in failure messages.
  const char* what;
  // Also the text the editor starts from, since it reads the line and not the variable it is
  // given.
  std::string start;   // the value shown on the EditLine
  bool upper;
  std::string keys;    // before the final Enter (or Esc)
  std::string marked;  // the text after the keys, '|' at the cursor
  // Column and length while editing; blanks at its end may be left out here.
  std::string status;
  // The value after the end key. It can be shorter than the marked text, because blanks at the end
  // are dropped on storing.
  std::string stored;
};

// Runs one case and checks two moments: the screen as it stood after the case's keys, before
// endKey was handled, and the state once the editor has returned. Enter and Esc share it because
// both are expected to store the text.
void RunFieldCase(const FieldCase& c, const std::string& endKey) {
  ResetAll();
  DrawLayout(kit);
  ShowStringField(kit, c.start);
  Moment m;
  WatchEveryKey(m, EditLine);
  ScriptKeys(c.keys + endKey);
  // If the editor started from this text instead of the EditLine, the stored value would give it
  // away.
  std::string field = "old contents play no part";
  EditLineField(kit, field, c.upper);
  // The watching ends here, before m goes out of scope.
  CurrentFrontend().present = nullptr;

  // The bar's index counts from 0 and the cursor column from 1: "he|lo" has the bar at 2, so the
  // cursor must be in column 3.
  const size_t bar = c.marked.find('|');
  ASSERT_NE(bar, std::string::npos) << c.what;
  std::string text = c.marked;
  text.erase(bar, 1);
  // The line shows 78 columns, so a longer value is compared only by its visible part; its full
  // length is checked through the status and the stored value.
  EXPECT_EQ(m.rows.at(0), TrimEnd(text.substr(0, 78))) << c.what;
  EXPECT_EQ(m.x, static_cast<int>(bar) + 1) << c.what;
  std::string status = c.status;
  status.resize(8, ' ');  // the rest of the status field is blank
  EXPECT_EQ(m.status, status) << c.what;
  EXPECT_EQ(field, c.stored) << c.what;
  EXPECT_EQ(StatusField(), "        ") << c.what;  // cleared at the end
  EXPECT_EQ(kit.currentWindow, MenuWindow) << c.what;
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden) << c.what;
}

class FieldKeys : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldKeys, EndedByEnter) { RunFieldCase(GetParam(), EN); }

std::vector<FieldCase> KeysCases() {
  const std::string a76 = Rep('a', 76), a77 = Rep('a', 77), a78 = Rep('a', 78);
  return {
      {"cursor starts in column 1", "hello", false, "", "|hello", " 1: 5", "hello"},
      {"typing inserts", "hello", false, "X", "X|hello", " 2: 6", "Xhello"},
      {"typing at the end", "hello", false, CR + "!", "hello!|", " 7: 6", "hello!"},
      {"Backspace", "hello", false, CR + BS, "hell|", " 5: 4", "hell"},
      {"Backspace inside", "hello", false, R + R + BS, "h|llo", " 2: 4", "hllo"},
      {"Backspace in column 1", "hello", false, BS, "|hello", " 1: 5", "hello"},
      {"Del", "hello", false, DEL, "|ello", " 1: 4", "ello"},
      {"Del inside", "hello", false, R + R + DEL, "he|lo", " 3: 4", "helo"},
      {"Del after the end", "hello", false, CR + DEL, "hello|", " 6: 5", "hello"},
      {"Right stops after the end", "hello", false, Rep(R, 9), "hello|", " 6: 5", "hello"},
      {"Left stops at column 1", "hello", false, R + L + L, "|hello", " 1: 5", "hello"},
      {"Left", "hello", false, CR + L + L, "hel|lo", " 4: 5", "hello"},
      {"Ctrl-Left", "hello", false, CR + CL, "|hello", " 1: 5", "hello"},
      {"Ctrl-Y", "hello", false, R + R + CY, "|", " 1: 0", ""},
      {"Ctrl-Y then typing", "hello", false, CY + "new", "new|", " 4: 3", "new"},
      {"empty start", "", false, "", "|", " 1: 0", ""},
      {"blanks at the end are dropped", "", false, "ab  ", "ab  |", " 5: 4", "ab"},
      {"blanks at the start stay", "", false, "  ab", "  ab|", " 5: 4", "  ab"},
      {"leading blanks of the value", "  lead", false, "", "|  lead", " 1: 6", "  lead"},
      {"other keys do nothing", "hello", false, "\t" + Ext(scan::kF1) + Ext(scan::kUp) + "\x05\x03\xA6",
       "|hello", " 1: 5", "hello"},
      {"End", "hello", false, Ext(scan::kEnd), "hello|", " 6: 5", "hello"},
      {"Home", "hello", false, R + R + Ext(scan::kHome), "|hello", " 1: 5", "hello"},
      {"code page characters", "", false, "\x82\xA5\x80", "\x82\xA5\x80|", " 4: 3", "\x82\xA5\x80"},
      {"capitals: a to z only", "abc", true, "xY1\x82,", "XY1\x82,|abc", " 6: 8", "XY1\x82,abc"},
      {"typing at the end stops at 76", "", false, Rep("a", 80), a76 + "|", "77:76", a76},
      {"a 77th character before the end", a76, false, "b", "b|" + a76, " 2:77", "b" + a76},
      {"77 characters: typing does nothing", a77, false, "b" + CR + "b", a77 + "|", "78:77", a77},
      {"78 characters: moved through", a78, false, Rep(R, 77), a77 + "|a", "78:78", a78},
      {"78 characters: Del on the last", a78, false, Rep(R, 77) + DEL, a77 + "|", "78:77", a77},
  };
}

INSTANTIATE_TEST_SUITE_P(Keys, FieldKeys, ::testing::ValuesIn(KeysCases()));

TEST(FieldEditor, EscKeepsTheChangeAsEnterDoes) {
  // X goes in before the h and Del removes the h, giving "Xello". In the next case Esc after
  // Ctrl-Y stores the empty text, so Esc does not bring the old value back.
  RunFieldCase({"Esc", "hello", false, "X" + DEL, "X|ello", " 2: 5", "Xello"}, ESC);
  RunFieldCase({"Esc after Ctrl-Y", "hello", false, CY, "|", " 1: 0", ""}, ESC);
}

// A value as long as the line or longer scrolls within it: the line shows
// the stretch of it that holds the cursor, as much of it as fits.
struct LongCase {
  const char* what;
  std::string start;
  std::string keys;  // before the final Enter
  size_t first;      // the first character the line shows
  int x;             // the cursor's column
  std::string status;
  std::string stored;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.what; }

class LongFields : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongFields, ScrollWithinTheLine) {
  const LongCase& c = GetParam();
  ResetAll();
  DrawLayout(kit);
  ShowStringField(kit, c.start);
  Moment m;
  WatchEveryKey(m, EditLine);
  ScriptKeys(c.keys + EN);
  std::string field = "old contents play no part";
  EditLineField(kit, field, false);
  CurrentFrontend().present = nullptr;
  // What the line showed before the Enter: the text as it was then.
  const std::string text = c.stored;
  EXPECT_EQ(m.rows.at(0), TrimEnd(text.substr(std::min(c.first, text.size()), 78)));
  EXPECT_EQ(m.x, c.x);
  std::string status = c.status;
  status.resize(8, ' ');
  EXPECT_EQ(m.status, status);
  EXPECT_EQ(field, c.stored);
  // Afterwards the line shows the value from its start, as a preview does,
  // so that the field entered again takes it whole.
  EXPECT_EQ(EditLineText(), TrimEnd(c.stored.substr(0, 78)));
  ScriptKeys(EN);
  std::string again;
  EditLineField(kit, again, false);
  EXPECT_EQ(again, c.stored);
}

std::string Long(size_t n) {
  std::string s;
  for (size_t i = 0; s.size() < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

const std::string L100 = Long(100), A78 = Rep('a', 78);
const std::string HOME = Ext(scan::kHome), END = Ext(scan::kEnd);

INSTANTIATE_TEST_SUITE_P(FieldEditor, LongFields, ::testing::ValuesIn(std::vector<LongCase>{
    {"78 characters: End scrolls by one", A78, END, 1, 78, "79:78", A78},
    {"78 characters: shortened at the end, all in view again", A78, END + BS + BS, 0, 77, "77:76", Rep('a', 76)},
    {"a long value left unchanged is kept whole", L100, "", 0, 1, " 1:100", L100},
    {"End: the tail in view", L100, END, 23, 78, "101:100", L100},
    {"Ctrl-Right as End", L100, CR, 23, 78, "101:100", L100},
    {"Home from the end", L100, END + HOME, 0, 1, " 1:100", L100},
    {"Right walks the tail into view", L100, Rep(R, 80), 3, 78, "81:100", L100},
    {"Left from the end walks back", L100, END + Rep(L, 78), 22, 1, "23:100", L100},
    {"Del at the end does nothing", L100, END + DEL, 23, 78, "101:100", L100},
    {"shortened at its end", L100, END + BS + BS + BS, 20, 78, "98:97", L100.substr(0, 97)},
    {"a character put in place of another", L100, DEL + "Z", 0, 2, " 2:100", "Z" + L100.substr(1)},
    {"typing does not make it longer than it was", L100, "Z", 0, 1, " 1:100", L100},
    {"blanks at the end of an unchanged value stay", "abc  ", "", 0, 1, " 1: 3", "abc  "},
    {"changed, the blanks at the end go", "abc  ", "d", 0, 2, " 2: 4", "dabc"},
}));

// Through the editors: a tbaMUD name with colour codes, longer than the line,
// entered and left as it was.
TEST(FieldEditor, AnEditorsLongNameEnteredAndLeftIsKeptWhole) {
  const std::string name = "@cThe @RGreat@c Hall of the @YGolden@c Dragon, where the @Wwhite@c banners hang@n";
  ASSERT_GT(name.size(), 80u);
  ResetAll();
  S().room.name = name;
  S().mobile.shortDesc = name;
  S().mobile.keywords = "DRAGON GOLDEN " + Rep("WYRM ", 16);
  const std::string keywords = S().mobile.keywords;
  EXPECT_TRUE(RunEditor(EditorTarget::Room, To(3) + kEnter + kEnter + kLeave));
  EXPECT_EQ(S().room.name, name);
  EXPECT_TRUE(RunEditor(EditorTarget::Mobile, To(8) + kEnter + kEnter + kRight + kRight + kEnter + kEnter + kLeave));
  EXPECT_EQ(S().mobile.shortDesc, name);
  EXPECT_EQ(S().mobile.keywords, keywords);
}

TEST(FieldEditor, StartsFromTheEditLineNotFromTheField) {
  ResetAll();
  DrawLayout(kit);
  ShowNumberField(kit, -12);
  std::string text = "999";
  // From the end of the shown -12 the 3 makes -123; starting from the variable would have given
  // 9993.
  ScriptKeys(CR + "3\n");
  EditLineField(kit, text, false);
  EXPECT_EQ(text, "-123");
  EXPECT_EQ(ReadNumberText(text).value, -123);
}

}  // namespace
}  // namespace rk
