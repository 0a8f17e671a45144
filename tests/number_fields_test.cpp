// The number fields of the editors: what each takes, what it refuses (the
// field keeps its value and the status field says what it takes), and the
// question a record number of another record asks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "formats/records.h"
#include "platform/console.h"
#include "room_editor_support.h"
#include "test_support.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;

// Mobile 3 of level 4 with a few numbers of each sub-menu.
void LoadSampleMobile() {
  // The mobile cases of NumberFieldsRefuse expect these numbers back after a refusal, so a change
  // here needs the same change in that table.
  Mobile m;
  m.vnum = 3;
  m.level = 4;
  m.shortDesc = "a tall guard";
  m.gold = 120;
  m.alignment = -350;
  m.hitDice = "1d12+47";
  m.damageDice = "1d8+0";
  m.armorClass = 6;
  m.thac0 = 17;
  m.exp = 600;
  S().mobile = m;
}

// The keys that type `text` into a field: to it, Enter, the old text cleared,
// the text and Enter.
std::string Typed(const std::string& to, const std::string& text) { return to + kEnter + kCtrlY + text + kEnter; }
std::string RoomNumber(const std::string& t) { return Typed(To(1), t); }
std::string ZoneNumber(const std::string& t) { return Typed(To(2), t); }
// The Enter after To(7) goes into a list, and Typed adds the Enter that opens the field itself;
// the cases read the result from exits[0].
std::string Link(const std::string& t) { return Typed(To(7) + kEnter, t); }
// Two steps to the right on the same row reach the key of that same exit.
std::string Key(const std::string& t) { return Typed(To(7) + kEnter + kRight + kRight, t); }
// tbaMUD's second word of room flags: the first entry of the list's last page.
std::string FlagWord(const std::string& t) { return Typed(To(6) + kEnter + Ext(scan::kPgDn) + Ext(scan::kPgDn), t); }
std::string MobileNumber(const std::string& t) { return Typed(To(1), t); }
std::string Level(const std::string& t) { return Typed(To(3), t); }
std::string Gold(const std::string& t) { return Typed(To(2) + kEnter, t); }
// The steps down pick the row of the sub-menu: one for the alignment here, and two, three and four
// for armour class, thac0 and experience below. A row added above them in the editor shifts these
// counts.
std::string Alignment(const std::string& t) { return Typed(To(2) + kEnter + kDown, t); }
std::string ArmorClass(const std::string& t) { return Typed(To(5) + kEnter + Repeat(kDown, 2), t); }
std::string Thac0(const std::string& t) { return Typed(To(5) + kEnter + Repeat(kDown, 3), t); }
std::string Experience(const std::string& t) { return Typed(To(5) + kEnter + Repeat(kDown, 4), t); }

// One edit of a field and the value it must hold afterwards. The value is read through a function
// because RunNumberCase loads a fresh record first, so it can only be fetched once the keys have
// run.
struct NumberCase {
  const char* what;
  EditorTarget editor;
  std::string keys;
  std::function<int64_t()> field;
  // Held in 64 bits, so that a 32-bit field is compared without loss at either end.
  int64_t want;
  std::string status;  // row 25 from the status field on: the refusal ("" for none)
};

// GoogleTest finds this by argument-dependent lookup and names the case by its description; it
// must stay in the namespace of NumberCase.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }

// Fetched anew at each call, so the captureless lambdas of the tables read the record as it stands
// after the editor ran.
Room& R() { return S().room; }
Mobile& M() { return S().mobile; }

void RunNumberCase(const NumberCase& c, int32_t offset = 0) {
  ResetAll();
  LoadSampleRoom();
  // Only FlagWord's keys page down, so finding that key in the string selects the tbaMUD layout,
  // whose further flag words the case edits. A new case that pages down for another reason would
  // get this layout too.
  R().layout = c.keys.find(Ext(scan::kPgDn)) != std::string::npos ? RecordLayout::kTba : RecordLayout::kClassic;
  LoadSampleMobile();
  S().settings.offset = offset;
  SCOPED_TRACE(c.what);
  // The keys stop after the field's last Enter and do not leave the editor, so its status row can
  // still be read below.
  EXPECT_FALSE(RunEditor(c.editor, c.keys));
  EXPECT_EQ(c.field(), c.want);
  const std::string row = ScreenRowText(25, false).substr(2);
  // With no refusal wanted, the first eight columns must be blank. A refusal is compared over 21
  // columns, filled up with blanks: "Must be 0..127" has 14 characters, so 7 blanks must follow. A
  // wanted status longer than 21 would make that unsigned subtraction wrap.
  if (c.status.empty()) EXPECT_EQ(row.substr(0, 8).find_first_not_of(' '), std::string::npos) << row;
  else EXPECT_EQ(row.substr(0, 21), c.status + std::string(21 - c.status.size(), ' '));  // clear of the credit line
}

class NumberFieldsRefuse : public ::testing::TestWithParam<NumberCase> {};

// A value that is not a number, or one the field's loaders cannot keep, is
// refused: the field keeps its value.
TEST_P(NumberFieldsRefuse, KeepTheValue) { RunNumberCase(GetParam()); }

const auto kRoom = EditorTarget::Room;
const auto kMobile = EditorTarget::Mobile;

// Each wanted value is the one the sample record started with. 4294967297 is 2^32 + 1 and would
// come out as 1 if cut to 32 bits, which the expected 5 tells apart from a refusal. The armour
// class limit follows from the factor ten: 3276 gives 32760, which fits 16 bits, and 3277 gives
// 32770, which does not. The hit roll is 20 less the thac0, so 148 gives -128, the lowest signed
// byte, and 149 gives -129.
INSTANTIATE_TEST_SUITE_P(Editors, NumberFieldsRefuse, ::testing::ValuesIn(std::vector<NumberCase>{
    {"a letter into Room Number", kRoom, RoomNumber("X"), [] { return R().vnum; }, 5,
     "Must be 0 or more"},
    {"nothing into Room Number", kRoom, RoomNumber(""), [] { return R().vnum; }, 5, "Must be 0 or more"},
    {"a number and a word", kRoom, RoomNumber("12 b"), [] { return R().vnum; }, 5, "Must be 0 or more"},
    {"below the record numbers", kRoom, RoomNumber("-3"), [] { return R().vnum; }, 5, "Must be 0 or more"},
    {"beyond the record numbers", kRoom, RoomNumber("2147483648"), [] { return R().vnum; }, 5,
     "Must be 0 or more"},
    {"beyond 32 bits", kRoom, RoomNumber("4294967297"), [] { return R().vnum; }, 5, "Must be 0 or more"},
    {"a letter into Zone Number", kRoom, ZoneNumber("x"), [] { return R().zone; }, 1,
     "Must be 0..32767"},
    {"beyond the zones", kRoom, ZoneNumber("32768"), [] { return R().zone; }, 1, "Must be 0..32767"},
    {"a word into a link", kRoom, Link("oops"), [] { return R().exits[0].toRoom; }, 7,
     "Must be -1 or more"},
    {"a link beyond the record numbers", kRoom, Link("2147483648"), [] { return R().exits[0].toRoom; }, 7,
     "Must be -1 or more"},
    {"a word into a key", kRoom, Key("brass"), [] { return R().exits[0].key; }, 7002, "Must be 1 or more"},
    {"a key beyond the record numbers", kRoom, Key("2147483648"), [] { return R().exits[0].key; }, 7002,
     "Must be 1 or more"},
    {"a word into a flag word", kRoom, FlagWord("abc"), [] { return R().moreRoomFlags[0]; }, 0,
     "Must be a number"},
    {"a word into Mobile Number", kMobile, MobileNumber("zz"), [] { return M().vnum; }, 3,
     "Must be 0 or more"},
    {"a level the header has no room for", kMobile, Level("1251"), [] { return M().level; }, 4,
     "Must be 0..127"},
    {"a level below 0", kMobile, Level("-1"), [] { return M().level; }, 4, "Must be 0..127"},
    {"gold below 0", kMobile, Gold("-5"), [] { return M().gold; }, 120, "Must be 0 or more"},
    {"a word into Gold", kMobile, Gold("lots"), [] { return M().gold; }, 120, "Must be 0 or more"},
    {"beyond the alignments", kMobile, Alignment("1001"), [] { return M().alignment; }, -350,
     "Must be -1000..1000"},
    {"a word into Alignment", kMobile, Alignment("bad"), [] { return M().alignment; }, -350, "Must be -1000..1000"},
    {"an armour class beyond 16 bits tenfold", kMobile, ArmorClass("3277"), [] { return M().armorClass; }, 6,
     "Must be -3276..3276"},
    {"a word into Thac0", kMobile, Thac0("x"), [] { return M().thac0; }, 17, "Must be -107..148"},
    {"a thac0 whose hit roll leaves a byte", kMobile, Thac0("149"), [] { return M().thac0; }, 17,
     "Must be -107..148"},
    {"experience below 0", kMobile, Experience("-1"), [] { return M().exp; }, 600,
     "Must be 0 or more"},
}));

class NumberFieldsTake : public ::testing::TestWithParam<NumberCase> {};

// The ends of each range are taken, as are the forms the number syntax reads.
TEST_P(NumberFieldsTake, TheirRange) { RunNumberCase(GetParam()); }

// The wanted values differ from the sample's, so a field that merely kept its value fails. A link
// stores a typed -1 as it is and an emptied line as kNoExit, while a key stores -1 for both an
// emptied line and 0, although its refusal names 1 as the lowest. A dollar sign starts a hex
// number: $10 is 16.
INSTANTIATE_TEST_SUITE_P(Editors, NumberFieldsTake, ::testing::ValuesIn(std::vector<NumberCase>{
    {"the highest record number", kRoom, RoomNumber("2147483647"), [] { return R().vnum; }, 2147483647, ""},
    {"record number 0", kRoom, RoomNumber("0"), [] { return R().vnum; }, 0, ""},
    {"a number in hex", kRoom, RoomNumber("$10"), [] { return R().vnum; }, 16, ""},
    {"the highest zone", kRoom, ZoneNumber("32767"), [] { return R().zone; }, 32767, ""},
    {"a link that leads nowhere yet", kRoom, Link("-1"), [] { return R().exits[0].toRoom; }, -1, ""},
    {"an emptied link removes the exit", kRoom, Link(""), [] { return R().exits[0].toRoom; }, kNoExit, ""},
    {"an emptied key is no key", kRoom, Key(""), [] { return R().exits[0].key; }, -1, ""},
    {"a key of 0 is no key", kRoom, Key("0"), [] { return R().exits[0].key; }, -1, ""},
    {"a flag word with bit 31", kRoom, FlagWord("-2147483648"), [] { return R().moreRoomFlags[0]; },
     INT32_MIN, ""},
    {"the highest level", kMobile, Level("127"), [] { return M().level; }, 127, ""},
    {"all the gold of 32 bits", kMobile, Gold("2147483647"), [] { return M().gold; }, 2147483647, ""},
    {"the lowest alignment", kMobile, Alignment("-1000"), [] { return M().alignment; }, -1000, ""},
    {"the lowest armour class", kMobile, ArmorClass("-3276"), [] { return M().armorClass; }, -3276, ""},
    {"the lowest thac0", kMobile, Thac0("-107"), [] { return M().thac0; }, -107, ""},
}));

TEST(NumberFields, TheOffsetCountsInTheRange) {
  // 999 with an offset of 2147483000 would be beyond 32 bits: taken as typed.
  RunNumberCase({"offset", kRoom, RoomNumber("999"), [] { return R().vnum; }, 999, ""}, 2147483000);
  // 12 + 65000 = 65012 fits, so the offset is added and the sum is stored; above, 999 + 2147483000
  // = 2147483999 passes 2147483647.
  RunNumberCase({"offset", kRoom, RoomNumber("12"), [] { return R().vnum; }, 65012, ""}, 65000);
}

TEST(NumberFields, ARefusedLevelLeavesTheHeaderAndTheEditLineAsTheyWere) {
  RunNumberCase({"level", kMobile, Level("1251"), [] { return M().level; }, 4, "Must be 0..127"});
  // RunNumberCase resets before its run and not after it, so the screen the editor left can still
  // be read here.
  EXPECT_EQ(HeaderText().substr(0, 43), "  Mobile:     3   Level:  4   Offset:     0");
  EXPECT_EQ(EditLineText(), "4");
}

// ------------------------------------------------- another record's number

// The sample world, started at the Prancing Pony (5) with mobile 1.
struct EraseCase {
  const char* what;
  EditorTarget editor;
  std::string typed;
  std::string answer;             // the keys after the number
  // Only the rows listed are compared, so a case with one row says nothing about the second.
  std::vector<std::string> rows;  // the TextWindow's first rows afterwards
  int32_t vnum;
};

void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.what; }

class AnotherRecordsNumber : public ::testing::TestWithParam<EraseCase> {};

const std::string kSure = "Are you sure you want to do this? [y/N]";

TEST_P(AnotherRecordsNumber, AsksBeforeTakingIt) {
  const EraseCase& c = GetParam();
  WalkWorld w("WORK.WLD", "WORK.MOB", "5");
  SCOPED_TRACE(c.what);
  // An empty answer ends the keys with the question still open, which is how the first case can
  // read it from the screen.
  EXPECT_FALSE(RunEditor(c.editor, Typed(To(1), c.typed) + c.answer));
  EXPECT_EQ(c.editor == kRoom ? R().vnum : M().vnum, c.vnum);
  for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(TextRow(static_cast<int>(i) + 1), c.rows[i]);
}

// The unchanged numbers are 5 for the room and 1 for the mobile. Enter, n and Esc clear the
// question and keep the number, y and Y take the new one, and x does neither, so the question
// stays.
INSTANTIATE_TEST_SUITE_P(Editors, AnotherRecordsNumber, ::testing::ValuesIn(std::vector<EraseCase>{
    {"the question", kRoom, "0", "", {"This will ERASE location 0, The Builder's Workshop.", kSure}, 5},
    {"Enter is no", kRoom, "0", kEnter, {"", ""}, 5},
    {"n is no", kRoom, "0", "n", {""}, 5},
    {"Esc is no", kRoom, "0", kEsc, {""}, 5},
    {"other keys are no answer", kRoom, "0", "x", {"This will ERASE location 0, The Builder's Workshop."}, 5},
    {"y is yes", kRoom, "0", "y", {"", ""}, 0},
    {"Y is yes", kRoom, "0", "Y", {""}, 0},
    {"its own number asks nothing", kRoom, "5", "", {""}, 5},
    {"a free number asks nothing", kRoom, "50", "", {""}, 50},
    {"a mobile's", kMobile, "2", "", {"This will ERASE mobile 2, the cityguard.", kSure}, 1},
    {"a mobile's, yes", kMobile, "2", "y", {""}, 2},
}));

// Were the X read as 0, the current room would become location 0 and the save would write the inn
// over the workshop. The refusal keeps the number at 5.
TEST(AnotherRecordsNumberAtSave, ALetterCannotMakeTheSaveReplaceLocation0) {
  WalkWorld w("WORK.WLD", "WORK.MOB", "5");
  EXPECT_FALSE(RunEditor(kRoom, RoomNumber("X")));
  Cmd("save", "y\n");
  const std::string world = ReadFile("WORK.WLD");
  EXPECT_NE(world.find("#0\r\nThe Builder's Workshop~"), std::string::npos);
  EXPECT_NE(world.find("#5\r\nThe Prancing Pony Inn~"), std::string::npos);
}

}  // namespace
}  // namespace rk
