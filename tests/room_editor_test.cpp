// The room editor's main menu, driven by scripted keys through
// FullScreenEdit: the bar, the previews, the number, name, sector, flag and
// description items, and what the end of the editor tidies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "editors/room_editor.h"
#include "formats/records.h"
#include "platform/console.h"
#include "room_editor_support.h"
#include "test_support.h"
#include "widgets/screen_kit.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// ---------------------------------------------------------------- the menu

TEST_F(RoomEditorTest, StartScreenShowsHeaderLabelsAndBarOnQuit) {
  // The offset is set before the run because the header is drawn from it. With no keys, EditRoom
  // returns false with the editor still open, so the screen can be read.
  S().settings.offset = 300;
  EXPECT_FALSE(EditRoom(""));
  EXPECT_EQ(HeaderText(), "  Room:     5   Zone:   1   Offset:   300    ");
  EXPECT_EQ(ScreenRowText(3, false).substr(1, 45), std::string(45, '\xC4'));
  // Items are numbered from 1, so entry 0 is skipped; BarItem keeps 0 for "no bar". ScreenRowText
  // counts from 0 and GetCellAttr from 1, hence the bare column here and column + 1 for cells.
  for (size_t i = 1; i < kRoomMenu.size(); ++i) {
    const MenuEntry& e = kRoomMenu[i];
    EXPECT_EQ(ScreenRowText(e.row + 1, false).substr(e.column, e.label.size()), e.label) << i;
  }
  EXPECT_EQ(BarItem(kRoomMenu), 9);
  EXPECT_EQ(GetCellAttr(kRoomMenu[1].column + 1, kRoomMenu[1].row + 1), Attr(HighColor, BackColor));
  EXPECT_EQ(GetCellAttr(3, 2), Attr(NormalColor, BackColor));  // header
  EXPECT_TRUE(SideWindowsEmpty());
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
  // Cell (75, 25) holds a 'B' while the description buffer has text, and a blank otherwise.
  EXPECT_EQ(GetCellChar(75, 25), ' ');  // empty description buffer
}

struct ArrowKeysMoveTheBarByTheTwoColumnLayoutCase {
  std::string keys;
  int item;
};

// Inherits SetUp from RoomEditorTest, so a case starts from a fresh sample room with the bar on
// QUIT, item 9.
class ArrowKeysMoveTheBarByTheTwoColumnLayout : public RoomEditorTest,
    public ::testing::WithParamInterface<ArrowKeysMoveTheBarByTheTwoColumnLayoutCase> {};

TEST_P(ArrowKeysMoveTheBarByTheTwoColumnLayout, Each) {
  const ArrowKeysMoveTheBarByTheTwoColumnLayoutCase& c = GetParam();
  EXPECT_FALSE(EditRoom(c.keys));
  EXPECT_EQ(BarItem(kRoomMenu), c.item) << testing::PrintToString(c.keys);
}

// Items lie in pairs, odd on the left and even on the right, so Up and Down move by 2, Left and
// Right by 1. Four Ups from 9 give 7, 5, 3, 1; a step past either end stops at item 1 or QUIT.
INSTANTIATE_TEST_SUITE_P(RoomEditor, ArrowKeysMoveTheBarByTheTwoColumnLayout,
                         ::testing::ValuesIn(std::vector<ArrowKeysMoveTheBarByTheTwoColumnLayoutCase>{
    {kUp, 7},
    {kLeft, 8},
    {kRight, 9},                      // past the last item
    {kDown, 9},
    {kUp + kUp + kUp + kUp, 1},
    {Repeat(kUp, 5), 1},              // Up from item 1 stays
    {Repeat(kUp, 4) + kLeft, 1},
    {Repeat(kUp, 4) + kRight, 2},
    {kLeft + kUp, 6},
    {kLeft + kDown, 9},               // 8 + 2 is clamped to QUIT
    {kUp + kDown, 9},
    {kUp + Ext(scan::kHome) + Ext(scan::kF1), 7},  // other extended keys
    {kUp + "a" + "\t", 7},                         // other bytes
}));

TEST_F(RoomEditorTest, EscMovesTheBarToQuitAndASecondEscLeaves) {
  EXPECT_FALSE(EditRoom(To(3) + kEsc));
  EXPECT_EQ(BarItem(kRoomMenu), 9);
  EXPECT_TRUE(SideWindowsEmpty());

  // SetUp is called by hand because it runs by itself just once per test, and the second run must
  // not start from what the first left behind.
  SetUp();
  EXPECT_TRUE(EditRoom(To(3) + kEsc + kEsc));
  SetUp();
  // Up and Down take the bar 9, 7, 9, so Enter meets a QUIT that was reached by moving and not
  // just the starting one.
  EXPECT_TRUE(EditRoom(kUp + kDown + kEnter));  // Enter on QUIT leaves too
  // The ordinary console is back: whole screen, cursor shown.
  EXPECT_EQ(Screen().cursorShape, CursorShape::Normal);
  EXPECT_EQ(CurrentWindow().left, 1);
  EXPECT_EQ(CurrentWindow().bottom, 25);
}

TEST_F(RoomEditorTest, EachItemPreviewsItsValue) {
  S().buffers.desc = Block({"buffered"});
  struct Case {
    int item;
    // The check runs after EditRoom has returned, so it reads the screen left when the keys ran
    // out.
    std::function<void()> check;
  } cases[] = {
      {1, [] { EXPECT_EQ(EditLineText(), "5"); }},
      {2, [] { EXPECT_EQ(EditLineText(), "1"); }},
      {3, [] { EXPECT_EQ(EditLineText(), "The Hall"); }},
      {4,
       [] {
         // Row 1 is the title, row 2 the rule, and choices start at row 3, so sector n stands in
         // row n + 3: Forest, 3, is in row 6 and sector 7 in row 10.
         EXPECT_EQ(ListRow(1), "     Sector Type");
         EXPECT_EQ(ListRow(2), std::string(31, '\xC4'));
         EXPECT_EQ(ListRow(3), "     Inside");
         EXPECT_EQ(ListRow(6), "  " + kMark + "  Forest");
         EXPECT_EQ(ListRow(10), "     Water(No Swin)");
         // In a list row the mark stands in column 3 and the label starts in column 6; the two
         // have different colours.
         EXPECT_EQ(ListAttr(3, 6), Attr(NormalColor, BackColor));
         EXPECT_EQ(ListAttr(6, 6), Attr(HighColor, BackColor));
       }},
      {5,
       [] {
         EXPECT_EQ(TextRow(1), "A long hall.");
         EXPECT_EQ(TextRow(2), "Dust everywhere.");
         EXPECT_EQ(TextRow(3), "");
       }},
      {6,
       [] {
         // Six flags are listed, in rows 3 to 8. The room's bit 16 has no row, so it can't be seen
         // or changed here.
         EXPECT_EQ(ListRow(1), "     Room Flags");
         EXPECT_EQ(ListRow(3), "  " + kMark + "  Dark");
         EXPECT_EQ(ListRow(4), "  " + kMark + "  DeathTrap");
         EXPECT_EQ(ListRow(5), "     No Mobiles");
         EXPECT_EQ(ListRow(8), "     Private");
         EXPECT_EQ(ListRow(9), "");
       }},
      {7,
       [] {
         // Direction d stands in row d + 3. East links to -1 and still counts as an exit, so it is
         // marked; up links to -2, so it shows dashes although its door and key are still in the
         // record.
         EXPECT_EQ(ListRow(1), "      Dir     Link  Door  Key");
         EXPECT_EQ(ListRow(3), "  " + kMark + "  North       7   ND   7002");
         EXPECT_EQ(ListRow(4), "  " + kMark + "  East       -1    -     -");
         EXPECT_EQ(ListRow(5), "     South      -     -     -");
         EXPECT_EQ(ListRow(7), "     Up         -     -     -");
         EXPECT_EQ(ListRow(10), "");  // the buffer row is not part of it
       }},
      {8,
       [] {
         // Slot i is shown as Extra #(i + 1) in row i + 3, with the first of its keywords: "LAMP
         // BRASS" gives LAMP. Gaps between slots stay visible while the editor is open.
         EXPECT_EQ(ListRow(1), "     Extras");
         EXPECT_EQ(ListRow(3), "  " + kMark + "  Extra #1  LAMP");
         EXPECT_EQ(ListRow(4), "     Extra #2");
         EXPECT_EQ(ListRow(6), "  " + kMark + "  Extra #4  PAINTING");
         EXPECT_EQ(ListRow(8), "     Extra #6");
         EXPECT_EQ(ListRow(10), "");
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    // The buffer is filled after SetUp, which begins with ResetAll, and before the run, so that
    // the 'B' is drawn.
    S().buffers.desc = Block({"buffered"});
    EXPECT_FALSE(EditRoom(To(c.item)));
    SCOPED_TRACE(c.item);
    c.check();
    EXPECT_EQ(GetCellChar(75, 25), 'B');
  }
  // QUIT previews nothing; moving there clears what the last item showed.
  SetUp();
  // Up first shows the exits of item 7, so the empty windows prove that arriving on QUIT wipes
  // them.
  EXPECT_FALSE(EditRoom(kUp + kDown));
  EXPECT_TRUE(SideWindowsEmpty());
}

struct NumberItemsFollowTheNumberRuleAndTheOffsetCase {
  int item;
  std::string typed;
  int32_t offset;
  int32_t vnum;
  int16_t zone;
  std::string header;
};

class NumberItemsFollowTheNumberRuleAndTheOffset : public RoomEditorTest,
    public ::testing::WithParamInterface<NumberItemsFollowTheNumberRuleAndTheOffsetCase> {};

TEST_P(NumberItemsFollowTheNumberRuleAndTheOffset, Each) {
  const NumberItemsFollowTheNumberRuleAndTheOffsetCase& c = GetParam();
  S().settings.offset = c.offset;
  SCOPED_TRACE(c.typed);
  // Ctrl+Y empties the line first; otherwise the typed digits would join the old number.
  EXPECT_FALSE(EditRoom(To(c.item) + kEnter + kCtrlY + c.typed + kEnter));
  EXPECT_EQ(S().room.vnum, c.vnum);
  EXPECT_EQ(S().room.zone, c.zone);
  EXPECT_EQ(HeaderText().substr(0, 25), c.header);
  EXPECT_EQ(BarItem(kRoomMenu), c.item);
  // The header goes back to its normal colour once the number is entered.
  EXPECT_EQ(GetCellAttr(10, 2), Attr(NormalColor, BackColor));
}

// With offset 300, a typed 12 becomes room 312 while 1000 is taken as it stands. "$10" is read as
// hex, 16. Zones take no offset and must fit 16 bits, so 70000 keeps zone 1. Empty, negative or
// unreadable input also keeps the old value.
INSTANTIATE_TEST_SUITE_P(RoomEditor, NumberItemsFollowTheNumberRuleAndTheOffset,
                         ::testing::ValuesIn(std::vector<NumberItemsFollowTheNumberRuleAndTheOffsetCase>{
    {1, "12", 300, 312, 1, "  Room:   312   Zone:   1"},
    {1, "1000", 300, 1000, 1, "  Room:  1000   Zone:   1"},
    {1, "x", 300, 5, 1, "  Room:     5   Zone:   1"},  // not a number: kept
    {1, "$10", 0, 16, 1, "  Room:    16   Zone:   1"},
    {1, "-3", 300, 5, 1, "  Room:     5   Zone:   1"},
    {1, "40000", 0, 40000, 1, "  Room: 40000   Zone:   1"},
    {1, "2147483648", 0, 5, 1, "  Room:     5   Zone:   1"},  // beyond 32 bits: kept
    {1, "-2147483649", 0, 5, 1, "  Room:     5   Zone:   1"},
    {2, "12", 300, 5, 12, "  Room:     5   Zone:  12"},
    {2, "", 0, 5, 1, "  Room:     5   Zone:   1"},
    {2, "70000", 0, 5, 1, "  Room:     5   Zone:   1"},
}));

TEST_F(RoomEditorTest, ARefusedOrWideNumberShowsWhatIsKept) {
  // A refused number leaves the kept value in the EditLine.
  SetUp();
  EXPECT_FALSE(EditRoom(To(1) + kEnter + kCtrlY + "99999999999" + kEnter));
  EXPECT_EQ(EditLineText(), "5");
  // A number wider than its column (a world of wider numbers holds it)
  // widens the header line as far as it needs.
  SetUp();
  // The room number normally takes five columns; this one takes eleven, so the zone part moves
  // right by six. Editing the zone makes the header be drawn again with both numbers.
  S().room.vnum = -2147483648;
  EXPECT_FALSE(EditRoom(To(2) + kEnter + kCtrlY + "12" + kEnter));
  EXPECT_EQ(HeaderText().substr(0, 31), "  Room: -2147483648   Zone:  12");
}

TEST_F(RoomEditorTest, NameIsEditedInPlaceWithoutCapitals) {
  EXPECT_TRUE(EditRoom(To(3) + kEnter + kCtrlY + "a Quiet room" + kEnter + kLeave));
  EXPECT_EQ(S().room.name, "a Quiet room");
}

TEST_F(RoomEditorTest, DescriptionIsEditedAndShownAgain) {
  // The cursor starts at the head of the text, so "Old" goes in front of it. One Esc leaves the
  // text for the menu, with the bar still on item 5 and the preview redrawn.
  EXPECT_FALSE(EditRoom(To(5) + kEnter + "Old" + kEsc));
  EXPECT_EQ(S().room.description.lines[0], "OldA long hall.");
  EXPECT_EQ(TextRow(1), "OldA long hall.");
  EXPECT_EQ(BarItem(kRoomMenu), 5);
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
}

struct SectorAndFlagChoicesReachTheRecordWhenTheEditorEndsCase {
  std::string keys;
  int16_t sector;
  int16_t flags;
};

class SectorAndFlagChoicesReachTheRecordWhenTheEditorEnds : public RoomEditorTest,
    public ::testing::WithParamInterface<SectorAndFlagChoicesReachTheRecordWhenTheEditorEndsCase> {};

// Choices are held as marks and turned into record values when the editor ends, so the run has to
// leave the editor before the record is read.
TEST_P(SectorAndFlagChoicesReachTheRecordWhenTheEditorEnds, Each) {
  const SectorAndFlagChoicesReachTheRecordWhenTheEditorEndsCase& c = GetParam();
  EXPECT_TRUE(EditRoom(c.keys + kLeave));
  EXPECT_EQ(S().room.sectorType, c.sector);
  EXPECT_EQ(S().room.roomFlags, c.flags);
}

// The bar starts on the first choice. Sectors are a single choice, so Space moves the mark; flags
// toggle with Space or Enter. Turning Dark off and, five rows down, Private on changes 1 + 2 + 16
// into 2 + 512 + 16.
INSTANTIATE_TEST_SUITE_P(RoomEditor, SectorAndFlagChoicesReachTheRecordWhenTheEditorEnds,
                         ::testing::ValuesIn(std::vector<SectorAndFlagChoicesReachTheRecordWhenTheEditorEndsCase>{
    // City: the second entry of the choice list.
    {To(4) + kEnter + kDown + " " + kEsc, 1, 1 | 2 | 16},
    // A second Space on the same entry keeps exactly that mark.
    {To(4) + kEnter + kDown + kDown + " " + " " + kEsc, 2, 1 | 2 | 16},
    // Dark off, Private on; the unlisted 16 stays.
    {To(6) + kEnter + " " + Repeat(kDown, 5) + kEnter + kEsc, 3, 2 | 512 | 16},
    // Toggling twice leaves the mark as it was.
    {To(6) + kEnter + "  " + kEsc, 3, 1 | 2 | 16},
}));

TEST_F(RoomEditorTest, ChoicesShowBeforeTheEndButWaitForIt) {
  // Before the end the record keeps its old values; the marks show the choice.
  SetUp();
  EXPECT_FALSE(EditRoom(To(4) + kEnter + kDown + " " + kEsc));
  EXPECT_EQ(S().room.sectorType, 3);
  // City, sector 1, is in row 4 and now has the mark; Forest in row 6 has lost it, while the
  // record still says 3.
  EXPECT_EQ(ListChar(3, 4), 0xFE);
  EXPECT_EQ(ListChar(3, 6), ' ');
  EXPECT_EQ(BarItem(kRoomMenu), 4);
}

TEST_F(RoomEditorTest, DarkAndPrivateFromNoFlagsStore513) {
  // Set before the run, since the marks are made from the record. Dark is 1 and Private 512,
  // together 513.
  S().room.roomFlags = 0;
  EXPECT_TRUE(EditRoom(To(6) + kEnter + " " + Repeat(kDown, 5) + " " + kEsc + kLeave));
  EXPECT_EQ(S().room.roomFlags, 513);
}

TEST_F(RoomEditorTest, UnlistedFlagBitsAndAnUnknownSectorSurviveAnUnchangedEdit) {
  S().room.roomFlags = 16 | 32 | 64 | 256 | 4;
  S().room.sectorType = 12;
  EXPECT_FALSE(EditRoom(To(4)));
  // The list covers sectors 0 to 7, so 12 marks nothing, and with no mark the old value has to be
  // kept.
  for (int r = 3; r <= 10; ++r) EXPECT_EQ(ListChar(3, r), ' ') << r;  // no sector mark
  // One Esc is enough here because the bar already stands on QUIT.
  EXPECT_TRUE(EditRoom(kEsc));
  EXPECT_EQ(S().room.roomFlags, 16 | 32 | 64 | 256 | 4);
  EXPECT_EQ(S().room.sectorType, 12);
  // Marking a sector replaces it.
  EXPECT_TRUE(EditRoom(To(4) + kEnter + " " + kEsc + kLeave));
  EXPECT_EQ(S().room.sectorType, 0);
}

TEST_F(RoomEditorTest, DescriptionBufferKeysActOnlyOnTheDescriptionItem) {
  // Ctrl+X cuts into the buffer; the mark shows; Ctrl+P brings it back.
  EXPECT_FALSE(EditRoom(To(5) + kCtrlX));
  EXPECT_TRUE(TextBlockEmpty(S().room.description));
  // A block counts as empty by its first line alone, so code must not take the later lines of an
  // empty block as text.
  EXPECT_EQ(S().room.description.lines[1], "Dust everywhere.");  // lines behind "@" stay
  EXPECT_EQ(S().buffers.desc.lines[0], "A long hall.");
  EXPECT_EQ(GetCellChar(75, 25), 'B');
  EXPECT_EQ(TextRow(1), "");
  SetUp();
  EXPECT_TRUE(EditRoom(To(5) + kCtrlX + kCtrlP + kLeave));
  EXPECT_EQ(S().room.description.lines[0], "A long hall.");
  EXPECT_EQ(S().room.description.lines[1], "Dust everywhere.");

  SetUp();
  EXPECT_FALSE(EditRoom(To(5) + kCtrlX + kCtrlP));
  EXPECT_EQ(TextRow(2), "Dust everywhere.");
  // Pasting leaves the buffer filled, so the same text can be pasted again.
  EXPECT_EQ(GetCellChar(75, 25), 'B');
  EXPECT_EQ(BarItem(kRoomMenu), 5);

  // Ctrl+C copies; Ctrl+E erases without touching the buffer.
  SetUp();
  EXPECT_FALSE(EditRoom(To(5) + kCtrlC + kCtrlE));
  EXPECT_EQ(S().buffers.desc.lines[0], "A long hall.");
  EXPECT_TRUE(TextBlockEmpty(S().room.description));

  // An empty buffer pasted blanks the mark.
  SetUp();
  S().buffers.desc = Block({"x"});
  // Ctrl+E empties the description first, so Ctrl+X then puts an empty text over the "x" in the
  // buffer.
  EXPECT_FALSE(EditRoom(To(5) + kCtrlE + kCtrlX));
  EXPECT_TRUE(TextBlockEmpty(S().buffers.desc));
  EXPECT_EQ(GetCellChar(75, 25), ' ');

  // With the bar elsewhere the four keys do nothing.
  for (int item : {1, 3, 4, 6, 7, 8, 9}) {
    SetUp();
    std::string keys = item == 9 ? kUp + kDown : To(item);
    EXPECT_FALSE(EditRoom(keys + kCtrlC + kCtrlX + kCtrlE + kCtrlP));
    EXPECT_TRUE(TextBlockEmpty(S().buffers.desc)) << item;
    EXPECT_EQ(S().room.description.lines[0], "A long hall.") << item;
  }
}

// ---------------------------------------------------------- the end rules

TEST_F(RoomEditorTest, LeavingAtOnceCompactsExtrasAndNormalisesExits) {
  // Both counts are set wrong on purpose: leaving must count again from the records, even when
  // nothing was edited.
  S().room.ExitNum = 0;
  S().room.ExtraNum = 0;
  EXPECT_TRUE(EditRoom(kEnter));
  const Room& r = S().room;
  EXPECT_EQ(r.ExtraNum, 3);
  ASSERT_EQ(r.extras.size(), 6u);
  EXPECT_EQ(r.extras[0].keywords, "LAMP BRASS");
  EXPECT_EQ(r.extras[1].keywords, "RUG");
  EXPECT_EQ(r.extras[1].description.lines[0], "A red rug.");
  EXPECT_EQ(r.extras[2].keywords, "PAINTING OLD FADED");
  // Slots 0, 2 and 3 move to 0, 1 and 2. The slots behind them must be blanked, or slot 3 would
  // still hold a second copy of the painting.
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(r.extras[i].keywords, "");
    EXPECT_EQ(r.extras[i].description.lines[0], "@");
  }
  // North and east count, east even though it links to -1. Up, with -2, does not, and its leftover
  // door, key and texts are cleared.
  EXPECT_EQ(r.ExitNum, 2);
  const Exit& up = r.exits[4];
  EXPECT_EQ(up.doorType, 0);
  EXPECT_EQ(up.key, -1);
  EXPECT_EQ(up.keywords, "");
  EXPECT_EQ(up.description.lines[0], "@");
  EXPECT_EQ(r.exits[0].keywords, "DOOR OAK");  // present exits keep everything
  EXPECT_EQ(r.exits[0].key, 7002);
  EXPECT_EQ(r.roomFlags, 1 | 2 | 16);
  EXPECT_EQ(r.sectorType, 3);
}

TEST_F(RoomEditorTest, ExtrasBeyondTheSixthAreKeptAfterTheEditedSlots) {
  // The reference stays good through both runs because the editor works on S().room itself and
  // SetUp is not called again.
  Room& r = S().room;
  for (int i = 0; i < 8; ++i) {
    if (static_cast<size_t>(i) >= r.extras.size()) r.extras.emplace_back();
    r.extras[i] = MakeExtra("X" + std::to_string(i), {"text " + std::to_string(i)});
  }
  r.ExtraNum = 8;
  // The extra editor lists the first six only; Ctrl+E empties Extra #2.
  EXPECT_FALSE(EditRoom(To(8)));
  EXPECT_EQ(ListRow(8), "  " + kMark + "  Extra #6  X5");
  // Down reaches Extra #2 and Ctrl+E empties it, so X1 drops out and X2 to X7 each move down one
  // slot. X6 and X7, which the list can't show, must move along and not be lost.
  EXPECT_TRUE(EditRoom(To(8) + kEnter + kDown + kCtrlE + kEsc + kLeave));
  ASSERT_EQ(r.ExtraNum, 7);
  ASSERT_GE(r.extras.size(), 7u);
  const char* expected[] = {"X0", "X2", "X3", "X4", "X5", "X6", "X7"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.extras[i].keywords, expected[i]) << i;
  EXPECT_EQ(r.extras[6].description.lines[0], "text 7");
  for (size_t i = 7; i < r.extras.size(); ++i) EXPECT_EQ(r.extras[i].keywords, "");
}

TEST(RoomEditorRules, CompactExtrasAndNormaliseExitsOnTheirOwn) {
  ResetAll();
  Room& r = S().room;
  r.extras[1] = MakeExtra("B", {"b"});
  r.extras[5] = MakeExtra("F", {"f"});
  // Keywords decide whether a slot is in use; a description without them is dropped and its slot
  // blanked.
  r.extras[4].description = Block({"orphan text"});  // no keywords: empty
  CompactExtras(S().room);
  EXPECT_EQ(r.ExtraNum, 2);
  EXPECT_EQ(r.extras[0].keywords, "B");
  EXPECT_EQ(r.extras[1].keywords, "F");
  EXPECT_EQ(r.extras[1].description.lines[0], "f");
  for (int i = 2; i < 6; ++i) EXPECT_EQ(r.extras[i].description.lines[0], "@") << i;

  // Room 0 is a real target and counts. Any link below -1 is treated as removed, so -5 is cleaned
  // just as -2 is.
  r.exits[2] = MakeExit(0);
  r.exits[3] = MakeExit(-5, 1, 4, "JUNK", {"junk"});
  NormaliseExits(S().room);
  EXPECT_EQ(r.ExitNum, 1);
  EXPECT_EQ(r.exits[3].doorType, 0);
  EXPECT_EQ(r.exits[3].keywords, "");
  EXPECT_EQ(r.exits[3].description.lines[0], "@");
}

TEST(RoomEditorRules, MarksFromTheRecordAndBack) {
  // Marks are numbered from 1 in list order, so flags 1 and 2 set m[1] and m[2].
  CheckMarks m = RoomFlagMarks(3);
  EXPECT_TRUE(m[1]);
  EXPECT_TRUE(m[2]);
  for (int i = 3; i <= 8; ++i) EXPECT_FALSE(m[i]);
  // 655 is 1 + 2 + 4 + 8 + 128 + 512, the six listed flags together; 16 is not listed and sets no
  // mark.
  m = RoomFlagMarks(static_cast<int16_t>(655 | 16));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(m[i]);
  // The second argument is the old value: its listed bits are replaced by the marks and the others
  // carried over, so empty marks leave 16 + 256.
  EXPECT_EQ(RoomFlagsFromMarks(CheckMarks{}, 655 | 16 | 256), 16 | 256);
  EXPECT_EQ(SectorFromMarks(SectorMarks(7), 7), 7);
  // -1 and 8 lie just outside the list, so they make no mark and the old value passed as second
  // argument comes back unchanged.
  EXPECT_EQ(SectorFromMarks(SectorMarks(-1), -1), -1);
  EXPECT_EQ(SectorFromMarks(SectorMarks(8), 8), 8);
}

}  // namespace
}  // namespace rk
