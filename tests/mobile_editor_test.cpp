// The mobile editor with its data and fighting sub-menus, driven by scripted
// keys through FullScreenEdit(S(), 2).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/mobile_editor.h"
#include "widgets/screen_kit.h"
#include "formats/records.h"
#include "formats/text_rules.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "test_support.h"
#include "editors/full_screen.h"

namespace rk {
namespace {

// The menu's layout (places and labels), for reading the screen.
CopyBuffers gLayoutBuffers;
// MobileMenu needs a state to build from, so these stand-alone globals serve only to make
// kMobileMenu. Their order counts: globals of one source file are initialised from top to bottom,
// so the buffers, run, mobile and state must stand above the menu.
EditorRun gLayoutRun{KitState{}, gLayoutBuffers, 0, ExitCursor{}, {}};
Mobile gLayoutMobile;
MobileEditorState gLayoutState{gLayoutRun, gLayoutMobile, {}, {}};
const Menu kMobileMenu = MobileMenu(gLayoutState);


using test::Ext;
using test::ResetAll;
using test::ScriptKeys;

using namespace test;  // the shared editor keys and builders

// Mobile 3 of level 4, Standing by default and Sleeping now; Invisible and
// Sanctuary plus the unlisted affection 1; Sentinel plus the unlisted
// actions 8 and 1024.
void LoadSampleMobile() {
  // Values are chosen so that the previews can tell them apart: level 4 differs from number 3, and
  // the sample is set straight into S(), where the editor and the checks both look for it.
  Mobile m;
  m.vnum = 3;
  m.level = 4;
  m.keywords = "GUARD TALL";
  m.shortDesc = "a tall guard";
  m.longDesc = Block({"A tall guard stands here,", "watching you."});
  m.description = Block({"He looks bored."});
  m.gold = 120;
  m.alignment = -350;
  m.sex = 1;
  // The two positions differ, so a menu that mixed up the two rows would fail: 8 is shown as
  // Standing, 4 as Sleeping.
  m.defaultPos = 8;
  m.position = 4;
  m.hitDice = "1d12+47";
  m.damageDice = "1d8+0";
  m.armorClass = 6;
  m.thac0 = 17;
  m.exp = 600;
  // Bit 1 has no entry in the affection list. It is here so that the flag tests notice if an
  // unlisted bit gets lost.
  m.affectionFlags = 2 | 128 | 1;
  m.actionFlags = 2 | 8 | 1024;
  S().mobile = m;
}

// The result tells how the run ended: true when the keys left the editor, false when the script
// ran out with it still open. Most tests want false, since the screen then stands as the last key
// left it and can be read.
bool EditMobile(const std::string& keys) { return RunEditor(EditorTarget::Mobile, keys); }

// Turns a place in the list window into a screen cell: window column 6, row 3 is screen column 54,
// row 4.
uint8_t ListAttr(int x, int r) { return GetCellAttr(48 + x, r + 1); }
// Finds the bar by its colour, as the editor gives no index back. Menu places count from 0 and
// screen cells from 1, hence the + 1. The result is an index into kMobileMenu, or 0 when no item
// has the bar colour.
int BarItem() {
  int found = 0;
  for (size_t i = 1; i < kMobileMenu.size(); ++i)
    if (GetCellAttr(kMobileMenu[i].column + 1, kMobileMenu[i].row + 1) == BarAttr())
      found = static_cast<int>(i);
  return found;
}
// The entry of the sub-menu under the bar (window row = entry + 2).
int ListBarEntry() {
  // 0 stays when the bar is not in the sub-menu. The loop runs to 8 so that it passes the reset
  // entry of the fighting menu, entry 7 in window row 9.
  int found = 0;
  for (int e = 1; e <= 8; ++e)
    if (ListAttr(6, e + 2) == BarAttr()) found = e;
  return found;
}
// Covers the three places where a preview can appear: ten rows of the list window, seven of the
// text window, and the edit line.
bool SideWindowsEmpty() {
  for (int r = 1; r <= 10; ++r)
    if (!ListRow(r).empty()) return false;
  for (int r = 1; r <= 7; ++r)
    if (!TextRow(r).empty()) return false;
  return EditLineText().empty();
}

class MobileEditorTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before each test. Tests that run the editor several times call it
  // again by hand, so that no screen or record state leaks from one run into the next.
  void SetUp() override {
    ResetAll();
    LoadSampleMobile();
  }
};

// ---------------------------------------------------------------- the menu

TEST_F(MobileEditorTest, StartScreenShowsHeaderLabelsAndBarOnQuit) {
  // The offset shows in the header but is not added to the number there: the mobile stays 3, not
  // 103.
  S().settings.offset = 100;
  EXPECT_FALSE(EditMobile(""));
  EXPECT_EQ(HeaderText(), "  Mobile:     3   Level:  4   Offset:   100  ");
  for (size_t i = 1; i < kMobileMenu.size(); ++i) {
    const MenuEntry& e = kMobileMenu[i];
    // The row is counted from 1 and the column from 0, because substr counts characters from the
    // start of the row text.
    EXPECT_EQ(ScreenRowText(e.row + 1, false).substr(e.column, e.label.size()), e.label) << i;
  }
  // Item 11 is QUIT, which has no preview, so the side windows must be empty as well.
  EXPECT_EQ(BarItem(), 11);
  EXPECT_TRUE(SideWindowsEmpty());
}

struct ArrowKeysAndEscCase {
  std::string keys;
  // The index in kMobileMenu that the bar must stand on after the keys, counted from QUIT (11) as
  // the starting place.
  int item;
};

class ArrowKeysAndEsc : public MobileEditorTest,
    public ::testing::WithParamInterface<ArrowKeysAndEscCase> {};

TEST_P(ArrowKeysAndEsc, Each) {
  const ArrowKeysAndEscCase& c = GetParam();
  // False is part of the check: a key that closed the editor would make the bar position below
  // meaningless.
  EXPECT_FALSE(EditMobile(c.keys));
  EXPECT_EQ(BarItem(), c.item) << testing::PrintToString(c.keys);
}

INSTANTIATE_TEST_SUITE_P(MobileEditor, ArrowKeysAndEsc, ::testing::ValuesIn(std::vector<ArrowKeysAndEscCase>{
    {kUp, 9},
    {Repeat(kUp, 5), 1},
    {Repeat(kUp, 6), 1},           // Up on "Mobile Number" stays
    {kUp + kDown, 11},             // Down from Description reaches QUIT
    {kLeft + kDown, 11},           // and from Keywords
    {kLeft, 10},
    {To(4) + kDown, 6},
    {To(3) + kEsc, 11},            // Esc goes to QUIT
}));

// With Named Values (alone in its row, before QUIT) Up and Down go row by
// row as the screen shows the items: into its row and out of it, in its
// column where it has one, else to the row's first item.
struct UpAndDownFollowTheScreenCase {
  std::string keys;
  // Screen places are used instead of an item index, because kMobileMenu is built from a fresh
  // mobile and so has no Named Values item to look up.
  int column, row;  // where the bar stands
};

class UpAndDownFollowTheScreen : public MobileEditorTest,
    public ::testing::WithParamInterface<UpAndDownFollowTheScreenCase> {};

TEST_P(UpAndDownFollowTheScreen, Each) {
  const UpAndDownFollowTheScreenCase& c = GetParam();
  // One named value is enough to make the extra menu item appear. It must be set before the editor
  // starts, after SetUp has loaded the sample.
  SetNamedValue(S().mobile, "Str", "18");
  EXPECT_FALSE(EditMobile(c.keys));
  EXPECT_EQ(GetCellAttr(c.column + 1, c.row + 1), BarAttr()) << testing::PrintToString(c.keys);
}

INSTANTIATE_TEST_SUITE_P(MobileEditor, UpAndDownFollowTheScreen,
                         ::testing::ValuesIn(std::vector<UpAndDownFollowTheScreenCase>{
    {kUp, 5, 9},                            // QUIT up: Named Values, not Keywords
    {kUp + kUp, 5, 8},                      // then Description above it
    {kUp + kUp + kRight + kDown, 5, 9},     // Keywords down: Named Values
    {kUp + kDown, 20, 10},                  // Named Values down: QUIT
    {Repeat(kUp, 3) + kRight + kDown, 28, 8},  // Short Name down: Keywords, in its column
    {Repeat(kUp, 9), 5, 3},                 // past the top: the first item
}));

TEST_F(MobileEditorTest, EscClearsTheSideWindowsAndASecondLeaves) {
  // The first Esc moves the bar from Data to QUIT and takes the Data preview away, but the editor
  // stays open.
  EXPECT_FALSE(EditMobile(To(2) + kEsc));
  EXPECT_TRUE(SideWindowsEmpty());
  SetUp();
  // With the bar already on QUIT, the second Esc ends the editor.
  EXPECT_TRUE(EditMobile(To(2) + kEsc + kEsc));
  SetUp();
  // Enter leaves at once, as the bar starts on QUIT.
  EXPECT_TRUE(EditMobile(kEnter));
}

struct EachItemPreviewsItsValueCase {
  int item;
  // Runs after the editor has returned and reads the screen it left behind.
  std::function<void()> check;
};

class EachItemPreviewsItsValue : public MobileEditorTest,
    public ::testing::WithParamInterface<EachItemPreviewsItsValueCase> {};

TEST_P(EachItemPreviewsItsValue, Each) {
  const EachItemPreviewsItsValueCase& c = GetParam();
  // The keys only move the bar to the item, without Enter, so what the check sees is the preview
  // and not an opened field or sub-menu.
  EXPECT_FALSE(EditMobile(To(c.item)));
  SCOPED_TRACE(c.item);
  c.check();
}

INSTANTIATE_TEST_SUITE_P(MobileEditor, EachItemPreviewsItsValue,
                         ::testing::ValuesIn(std::vector<EachItemPreviewsItsValueCase>{
    {1, [] { EXPECT_EQ(EditLineText(), "3"); }},
    {2,
     [] {
       // Values are right-aligned to window column 27, so the blanks in these strings are part of
       // the check: 120 fills columns 25 to 27 and -350 columns 24 to 27.
       EXPECT_EQ(ListRow(1), "     Mobile Data");
       EXPECT_EQ(ListRow(2), std::string(31, '\xC4'));
       EXPECT_EQ(ListRow(3), "     Gold               120");
       EXPECT_EQ(ListRow(4), "     Alignment         -350");
       EXPECT_EQ(ListRow(5), "     Sex               Male");
       EXPECT_EQ(ListRow(6), "     Default pos.  Standing");
       EXPECT_EQ(ListRow(7), "     Position      Sleeping");
       // Column 6 is the first letter of the label and column 27 the last digit of the value, so
       // the two lines check that label and value have different colours.
       EXPECT_EQ(ListAttr(6, 3), Attr(HighColor, BackColor));
       EXPECT_EQ(ListAttr(27, 3), Attr(NormalColor, BackColor));
     }},
    {3, [] { EXPECT_EQ(EditLineText(), "4"); }},
    {4,
     [] {
       EXPECT_EQ(ListRow(1), "     Affection Flags");
       // Marked rows come from the sample's flags 2 and 128. Its third flag, 1, has no row and is
       // not seen here.
       EXPECT_EQ(ListRow(3), "  " + kMark + "  Invisible");
       EXPECT_EQ(ListRow(4), "     Detect Invisible");
       EXPECT_EQ(ListRow(5), "  " + kMark + "  Sanctuary");
       EXPECT_EQ(ListRow(8), "     Charm");
     }},
    {5,
     [] {
       EXPECT_EQ(ListRow(1), "     Fighting Abilities");
       // The preview has the same rows as the sub-menu down to Experience, read from the record
       // without any change to it.
       EXPECT_EQ(ListRow(3), "     Hitpoints      1d12+47");
       EXPECT_EQ(ListRow(4), "     Damage           1d8+0");
       EXPECT_EQ(ListRow(5), "     Armor Class          6");
       EXPECT_EQ(ListRow(6), "     Thac0               17");
       EXPECT_EQ(ListRow(7), "     Experience         600");
       EXPECT_EQ(ListRow(9), "");  // the reset entry only in the sub-menu
     }},
    {6,
     [] {
       EXPECT_EQ(ListRow(1), "     Action Flags");
       EXPECT_EQ(ListRow(3), "     Special Routine");
       // Of the sample's action flags 2, 8 and 1024 only 2 is in the list, so Sentinel has a mark
       // and the other two bits do not show.
       EXPECT_EQ(ListRow(4), "  " + kMark + "  Sentinel");
       EXPECT_EQ(ListRow(10), "     Oxmoor Citizen");
     }},
    {7,
     [] {
       EXPECT_EQ(TextRow(1), "A tall guard stands here,");
       EXPECT_EQ(TextRow(2), "watching you.");
     }},
    {8, [] { EXPECT_EQ(EditLineText(), "a tall guard"); }},
    {9, [] { EXPECT_EQ(TextRow(1), "He looks bored."); }},
    {10, [] { EXPECT_EQ(EditLineText(), "GUARD TALL"); }},
}));

TEST_F(MobileEditorTest, OutOfTableValuesAreShownAsNumbers) {
  // None of these three numbers has a name in its table, and a lookup without a range check would
  // read outside it, above all for -1.
  S().mobile.sex = 7;
  S().mobile.defaultPos = 12;
  S().mobile.position = -1;
  S().mobile.hitDice = "10d10+1000000000";  // wider than the value column
  EXPECT_FALSE(EditMobile(To(2)));
  EXPECT_EQ(ListRow(5), "     Sex                  7");
  EXPECT_EQ(ListRow(6), "     Default pos.        12");
  EXPECT_EQ(ListRow(7), "     Position            -1");
  SetUp();
  // SetUp has put the sample's dice back, so the wide value must be set again before the second
  // run.
  S().mobile.hitDice = "10d10+1000000000";
  EXPECT_FALSE(EditMobile(To(5)));
  // The 16 characters start at column 19 and are cut after column 30, leaving 12 of them. Only the
  // display is cut.
  EXPECT_EQ(ListRow(3), "     Hitpoints    10d10+100000");
  EXPECT_EQ(ListRow(4), "     Damage           1d8+0");  // the next row is intact
}

struct MainItemActionsCase {
  std::string keys;
  // The offset for numbers while the keys run. A typed mobile number has it added; a typed level
  // does not.
  int16_t offset;
  std::function<void()> check;
};

class MainItemActions : public MobileEditorTest,
    public ::testing::WithParamInterface<MainItemActionsCase> {};

TEST_P(MainItemActions, Each) {
  const MainItemActionsCase& c = GetParam();
  // Set after SetUp and before the editor starts, so that the typed numbers are read with it.
  S().settings.offset = c.offset;
  SCOPED_TRACE(testing::PrintToString(c.keys));
  EXPECT_FALSE(EditMobile(c.keys));
  c.check();
  // An open field or text shows a cursor. Each way out of it, accepted or refused, must hide the
  // cursor again.
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
}

INSTANTIATE_TEST_SUITE_P(MobileEditor, MainItemActions, ::testing::ValuesIn(std::vector<MainItemActionsCase>{
    {To(1) + kEnter + kCtrlY + "12" + kEnter, 300,
     [] {
       // Typed 12 plus offset 300 gives 312, and the header is drawn anew with the sum.
       EXPECT_EQ(S().mobile.vnum, 312);
       EXPECT_EQ(HeaderText().substr(0, 15), "  Mobile:   312");
     }},
    {To(1) + kEnter + kCtrlY + "zz" + kEnter, 300, [] { EXPECT_EQ(S().mobile.vnum, 3); }},
    {To(1) + kEnter + kCtrlY + "34301" + kEnter, 0, [] { EXPECT_EQ(S().mobile.vnum, 34301); }},
    {To(1) + kEnter + kCtrlY + "3000000000" + kEnter, 0,
     [] {
       // 3000000000 is above the 32-bit limit of 2147483647, so the old number stays and is shown
       // in the field again instead of the typed text.
       EXPECT_EQ(S().mobile.vnum, 3);
       EXPECT_EQ(EditLineText(), "3");
     }},
    {To(3) + kEnter + kCtrlY + "12" + kEnter, 300,
     [] {
       // The same offset of 300 is set here, yet the level becomes 12 and not 312.
       EXPECT_EQ(S().mobile.level, 12);
       EXPECT_EQ(HeaderText().substr(0, 27), "  Mobile:     3   Level: 12");
     }},
    {To(3) + kEnter + kCtrlY + "-70000" + kEnter, 0, [] { EXPECT_EQ(S().mobile.level, 4); }},
    {To(8) + kEnter + kCtrlY + "a Short one" + kEnter, 0,
     [] { EXPECT_EQ(S().mobile.shortDesc, "a Short one"); }},
    {To(10) + kEnter + kCtrlY + "troll big" + kEnter, 0,
     [] { EXPECT_EQ(S().mobile.keywords, "TROLL BIG"); }},
    {To(7) + kEnter + "Now " + kEsc, 0,
     [] { EXPECT_EQ(S().mobile.longDesc.lines[0], "Now A tall guard stands here,"); }},
    {To(9) + kEnter + "Yes. " + kEsc, 0,
     [] {
       // Typing starts at the first character of the text and inserts, so the old line moves
       // right. Esc closes the text and keeps the change.
       EXPECT_EQ(S().mobile.description.lines[0], "Yes. He looks bored.");
       EXPECT_EQ(TextRow(1), "Yes. He looks bored.");
     }},
}));

struct FlagMarksReachTheRecordWhenTheEditorEndsCase {
  // The record's flags before the run; the want fields below hold the flags after it. Both words
  // are checked in each case, so that a change to one list cannot spill into the other.
  int32_t affection, action;
  std::string keys;
  int32_t wantAffection, wantAction;
};

class FlagMarksReachTheRecordWhenTheEditorEnds : public MobileEditorTest,
    public ::testing::WithParamInterface<FlagMarksReachTheRecordWhenTheEditorEndsCase> {};

TEST_P(FlagMarksReachTheRecordWhenTheEditorEnds, Each) {
  const FlagMarksReachTheRecordWhenTheEditorEndsCase& c = GetParam();
  S().mobile.affectionFlags = c.affection;
  S().mobile.actionFlags = c.action;
  // kLeave brings the editor to its end, which is when the marks are turned back into flags. True
  // confirms that the end was reached.
  EXPECT_TRUE(EditMobile(c.keys + kLeave));
  EXPECT_EQ(S().mobile.affectionFlags, c.wantAffection) << testing::PrintToString(c.keys);
  EXPECT_EQ(S().mobile.actionFlags, c.wantAction) << testing::PrintToString(c.keys);
}

// The space key toggles the entry under the bar. In the first case two steps down reach Sanctuary
// (128) and two more reach Hide (1048576), together 1048704. In the second, entries 5 and 6 give
// 32 + 64 = 96.
INSTANTIATE_TEST_SUITE_P(MobileEditor, FlagMarksReachTheRecordWhenTheEditorEnds,
                         ::testing::ValuesIn(std::vector<FlagMarksReachTheRecordWhenTheEditorEndsCase>{
    // Sanctuary and Hide from nothing.
    {0, 0, To(4) + kEnter + kDown + kDown + " " + kDown + kDown + " " + kEsc, 1048704, 0},
    // Aggressive and Stay in zone from nothing.
    {0, 0, To(6) + kEnter + Repeat(kDown, 4) + " " + kDown + " " + kEsc, 0, 96},
    // Unlisted bits stay; a listed one toggled off goes.
    {2 | 128 | 1, 2 | 8 | 1024, To(6) + kEnter + kDown + " " + kEsc, 2 | 128 | 1, 8 | 1024},
    {2 | 128 | 1 | 16, 8, To(4) + kEnter + " " + kEsc, 128 | 1 | 16, 8},
    // Nothing touched: nothing lost.
    {1 << 30, 1 << 20, "", 1 << 30, 1 << 20},
}));

TEST_F(MobileEditorTest, FlagsStayUntilTheEditorEnds) {
  // Until the end the record keeps its flags.
  SetUp();
  // The space changes the mark of the first entry and Esc goes back to the menu, but the editor is
  // still open, so the record must still hold 1034.
  EXPECT_FALSE(EditMobile(To(6) + kEnter + " " + kEsc));
  EXPECT_EQ(S().mobile.actionFlags, 2 | 8 | 1024);
}

// ------------------------------------------------------ the data sub-menu

TEST_F(MobileEditorTest, DataMenuEntries) {
  // Opens the Data sub-menu; the keys of each case follow from its first entry, Gold.
  const std::string in = To(2) + kEnter;
  struct Case {
    std::string keys;
    std::function<void()> check;
  } cases[] = {
      {"",
       [] {
         EXPECT_EQ(ListBarEntry(), 1);
         EXPECT_EQ(EditLineText(), "120");
       }},
      {kDown, [] { EXPECT_EQ(EditLineText(), "-350"); }},
      {kDown + kDown, [] { EXPECT_EQ(EditLineText(), ""); }},
      {kUp, [] { EXPECT_EQ(ListBarEntry(), 1); }},
      {Repeat(kDown, 6), [] { EXPECT_EQ(ListBarEntry(), 5); }},
      {kEnter + kCtrlY + "$FF" + kEnter,
       [] {
         // A leading $ marks a hexadecimal number: $FF is 255. The row in the list is redrawn and
         // the bar stays on the entry just edited.
         EXPECT_EQ(S().mobile.gold, 255);
         EXPECT_EQ(ListRow(3), "     Gold               255");
         EXPECT_EQ(ListBarEntry(), 1);
       }},
      // Beyond 32 bits: kept, as a number too large for any field.
      {kEnter + kCtrlY + "99999999999" + kEnter, [] { EXPECT_EQ(S().mobile.gold, 120); }},
      {kEnter + kCtrlY + "-2000000000" + kEnter, [] { EXPECT_EQ(S().mobile.gold, 120); }},  // below 0: kept
      {kDown + kEnter + kCtrlY + "1000" + kEnter, [] { EXPECT_EQ(S().mobile.alignment, 1000); }},
      {kDown + kEnter + kCtrlY + "40000" + kEnter, [] { EXPECT_EQ(S().mobile.alignment, -350); }},
      {kDown + kEnter + kCtrlY + "bad" + kEnter, [] { EXPECT_EQ(S().mobile.alignment, -350); }},
      // Sex: Male, Female, Neutral, Male.
      {kDown + kDown + kEnter,
       [] {
         // Enter on this entry opens no field but steps to the next value, here from Male (1) to
         // Female (2).
         EXPECT_EQ(S().mobile.sex, 2);
         EXPECT_EQ(ListRow(5), "     Sex             Female");
         EXPECT_EQ(ListBarEntry(), 3);
       }},
      {kDown + kDown + kEnter + kEnter + kEnter, [] { EXPECT_EQ(S().mobile.sex, 1); }},
      // Default position: Standing, Sleeping.
      {Repeat(kDown, 3) + kEnter,
       [] {
         // The default position has a shorter round than the position: it goes from 8 straight to
         // 4.
         EXPECT_EQ(S().mobile.defaultPos, 4);
         EXPECT_EQ(ListRow(6), "     Default pos.  Sleeping");
       }},
      // Position: Sleeping, Resting, Sitting, Standing, Sleeping.
      {Repeat(kDown, 4) + kEnter, [] { EXPECT_EQ(S().mobile.position, 5); }},
      {Repeat(kDown, 4) + Repeat(kEnter, 3), [] { EXPECT_EQ(S().mobile.position, 8); }},
      {Repeat(kDown, 4) + Repeat(kEnter, 4), [] { EXPECT_EQ(S().mobile.position, 4); }},
      // Esc: the EditLine is cleared, the bar back on Data.
      {kEsc,
       [] {
         EXPECT_EQ(EditLineText(), "");
         EXPECT_EQ(ListBarEntry(), 0);
         EXPECT_EQ(BarItem(), 2);
         // Checks that the output window is the menu's again, as later drawing goes to whichever
         // window is set.
         EXPECT_TRUE(InWindow(MenuWindow));
       }},
  };
  for (const Case& c : cases) {
    // All the cases share one test, so the state has to be made new for each. Otherwise the gold
    // typed in one case would be the starting value of the next.
    SetUp();
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_FALSE(EditMobile(in + c.keys));
    c.check();
  }
  // An unknown sex becomes Neutral.
  SetUp();
  S().mobile.sex = 9;
  EXPECT_FALSE(EditMobile(in + kDown + kDown + kEnter));
  EXPECT_EQ(S().mobile.sex, 0);
  // Fighting is not a step of the round.
  SetUp();
  // Position 7 stays 7 on Enter, unlike an unknown sex, which falls back to 0.
  S().mobile.position = 7;
  EXPECT_FALSE(EditMobile(in + Repeat(kDown, 4) + kEnter));
  EXPECT_EQ(S().mobile.position, 7);
}

// -------------------------------------------------- the fighting sub-menu

TEST_F(MobileEditorTest, FightingMenuEntries) {
  // Opens the Fighting sub-menu; the keys of each case follow from its first entry, Hitpoints.
  const std::string in = To(5) + kEnter;
  struct Case {
    std::string keys;
    std::function<void()> check;
  } cases[] = {
      {"",
       [] {
         EXPECT_EQ(ListBarEntry(), 1);
         EXPECT_EQ(EditLineText(), "1d12+47");
         EXPECT_EQ(ListRow(9), "     <Reset to Default>");
       }},
      {Repeat(kDown, 4), [] { EXPECT_EQ(EditLineText(), "600"); }},
      {Repeat(kDown, 5),  // over the separator
       [] {
         // Entry 6 is the separator, so the fifth step down goes from 5 to 7. The reset entry has
         // no value, which leaves the edit line empty.
         EXPECT_EQ(ListBarEntry(), 7);
         EXPECT_EQ(EditLineText(), "");
       }},
      {Repeat(kDown, 6), [] { EXPECT_EQ(ListBarEntry(), 7); }},
      {Repeat(kDown, 5) + kUp, [] { EXPECT_EQ(ListBarEntry(), 5); }},
      {kEnter + kCtrlY + "2d4+1" + kEnter,
       [] {
         EXPECT_EQ(ListRow(3), "     Hitpoints        2d4+1");
         EXPECT_EQ(ListBarEntry(), 1);
       }},
      {kDown + kEnter + kCtrlY + "3d6+2" + kEnter, [] { EXPECT_EQ(S().mobile.damageDice, "3d6+2"); }},
      {kDown + kDown + kEnter + kCtrlY + "-3" + kEnter,
       [] {
         // Armor class may go below zero, so the minus sign is taken as part of the number.
         EXPECT_EQ(S().mobile.armorClass, -3);
         EXPECT_EQ(ListRow(5), "     Armor Class         -3");
       }},
      {kDown + kDown + kEnter + kCtrlY + "99999" + kEnter, [] { EXPECT_EQ(S().mobile.armorClass, 6); }},
      {Repeat(kDown, 3) + kEnter + kCtrlY + "x" + kEnter, [] { EXPECT_EQ(S().mobile.thac0, 17); }},
      {Repeat(kDown, 4) + kEnter + kCtrlY + "3000000" + kEnter,
       [] { EXPECT_EQ(S().mobile.exp, 3000000); }},
      // Reset to the defaults of level 4; the bar stays on the reset entry.
      {Repeat(kDown, 5) + kEnter,
       [] {
         EXPECT_EQ(ListBarEntry(), 7);
         EXPECT_EQ(ListRow(5), "     Armor Class          6");
         EXPECT_EQ(ListRow(6), "     Thac0               17");
       }},
      {kEsc,
       [] {
         // The reset row belongs to the open sub-menu alone and must be wiped on the way out,
         // while the rows above it go on as the preview.
         EXPECT_EQ(ListRow(9), "");
         EXPECT_EQ(EditLineText(), "");
         EXPECT_EQ(ListBarEntry(), 0);
         EXPECT_EQ(BarItem(), 5);
       }},
      {Repeat(kDown, 5) + kEsc, [] { EXPECT_EQ(ListRow(9), ""); }},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_FALSE(EditMobile(in + c.keys));
    c.check();
  }
  // A new level, then the reset takes that level's row.
  SetUp();
  // The keys set the level to 10, step down from Level to Fighting, open it, and press Enter on
  // the reset entry five steps down.
  EXPECT_FALSE(EditMobile(To(3) + kEnter + kCtrlY + "10" + kEnter + kDown + kEnter +
                          Repeat(kDown, 5) + kEnter));
  // The row of level 10 and not that of the sample's level 4 shows that the reset reads the level
  // as just edited, without leaving the editor first.
  EXPECT_EQ(S().mobile.hitDice, "1d12+122");
  EXPECT_EQ(ListRow(3), "     Hitpoints     1d12+122");
  EXPECT_EQ(ListRow(7), "     Experience        9000");
}

// Dice are taken only in the form the game's loader reads; anything else
// leaves the field as it was, shown again, and the status field gives the
// form.
TEST_F(MobileEditorTest, DiceFieldsTakeOnlyWhatTheGameReads) {
  const struct {
    const char* typed;
    // The text expected in the record, or nullptr where the old dice must stay.
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"2d6+1", "2d6+1"},
      {"1d8+-2", "1d8+-2"},      // the bonus may carry a sign
      {"10d10+1000", "10d10+1000"},
      {"x1d12+122", nullptr},
      {"7$1d12+122", nullptr},
      {"2d6", nullptr},          // the loader reads the "+" and a bonus
      {"2D6+1", nullptr},        // and a lower-case "d"
      {"2d6-1", nullptr},
      {"d6+1", nullptr},
      {"", nullptr},
      {"1d8+123456789012345", nullptr},  // longer than a dice field: never cut
  };
  for (const auto& c : cases) {
    // Hit points and damage are two entries with the same rule, so each text is tried in both;
    // kDown selects the damage field.
    for (const bool damage : {false, true}) {
      SCOPED_TRACE(std::string(c.typed) + (damage ? " (damage)" : " (hit points)"));
      SetUp();
      // This has to be a copy, because the run may change the record. The value after the run can
      // be read through a reference.
      const std::string before = damage ? S().mobile.damageDice : S().mobile.hitDice;
      EXPECT_FALSE(EditMobile(To(5) + kEnter + (damage ? kDown : "") + kEnter + kCtrlY + c.typed + kEnter));
      const std::string& now = damage ? S().mobile.damageDice : S().mobile.hitDice;
      // Takes 18 characters from the third column of row 25, just the stretch where the dice form
      // would stand, so that the rest of the status line does not matter.
      const std::string status = ScreenRowText(25, false).substr(2, 18);
      if (c.stored) {
        EXPECT_EQ(now, c.stored);
        EXPECT_NE(status, kDiceForm);
      } else {
        EXPECT_EQ(now, before);
        // The refused text must not stay in the field: the edit line shows the stored dice again.
        EXPECT_EQ(EditLineText(), before);
        EXPECT_EQ(status, kDiceForm);
      }
    }
  }
}

// ------------------------------------------------------------- the rules

TEST(MobileEditorRules, WritableDice) {
  const struct {
    const char* typed;
    // Blanks around the dice are dropped and a sign after the + is kept, so "  3d8+20  " gives
    // "3d8+20" and "1d4++1" stays as typed. Blanks inside, a sign before the first number, or 21
    // characters are refused.
    const char* written;  // nullptr: not dice the game reads
  } cases[] = {
      {"3d8+20", "3d8+20"}, {"  3d8+20  ", "3d8+20"}, {"0d0+0", "0d0+0"}, {"1d4+-1", "1d4+-1"},
      {"1d4++1", "1d4++1"}, {"3D8+20", nullptr},       {"3d8", nullptr},   {"3d8+", nullptr},
      {"3d8-1", nullptr},   {"-1d8+1", nullptr},       {"1 d8+1", nullptr}, {"1d8+1 x", nullptr},
      {"   ", nullptr},     {"12345678d1234567+1234", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> got = WritableDice(c.typed);
    if (c.written) EXPECT_EQ(got, std::optional<std::string>(c.written)) << '"' << c.typed << '"';
    else EXPECT_FALSE(got) << '"' << c.typed << '"';
  }
  // Every row of the level defaults is dice the game reads.
  for (const LevelDefault& d : LevelDefaults) {
    // Reset copies these texts into the record without the field's check, so a bad row in the
    // table would otherwise reach the file.
    EXPECT_TRUE(WritableDice(d.hitDice)) << d.hitDice;
    EXPECT_TRUE(WritableDice(d.damageDice)) << d.damageDice;
  }
}

struct ResetFightingTakesTheLevelsRowCase {
  int16_t level;
  const char* hit;
  const char* damage;
  int16_t ac, thac0;
  int32_t exp;
};

// Tests the rule by itself, without the editor or the sample mobile, so it does not build on
// MobileEditorTest.
class ResetFightingTakesTheLevelsRow : public ::testing::TestWithParam<ResetFightingTakesTheLevelsRowCase> {};

TEST_P(ResetFightingTakesTheLevelsRow, Each) {
  const ResetFightingTakesTheLevelsRowCase& c = GetParam();
  // No fixture does it here, so the state is cleared by hand before the level is set.
  ResetAll();
  S().mobile.level = c.level;
  ResetFighting(S().mobile);
  const Mobile& m = S().mobile;
  EXPECT_EQ(m.hitDice, c.hit) << c.level;
  EXPECT_EQ(m.damageDice, c.damage) << c.level;
  EXPECT_EQ(m.armorClass, c.ac) << c.level;
  EXPECT_EQ(m.thac0, c.thac0) << c.level;
  EXPECT_EQ(m.exp, c.exp) << c.level;
  // The level only selects the row and is not itself corrected: -4 takes row 0 and 51 takes row
  // 30, but both stay in the record.
  EXPECT_EQ(m.level, c.level);
}

INSTANTIATE_TEST_SUITE_P(MobileEditorRules, ResetFightingTakesTheLevelsRow,
                         ::testing::ValuesIn(std::vector<ResetFightingTakesTheLevelsRowCase>{
    {10, "1d12+122", "2d6+1", 2, 11, 9000},
    {0, "1d8+2", "1d4+0", 10, 20, 25},
    {30, "1d100+900", "4d8+5", -10, 0, 600000},
    {21, "3d30+260", "3d7+4", -1, 0, 50000},
    {-4, "1d8+2", "1d4+0", 10, 20, 25},           // below the table: row 0
    {51, "1d100+900", "4d8+5", -10, 0, 600000},   // above it: row 30
}));

TEST(MobileEditorRules, NextPositionAndNextSex) {
  // Pairs of a position and the one after it. The round is 4, 5, 6, 8 and back to 4; numbers
  // outside it come back unchanged.
  const int16_t position[][2] = {{4, 5}, {5, 6}, {6, 8}, {8, 4}, {7, 7}, {0, 0}, {3, 3}, {-1, -1}, {9, 9}};
  for (auto& p : position) EXPECT_EQ(NextPosition(p[0]), p[1]) << p[0];
  // The round is 0, 1, 2 and back to 0. Unlike positions, numbers outside it go to 0, so Enter can
  // repair them.
  const int16_t sex[][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 0}, {-2, 0}};
  for (auto& s : sex) EXPECT_EQ(NextSex(s[0]), s[1]) << s[0];
}

TEST(MobileEditorRules, FlagMarksFromTheRecordAndBack) {
  // The word is 1034. Its bit 2 is the second listed action and gives mark 2; bits 8 and 1024 are
  // not listed and give no mark.
  CheckMarks m = FlagMarks(2 | 8 | 1024, ActionValues);
  EXPECT_FALSE(m[1]);
  EXPECT_TRUE(m[2]);
  for (int i = 3; i <= 8; ++i) EXPECT_FALSE(m[i]) << i;
  // The third argument is the old word. Listed bits are taken from the marks and the others from
  // the old word, which is how 8 and 1024 come through.
  EXPECT_EQ(FlagsFromMarks(m, ActionValues, 2 | 8 | 1024), 2 | 8 | 1024);
  m = FlagMarks(4194304 | 524288, AffectionValues);
  EXPECT_TRUE(m[4]);
  EXPECT_TRUE(m[6]);
  EXPECT_FALSE(m[7]);  // no entry 7 in the affection list
  // With all 32 bits set before and no marks, exactly the six listed bits are cleared and the rest
  // stay.
  EXPECT_EQ(FlagsFromMarks(CheckMarks{}, AffectionValues, -1), ~(2 | 8 | 128 | 524288 | 1048576 | 4194304));
}

}  // namespace
}  // namespace rk
