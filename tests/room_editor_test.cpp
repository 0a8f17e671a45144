// The room editor with its exit table and extra descriptions, driven by
// scripted keys through FullScreenEdit(S(), 1).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/exit_editor.h"
#include "editors/extra_editor.h"
#include "editors/room_editor.h"
#include "widgets/screen_kit.h"
#include "files/records.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "test_support.h"
#include "editors/full_screen.h"

namespace rk {
namespace {

// The menu's layout (places and labels), for reading the screen.
CopyBuffers gLayoutBuffers;
EditorRun gLayoutRun{KitState{}, gLayoutBuffers, 0, ExitCursor{}};
Room gLayoutRoom;
RoomEditorState gLayoutState{gLayoutRun, gLayoutRoom, {}, {}};
const Menu kRoomMenu = RoomMenu(gLayoutState);


using test::Ext;
using test::ResetAll;
using test::ScriptKeys;

using namespace test;  // the shared editor keys and builders

Exit MakeExit(int16_t to, int16_t door = 0, int16_t key = -1, const std::string& words = "",
              const std::vector<std::string>& desc = {}) {
  Exit e;
  e.toRoom = to;
  e.doorType = door;
  e.key = key;
  e.keywords = words;
  e.description = Block(desc);
  return e;
}

ExtraDesc MakeExtra(const std::string& words, const std::vector<std::string>& desc) {
  ExtraDesc x;
  x.keywords = words;
  x.description = Block(desc);
  return x;
}

// Room 5 of zone 1: flags Dark, DeathTrap and the unlisted 16; a Forest; a
// door north to 7 with key 7002, an exit east that leads nowhere, a removed
// exit up that still carries a door; extras in slots 0, 2 and 3.
void LoadSampleRoom() {
  Room r;
  r.vnum = 5;
  r.zone = 1;
  r.name = "The Hall";
  r.description = Block({"A long hall.", "Dust everywhere."});
  r.roomFlags = 1 | 2 | 16;
  r.sectorType = 3;
  r.exits[0] = MakeExit(7, 1, 7002, "DOOR OAK", {"An oak door."});
  r.exits[1] = MakeExit(-1);
  r.exits[4] = MakeExit(-2, 2, 9, "GHOST", {"stale"});
  r.extras[0] = MakeExtra("LAMP BRASS", {"A brass lamp."});
  r.extras[2] = MakeExtra("RUG", {"A red rug."});
  r.extras[3] = MakeExtra("PAINTING OLD FADED", {"A faded painting."});
  r.ExitNum = 2;
  r.ExtraNum = 3;
  S().room = r;
}

bool EditRoom(const std::string& keys) { return RunEditor(EditorTarget::Room, keys); }

class RoomEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    LoadSampleRoom();
  }
};

bool SideWindowsEmpty() {
  for (int r = 1; r <= 10; ++r)
    if (!ListRow(r).empty()) return false;
  for (int r = 1; r <= 7; ++r)
    if (!TextRow(r).empty()) return false;
  return EditLineText().empty();
}

// The item of kRoomMenu under the bar, 0 when none shows it.
int BarItem(const Menu& menu) {
  int found = 0;
  for (size_t i = 1; i < menu.size(); ++i)
    if (GetCellAttr(menu[i].column + 1, menu[i].row + 1) == BarAttr()) found = static_cast<int>(i);
  return found;
}
// A ListWindow cell (window coordinates).
uint8_t ListChar(int x, int r) { return GetCellChar(48 + x, r + 1); }
uint8_t ListAttr(int x, int r) { return GetCellAttr(48 + x, r + 1); }

// ---------------------------------------------------------------- the menu

TEST_F(RoomEditorTest, StartScreenShowsHeaderLabelsAndBarOnQuit) {
  S().settings.offset = 300;
  EXPECT_FALSE(EditRoom(""));
  EXPECT_EQ(HeaderText(), "  Room:     5   Zone:   1   Offset:   300    ");
  EXPECT_EQ(ScreenRowText(3, false).substr(1, 45), std::string(45, '\xC4'));
  for (size_t i = 1; i < kRoomMenu.size(); ++i) {
    const MenuEntry& e = kRoomMenu[i];
    EXPECT_EQ(ScreenRowText(e.row + 1, false).substr(e.column, e.label.size()), e.label) << i;
  }
  EXPECT_EQ(BarItem(kRoomMenu), 9);
  EXPECT_EQ(GetCellAttr(kRoomMenu[1].column + 1, kRoomMenu[1].row + 1), Attr(HighColor, BackColor));
  EXPECT_EQ(GetCellAttr(3, 2), Attr(NormalColor, BackColor));  // header
  EXPECT_TRUE(SideWindowsEmpty());
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
  EXPECT_EQ(GetCellChar(75, 25), ' ');  // empty description buffer
}

TEST_F(RoomEditorTest, ArrowKeysMoveTheBarByTheTwoColumnLayout) {
  struct Case {
    std::string keys;
    int item;
  } cases[] = {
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
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(EditRoom(c.keys));
    EXPECT_EQ(BarItem(kRoomMenu), c.item) << testing::PrintToString(c.keys);
  }
}

TEST_F(RoomEditorTest, EscMovesTheBarToQuitAndASecondEscLeaves) {
  EXPECT_FALSE(EditRoom(To(3) + kEsc));
  EXPECT_EQ(BarItem(kRoomMenu), 9);
  EXPECT_TRUE(SideWindowsEmpty());

  SetUp();
  EXPECT_TRUE(EditRoom(To(3) + kEsc + kEsc));
  SetUp();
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
    std::function<void()> check;
  } cases[] = {
      {1, [] { EXPECT_EQ(EditLineText(), "5"); }},
      {2, [] { EXPECT_EQ(EditLineText(), "1"); }},
      {3, [] { EXPECT_EQ(EditLineText(), "The Hall"); }},
      {4,
       [] {
         EXPECT_EQ(ListRow(1), "     Sector Type");
         EXPECT_EQ(ListRow(2), std::string(31, '\xC4'));
         EXPECT_EQ(ListRow(3), "     Inside");
         EXPECT_EQ(ListRow(6), "  " + kMark + "  Forest");
         EXPECT_EQ(ListRow(10), "     Water(No Swin)");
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
         EXPECT_EQ(ListRow(1), "     Room Flags");
         EXPECT_EQ(ListRow(3), "  " + kMark + "  Dark");
         EXPECT_EQ(ListRow(4), "  " + kMark + "  DeathTrap");
         EXPECT_EQ(ListRow(5), "     No Mobiles");
         EXPECT_EQ(ListRow(8), "     Private");
         EXPECT_EQ(ListRow(9), "");
       }},
      {7,
       [] {
         EXPECT_EQ(ListRow(1), "      Dir     Link  Door  Key");
         EXPECT_EQ(ListRow(3), "  " + kMark + "  North       7   ND   7002");
         EXPECT_EQ(ListRow(4), "  " + kMark + "  East       -1    -     -");
         EXPECT_EQ(ListRow(5), "     South      -     -     -");
         EXPECT_EQ(ListRow(7), "     Up         -     -     -");
         EXPECT_EQ(ListRow(10), "");  // the buffer row is not part of it
       }},
      {8,
       [] {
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
    S().buffers.desc = Block({"buffered"});
    EXPECT_FALSE(EditRoom(To(c.item)));
    SCOPED_TRACE(c.item);
    c.check();
    EXPECT_EQ(GetCellChar(75, 25), 'B');
  }
  // QUIT previews nothing; moving there clears what the last item showed.
  SetUp();
  EXPECT_FALSE(EditRoom(kUp + kDown));
  EXPECT_TRUE(SideWindowsEmpty());
}

TEST_F(RoomEditorTest, NumberItemsFollowTheNumberRuleAndTheOffset) {
  struct Case {
    int item;
    std::string typed;
    int32_t offset;
    int32_t vnum;
    int16_t zone;
    std::string header;
  } cases[] = {
      {1, "12", 300, 312, 1, "  Room:   312   Zone:   1"},
      {1, "1000", 300, 1000, 1, "  Room:  1000   Zone:   1"},
      {1, "x", 300, 0, 1, "  Room:     0   Zone:   1"},
      {1, "$10", 0, 16, 1, "  Room:    16   Zone:   1"},
      {1, "-3", 300, -3, 1, "  Room:    -3   Zone:   1"},
      {1, "40000", 0, 40000, 1, "  Room: 40000   Zone:   1"},
      {1, "2147483648", 0, 5, 1, "  Room:     5   Zone:   1"},  // beyond 32 bits: kept
      {1, "-2147483649", 0, 5, 1, "  Room:     5   Zone:   1"},
      {2, "12", 300, 5, 12, "  Room:     5   Zone:  12"},
      {2, "", 0, 5, 0, "  Room:     5   Zone:   0"},
      {2, "70000", 0, 5, 1, "  Room:     5   Zone:   1"},
  };
  for (const Case& c : cases) {
    SetUp();
    S().settings.offset = c.offset;
    SCOPED_TRACE(c.typed);
    EXPECT_FALSE(EditRoom(To(c.item) + kEnter + kCtrlY + c.typed + kEnter));
    EXPECT_EQ(S().room.vnum, c.vnum);
    EXPECT_EQ(S().room.zone, c.zone);
    EXPECT_EQ(HeaderText().substr(0, 25), c.header);
    EXPECT_EQ(BarItem(kRoomMenu), c.item);
    EXPECT_EQ(GetCellAttr(10, 2), Attr(NormalColor, BackColor));
  }
  // A refused number leaves the kept value in the EditLine.
  SetUp();
  EXPECT_FALSE(EditRoom(To(1) + kEnter + kCtrlY + "99999999999" + kEnter));
  EXPECT_EQ(EditLineText(), "5");
  // A number wider than its column widens the header line as far as it needs.
  SetUp();
  EXPECT_FALSE(EditRoom(To(1) + kEnter + kCtrlY + "-2147483648" + kEnter));
  EXPECT_EQ(HeaderText().substr(0, 31), "  Room: -2147483648   Zone:   1");
}

TEST_F(RoomEditorTest, NameIsEditedInPlaceWithoutCapitals) {
  EXPECT_TRUE(EditRoom(To(3) + kEnter + kCtrlY + "a Quiet room" + kEnter + kLeave));
  EXPECT_EQ(S().room.name, "a Quiet room");
}

TEST_F(RoomEditorTest, DescriptionIsEditedAndShownAgain) {
  EXPECT_FALSE(EditRoom(To(5) + kEnter + "Old" + kEsc));
  EXPECT_EQ(S().room.description.lines[0], "OldA long hall.");
  EXPECT_EQ(TextRow(1), "OldA long hall.");
  EXPECT_EQ(BarItem(kRoomMenu), 5);
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
}

TEST_F(RoomEditorTest, SectorAndFlagChoicesReachTheRecordWhenTheEditorEnds) {
  struct Case {
    std::string keys;
    int16_t sector;
    int16_t flags;
  } cases[] = {
      // City: the second entry of the choice list.
      {To(4) + kEnter + kDown + " " + kEsc, 1, 1 | 2 | 16},
      // A second Space on the same entry keeps exactly that mark.
      {To(4) + kEnter + kDown + kDown + " " + " " + kEsc, 2, 1 | 2 | 16},
      // Dark off, Private on; the unlisted 16 stays.
      {To(6) + kEnter + " " + Repeat(kDown, 5) + kEnter + kEsc, 3, 2 | 512 | 16},
      // Toggling twice leaves the mark as it was.
      {To(6) + kEnter + "  " + kEsc, 3, 1 | 2 | 16},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_TRUE(EditRoom(c.keys + kLeave));
    EXPECT_EQ(S().room.sectorType, c.sector);
    EXPECT_EQ(S().room.roomFlags, c.flags);
  }
  // Before the end the record keeps its old values; the marks show the choice.
  SetUp();
  EXPECT_FALSE(EditRoom(To(4) + kEnter + kDown + " " + kEsc));
  EXPECT_EQ(S().room.sectorType, 3);
  EXPECT_EQ(ListChar(3, 4), 0xFE);
  EXPECT_EQ(ListChar(3, 6), ' ');
  EXPECT_EQ(BarItem(kRoomMenu), 4);
}

TEST_F(RoomEditorTest, DarkAndPrivateFromNoFlagsStore513) {
  S().room.roomFlags = 0;
  EXPECT_TRUE(EditRoom(To(6) + kEnter + " " + Repeat(kDown, 5) + " " + kEsc + kLeave));
  EXPECT_EQ(S().room.roomFlags, 513);
}

TEST_F(RoomEditorTest, UnlistedFlagBitsAndAnUnknownSectorSurviveAnUnchangedEdit) {
  S().room.roomFlags = 16 | 32 | 64 | 256 | 4;
  S().room.sectorType = 12;
  EXPECT_FALSE(EditRoom(To(4)));
  for (int r = 3; r <= 10; ++r) EXPECT_EQ(ListChar(3, r), ' ') << r;  // no sector mark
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
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(r.extras[i].keywords, "");
    EXPECT_EQ(r.extras[i].description.lines[0], "@");
  }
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
  Room& r = S().room;
  for (int i = 0; i < 8; ++i) {
    if (static_cast<size_t>(i) >= r.extras.size()) r.extras.emplace_back();
    r.extras[i] = MakeExtra("X" + std::to_string(i), {"text " + std::to_string(i)});
  }
  r.ExtraNum = 8;
  // The extra editor lists the first six only; Ctrl+E empties Extra #2.
  EXPECT_FALSE(EditRoom(To(8)));
  EXPECT_EQ(ListRow(8), "  " + kMark + "  Extra #6  X5");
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
  r.extras[4].description = Block({"orphan text"});  // no keywords: empty
  CompactExtras(S().room);
  EXPECT_EQ(r.ExtraNum, 2);
  EXPECT_EQ(r.extras[0].keywords, "B");
  EXPECT_EQ(r.extras[1].keywords, "F");
  EXPECT_EQ(r.extras[1].description.lines[0], "f");
  for (int i = 2; i < 6; ++i) EXPECT_EQ(r.extras[i].description.lines[0], "@") << i;

  r.exits[2] = MakeExit(0);
  r.exits[3] = MakeExit(-5, 1, 4, "JUNK", {"junk"});
  NormaliseExits(S().room);
  EXPECT_EQ(r.ExitNum, 1);
  EXPECT_EQ(r.exits[3].doorType, 0);
  EXPECT_EQ(r.exits[3].keywords, "");
  EXPECT_EQ(r.exits[3].description.lines[0], "@");
}

TEST(RoomEditorRules, MarksFromTheRecordAndBack) {
  CheckMarks m = RoomFlagMarks(3);
  EXPECT_TRUE(m[1]);
  EXPECT_TRUE(m[2]);
  for (int i = 3; i <= 8; ++i) EXPECT_FALSE(m[i]);
  m = RoomFlagMarks(static_cast<int16_t>(655 | 16));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(m[i]);
  EXPECT_EQ(RoomFlagsFromMarks(CheckMarks{}, 655 | 16 | 256), 16 | 256);
  EXPECT_EQ(SectorFromMarks(SectorMarks(7), 7), 7);
  EXPECT_EQ(SectorFromMarks(SectorMarks(-1), -1), -1);
  EXPECT_EQ(SectorFromMarks(SectorMarks(8), 8), 8);
}

// -------------------------------------------------------- the exit table

class ExitEditorTest : public RoomEditorTest {
 protected:
  // Into the exit editor: the bar on "Edit Exits", Enter.
  const std::string in = To(7) + kEnter;
  ExitCursor cell;  // where the cursor stood in the last run
  // The room editor on the keys, in a run of the test's own.
  bool EditRoom(const std::string& keys) {
    EditorRun run{KitState{}, S().buffers, S().settings.offset, ExitCursor{}};
    ScriptKeys(keys);
    bool left = true;
    try {
      FullScreenEdit(S(), EditorTarget::Room, run);
    } catch (const InputEnded&) {
      left = false;
    }
    cell = run.exitCell;
    return left;
  }
  std::string Cell() { return std::to_string(cell.row) + "," + std::to_string(cell.column); }
};

TEST_F(ExitEditorTest, StartsOnTheNorthLinkWithTheBufferRow) {
  EXPECT_FALSE(EditRoom(in));
  EXPECT_EQ(Cell(), "1,2");
  EXPECT_EQ(EditLineText(), "7");
  EXPECT_EQ(ListRow(10), "     <BUFFER>");
  EXPECT_EQ(ListAttr(14, 3), BarAttr());  // the link cell as the bar
  EXPECT_EQ(ListAttr(6, 3), Attr(HighColor, BackColor));
}

TEST_F(ExitEditorTest, CellMovesStopAtTheEdgesAndSkipTheSeparator) {
  struct Case {
    std::string keys;
    std::string cell;
  } cases[] = {
      {kLeft, "1,1"},
      {kLeft + kLeft, "1,1"},
      {kRight + kRight, "1,4"},
      {kRight + kRight + kRight, "1,4"},
      {kUp, "1,2"},
      {Repeat(kDown, 4), "5,2"},
      {Repeat(kDown, 5), "6,2"},
      {Repeat(kDown, 6), "8,2"},
      {Repeat(kDown, 7), "8,2"},
      {Repeat(kDown, 6) + kUp, "6,2"},
      {Repeat(kDown, 6) + kRight + kRight, "8,4"},
      {Repeat(kDown, 6) + kLeft + kUp, "6,1"},
      {Ext(scan::kHome) + "z", "1,2"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(EditRoom(in + c.keys));
    EXPECT_EQ(Cell(), c.cell) << testing::PrintToString(c.keys);
  }
  // The bar follows: the door cell of north, and the previous cell restored.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kRight));
  EXPECT_EQ(ListAttr(22, 3), BarAttr());
  EXPECT_EQ(ListAttr(23, 3), BarAttr());
  EXPECT_EQ(ListAttr(18, 3), Attr(HighColor, BackColor));
  // On the buffer row the bar covers "<BUFFER>" whatever the column.
  SetUp();
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kRight));
  EXPECT_EQ(ListAttr(6, 10), BarAttr());
  EXPECT_EQ(ListAttr(13, 10), BarAttr());
}

TEST_F(ExitEditorTest, CellsPreviewTheirField) {
  S().buffers.exit = Block({"from the buffer"});
  struct Case {
    std::string keys;
    std::string editLine;
    std::string text;
  } cases[] = {
      {kLeft, "", "An oak door."},
      {kRight + kLeft, "7", ""},
      {kRight, "DOOR OAK", ""},
      {kRight + kRight, "7002", ""},
      {kDown, "-1", ""},             // east: leads nowhere
      {kDown + kRight, "", ""},      // no door
      {kDown + kDown, "", ""},       // south: absent
      {kDown + kDown + kLeft, "", ""},
      {Repeat(kDown, 6), "", "from the buffer"},
  };
  for (const Case& c : cases) {
    SetUp();
    S().buffers.exit = Block({"from the buffer"});
    EXPECT_FALSE(EditRoom(in + c.keys));
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(EditLineText(), c.editLine);
    EXPECT_EQ(TextRow(1), c.text);
    EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>");
  }
}

TEST_F(ExitEditorTest, LinksAndKeysFollowTheirRules) {
  struct Case {
    std::string keys;
    int16_t offset;
    int dir;
    int32_t toRoom;
    int32_t key;
    std::string row;  // the table row afterwards
  } cases[] = {
      // "-1" into the absent south exit makes it present.
      {kDown + kDown + kEnter + "-1" + kEnter, 0, 2, -1, -1, "  " + kMark + "  South      -1    -     -"},
      // Emptying the link of north removes the exit.
      {kEnter + kCtrlY + kEnter, 0, 0, -2, 7002, "     North      -     -     -"},
      {kEnter + kCtrlY + "-7" + kEnter, 0, 0, -2, 7002, "     North      -     -     -"},
      {kEnter + kCtrlY + "oops" + kEnter, 0, 0, -2, 7002, "     North      -     -     -"},
      // An offset is added to 1..999.
      {kEnter + kCtrlY + "5" + kEnter, 300, 0, 305, 7002, "  " + kMark + "  North     305   ND   7002"},
      {kEnter + kCtrlY + "0" + kEnter, 300, 0, 0, 7002, "  " + kMark + "  North       0   ND   7002"},
      // Links are location numbers of 32 bits; a wide one takes the blanks in
      // front of its column, one wider still shows as stars.
      {kEnter + kCtrlY + "40000" + kEnter, 0, 0, 40000, 7002, "  " + kMark + "  North   40000   ND   7002"},
      {kEnter + kCtrlY + "1234567" + kEnter, 0, 0, 1234567, 7002, "  " + kMark + "  North 1234567   ND   7002"},
      {kEnter + kCtrlY + "2147483647" + kEnter, 0, 0, 2147483647, 7002,
       "  " + kMark + "  North *******   ND   7002"},
      {kRight + kRight + kEnter + kCtrlY + "7" + kEnter, 300, 0, 7, 307,
       "  " + kMark + "  North       7   ND    307"},
      {kRight + kRight + kEnter + kCtrlY + "0" + kEnter, 0, 0, 7, -1, "  " + kMark + "  North       7   ND     -"},
      {kRight + kRight + kEnter + kCtrlY + "-4" + kEnter, 0, 0, 7, -1, "  " + kMark + "  North       7   ND     -"},
      // Keys are object numbers of 32 bits.
      {kRight + kRight + kEnter + kCtrlY + "99999" + kEnter, 0, 0, 7, 99999,
       "  " + kMark + "  North       7   ND  99999"},
      {kRight + kRight + kEnter + kCtrlY + "123456" + kEnter, 0, 0, 7, 123456,
       "  " + kMark + "  North       7   ND 123456"},
      {kRight + kRight + kEnter + kCtrlY + "1234567" + kEnter, 0, 0, 7, 1234567,
       "  " + kMark + "  North       7   ND ******"},
      // No door: Enter on the key does nothing.
      {kDown + kRight + kRight + kEnter + "12" + kEnter, 0, 1, -1, -1, "  " + kMark + "  East       -1    -     -"},
  };
  for (const Case& c : cases) {
    SetUp();
    S().settings.offset = c.offset;
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_FALSE(EditRoom(in + c.keys));
    EXPECT_EQ(S().room.exits[c.dir].toRoom, c.toRoom);
    EXPECT_EQ(S().room.exits[c.dir].key, c.key);
    EXPECT_EQ(ListRow(c.dir + 3), c.row);
  }
  // A removed link clears the EditLine; a key shows what was stored.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kEnter + kCtrlY + kEnter));
  EXPECT_EQ(EditLineText(), "");
  SetUp();
  EXPECT_FALSE(EditRoom(in + kRight + kRight + kEnter + kCtrlY + "99999" + kEnter));
  EXPECT_EQ(EditLineText(), "99999");
}

TEST_F(ExitEditorTest, SpaceStepsTheDoorTypeOfAPresentExit) {
  // East has no door: ND, PP, none.
  const std::string door = kDown + kRight;
  struct Step {
    int spaces;
    int16_t type;
    std::string row;
  } steps[] = {
      {1, 1, "  " + kMark + "  East       -1   ND     -"},
      {2, 2, "  " + kMark + "  East       -1   PP     -"},
      {3, 0, "  " + kMark + "  East       -1    -     -"},
  };
  for (const Step& st : steps) {
    SetUp();
    EXPECT_FALSE(EditRoom(in + door + Repeat(" ", st.spaces)));
    EXPECT_EQ(S().room.exits[1].doorType, st.type);
    EXPECT_EQ(ListRow(4), st.row);
    EXPECT_EQ(ListAttr(22, 4) >> 4, BarColor);  // the door cell as the bar
    EXPECT_EQ(ListAttr(23, 4) >> 4, BarColor);
  }

  // With a door the EditLine shows the keywords.
  SetUp();
  S().room.exits[1].keywords = "GRATE";
  EXPECT_FALSE(EditRoom(in + door + " "));
  EXPECT_EQ(EditLineText(), "GRATE");

  // Unknown door types are shown as their number and count up; only 3 wraps.
  SetUp();
  S().room.exits[1].doorType = 5;
  EXPECT_FALSE(EditRoom(in));
  EXPECT_EQ(ListRow(4), "  " + kMark + "  East       -1    5     -");
  SetUp();
  S().room.exits[1].doorType = 5;
  EXPECT_FALSE(EditRoom(in + door + " "));
  EXPECT_EQ(S().room.exits[1].doorType, 6);
  // A negative door type is no door: placeholders, the key not shown, and
  // the Door cell drawn as " -".
  SetUp();
  S().room.exits[1].doorType = -3;
  S().room.exits[1].key = 4;
  EXPECT_FALSE(EditRoom(in + door));
  EXPECT_EQ(ListRow(4), "  " + kMark + "  East       -1    -     -");
  EXPECT_EQ(ListChar(23, 4), '-');
  EXPECT_EQ(ListAttr(23, 4), Attr(NormalColor, BarColor));
  SetUp();
  S().room.exits[1].doorType = 2;
  EXPECT_FALSE(EditRoom(in + door + " "));
  EXPECT_EQ(S().room.exits[1].doorType, 0);

  // Space elsewhere does nothing: an absent exit, the buffer row, the link.
  for (const std::string& keys :
       {kDown + kDown + kRight + " ", Repeat(kDown, 6) + kRight + " ", kDown + " "}) {
    SetUp();
    EXPECT_FALSE(EditRoom(in + keys));
    EXPECT_EQ(S().room.exits[1].doorType, 0) << testing::PrintToString(keys);
    EXPECT_EQ(S().room.exits[2].doorType, 0) << testing::PrintToString(keys);
    EXPECT_EQ(S().room.exits[2].toRoom, -2);
  }
}

TEST_F(ExitEditorTest, DoorKeywordsAreTypedInCapitals) {
  EXPECT_FALSE(EditRoom(in + kRight + kEnter + kCtrlY + "door big" + kEnter));
  EXPECT_EQ(S().room.exits[0].keywords, "DOOR BIG");
  // No door, no keywords.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kDown + kRight + kEnter + "x" + kEnter));
  EXPECT_EQ(S().room.exits[1].keywords, "");
}

TEST_F(ExitEditorTest, BufferKeysCopyCutPasteAndErase) {
  // Ctrl+C on the Dir cell marks the buffer row; Ctrl+E there clears it.
  EXPECT_FALSE(EditRoom(in + kLeft + kCtrlC));
  EXPECT_EQ(S().buffers.exit.lines[0], "An oak door.");
  EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>");
  SetUp();
  EXPECT_FALSE(EditRoom(in + kLeft + kCtrlC + Repeat(kDown, 6) + kCtrlE));
  EXPECT_TRUE(TextBlockEmpty(S().buffers.exit));
  EXPECT_EQ(ListRow(10), "     <BUFFER>");

  // Ctrl+X on north, Ctrl+P on east moves the description.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kLeft + kCtrlX));
  EXPECT_TRUE(TextBlockEmpty(S().room.exits[0].description));
  EXPECT_EQ(TextRow(1), "");
  SetUp();
  EXPECT_FALSE(EditRoom(in + kLeft + kCtrlX + kDown + kCtrlP));
  EXPECT_EQ(S().room.exits[1].description.lines[0], "An oak door.");
  EXPECT_EQ(TextRow(1), "An oak door.");

  // Ctrl+E on the Dir cell erases the exit's description only.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kLeft + kCtrlE));
  EXPECT_TRUE(TextBlockEmpty(S().room.exits[0].description));
  EXPECT_TRUE(TextBlockEmpty(S().buffers.exit));

  // Not on the Dir cell, or on an absent exit: nothing.
  for (const std::string& keys : {kCtrlC + kCtrlX, kDown + kDown + kLeft + kCtrlC + kCtrlX + kCtrlP,
                                  Repeat(kDown, 6) + kCtrlC + kCtrlX + kCtrlP}) {
    SetUp();
    EXPECT_FALSE(EditRoom(in + keys));
    EXPECT_TRUE(TextBlockEmpty(S().buffers.exit));
    EXPECT_EQ(S().room.exits[0].description.lines[0], "An oak door.");
    EXPECT_TRUE(TextBlockEmpty(S().room.exits[2].description));
  }
}

TEST_F(ExitEditorTest, EnterEditsDescriptionsOfExitsAndOfTheBuffer) {
  EXPECT_FALSE(EditRoom(in + kLeft + kEnter + "An " + kEsc));
  EXPECT_EQ(S().room.exits[0].description.lines[0], "An An oak door.");
  SetUp();
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kEnter + "spare" + kEsc));
  EXPECT_EQ(S().buffers.exit.lines[0], "spare");
  EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>");
  // An absent exit has no description to edit: the keys stay in the table.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kDown + kDown + kLeft + kEnter + kRight));
  EXPECT_EQ(Cell(), "3,2");
}

TEST_F(ExitEditorTest, EscShowsTheTableAgainAndReturnsToTheMenu) {
  EXPECT_FALSE(EditRoom(in + kDown + kDown + kEnter + "12" + kEnter + kEsc));
  EXPECT_EQ(BarItem(kRoomMenu), 7);
  EXPECT_EQ(ListRow(5), "  " + kMark + "  South      12    -     -");
  EXPECT_EQ(ListRow(10), "");
  EXPECT_EQ(EditLineText(), "");
  EXPECT_TRUE(InWindow(MenuWindow));
  // Leaving the room editor counts the new exit.
  EXPECT_TRUE(EditRoom(kEsc + kEsc));
  EXPECT_EQ(S().room.ExitNum, 3);
  EXPECT_EQ(S().room.exits[2].toRoom, 12);
}

TEST_F(ExitEditorTest, ARemovedExitIsResetOnlyWhenTheEditorEnds) {
  EXPECT_FALSE(EditRoom(in + kEnter + kCtrlY + kEnter));
  EXPECT_EQ(S().room.exits[0].keywords, "DOOR OAK");
  EXPECT_EQ(S().room.exits[0].doorType, 1);
  EXPECT_TRUE(EditRoom(kEsc + kLeave));
  EXPECT_EQ(S().room.exits[0].keywords, "");
  EXPECT_EQ(S().room.exits[0].doorType, 0);
  EXPECT_EQ(S().room.exits[0].key, -1);
  EXPECT_EQ(S().room.ExitNum, 1);
}

// ---------------------------------------------------- the extra editor

class ExtraEditorTest : public RoomEditorTest {
 protected:
  const std::string in = To(8) + kEnter;
  // The list row under the bar.
  int BarRow() {
    int found = 0;
    for (int r = 1; r <= 8; ++r)
      if (ListAttr(6, r + 2) == BarAttr()) found = r;
    return found;
  }
};

TEST_F(ExtraEditorTest, ListShowsMarksAndFirstKeywords) {
  S().room.extras[5] = MakeExtra("ABCDEFGHIJKLMNOPQRST", {"long"});
  EXPECT_FALSE(EditRoom(in));
  EXPECT_EQ(ListRow(3), "  " + kMark + "  Extra #1  LAMP");
  EXPECT_EQ(ListRow(6), "  " + kMark + "  Extra #4  PAINTING");
  EXPECT_EQ(ListRow(8), "  " + kMark + "  Extra #6  ABCDEFGHIJKLMN");
  EXPECT_EQ(ListRow(9), "");
  EXPECT_EQ(ListRow(10), "     <BUFFER>");
  EXPECT_EQ(BarRow(), 1);
  EXPECT_EQ(EditLineText(), "LAMP BRASS");
  EXPECT_EQ(TextRow(1), "A brass lamp.");
  EXPECT_EQ(FirstKeyword(" LEADING"), "");
}

TEST_F(ExtraEditorTest, TheBarStopsAtBothEndsAndPreviews) {
  S().buffers.extra = MakeExtra("SPARE KEY", {"buffered"});
  struct Case {
    std::string keys;
    int row;
    std::string editLine, text;
  } cases[] = {
      {kUp, 1, "LAMP BRASS", "A brass lamp."},
      {kDown, 2, "", ""},
      {kDown + kDown, 3, "RUG", "A red rug."},
      {Repeat(kDown, 6), 8, "SPARE KEY", "buffered"},
      {Repeat(kDown, 7), 8, "SPARE KEY", "buffered"},
      {Repeat(kDown, 6) + kUp, 6, "", ""},
      {kRight + kLeft + Ext(scan::kPgDn), 1, "LAMP BRASS", "A brass lamp."},
  };
  for (const Case& c : cases) {
    SetUp();
    S().buffers.extra = MakeExtra("SPARE KEY", {"buffered"});
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_FALSE(EditRoom(in + c.keys));
    EXPECT_EQ(BarRow(), c.row);
    EXPECT_EQ(EditLineText(), c.editLine);
    EXPECT_EQ(TextRow(1), c.text);
  }
}

TEST_F(ExtraEditorTest, EnterOnAnEmptyExtraTakesKeywordsThenTheDescription) {
  EXPECT_FALSE(EditRoom(in + kDown + kEnter + "candle wax" + kEnter + "A candle." + kEsc));
  const ExtraDesc& x = S().room.extras[1];
  EXPECT_EQ(x.keywords, "CANDLE WAX");
  EXPECT_EQ(x.description.lines[0], "A candle.");
  EXPECT_EQ(ListRow(4), "  " + kMark + "  Extra #2  CANDLE");
  EXPECT_EQ(TextRow(1), "A candle.");
  EXPECT_EQ(BarRow(), 2);
  EXPECT_EQ(Screen().cursorShape, CursorShape::Hidden);
}

TEST_F(ExtraEditorTest, DeletingTheKeywordsEmptiesTheExtraWithoutTheDescriptionEditor) {
  // The Down after the Enter reaches the list: no description editor ran.
  EXPECT_FALSE(EditRoom(in + kEnter + kCtrlY + kEnter + kDown));
  const ExtraDesc& x = S().room.extras[0];
  EXPECT_EQ(x.keywords, "");
  EXPECT_TRUE(TextBlockEmpty(x.description));
  EXPECT_EQ(ListRow(3), "     Extra #1");
  EXPECT_EQ(BarRow(), 2);
}

TEST_F(ExtraEditorTest, CutAndPasteMoveAnExtraThroughTheBuffer) {
  S().room.extras[1] = MakeExtra("STATUE", {"A statue."});
  EXPECT_FALSE(EditRoom(in + kDown + kCtrlX));
  EXPECT_EQ(S().room.extras[1].keywords, "");
  EXPECT_EQ(S().buffers.extra.keywords, "STATUE");
  EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>  STATUE");
  EXPECT_EQ(ListRow(4), "     Extra #2");
  EXPECT_EQ(EditLineText(), "");
  SetUp();
  S().room.extras[1] = MakeExtra("STATUE", {"A statue."});
  EXPECT_FALSE(EditRoom(in + kDown + kCtrlX + Repeat(kDown, 3) + kCtrlP));
  EXPECT_EQ(S().room.extras[4].keywords, "STATUE");
  EXPECT_EQ(S().room.extras[4].description.lines[0], "A statue.");
  EXPECT_EQ(ListRow(7), "  " + kMark + "  Extra #5  STATUE");
  EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>  STATUE");
  EXPECT_EQ(EditLineText(), "STATUE");
  EXPECT_EQ(BarRow(), 5);
  // Ctrl+C copies without emptying.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kDown + kDown + kCtrlC));
  EXPECT_EQ(S().buffers.extra.keywords, "RUG");
  EXPECT_EQ(S().room.extras[2].keywords, "RUG");
}

TEST_F(ExtraEditorTest, OnTheBufferRowOnlyEnterAndCtrlEAct) {
  S().buffers.extra = MakeExtra("SPARE", {"kept"});
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kCtrlC + kCtrlP + kCtrlX));
  EXPECT_EQ(S().buffers.extra.keywords, "SPARE");
  for (int i = 0; i < 6; ++i) EXPECT_NE(S().room.extras[i].keywords, "SPARE");
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kCtrlE));
  EXPECT_EQ(S().buffers.extra.keywords, "");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.extra.description));
  EXPECT_EQ(ListRow(10), "     <BUFFER>");
  EXPECT_EQ(EditLineText(), "");
  EXPECT_EQ(BarRow(), 8);
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kCtrlE + kEnter + "new words" + kEnter + kEsc));
  EXPECT_EQ(S().buffers.extra.keywords, "NEW WORDS");
  EXPECT_EQ(ListRow(10), "  " + kMark + "  <BUFFER>  NEW");
}

TEST_F(ExtraEditorTest, EscShowsTheListAgainAndTheEndCompacts) {
  EXPECT_FALSE(EditRoom(in + kEsc));
  EXPECT_EQ(BarItem(kRoomMenu), 8);
  EXPECT_EQ(ListRow(1), "     Extras");
  EXPECT_EQ(ListRow(10), "");
  EXPECT_EQ(EditLineText(), "");
  EXPECT_EQ(TextRow(1), "");
  EXPECT_TRUE(EditRoom(kLeave));
  EXPECT_EQ(S().room.ExtraNum, 3);
  EXPECT_EQ(S().room.extras[1].keywords, "RUG");
}

}  // namespace
}  // namespace rk
