// The exit table of the room editor, driven by scripted keys: the cell
// cursor, previews, links and keys, door types, keywords and the buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/exit_editor.h"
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

class ExitEditorTest : public RoomEditorTest {
 protected:
  // Into the exit editor: the bar on "Edit Exits", Enter.
  const std::string in = To(7) + kEnter;
  ExitCursor cell;  // where the cursor stood in the last run
  // The room editor on the keys, in a run of the test's own.
  bool EditRoom(const std::string& keys) {
    EditorRun run{KitState{}, S().buffers, S().settings.offset, ExitCursor{}, {}};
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

struct CellMovesStopAtTheEdgesAndSkipTheSeparatorCase {
  std::string keys;
  std::string cell;
};

class CellMovesStopAtTheEdgesAndSkipTheSeparator : public ExitEditorTest,
    public ::testing::WithParamInterface<CellMovesStopAtTheEdgesAndSkipTheSeparatorCase> {};

TEST_P(CellMovesStopAtTheEdgesAndSkipTheSeparator, Each) {
  const CellMovesStopAtTheEdgesAndSkipTheSeparatorCase& c = GetParam();
  EXPECT_FALSE(EditRoom(in + c.keys));
  EXPECT_EQ(Cell(), c.cell) << testing::PrintToString(c.keys);
}

INSTANTIATE_TEST_SUITE_P(ExitEditor, CellMovesStopAtTheEdgesAndSkipTheSeparator,
                         ::testing::ValuesIn(std::vector<CellMovesStopAtTheEdgesAndSkipTheSeparatorCase>{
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
}));

TEST_F(ExitEditorTest, TheBarFollowsTheCell) {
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

struct LinksAndKeysFollowTheirRulesCase {
  std::string keys;
  int16_t offset;
  int dir;
  int32_t toRoom;
  int32_t key;
  std::string row;  // the table row afterwards
};

class LinksAndKeysFollowTheirRules : public ExitEditorTest,
    public ::testing::WithParamInterface<LinksAndKeysFollowTheirRulesCase> {};

TEST_P(LinksAndKeysFollowTheirRules, Each) {
  const LinksAndKeysFollowTheirRulesCase& c = GetParam();
  S().settings.offset = c.offset;
  SCOPED_TRACE(testing::PrintToString(c.keys));
  EXPECT_FALSE(EditRoom(in + c.keys));
  EXPECT_EQ(S().room.exits[c.dir].toRoom, c.toRoom);
  EXPECT_EQ(S().room.exits[c.dir].key, c.key);
  EXPECT_EQ(ListRow(c.dir + 3), c.row);
}

INSTANTIATE_TEST_SUITE_P(ExitEditor, LinksAndKeysFollowTheirRules,
                         ::testing::ValuesIn(std::vector<LinksAndKeysFollowTheirRulesCase>{
    // "-1" into the absent south exit makes it present.
    {kDown + kDown + kEnter + "-1" + kEnter, 0, 2, -1, -1, "  " + kMark + "  South      -1    -     -"},
    // Emptying the link of north removes the exit.
    {kEnter + kCtrlY + kEnter, 0, 0, -2, 7002, "     North      -     -     -"},
    {kEnter + kCtrlY + "-7" + kEnter, 0, 0, -2, 7002, "     North      -     -     -"},
    // A link the field does not take leaves the exit as it was.
    {kEnter + kCtrlY + "oops" + kEnter, 0, 0, 7, 7002, "  " + kMark + "  North       7   ND   7002"},
    // An offset is added to 1..999.
    {kEnter + kCtrlY + "5" + kEnter, 300, 0, 305, 7002, "  " + kMark + "  North     305   ND   7002"},
    {kEnter + kCtrlY + "0" + kEnter, 300, 0, 0, 7002, "  " + kMark + "  North       0   ND   7002"},
    {kEnter + kCtrlY + "40000" + kEnter, 0, 0, 40000, 7002, "  " + kMark + "  North   40000   ND   7002"},
    {kEnter + kCtrlY + "65534" + kEnter, 0, 0, 65534, 7002, "  " + kMark + "  North   65534   ND   7002"},
    {kRight + kRight + kEnter + kCtrlY + "7" + kEnter, 300, 0, 7, 307,
     "  " + kMark + "  North       7   ND    307"},
    {kRight + kRight + kEnter + kCtrlY + "0" + kEnter, 0, 0, 7, -1, "  " + kMark + "  North       7   ND     -"},
    {kRight + kRight + kEnter + kCtrlY + "-4" + kEnter, 0, 0, 7, -1, "  " + kMark + "  North       7   ND     -"},
    {kRight + kRight + kEnter + kCtrlY + "65534" + kEnter, 0, 0, 7, 65534,
     "  " + kMark + "  North       7   ND  65534"},
    // No door: Enter on the key does nothing.
    {kDown + kRight + kRight + kEnter + "12" + kEnter, 0, 1, -1, -1, "  " + kMark + "  East       -1    -     -"},
}));

// Numbers wider than a column, as a world of wider numbers holds them: a
// wide one takes the blanks in front of its column, one wider still shows
// as stars.
TEST_F(ExitEditorTest, WideNumbersOfARecordTakeTheBlanksInFront) {
  const struct {
    int32_t toRoom, key;
    std::string row;
  } cases[] = {
      {1234567, 7002, "  " + kMark + "  North 1234567   ND   7002"},
      {2147483647, 7002, "  " + kMark + "  North *******   ND   7002"},
      {7, 123456, "  " + kMark + "  North       7   ND 123456"},
      {7, 1234567, "  " + kMark + "  North       7   ND ******"},
  };
  for (const auto& c : cases) {
    SetUp();
    S().room.exits[0].toRoom = c.toRoom;
    S().room.exits[0].key = c.key;
    EXPECT_FALSE(EditRoom(in));
    EXPECT_EQ(ListRow(3), c.row);
  }
}

TEST_F(ExitEditorTest, TheEditLineShowsWhatWasStored) {
  // A removed link clears the EditLine; a key shows what was stored.
  SetUp();
  EXPECT_FALSE(EditRoom(in + kEnter + kCtrlY + kEnter));
  EXPECT_EQ(EditLineText(), "");
  SetUp();
  EXPECT_FALSE(EditRoom(in + kRight + kRight + kEnter + kCtrlY + "65534" + kEnter));
  EXPECT_EQ(EditLineText(), "65534");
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

}  // namespace
}  // namespace rk
