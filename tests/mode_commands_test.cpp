// The display toggles, colours and palettes, OFFSET, DEFAULT and EDIT.
#include <gtest/gtest.h>

#include "formats/records.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "core/settings.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using test::Has;
using test::Joined;
using test::Cmd;
using test::WalkWorld;
using Rows = std::vector<std::string>;

// Runs the mode commands as typed lines through Cmd on a new WalkWorld, then compares the rows
// they print, the settings in S() and the attributes of screen cells. Within a test the commands
// share one session, so a setting made by one line is what the next starts from, and reordering
// them changes the expected rows. The EDIT tests look at the saved marks of room and mobile
// instead. Attr packs the background into the high four bits and the text colour into the low
// four, so Attr(7, 0) is 0x07.
uint8_t Attr(int text, int back) { return static_cast<uint8_t>((back << 4) | text); }

// Every cell from row `fromRow` down has the attribute.
bool ScreenIs(uint8_t attr, int fromRow) {
  // Rows and columns count from 1 and both limits are included; a fromRow below the screen's last
  // row would compare no cell and return true.
  for (int y = fromRow; y <= kScreenHeight; ++y)
    for (int x = 1; x <= kScreenWidth; ++x)
      if (GetCellAttr(x, y) != attr) return false;
  return true;
}

TEST(ModeCommands, Toggles) {
  WalkWorld w;
  struct Case {
    const char* line;
    bool* setting;
    const char* first;
    const char* second;
  };
  // BRIEF and VERBOSE flip the same flag, so VERBOSE from the starting state answers "Brief Mode."
  // just as BRIEF does.
  const Case cases[] = {
      {"brief", &S().settings.brief, "Brief Mode.", "Verbose Mode."},
      {"verbose", &S().settings.brief, "Brief Mode.", "Verbose Mode."},
      {"compact", &S().settings.compact, "Compact Mode.", "Uncompact Mode."},
      {"exits", &S().settings.exits, "Exits NOT displayed", "Exits displayed."},
      {"track", &S().settings.track, "Track on.", "Track off."},
  };
  for (const Case& c : cases) {
    // The starting value is read, not assumed. Two calls flip the flag and flip it back, which the
    // verbose case relies on because it shares its flag with brief.
    const bool start = *c.setting;
    EXPECT_EQ(Cmd(c.line), Rows{c.first}) << c.line;
    EXPECT_NE(*c.setting, start) << c.line;
    // The extra word is ignored: it neither picks a state nor stops the toggle.
    EXPECT_EQ(Cmd(std::string(c.line) + " whatever"), Rows{c.second}) << c.line;
    EXPECT_EQ(*c.setting, start) << c.line;
  }
}

TEST(ModeCommands, ColorOffAndOn) {
  WalkWorld w;
  ASSERT_TRUE(S().settings.colors);
  auto out = Cmd("color");
  EXPECT_FALSE(S().settings.colors);
  EXPECT_EQ(out, (Rows{"", "Colors off."})) << Joined(out);
  EXPECT_EQ(TextAttr(), Attr(7, 0));
  EXPECT_TRUE(ScreenIs(Attr(7, 0), 1));

  out = Cmd("colour");
  EXPECT_TRUE(S().settings.colors);
  // The empty first row puts the message on row 2, which is why the cleared area is checked from
  // row 3 only.
  EXPECT_EQ(out, (Rows{"", "Colors on."}));
  // Cleared in InputColor on BackColor; the message in HighColor; then NormalColor.
  EXPECT_TRUE(ScreenIs(Attr(InputColor, BackColor), 3));
  EXPECT_EQ(ScreenRowText(2), "Colors on.");
  EXPECT_EQ(GetCellAttr(1, 2), Attr(HighColor, BackColor));
  EXPECT_EQ(TextAttr(), Attr(NormalColor, BackColor));
}

TEST(ModeCommands, Palette) {
  WalkWorld w;
  EXPECT_EQ(Cmd("palette"), Rows{"Palette 1 selected."});
  // Refused numbers and words leave palette 1 in force; "pal" shows that the shortened command
  // reaches the same check.
  for (const char* bad : {"palette 0", "palette 5", "palette x", "palette -1", "pal 99999"}) {
    EXPECT_EQ(Cmd(bad), Rows{"Unknown Palette!"}) << bad;
    EXPECT_EQ(S().settings.palette, 1) << bad;
  }
  auto out = Cmd("palette 2");
  EXPECT_EQ(S().settings.palette, 2);
  EXPECT_TRUE(Has(out, "Palette 2")) << Joined(out);
  // Copied while palette 2 is in force, so the check after COLOR off and on compares with these
  // values and not with whatever the globals hold by then.
  const int16_t back = BackColor, high = HighColor;
  EXPECT_EQ(back, 1);
  EXPECT_EQ(GetCellAttr(1, 2), Attr(high, back));
  EXPECT_EQ(GetCellAttr(40, 10), Attr(InputColor, back));
  EXPECT_EQ(Cmd("palette"), Rows{"Palette 2 selected."});

  // With colours off nothing changes, and COLOR brings back the palette in force.
  Cmd("color");
  EXPECT_EQ(Cmd("palette 3"), Rows{"The PALETTE command has no effect with colors off."});
  // The colours-off answer comes before the argument is looked at, otherwise this would say
  // "Unknown Palette!". Without an argument the command still reports the palette.
  EXPECT_EQ(Cmd("palette x"), Rows{"The PALETTE command has no effect with colors off."});
  EXPECT_EQ(S().settings.palette, 2);
  EXPECT_EQ(Cmd("palette"), Rows{"Palette 2 selected."});
  Cmd("color");
  EXPECT_EQ(BackColor, back);
  EXPECT_TRUE(ScreenIs(Attr(InputColor, back), 3));
}

TEST(ModeCommands, Offset) {
  WalkWorld w;
  EXPECT_EQ(Cmd("offset"), Rows{"OffSet currently set to 0."});
  // "$10" is hexadecimal, hence 16, and 34300 is more than a signed 16-bit number holds. The
  // largest value comes last because the refusals below expect it to be still in force.
  const std::pair<const char*, int> accepted[] = {
      {"offset 300", 300}, {"of 0", 0}, {"offset $10", 16}, {"offset 34300", 34300},
      {"offset 2147482648", 2147482648},
  };
  for (const auto& [line, value] : accepted) {
    EXPECT_EQ(Cmd(line), Rows{"OffSet is now " + std::to_string(value) + "."}) << line;
    EXPECT_EQ(S().settings.offset, value) << line;
  }
  // Refused: not a number, negative, outside 32 bits, or so large that
  // adding 999 would leave the range of record numbers.
  for (const char* bad : {"offset -1", "offset x", "offset 2147483648", "offset 2147482649",
                          "offset 2147483647", "offset 12abc"}) {
    EXPECT_EQ(Cmd(bad), Rows{"Illegal value."}) << bad;
    EXPECT_EQ(S().settings.offset, 2147482648) << bad;
  }
  EXPECT_EQ(Cmd("offset"), Rows{"OffSet currently set to 2147482648."});
  // The value is shown in HighColor, the full stop in NormalColor.
  EXPECT_EQ(GetCellAttr(25, WhereY() - 1) & 0x0F, HighColor);
  // "OffSet currently set to " takes 24 columns, so the ten digits fill 25 to 34 and the full stop
  // is in 35. The cursor is already on the next row, hence WhereY() - 1, and the mask keeps only
  // the text colour.
  EXPECT_EQ(GetCellAttr(35, WhereY() - 1) & 0x0F, NormalColor);
  int32_t n = 999;
  AddOffset(S().settings.offset, n);
  // 2147482648 + 999 is exactly INT32_MAX, so the largest accepted offset still adds without
  // overflow.
  EXPECT_EQ(n, INT32_MAX);
}

TEST(ModeCommands, Default) {
  WalkWorld w;
  EXPECT_EQ(Cmd("default"), Rows{"Default is currently set to ROOM."});
  EXPECT_EQ(Cmd("default mobile"), Rows{"OK."});
  EXPECT_EQ(S().settings.defaultEditor, EditorTarget::Mobile);
  EXPECT_EQ(Cmd("default"), Rows{"Default is currently set to MOBILE."});
  EXPECT_EQ(Cmd("default r"), Rows{"OK."});  // "r" arrives as RESTORE
  EXPECT_EQ(S().settings.defaultEditor, EditorTarget::Room);
  EXPECT_EQ(Cmd("default object"), Rows{"OK."});
  EXPECT_EQ(Cmd("default"), Rows{"Default is currently set to OBJECT."});
  // Moves the default away from OBJECT, so the refused words below have a known value to leave
  // alone.
  EXPECT_EQ(Cmd("default m"), Rows{"OK."});
  for (const char* bad : {"default x", "default look", "default 1"}) {
    EXPECT_EQ(Cmd(bad), Rows{"Use DEFAULT ROOM, DEFAULT MOBILE or DEFAULT OBJECT"}) << bad;
    EXPECT_EQ(S().settings.defaultEditor, EditorTarget::Mobile) << bad;
  }
}

// EDIT's target shows in which record counts as changed afterwards. The
// editors leave on Enter with the bar on QUIT, where they start.
struct EditTargetsCase {
  // A command to run before the line under test, or "" for none.
  const char* setup;
  const char* line;
  bool roomChanged, mobileChanged;
};

class EditTargets : public ::testing::TestWithParam<EditTargetsCase> {};

TEST_P(EditTargets, Each) {
  const EditTargetsCase& c = GetParam();
  WalkWorld w;
  if (*c.setup) Cmd(c.setup);
  auto out = Cmd(c.line, "\r");
  EXPECT_EQ(RoomMarks().saved, !c.roomChanged) << c.line;
  EXPECT_EQ(MobileMarks().saved, !c.mobileChanged) << c.line;
  // The location's heading is expected after a mobile edit too, not only after a room edit.
  EXPECT_TRUE(Has(out, "The Builder's Workshop [0]")) << c.line << "\n" << Joined(out);
}

// The cases cover the bare command following DEFAULT, shortened targets in either letter case, and
// a named target winning over DEFAULT.
INSTANTIATE_TEST_SUITE_P(ModeCommands, EditTargets, ::testing::ValuesIn(std::vector<EditTargetsCase>{
    {"", "edit", true, false},
    {"", "edit r", true, false},
    {"", "edit room", true, false},
    {"", "ed R", true, false},
    {"", "edit m", false, true},
    {"", "edit mob", false, true},
    {"", "edi mobile", false, true},
    {"default mobile", "edit", false, true},
    {"default mobile", "edit room", true, false},
}));

TEST(ModeCommands, EditOfAnUnknownTargetChangesNothing) {
  for (const char* bad : {"edit x", "edit 1", "edit stuff"}) {
    WalkWorld w;
    EXPECT_EQ(Cmd(bad), Rows{"Edit what???"}) << bad;
    EXPECT_TRUE(RoomMarks().saved);
    EXPECT_TRUE(MobileMarks().saved);
  }
}

TEST(ModeCommands, EditCountsAsAChangeInVar) {
  WalkWorld w;
  // Enter leaves the editor at once with nothing altered, yet the room still counts as unsaved
  // while the mobile does not.
  Cmd("edit", "\r");
  auto out = Cmd("var");
  EXPECT_TRUE(Has(out, "RSaved:     FALSE")) << Joined(out);
  EXPECT_TRUE(Has(out, "MSaved:     TRUE"));
}

}  // namespace
}  // namespace rk
