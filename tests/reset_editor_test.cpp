// EDIT RESETS driven by keys on the sample world: the list of a location's
// commands nested as the game runs them, and each edit made through it,
// with the zone's commands it leaves and what the walk shows afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/reset_editing.h"
#include "editor_test_support.h"
#include "files/world_zones.h"
#include "platform/console.h"
#include "test_support.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;

// The editor on the keys (Esc leaves it); false when they ran out inside.
bool EditResetsOn(const std::string& keys) {
  ScriptKeys(keys);
  try {
    EditResets(S());
    return true;
  } catch (const InputEnded&) {
    return false;
  }
}

// The list's rows as the screen shows them, trailing blanks dropped.
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  for (int r = 2; r <= 11; ++r) {
    std::string row = ScreenRowText(r, false).substr(1, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}
// The text window's first two rows: what the editor said last.
std::string Said() {
  const std::string second = ScreenRowText(18);
  return ScreenRowText(17) + (second.empty() ? "" : " " + second);
}
// The row under the bar.
std::string BarRow() {
  for (int r = 2; r <= 11; ++r)
    if (GetCellAttr(3, r) == BarAttr()) return ListRows()[static_cast<size_t>(r - 2)];
  return "";
}

// The sample zone's commands as their lines would read ("M 0 4 3 1"),
// those the edits touched marked with "*".
std::vector<std::string> Commands() {
  std::vector<std::string> out;
  for (const ResetCommand& c : Zones(S()).file.zones[0].commands) {
    std::string s(1, c.command);
    s += " " + N(c.ifFlag);
    for (int k = 0; k < std::min<int>(c.argCount, 3); ++k) s += " " + N(c.args[static_cast<size_t>(k)]);
    out.push_back(s + (c.edited || c.line == 0 ? " *" : ""));
  }
  return out;
}
std::vector<std::string> Slice(const std::vector<std::string>& v, size_t from, size_t to) {
  return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to)};
}

class ResetEditorTest : public ::testing::Test {
 protected:
  WalkWorld w;
};

TEST_F(ResetEditorTest, ListsTheLocationsCommandsNestedWithTheirCopies) {
  Cmd("goto 5");
  EXPECT_FALSE(EditResetsOn(""));
  EXPECT_EQ(ScreenRowText(1).substr(0, 49), "\xD5\xCD\xCD Resets of The Prancing Pony Inn (5), zone 30 ");
  EXPECT_EQ(ListRows(), (std::vector<std::string>{
                            "load the innkeeper (3), 1 of max 1",
                            "  then give it a small brass key (7002), at most 1",
                            "load a black cat (4), 1 of max 1",
                            "load a mug of ale (7012), 1 of max 1",
                        }));
  EXPECT_EQ(BarRow(), "load the innkeeper (3), 1 of max 1");
  EXPECT_EQ(ScreenRowText(21), "As written: M 0 3 1 5  (line 9)");
  EXPECT_FALSE(EditResetsOn(kDown + kDown + kDown + kDown));
  EXPECT_EQ(BarRow(), "load a mug of ale (7012), 1 of max 1");
  Cmd("goto 7");
  EXPECT_FALSE(EditResetsOn(""));
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"set the door north closed"}));
}

TEST_F(ResetEditorTest, AddsAMobileByItsWordsAndAnObjectByNumber) {
  Cmd("goto 1");
  EXPECT_TRUE(EditResetsOn("m" "black cat\n" "3\n" "o" "7012\n" "\n" + kEsc));
  const std::vector<std::string> c = Commands();
  // Behind the square's last command, each with its if flag 0.
  EXPECT_EQ(Slice(c, 15, 19), (std::vector<std::string>{"D 0 1 1 1", "M 0 4 3 1 *", "O 0 7012 1 1 *", "D 0 3 3 1"}));
  // The boot loads a second cat and a second mug; LOOK shows them here.
  const std::vector<std::string> look = Cmd("look");
  EXPECT_TRUE(Has(look, "A black cat is curled up by the fire.")) << Joined(look);
  EXPECT_FALSE(EditResetsOn(""));
  EXPECT_EQ(ListRows()[3], "load a black cat (4), 2 of max 3");
  EXPECT_EQ(ListRows()[4], "load a mug of ale (7012), 1 of max 1 (none: at its max already)");
}

TEST_F(ResetEditorTest, RefusesWhatTheWorldDoesNotHold) {
  Cmd("goto 1");
  struct Case {
    std::string keys, said;
  } cases[] = {
      {"m" "999\n", "No mobile has the number 999."},
      {"o" "dragon egg\n", "No object is called \"dragon egg\"."},
      {"m" "2\n" "many\n", "\"many\" is no number."},
      // The bar on the D: it is no mobile, and nothing goes into it.
      {kDown + kDown + "g", "Put the bar on a mobile (an M) or on what it carries first."},
      {kDown + kDown + "p", "Put the bar on an object of the list (an O, G, E or P) first."},
      {"d" "up\n", "Refused: there is no exit up."},
      {"d" "north\n", "Refused: the exit north has no door."},
      {"d" "sideways\n", "\"sideways\" is no direction."},
      // A mug holds ale, not things.
      {kDown + "p", "Refused: a short sword (7013) is no container (its type is WEAPON)."},
  };
  const std::vector<std::string> before = Commands();
  for (const Case& k : cases) {
    EXPECT_FALSE(EditResetsOn(k.keys));
    EXPECT_EQ(Said(), k.said) << k.keys;
    EXPECT_EQ(Commands(), before) << k.keys;
  }
}

TEST_F(ResetEditorTest, EquipsByPositionNameAndRefusesWhatTheWearFlagsDoNotAllow) {
  Cmd("goto 0");
  // The brass key is no weapon; the sword wields.
  EXPECT_FALSE(EditResetsOn("e" "7002\n" "wield\n"));
  EXPECT_EQ(Said(), "Refused: a small brass key (7002): it cannot be worn at wield (16): its wear flags do not allow it.");
  EXPECT_FALSE(EditResetsOn("e" "7013\n" "on the moon\n"));
  EXPECT_EQ(Said(), "No wear position is called \"on the moon\".");
  EXPECT_TRUE(EditResetsOn(kDown + "e" "short sword\n" "WIELD\n" "\n" + kEsc));
  EXPECT_EQ(Slice(Commands(), 0, 3), (std::vector<std::string>{"M 0 1 1 0", "G 1 7010 1", "E 1 7013 1 16 *"}));
  // A second weapon at the same place is the game's loss: refused.
  EXPECT_FALSE(EditResetsOn("e" "7013\n" "wield\n" "\n"));
  EXPECT_EQ(Said(), "Refused: the mobile wears object 7013 at wield already.");
  EXPECT_EQ(ListRows()[2], "  then equip it with a short sword (7013) wielded, at most 1");
}

TEST_F(ResetEditorTest, GivesPutsAndRemoves) {
  Cmd("goto 5");
  EXPECT_TRUE(EditResetsOn("g" "7012\n" "2\n" "r" "7011\n" + kEsc));
  EXPECT_EQ(Slice(Commands(), 4, 10), (std::vector<std::string>{"M 0 3 1 5", "G 1 7002 1", "G 1 7012 2 *", "M 0 4 1 5",
                                                                 "O 0 7012 1 5", "R 0 5 7011 *"}));
}

TEST_F(ResetEditorTest, SetsADoorsStartingStateByLetterAndByEnter) {
  Cmd("goto 1");
  EXPECT_TRUE(EditResetsOn("d" "east\n" "locked\n" + kEsc));
  EXPECT_EQ(Commands()[15], "D 0 1 1 2 *");
  EXPECT_TRUE(Has(Cmd("stat"), "Door [-1], Type [1] Door is closed and locked.")) << Joined(Cmd("stat"));
  // Enter on the D: its state.
  EXPECT_TRUE(EditResetsOn(kDown + kDown + kEnter + "o\n" + kEsc));
  EXPECT_EQ(Commands()[15], "D 0 1 1 0 *");
  EXPECT_FALSE(EditResetsOn(kDown + kDown + kEnter + "ajar\n"));
  EXPECT_EQ(Said(), "\"ajar\" is no state: open, closed or locked.");
}

TEST_F(ResetEditorTest, ChangesAMaxDeletesWithDependentsAfterTheQuestionAndMoves) {
  Cmd("goto 5");
  EXPECT_TRUE(EditResetsOn(kDown + kDown + kEnter + kCtrlY + "4\n" + kEsc));
  EXPECT_EQ(Commands()[6], "M 0 4 4 5 *");
  // The innkeeper goes with his key, after a yes; a no keeps them.
  EXPECT_FALSE(EditResetsOn("x"));
  EXPECT_EQ(ScreenRowText(18), "Delete this command and the 1 command that depends on it? [y/N]");
  EXPECT_TRUE(EditResetsOn("xn" + kEsc));
  EXPECT_EQ(Commands().size(), 17u);
  EXPECT_TRUE(EditResetsOn(std::string("x") + "y" + kEsc));
  EXPECT_EQ(Slice(Commands(), 4, 6), (std::vector<std::string>{"M 0 4 4 5 *", "O 0 7012 1 5"}));
  // The mug up over the cat, and back down; the first command goes no higher.
  EXPECT_TRUE(EditResetsOn(kDown + "-" + kEsc));
  EXPECT_EQ(Slice(Commands(), 4, 6), (std::vector<std::string>{"O 0 7012 1 5", "M 0 4 4 5 *"}));
  EXPECT_FALSE(EditResetsOn("-"));
  EXPECT_EQ(Said(), "Refused: it is the location's first command.");
  EXPECT_TRUE(EditResetsOn("+" + kEsc));
  EXPECT_EQ(Slice(Commands(), 4, 6), (std::vector<std::string>{"M 0 4 4 5 *", "O 0 7012 1 5"}));
}

}  // namespace
}  // namespace rk

namespace rk {
namespace {

using namespace test;

// The harbour world with its object and zone files in a layout's form
// (tests/data/resets/<layout>), started on the quay.
struct HarbourWorld {
  TempDir dir;
  explicit HarbourWorld(const std::string& layout) {
    ResetAll();
    const std::string data = ROOMKIT_TEST_DATA;
    for (const char* f : {"harbour.wld", "harbour.mob"})
      std::filesystem::copy_file(data + "/world/" + f, dir.path + "/" + f);
    CopyDir(data + "/resets/" + layout, dir.path);
    CopyDir(ROOMKIT_EXAMPLES, dir.path);
    EXPECT_FALSE(StartOn("harbour", "harbour", "101").failed);
  }
  ~HarbourWorld() { EndSession(); }
};

bool EditZoneOn(const std::string& keys) {
  ScriptKeys(keys);
  try {
    EditZone(S());
    return true;
  } catch (const InputEnded&) {
    return false;
  }
}

const Zone& FirstZone() { return Zones(S()).file.zones[0]; }

TEST(ResetEditorPut, PutsIntoAContainerOfTheList) {
  HarbourWorld w("circle");
  // The bar on the barrel: a second herring into it, behind the first.
  EXPECT_TRUE(EditResetsOn(kDown + "p" "153\n" "2\n" + kEsc));
  const std::vector<ResetCommand>& c = FirstZone().commands;
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[5].command, 'P');
  EXPECT_EQ(c[5].line, 0);
  EXPECT_EQ(c[5].ifFlag, 1);
  EXPECT_EQ(c[5].args[2], 152);
  EXPECT_EQ(c[6].command, 'D');
  EXPECT_FALSE(EditResetsOn(""));
  EXPECT_EQ(ListRows()[3], "  then put a herring (153) in a tar barrel (152), at most 2");
}

TEST(ZoneEditor, EditsTheHeaderAndRefusesALowestAboveTheHighest) {
  HarbourWorld w("circle");
  // Name; lowest 250 refused (above 199), then 110; highest 105 refused
  // (below 110); lifespan 15; reset mode "When empty".
  EXPECT_FALSE(EditZoneOn(To(1) + kEnter + kCtrlY + "The Old Harbour\n" + kRight + kRight + kEnter + kCtrlY + "250\n"));
  EXPECT_EQ(ScreenRowText(25).substr(2, 18), "Above the highest ");
  EXPECT_TRUE(EditZoneOn(To(3) + kEnter + kCtrlY + "110\n" + kRight + kEnter + kCtrlY + "105\n" + kRight + kEnter +
                         kCtrlY + "15\n" + To(2) +
                         kEnter + kDown + kEnter + kEsc + kEsc + kEsc));
  const Zone& z = FirstZone();
  EXPECT_EQ(z.name, "The Old Harbour");
  EXPECT_EQ(z.bottom, 110);
  EXPECT_EQ(z.top, 199);
  EXPECT_EQ(z.lifespan, 15);
  EXPECT_EQ(z.resetMode, 1);
  EXPECT_TRUE(z.headerEdited);
  // The quay (101) now lies below the zone.
  EXPECT_TRUE(Has(Cmd("stat zone"), "No zone holds this location."));
  const std::vector<std::string> stat = Cmd("stat zone 1");
  EXPECT_TRUE(Has(stat, "Rooms [110] to [199], Lifespan [15], Reset mode [1].")) << Joined(stat);
}

TEST(ZoneEditor, LeftAsItWasTheHeaderIsNotEdited) {
  HarbourWorld w("diku");
  // A DikuMUD zone's lowest is the zone before's: shown, not taken.
  EXPECT_TRUE(EditZoneOn(To(3) + kEnter + kCtrlY + "5\n" + kEsc + kEsc));
  EXPECT_EQ(FirstZone().bottom, 0);
  EXPECT_FALSE(FirstZone().headerEdited);
}

TEST(ZoneEditor, TbaMudsBuildersFlagsAndLevels) {
  HarbourWorld w("tba");
  EXPECT_TRUE(EditZoneOn(To(6) + kEnter + kCtrlY + "Ann Bo\n" + kRight + kEnter + kCtrlY + "1 0 0 2\n" + kRight +
                         kEnter + kCtrlY + "5\n" + kRight + kEnter + kCtrlY + "20\n" + kEsc + kEsc));
  const Zone& z = FirstZone();
  EXPECT_EQ(z.builders, "Ann Bo");
  EXPECT_EQ(z.flags, (std::array<int32_t, 4>{1, 0, 0, 2}));
  EXPECT_EQ(z.minLevel, 5);
  EXPECT_EQ(z.maxLevel, 20);
  // Written as tbaMUD writes them: flags as letters.
  EXPECT_EQ(z.extraWords, (std::vector<std::string>{"a", "0", "0", "b", "5", "20"}));
  EXPECT_TRUE(z.headerEdited);
}

}  // namespace
}  // namespace rk

namespace rk {
namespace {

using namespace test;

// tbaMUD's T and V stand with the mobile they act on, and go with it.
TEST(ResetEditorTba, TriggersAndVariablesStandWithTheirMobile) {
  HarbourWorld w("tba");
  Cmd("goto 100");
  EXPECT_FALSE(EditResetsOn(kDown + kDown));
  EXPECT_EQ(ListRows(), (std::vector<std::string>{
                            "load the harbour master (11), 1 of max 1",
                            "  then attach trigger 9000 to the mobile before",
                            "  then set variable mood to \"grumpy\"",
                            "  then equip it with a leather coat (151) on its body, at most 5",
                            "set the door east open",
                        }));
  EXPECT_EQ(ScreenRowText(21), "As written: V 1 0 0 0 mood grumpy  (line 7)");
  EXPECT_TRUE(EditResetsOn("xy" + kEsc));
  ASSERT_EQ(FirstZone().commands.size(), 5u);
  EXPECT_EQ(FirstZone().commands[0].command, 'M');
  EXPECT_EQ(FirstZone().commands[0].args[0], 10);
}

}  // namespace
}  // namespace rk
