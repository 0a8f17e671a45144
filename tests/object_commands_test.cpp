// The commands of the current object: SWITCH OBJECT, DEFAULT OBJECT with
// EDIT and STAT, EDIT OBJECT <n>, OCREATE and OCOPY, on the worlds of
// object_support.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_support.h"

namespace rk {
namespace {

using namespace test;
using F = WorldFamily;

struct Case {
  std::string command;
  Strings rows;     // what it says
  Vnum current;     // the current object afterwards
  bool saved;       // whether it counts as saved
  std::string answers = "";  // to the question about the object it replaces
};

void RunCases(F family, const std::vector<Case>& cases) {
  TempDir dir;
  StartObjectWorld(dir, family);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RunLine(c.command, c.answers, {}), c.rows);
    EXPECT_EQ(S().object.vnum, c.current);
    EXPECT_EQ(MarksOf(S(), RecordType::Object).saved, c.saved);
  }
}

TEST(ObjectCommands, SwitchObjectByNumberOrWord) {
  RunCases(F::kCircle, {
                           {"switch object 105", {"Ok, the current object is an oak chest."}, 105, true},
                           {"switch obj bottle", {"Ok, the current object is a bottle."}, 106, true},
                           {"switch objects key", {"Ok, the current object is a small key."}, 110, true},
                           {"switch object 999", {"Unknown object."}, 110, true},
                           {"switch object nothing", {"Unknown object."}, 110, true},
                           {"switch object", {"Which object? (SWITCH OBJECT <Object#/word>)"}, 110, true},
                       });
  // The first object is current from the start; the offset counts.
  TempDir dir;
  StartObjectWorld(dir, F::kDiku);
  EXPECT_EQ(S().object.vnum, 100);
  S().settings.offset = 100;
  EXPECT_EQ(RunCommand("switch object 8"), Strings{"Ok, the current object is some gold coins."});
}

TEST(ObjectCommands, NewObjectsTakeTheZonesLowestFreeNumber) {
  // Zone 1 holds 100 to 199; CircleMUD's fixture has objects 100 to 111
  // and 113.
  RunCases(F::kCircle, {
                        {"ocreate", {"Empty object 112 made; SAVE OBJECT writes it."}, 112, false},
                        {"ocreate 105", {"That object already exists."}, 112, false},
                        {"ocreate 500",
                         {"Not done: no zone holds number 500; the nearest is zone 1 (100 to 199)."}, 112, false},
                        {"ocopy 103 150",
                         {"Object not saved. Save it now? [Y/n] n", "Nothing done.", "",
                          "A copy of object 103 as object 150 made; SAVE OBJECT writes it."},
                         150, false, "n\n"},
                        {"ocopy 999", {"Object 999 not found."}, 150, false},
                        {"ocopy", {"Syntax: OCOPY <from#> [<to#>]"}, 150, false},
                    });
  TempDir dir;
  StartObjectWorld(dir, F::kDiku);
  EXPECT_EQ(RunCommand("ocopy 106"), Strings{"A copy of object 106 as object 112 made; SAVE OBJECT writes it."});
  EXPECT_EQ(S().object.shortDesc, "a bottle");
  EXPECT_EQ(S().object.values[2], 1);
  RunLine("ocreate 120", "n\n", {});
  EXPECT_EQ(S().object.layout, ObjectLayout::kClassic);
  EXPECT_TRUE(S().object.keywords.empty());
}

TEST(ObjectCommands, ANewObjectOfATbaWorldHasItsLayout) {
  TempDir dir;
  StartObjectWorld(dir, F::kTba);
  RunCommand("ocreate");
  EXPECT_EQ(S().object.layout, ObjectLayout::kTba);
}

TEST(ObjectCommands, DefaultObjectMakesEditAndStatActOnIt) {
  TempDir dir;
  StartObjectWorld(dir, F::kDiku);
  RunCommand("default object");
  RunCommand("switch object 108");
  const Strings stat = RunCommand("stat");
  ASSERT_GE(stat.size(), 2u);
  EXPECT_EQ(stat[0], "[108]");
  // EDIT without a word: the object editor, here changing the coins.
  RunLine("edit", ToObjectItem(kItemValues) + kEnter + kEnter + kCtrlY + "7" + kEnter + kEsc + kLeave, {});
  EXPECT_EQ(S().object.values[0], 7);
  EXPECT_FALSE(MarksOf(S(), RecordType::Object).saved);
  // EDIT OBJECT <n> makes n current first, after the question about the
  // changed one.
  RunLine("edit object 101", "n\n" + kLeave, {});
  EXPECT_EQ(S().object.vnum, 101);
  EXPECT_EQ(RunCommand("edit object 999"), Strings{"Unknown object."});
}

TEST(ObjectCommands, AWorldWithoutObjectsRefusesThem) {
  TempDir dir;
  dir.Write("T.WLD", "#100\nThe Store~\nShelves.\n~\n1 0 0\nS\n$~\n");
  dir.Write("T.MOB", Lines(kOneMobile, false) + "$~\n");
  dir.Write("HELP.MUD", Example("HELP.MUD"));
  ResetAll();
  StartOn("T.WLD", "T.MOB", "100");
  for (const char* command : {"edit object", "ocreate", "ocopy 1", "stat object"})
    EXPECT_EQ(RunCommand(command), Strings{"The world has no object file."}) << command;
  EXPECT_EQ(RunCommand("switch object 1"), Strings{"Unknown object."});
}

}  // namespace
}  // namespace rk
