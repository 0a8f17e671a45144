// The extra descriptions of the room editor, driven by scripted keys: the
// list, the bar, editing, the buffer and the end that compacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/extra_editor.h"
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

// The tests replay keys that run out while the list is still open, so most of them expect EditRoom
// to return false and then read the screen and S() as they stand at that moment. The record they
// rely on holds LAMP BRASS, RUG and PAINTING as extras 1, 3 and 4, with a gap at 2.
class ExtraEditorTest : public RoomEditorTest {
 protected:
  // Six Ups reach item 1, seven Rights item 8, and Enter opens the list.
  const std::string in = To(8) + kEnter;
  // The list row under the bar.
  int BarRow() {
    // 0 means that no row has the bar's colours.
    int found = 0;
    // Bar row r is list row r + 2: rows 1 to 6 are the extras on list rows 3 to 8, 7 is the blank
    // separator and 8 is the buffer on list row 10.
    for (int r = 1; r <= 8; ++r)
      if (ListAttr(6, r + 2) == BarAttr()) found = r;
    return found;
  }
};

TEST_F(ExtraEditorTest, ListShowsMarksAndFirstKeywords) {
  // Twenty letters without a blank: the list cuts the keyword to its first 14, ending at N.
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
  // The keyword ends at the first blank, so a leading blank yields an empty one.
  EXPECT_EQ(FirstKeyword(" LEADING"), "");
}

// Five Downs lead from row 1 to row 6; the sixth skips separator row 7 and lands on 8, where a
// seventh changes nothing. Up from 8 skips it again, back to 6.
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
    // Filled after SetUp, so that each case has the buffer whatever SetUp does to it.
    S().buffers.extra = MakeExtra("SPARE KEY", {"buffered"});
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_FALSE(EditRoom(in + c.keys));
    EXPECT_EQ(BarRow(), c.row);
    EXPECT_EQ(EditLineText(), c.editLine);
    EXPECT_EQ(TextRow(1), c.text);
  }
}

TEST_F(ExtraEditorTest, EnterOnAnEmptyExtraTakesKeywordsThenTheDescription) {
  // The first Enter opens the keywords, the second stores them in capitals and goes on to the
  // description. Esc ends only the description, so the keys run out in the list.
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
  // Only the keywords were deleted, yet the description goes with them.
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
  // The cut leaves the bar on row 2; three Downs take it to row 5, which is extras[4].
  EXPECT_FALSE(EditRoom(in + kDown + kCtrlX + Repeat(kDown, 3) + kCtrlP));
  EXPECT_EQ(S().room.extras[4].keywords, "STATUE");
  EXPECT_EQ(S().room.extras[4].description.lines[0], "A statue.");
  EXPECT_EQ(ListRow(7), "  " + kMark + "  Extra #5  STATUE");
  // Pasting leaves the buffer filled, so the same extra can be pasted again.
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
  // No SetUp in between: this run starts with the SPARE buffer that the ignored keys left in the
  // session.
  EXPECT_FALSE(EditRoom(in + Repeat(kDown, 6) + kCtrlE));
  EXPECT_EQ(S().buffers.extra.keywords, "");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.extra.description));
  EXPECT_EQ(ListRow(10), "     <BUFFER>");
  EXPECT_EQ(EditLineText(), "");
  EXPECT_EQ(BarRow(), 8);
  // The buffer is already empty here, so Ctrl+E changes nothing and Enter starts with blank
  // keywords. The last Esc closes the description, not the list.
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
  // A second run on the same session, this time leaving the editor, which closes the gap at extra
  // 2: RUG moves from extras[2] to extras[1] and three extras are counted.
  EXPECT_TRUE(EditRoom(kLeave));
  EXPECT_EQ(S().room.ExtraNum, 3);
  EXPECT_EQ(S().room.extras[1].keywords, "RUG");
}

}  // namespace
}  // namespace rk
