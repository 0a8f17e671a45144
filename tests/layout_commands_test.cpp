// STAT, the quick commands and the editors on records of tbaMUD's layout,
// of the classic one and of both in one file (tba.* and mixed.* of
// tests/data/realworld): STAT shows each record's flag words, sector, type
// letter, named values and triggers; a quick command or an editor changes
// its word alone, in the file's spelling; copies and new locations carry
// the layout, and only copies the triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_test_support.h"
#include "formats/records.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Command;
using test::ReadFile;
using Lines = std::vector<std::string>;

// The program started on a fixture pair, copied as WORK.WLD and WORK.MOB.
using LayoutWorld = test::RealWorldPair;

// The file with the first line `from` behind record `vnum`'s head replaced
// by `to` ("" for none: the file as it was).
std::string WithLine(const std::string& file, Vnum vnum, const std::string& from, const std::string& to) {
  if (from.empty()) return file;
  const size_t head = file.find("#" + std::to_string(vnum) + "\n");
  const size_t at = file.find("\n" + from + "\n", head);
  if (head == std::string::npos || at == std::string::npos) return "no line \"" + from + "\"";
  return file.substr(0, at + 1) + to + file.substr(at + 1 + from.size());
}

struct StatCase {
  const char* fixture;
  int start;
  const char* mobile;  // SWITCH to it first (nullptr: the location)
  Lines says;          // in this order, the rows STAT writes, with none between
};

class StatShowsEachLayout : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatShowsEachLayout, Each) {
  const StatCase& c = GetParam();
  SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.start) + (c.mobile ? std::string(" ") + c.mobile : ""));
  LayoutWorld w(c.fixture, c.start);
  if (c.mobile) Command(std::string("SWITCH ") + c.mobile);
  const Lines said = Command(c.mobile ? "STAT MOBILE" : "STAT ROOM");
  auto first = std::find(said.begin(), said.end(), c.says.front());
  ASSERT_NE(first, said.end()) << test::Joined(said);
  EXPECT_EQ(Lines(first, first + std::min<std::ptrdiff_t>(said.end() - first, static_cast<std::ptrdiff_t>(c.says.size()))),
            c.says)
      << test::Joined(said);
}

INSTANTIATE_TEST_SUITE_P(LayoutCommands, StatShowsEachLayout, ::testing::ValuesIn(std::vector<StatCase>{
    // tbaMUD's rooms: four words (letters read as their bits), its sector
    // names up to 9, the flags of the first word by name, the triggers
    // behind the "S".
    {"tba", 2500, nullptr, {"Room [2500], Zone [25], Flags [8 0 0 0], Type [City].", "Room flags [INDOORS].", "Triggers: 2500, 2501", ""}},
    {"tba", 2501, nullptr, {"Room [2501], Zone [25], Flags [9 2 0 268435456], Type [Field].", "Room flags [DARK INDOORS].",
                            "Triggers: 2502", ""}},
    {"tba", 2502, nullptr, {"Room [2502], Zone [25], Flags [0 4 0 65536], Type [Underwater].", "Room flags [NOBITS].", "",
                            "UP: 2501"}},
    // Classic rooms beside them keep their one word, also with a trigger.
    {"mixed", 3000, nullptr, {"Room [3000], Zone [30], Flags [8], Type [City].", "Room flags [INDOORS].", "Triggers: 3000", ""}},
    {"mixed", 3001, nullptr, {"Room [3001], Zone [30], Flags [0 0 0 0], Type [City].", "Room flags [NOBITS].", ""}},
    // Mobiles: the type letter, four words each on lines of their own, the
    // named values as spelled, the triggers.
    {"tba", 2500, "2500",
     {"Level [9], Sex [Neutral], Gold [90], Alignment [-350].",
      "HP [1d1+90], Exp [8100], Thac0 [17], AC [4], Dam [1d2+1].", "Pos [Standing], DefPos [Standing], Type [E].",
      "Action [2058 0 0 0].", "Affection [524368 0 0 0].", "Action flags [SENTINEL ISNPC MEMORY].",
      "Affect flags [DET-INVIS SENSE-LIFE SNEAK].", "BareHandAttack: 12", "Str: 18", "StrAdd: 50",
      "SavingPara: -2", "Triggers: 2500"}},
    {"tba", 2500, "2501",
     {"Pos [Sitting], DefPos [Standing], Type [S].", "Action [3 0 4 0].", "Affection [8 0 0 -2147483648].",
      "Action flags [SPEC SENTINEL].", "Affect flags [DET-ALIGN].", "Triggers: 2503, 2504"}},
    {"tba", 2500, "2502",
     {"Pos [Standing], DefPos [Standing], Type [E].", "Action [204 0 0 0].", "Affection [0 0 0 0].",
      "Action flags [SCAVENGER ISNPC STAY-ZONE WIMPY].", "Affect flags [NOBITS].", "Int: 18",
      "Wis : 9", "Luck: 7"}},
    // A classic mobile of type "S" shows its line as it always did; one of
    // type "E" names its type and shows its values.
    {"mixed", 3000, "3000", {"Pos [Standing], DefPos [Standing], Action [2], Affection [0]."}},
    {"mixed", 3000, "3002",
     {"Level [20], Sex [Male], Gold [0], Alignment [1000].", "HP [5d10+100], Exp [50000], Thac0 [5], AC [0], Dam [2d4+2].",
      "Pos [Sitting], DefPos [Sitting], Type [E].", "Action [0].", "Affection [0].",
      "Action flags [NOBITS].", "Affect flags [NOBITS].", "Wis: 25", "Triggers: 3002"}},
}));

struct QuickCase {
  const char* fixture;
  int room;
  std::string line;
  Lines says;
  std::string from, to;  // the line the SAVE after it changes ("": none)
};

class QuickCommandsChangeTheirWord : public ::testing::TestWithParam<QuickCase> {};

TEST_P(QuickCommandsChangeTheirWord, Each) {
  const QuickCase& c = GetParam();
  SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.room) + " " + c.line);
  LayoutWorld w(c.fixture, c.room);
  const std::string before = ReadFile("WORK.WLD");
  EXPECT_EQ(Command(c.line), c.says);
  EXPECT_EQ(RoomMarks().saved, c.from.empty());
  Command("SAVE ROOM", "y\n");
  EXPECT_EQ(ReadFile("WORK.WLD"), WithLine(before, c.room, c.from, c.to));
}

const char* const kOneWord = "Only a location of tbaMUD's layout has more than one word of flags.";

INSTANTIATE_TEST_SUITE_P(LayoutCommands, QuickCommandsChangeTheirWord, ::testing::ValuesIn(std::vector<QuickCase>{
    {"tba", 2500, "RFLAGS", {"Room flags: 8 0 0 0"}, "", ""},
    {"tba", 2500, "RFLAGS 9", {"Ok."}, "25 8 0 0 0 1", "25 9 0 0 0 1"},
    // The first words given; the others stay; letters stay letters.
    {"tba", 2501, "RFLAGS 9 3", {"Ok."}, "25 ad b 0 C 2", "25 ad ab 0 C 2"},
    {"tba", 2502, "RFLAGS 0 4 0 65537", {"Ok."}, "25 0 4 0 65536 9", "25 0 4 0 65537 9"},
    {"tba", 2501, "AREA 9", {"Ok."}, "25 ad b 0 C 2", "25 ad b 0 C 9"},
    {"tba", 2501, "ZONE 26", {"Ok."}, "25 ad b 0 C 2", "26 ad b 0 C 2"},
    {"tba", 2500, "RFLAGS 1 2 3 4 5", {"Illegal value."}, "", ""},
    {"tba", 2500, "RFLAGS 1 -2", {"Illegal value."}, "", ""},
    {"tba", 2500, "RFLAGS 1 X", {"Illegal value."}, "", ""},
    {"mixed", 3000, "RFLAGS", {"Room flags: 8"}, "", ""},
    {"mixed", 3000, "RFLAGS 9", {"Ok."}, "30 8 1", "30 9 1"},
    {"mixed", 3000, "RFLAGS 9 1", {kOneWord}, "", ""},
    {"mixed", 3000, "RFLAGS 8 0 0 0", {kOneWord}, "", ""},
    {"mixed", 3001, "RFLAGS 0 0 2", {"Ok."}, "30 0 0 0 0 1", "30 0 0 2 0 1"},
}));

struct EditorCase {
  const char* fixture;
  int room;
  const char* mobile;  // SWITCH to it and edit it (nullptr: the location)
  std::string keys;    // from the bar on QUIT, leaving the editor
  std::string from, to;  // the lines the SAVE after it changes ("": none)
};

class EditorsChangeTheirWord : public ::testing::TestWithParam<EditorCase> {};

TEST_P(EditorsChangeTheirWord, Each) {
  const EditorCase& c = GetParam();
  SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.room) + (c.mobile ? std::string(" ") + c.mobile : ""));
  LayoutWorld w(c.fixture, c.room);
  const std::string file = c.mobile ? "WORK.MOB" : "WORK.WLD";
  if (c.mobile) Command(std::string("SWITCH ") + c.mobile);
  const std::string before = ReadFile(file);
  Command(c.mobile ? "EDIT MOBILE" : "EDIT ROOM", c.keys);
  Command(c.mobile ? "SAVE MOBILE" : "SAVE ROOM", "y\n");
  EXPECT_EQ(ReadFile(file), WithLine(before, c.mobile ? std::stoi(c.mobile) : c.room, c.from, c.to));
}

using test::kCtrlY;
using test::kDown;
using test::kEnter;
using test::kEsc;
using test::kLeave;
using test::Repeat;
using test::To;
const std::string kDel = test::Ext(scan::kDel), kPgDn = test::Ext(scan::kPgDn), kPgUp = test::Ext(scan::kPgUp);
// The numbers of tba.mob's 2501 around its type letter.
const std::string kAdventurer = "ab 0 c 0 d 0 0 F 400 ", kAdventurerNumbers = "\n8 18 5 1d1+80 1d2+1\n80 6400\n6 8 1";
// Into the list of a main-menu item, the keys in it, and out of the editor.
std::string InList(int item, const std::string& keys) { return To(item) + kEnter + keys + kEsc + kLeave; }
// The EditLine's value typed anew.
std::string Typed(const std::string& text) { return kEnter + kCtrlY + text + kEnter; }

INSTANTIATE_TEST_SUITE_P(LayoutCommands, EditorsChangeTheirWord, ::testing::ValuesIn(std::vector<EditorCase>{
    // Left unchanged, through each list: the file as it was.
    {"tba", 2501, nullptr, kEnter, "", ""},
    {"tba", 2501, nullptr, InList(4, ""), "", ""},
    {"tba", 2501, nullptr, InList(6, kPgDn + kPgDn + Typed("2")), "", ""},
    {"tba", 2500, "2502", InList(11, kDown + Typed("Wis : 9")), "", ""},
    {"tba", 2500, "2501", InList(6, "") + InList(4, "") + InList(11, ""), "", ""},
    // tbaMUD's room flags and sectors: a bit of the first word, in its
    // spelling; words 2 to 4 typed; a sector past the classic eight.
    {"tba", 2500, nullptr, InList(6, Repeat(kDown, 3) + " "), "25 8 0 0 0 1", "25 0 0 0 0 1"},
    {"tba", 2501, nullptr, InList(6, " " + Repeat(kDown, 9) + " "), "25 ad b 0 C 2", "25 dj b 0 C 2"},
    {"tba", 2501, nullptr, InList(6, kPgDn + kPgDn + Typed("5")), "25 ad b 0 C 2", "25 ad ac 0 C 2"},
    {"tba", 2502, nullptr, InList(6, kPgDn + kPgDn + kPgUp + kPgDn + kDown + kDown + Typed("65537")),
     "25 0 4 0 65536 9", "25 0 4 0 65537 9"},
    {"tba", 2500, nullptr, InList(4, Repeat(kDown, 8) + kEnter), "25 8 0 0 0 1", "25 8 0 0 0 8"},
    // A classic location beside them keeps the classic lists.
    {"mixed", 3000, nullptr, InList(6, " "), "30 8 1", "30 9 1"},
    {"mixed", 3001, nullptr, InList(6, kDown + " "), "30 0 0 0 0 1", "30 2 0 0 0 1"},
    // tbaMUD's action and affect flags, the alignment, in their words alone.
    {"tba", 2500, "2500", InList(6, kDown + " "), "2058 0 0 0 524368 0 0 0 -350 E", "2056 0 0 0 524368 0 0 0 -350 E"},
    {"tba", 2500, "2500", InList(4, " "), "2058 0 0 0 524368 0 0 0 -350 E", "2058 0 0 0 524370 0 0 0 -350 E"},
    {"tba", 2500, "2501", InList(6, " "), "ab 0 c 0 d 0 0 F 400 S", "b 0 c 0 d 0 0 F 400 S"},
    {"tba", 2500, "2501", InList(4, kPgDn + kPgDn + kPgDn + Repeat(kDown, 2) + Typed("1")),
     "ab 0 c 0 d 0 0 F 400 S", "ab 0 c 0 d 0 0 a 400 S"},
    {"tba", 2500, "2500", To(2) + kEnter + kDown + Typed("-100") + kEsc + kLeave,
     "2058 0 0 0 524368 0 0 0 -350 E", "2058 0 0 0 524368 0 0 0 -100 E"},
    {"mixed", 3000, "3001", InList(6, " "), "2 0 0 0 0 0 0 0 500 S", "3 0 0 0 0 0 0 0 500 S"},
    // Named values: changed, removed, added behind the others, in place and
    // spelling; the type letter.
    {"tba", 2500, "2500", InList(11, kDown + Typed("Str: 17")), "Str: 18", "Str: 17"},
    {"tba", 2500, "2500", InList(11, kDown + Typed("")), "Str: 18\nStrAdd: 50", "StrAdd: 50"},
    {"tba", 2500, "2500", InList(11, kDown + kDel), "Str: 18\nStrAdd: 50", "StrAdd: 50"},
    {"tba", 2500, "2500", InList(11, Repeat(kDown, 4) + Typed("Con: 12")), "SavingPara: -2\nE",
     "SavingPara: -2\nCon: 12\nE"},
    {"tba", 2500, "2502", InList(11, Repeat(kDown, 2) + Typed("Luck: 8")), "Luck: 7", "Luck: 8"},
    {"mixed", 3000, "3002", InList(11, Typed("Wis: 24")), "Wis: 25", "Wis: 24"},
    // Refused, the mobile as it was: a name the reader would not take for
    // a value, and type S while values remain.
    {"tba", 2500, "2500", InList(11, kDown + Typed("*Str: 17")), "", ""},
    {"tba", 2500, "2500", InList(11, Repeat(kDown, 5) + kEnter), "", ""},
    {"tba", 2500, "2501", InList(11, kDown + kEnter), kAdventurer + "S" + kAdventurerNumbers,
     kAdventurer + "E" + kAdventurerNumbers + "\nE"},
    {"tba", 2500, "2501", InList(11, Typed("Dex: 15")), kAdventurer + "S" + kAdventurerNumbers,
     kAdventurer + "E" + kAdventurerNumbers + "\nDex: 15\nE"},
}));

// The lists of the editors as they show: tbaMUD's names for its records, by
// pages; the classic ones for a classic record; the named values and type.
TEST(LayoutCommands, EditorListsNameEachLayout) {
  // A title with the page number at the list's right edge.
  auto paged = [](const std::string& title, const std::string& page) {
    return title + std::string(31 - title.size() - page.size(), ' ') + page;
  };
  auto rows = [](int from, int to) {
    Lines v;
    for (int r = from; r <= to; ++r) v.push_back(test::ListRow(r));
    return v;
  };
  {
    LayoutWorld w("tba", 2501);
    test::ScriptKeys(To(6) + kEnter);
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Room), InputEnded);
    EXPECT_EQ(rows(1, 4), (Lines{paged("     Room Flags", "1/3"), std::string(31, '\xC4'),
                                 "  " + test::kMark + "  DARK", "     DEATH"}));
    EXPECT_EQ(rows(6, 6), (Lines{"  " + test::kMark + "  INDOORS"}));
    test::ScriptKeys(To(6) + kEnter + kPgDn + kPgDn);
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Room), InputEnded);
    EXPECT_EQ(rows(1, 6), (Lines{paged("     Room Flags", "3/3"), std::string(31, '\xC4'), "     Word 2        2",
                                 "     Word 3        0", "     Word 4        268435456", ""}));
    test::ScriptKeys(To(4) + kEnter + kPgDn);
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Room), InputEnded);
    EXPECT_EQ(rows(1, 5), (Lines{paged("     Sector Type", "2/2"), std::string(31, '\xC4'), "     In Flight",
                                 "     Underwater", ""}));
  }
  {
    LayoutWorld w("mixed", 3000);
    test::ScriptKeys(To(6));
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Room), InputEnded);
    // A classic location of a world with tbaMUD's lines: tbaMUD's names, one flag word.
    EXPECT_EQ(rows(1, 3), (Lines{paged("     Room Flags", "1/2"), std::string(31, '\xC4'), "     DARK"}));
    Command("SWITCH 3002");
    test::ScriptKeys(To(11));
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Mobile), InputEnded);
    EXPECT_EQ(rows(1, 5), (Lines{"     Named Values", std::string(31, '\xC4'), "     Wis: 25", "     <New value>",
                                 "     Type: E"}));
  }
  {
    // The last page of the affect flags: word 4 whole, bit 31 set.
    LayoutWorld w("tba", 2500);
    Command("SWITCH 2501");
    test::ScriptKeys(To(4) + kEnter + kPgDn + kPgDn + kPgDn);
    EXPECT_THROW(FullScreenEdit(S(), EditorTarget::Mobile), InputEnded);
    EXPECT_EQ(rows(1, 4), (Lines{paged("     Affection Flags", "4/4"), std::string(31, '\xC4'),
                                 "     Word 4        -2147483648", ""}));
  }
}

// RCOPY takes the other location's layout, flag words and triggers; a new
// empty location (RCREATE) keeps the layout and flags but not the
// triggers, and DIG's new location is of the layout it was dug from.
TEST(LayoutCommands, CopiesAndNewLocationsCarryTheLayout) {
  {
    LayoutWorld w("mixed", 3001);
    Command("RCOPY 3000", "y\n");
    EXPECT_EQ(S().room.layout, RecordLayout::kClassic);
    EXPECT_EQ(S().room.triggers, std::vector<Vnum>{3000});
    Command("SAVE ROOM", "y\ny\n");
    EXPECT_NE(ReadFile("WORK.WLD").find("#3001\nThe Old Road~\n   A road of the classic layout.\n~\n30 8 1\n"),
              std::string::npos);
  }
  {
    LayoutWorld w("tba", 2500);
    Command("RCREATE 2510");
    EXPECT_TRUE(S().room.triggers.empty());
    const Lines stat = Command("STAT");
    ASSERT_GE(stat.size(), 2u);
    EXPECT_EQ(stat[stat.size() - 2], "Room [2510], Zone [25], Flags [8 0 0 0], Type [City].");
    Command("SAVE ROOM", "y\n");
    EXPECT_NE(ReadFile("WORK.WLD").find("#2510\n~\nThis room is not yet described.\n~\n25 8 0 0 0 1\nS\n"), std::string::npos);
  }
  {
    LayoutWorld w("tba", 2502);
    Command("DIG NORTH");
    ASSERT_EQ(S().room.vnum, 2503);
    EXPECT_NE(ReadFile("WORK.WLD").find("#2503\n~\nThis room is not yet described.\n~\n25 0 4 0 65536 9\nD2\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace rk
