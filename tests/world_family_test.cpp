// A world's family told from its files at start-up (or named by the
// settings), and the names its records are shown with: CircleMUD 3.0's
// receptionist (mobile 3005) and temple (room 3001) in a world directory of
// tests/data/family/circle, a tbaMUD pair of single files with hidden
// doors, and the stock DikuMUD world.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "formats/family_names.h"
#include "platform/console.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using namespace test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::Command;
const std::string kPgDn = test::Ext(scan::kPgDn);

std::string FamilyData(const std::string& name) { return std::string(ROOMKIT_TEST_DATA) + "/family/" + name; }

// The program started on one fixture of tests/data/family (a directory, or
// NAME.wld and NAME.mob as single files), or on the stock world.
struct FamilyWorld {
  TempDir dir;
  FamilyWorld(const std::string& name, int start, const std::string& settings = "") {
    ResetAll();
    if (!settings.empty()) WriteFile(kSettingsFile, settings);
    if (name == "stock") {
      StartExamples(std::to_string(start));
    } else if (fs::is_directory(FamilyData(name))) {
      fs::copy(FamilyData(name), "world", fs::copy_options::recursive);
      WriteFile("HELP.MUD", ReadFile(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD"));
      ScriptKeys(std::to_string(start) + "\n");
      StartOptions options;
      options.worldDir = "world";
      StartUp(S(), options);
    } else {
      StartWith(ReadFile(FamilyData(name + ".wld")), ReadFile(FamilyData(name + ".mob")), std::to_string(start));
    }
  }
  ~FamilyWorld() { EndSession(); }
  FamilyWorld(const FamilyWorld&) = delete;
  FamilyWorld& operator=(const FamilyWorld&) = delete;
};

// The settings file of a run that named a family: the stock values, then
// the line.
std::string SettingsNaming(const std::string& family) {
  Settings settings;
  settings.family = family;
  TempDir scratch;
  EXPECT_TRUE(WriteSettings(settings, CopyBuffers{}, "WORK.WLD", "WORK.MOB"));
  return ReadFile(kSettingsFile);
}

Lines ListRows(int from, int to) {
  Lines v;
  for (int r = from; r <= to; ++r) v.push_back(ListRow(r));
  return v;
}
Lines Opened(EditorTarget target, int item, const std::string& more = "") {
  EXPECT_FALSE(RunEditor(target, To(item) + kEnter + more));
  return ListRows(1, 10);
}
// A list's title with its page at the right edge.
std::string Paged(const std::string& title, const std::string& page) {
  return title + std::string(31 - title.size() - page.size(), ' ') + page;
}
std::string Marked(const std::string& name) { return "  " + kMark + "  " + name; }
std::string Plain(const std::string& name) { return "     " + name; }

// The family the signs of all files tell, gathered in any order.
TEST(WorldFamily, FamilyOfTheSigns) {
  const struct {
    FamilySigns one, other;
    WorldFamily family;
  } cases[] = {
      {{}, {}, WorldFamily::kDiku},
      {{.directory = true}, {}, WorldFamily::kCircle},
      {{}, {.circleLines = true}, WorldFamily::kCircle},
      {{.directory = true}, {.tbaLines = true}, WorldFamily::kTba},
      {{.tbaLines = true}, {.circleLines = true}, WorldFamily::kTba},
  };
  for (const auto& c : cases) {
    for (bool swap : {false, true}) {
      FamilySigns signs;
      AddSigns(signs, swap ? c.other : c.one);
      AddSigns(signs, swap ? c.one : c.other);
      EXPECT_EQ(FamilyName(FamilyOf(signs)), std::string(FamilyName(c.family)));
    }
  }
}

struct FamilyCase {
  std::string fixture;
  int start;
  std::string settings;  // a family the settings name ("": none)
  WorldFamily family;
};

class EachFixtureHasItsFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(EachFixtureHasItsFamily, Each) {
  const FamilyCase& c = GetParam();
  SCOPED_TRACE(c.fixture + " " + c.settings);
  FamilyWorld w(c.fixture, c.start, c.settings.empty() ? "" : SettingsNaming(c.settings));
  EXPECT_EQ(FamilyName(S().world.family), std::string(FamilyName(c.family)));
}

INSTANTIATE_TEST_SUITE_P(WorldFamily, EachFixtureHasItsFamily, ::testing::ValuesIn(std::vector<FamilyCase>{
    {"circle", 3001, "", WorldFamily::kCircle},   // a directory of classic lines
    {"tba", 2500, "", WorldFamily::kTba},         // single files of tbaMUD's lines
    {"stock", 1, "", WorldFamily::kDiku},      // single files of classic numbers
    {"stock", 1, "tbaMUD", WorldFamily::kTba},  // named by the settings
    {"circle", 3001, "dikumud", WorldFamily::kDiku},
    {"circle", 3001, "nonsense", WorldFamily::kCircle},  // a name of none: the files tell
}));

TEST(WorldFamily, TheSettingIsKeptAndTheFileStaysReadable) {
  const std::string text = SettingsNaming("CircleMUD");
  EXPECT_NE(text.find("\r\nMapNumbers: FALSE\r\nFamily: CircleMUD\r\n"), std::string::npos) << text;
  TempDir dir;
  WriteFile(kSettingsFile, text);
  Settings read;
  read.palette = 3;
  CopyBuffers buffers;
  ReadSettings(read, buffers);
  EXPECT_EQ(read.family, "CircleMUD");
  EXPECT_EQ(read.palette, 1);  // the rest of the file read as before
  // Without the setting no line is written: the file is the one of before.
  EXPECT_EQ(SettingsNaming("").find("Family:"), std::string::npos);
}

// CircleMUD 3.0's receptionist, "abelnop dfp": AWARE (bit 4, DikuMUD's
// "Nice to thieves") among its action flags by Circle's names, ISNPC,
// MEMORY, HELPER and !CHARM offered; its affects and positions too.
TEST(WorldFamily, CircleMobileShowsCirclesNames) {
  FamilyWorld w("circle", 3001);
  Command("SWITCH 3005");
  ASSERT_EQ(S().mobile.vnum, 3005);
  const Lines stat = Command("STAT MOBILE");
  EXPECT_TRUE(SaysInOrder(stat, {"Pos [Standing], DefPos [Standing], Action [59411], Affection [32808].",
                                 "Action flags [SPEC SENTINEL AWARE MEMORY !CHARM !SUMMN !SLEEP].",
                                 "Affect flags [DET-INVIS SENSE-LIFE !TRACK]."}))
      << Joined(stat);
  EXPECT_EQ(Opened(EditorTarget::Mobile, 6),
            (Lines{Paged("     Action Flags", "1/3"), std::string(31, '\xC4'), Marked("SPEC"), Marked("SENTINEL"),
                   Plain("SCAVENGER"), Plain("ISNPC"), Marked("AWARE"), Plain("AGGR"), Plain("STAY-ZONE"),
                   Plain("WIMPY")}));
  EXPECT_EQ(Opened(EditorTarget::Mobile, 6, kPgDn),
            (Lines{Paged("     Action Flags", "2/3"), std::string(31, '\xC4'), Plain("AGGR_EVIL"),
                   Plain("AGGR_GOOD"), Plain("AGGR_NEUTRAL"), Marked("MEMORY"), Plain("HELPER"), Marked("!CHARM"),
                   Marked("!SUMMN"), Marked("!SLEEP")}));
  EXPECT_EQ(Opened(EditorTarget::Mobile, 4).at(5), Marked("DET-INVIS"));
  EXPECT_FALSE(RunEditor(EditorTarget::Mobile, To(2)));
  EXPECT_EQ(ListRows(3, 7), (Lines{"     Gold                 0", "     Alignment          900", "     Sex             Female",
                                   "     Default pos.  Standing", "     Position      Standing"}));
  // Left unchanged, the record keeps its letters.
  const std::string before = ReadFile("world/mob/30.mob");
  Command("EDIT MOBILE", To(6) + kEnter + kEsc + kLeave);
  Command("SAVE MOBILE", "y\n");
  EXPECT_EQ(ReadFile("world/mob/30.mob"), before);
}

// The temple, "cdeh": Circle's 16 room flags (15 to set, "*" is the game's
// own mark) and its 10 sectors.
TEST(WorldFamily, CircleRoomShowsCirclesNames) {
  FamilyWorld w("circle", 3001);
  const Lines stat = Command("STAT ROOM");
  EXPECT_TRUE(SaysInOrder(stat, {"Room [3001], Zone [30], Flags [156], Type [Inside].",
                                 "Room flags [!MOB INDOORS PEACEFUL !MAGIC]."}))
      << Joined(stat);
  EXPECT_EQ(Opened(EditorTarget::Room, 6),
            (Lines{Paged("     Room Flags", "1/2"), std::string(31, '\xC4'), Plain("DARK"), Plain("DEATH"),
                   Marked("!MOB"), Marked("INDOORS"), Marked("PEACEFUL"), Plain("SOUNDPROOF"), Plain("!TRACK"),
                   Marked("!MAGIC")}));
  EXPECT_EQ(Opened(EditorTarget::Room, 6, kPgDn),
            (Lines{Paged("     Room Flags", "2/2"), std::string(31, '\xC4'), Plain("TUNNEL"), Plain("PRIVATE"),
                   Plain("GODROOM"), Plain("HOUSE"), Plain("HCRSH"), Plain("ATRIUM"), Plain("OLC"), ""}));
  EXPECT_EQ(Opened(EditorTarget::Room, 4, kPgDn),
            (Lines{Paged("     Sector Type", "2/2"), std::string(31, '\xC4'), Plain("Underwater"),
                   Plain("In Flight"), "", "", "", "", "", ""}));
}

// tbaMUD's hidden doors: by name in STAT, HD and HP in the exit table, and
// stepped to in the table (past 2, where the classic types turn back).
TEST(WorldFamily, TbaHiddenDoorsByName) {
  FamilyWorld w("tba", 2500);
  const Lines stat = Command("STAT ROOM");
  EXPECT_TRUE(SaysInOrder(stat, {"Door [-1], Type [3, hidden door] Door is closed and unlocked.",
                                 "Door [2502], Type [4, hidden pick-proof door] Door is closed and unlocked."}))
      << Joined(stat);
  EXPECT_FALSE(RunEditor(EditorTarget::Room, To(7)));
  EXPECT_EQ(ListRow(7), "  " + kMark + "  Up       2501   HD     -");
  EXPECT_EQ(ListRow(8).substr(0, 27), "  " + kMark + "  Down     2501   HP   2");
}

// Where a text stands on the screen: its row and column (1-based), or 0s.
std::pair<int, int> Found(const std::string& text) {
  for (int row = 1; row <= kScreenHeight; ++row)
    if (const size_t at = ScreenRowText(row).find(text); at != std::string::npos)
      return {row, static_cast<int>(at) + 1};
  return {0, 0};
}
int ForegroundAt(std::pair<int, int> place) { return GetCellAttr(place.second, place.first) & 0x0F; }

// tbaMUD's "@R...@n" and DaleMUD's "$c0011" shown in their colours, the
// codes left out (and with colours off too); the file and the editor keep
// them as they stand.
TEST(WorldFamily, ColourCodesShowInTheirColours) {
  FamilyWorld w("tba", 2500);
  const std::string before = ReadFile("WORK.WLD");
  ClearWholeScreen();
  Command("LOOK");
  const auto red = Found("A red warning is painted");
  ASSERT_NE(red.first, 0) << ScreenRowText(3);
  EXPECT_EQ(ForegroundAt(red), 12);                            // @R: bright red
  EXPECT_EQ(ForegroundAt({red.first, red.second + 14}), NormalColor);  // "is", after @n
  EXPECT_EQ(Found("@R").first, 0);
  ClearWholeScreen();
  Command("GOTO 2501");
  const auto line = Found("A bright line crosses");
  ASSERT_NE(line.first, 0);
  EXPECT_EQ(ForegroundAt(line), 11);                           // $c0011
  EXPECT_EQ(ForegroundAt({line.first, line.second + 14}), 7);  // $c0007
  Command("COLOR");
  ClearWholeScreen();
  Command("LOOK");
  EXPECT_NE(Found("A bright line crosses the floor.").first, 0);
  EXPECT_EQ(Found("$c").first, 0);
  // The editor shows and keeps the codes.
  Command("GOTO 2500");
  EXPECT_FALSE(RunEditor(EditorTarget::Room, To(5)));
  Command("SAVE ROOM", "y\n");
  EXPECT_EQ(ReadFile("WORK.WLD"), before);
  EXPECT_EQ(S().room.description.lines[1], "below it, which no pick opens.  @RA red warning@n is painted on the panel.");
}

// The stock world is DikuMUD's: its lists keep their names.
TEST(WorldFamily, DikuWorldKeepsItsLists) {
  FamilyWorld w("stock", 1);
  EXPECT_EQ(Opened(EditorTarget::Mobile, 6).at(2), Plain("Special Routine"));
  EXPECT_EQ(Opened(EditorTarget::Room, 6).at(2).substr(5), "Dark");
}

}  // namespace
}  // namespace rk
