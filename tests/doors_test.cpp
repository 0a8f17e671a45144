// The door commands and the door states remembered across moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/doors.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

TEST(Doors, EveryAnswerOfTheDoorCommands) {
  WalkWorld w;
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 1);
  const std::pair<const char*, const char*> steps[] = {
      {"unlock gate", "It's not locked!"},
      {"pick gate", "It's not locked!"},
      {"close gate", "It's already closed!"},
      {"lock gate", "Ok, you lock it!"},
      {"lock gate", "It's already locked!"},
      {"open gate", "Sorry, it's locked."},
      {"pick gate", "Ok, you pick the lock."},
      {"lock gate", "Ok, you lock it!"},
      {"unlock wooden", "Ok, you unlock it!"},
      {"o gate", "Ok, you open it!"},
      {"open gate", "It's already open!"},
      {"lock gate", "You need to close it first!"},
      {"unlock gate", "It's not even closed!"},
      {"pick gate", "It's not even closed!"},
      {"cl gate", "Ok, you close it!"},
      {"close gate", "It's already closed!"},
      {"open the gate to the east", "Ok, you open it!"},
  };
  for (const auto& [line, answer] : steps) {
    EXPECT_EQ(Cmd(line), std::vector<std::string>{answer}) << line;
  }
  EXPECT_TRUE(RoomMarks().saved);  // door states are not part of the record
}

TEST(Doors, PickproofDoor) {
  WalkWorld w;
  Cmd("goto 4");
  Cmd("lock grate");
  EXPECT_EQ(Cmd("pick grate"), std::vector<std::string>{"You can't, it's Pickproof!"});
  EXPECT_TRUE(S().room.exits[5].locked);
  EXPECT_EQ(Cmd("unlock grate"), std::vector<std::string>{"Ok, you unlock it!"});
}

TEST(Doors, FindingTheDoor) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  const std::pair<const char*, const char*> cases[] = {
      {"open", "You don't see that here."},
      {"open gate", "You need to be more specific!"},
      {"open gate west", "You don't see that here."},   // no door west
      {"open hatch north", "You don't see that here."}, // the northern door lacks HATCH
      {"open north", "You don't see that here."},       // a direction alone is a keyword
      {"open xyzzy", "You don't see that here."},
      {"open gate north", "Ok, you open it!"},
      {"open the gate to the east", "Ok, you open it!"},
      {"open gate look", "You need to be more specific!"},  // not a direction: by keyword
  };
  for (const auto& [line, answer] : cases) {
    EXPECT_EQ(Cmd(line), std::vector<std::string>{answer}) << line;
  }
  EXPECT_TRUE(S().room.exits[0].open);
  EXPECT_TRUE(S().room.exits[1].open);
  EXPECT_FALSE(S().room.exits[2].open);

  Cmd("goto 13");  // a location without doors
  EXPECT_EQ(Cmd("open"), std::vector<std::string>{"Do what?"});
  EXPECT_EQ(Cmd("open gate"), std::vector<std::string>{"You don't see that here."});
  EXPECT_EQ(Cmd("lock"), std::vector<std::string>{"Do what?"});
}

TEST(Doors, StateSetOnOneSideIsFoundOnTheOther) {
  // Opened from the square, found open from the garden, and back again.
  {
    WalkWorld w;
    Cmd("n");
    Cmd("open gate");
    Cmd("e");
    ASSERT_EQ(S().room.vnum, 3);
    EXPECT_TRUE(S().room.exits[3].open);
    EXPECT_EQ(Cmd("open gate"), std::vector<std::string>{"It's already open!"});
    Cmd("close gate");
    Cmd("lock gate");
    Cmd("goto 1");
    EXPECT_FALSE(S().room.exits[1].open);
    EXPECT_TRUE(S().room.exits[1].locked);
    EXPECT_EQ(S().doors.size(), 1u);
  }
  // First operated from the garden side, found from the square.
  {
    WalkWorld w;
    Cmd("goto 3");
    Cmd("open gate");
    Cmd("w");
    ASSERT_EQ(S().room.vnum, 1);
    EXPECT_TRUE(S().room.exits[1].open);
    ASSERT_EQ(S().doors.size(), 1u);
    EXPECT_EQ(S().doors[0].roomA, 3);
    EXPECT_EQ(S().doors[0].roomB, 1);
    // Walking away and coming back finds it as it was left.
    Cmd("s");
    Cmd("n");
    EXPECT_TRUE(S().room.exits[1].open);
  }
}

// A door starts as the game starts it where the world has a zone file:
// open, unless a D reset closes or locks it; a door the builder makes is
// open too. Without a zone file every door starts closed and unlocked.
TEST(Doors, ADoorStartsAsTheGameStartsIt) {
  const std::string world = Lines({"#0", "Hall~", "~", "0 0 0", "D0", "~", "door~", "1 -1 1", "D1", "~", "~",
                                   "0 -1 2", "S", "#1", "Cell~", "~", "0 0 0", "D2", "~", "door~", "1 -1 0", "S",
                                   "#2", "Yard~", "~", "0 0 0", "D3", "~", "~", "0 -1 0", "S", "$~"});
  const auto zone = [](const std::string& reset) {
    return Lines({"#0", "The Hall~", "99 30 2", reset, "S", "$~"});
  };
  struct Case {
    const char* what;
    std::string zoneFile;  // empty: none
    const char* stat;      // the north door as STAT tells it
    const char* walk;      // the first row of "n"
    const char* open;      // what "open door" says
  };
  const std::vector<Case> cases = {
      {"no zone file", "", "Door is closed and unlocked.", "Something seems to block your way.", "Ok, you open it!"},
      {"no D reset", zone("* nothing"), "Door is open.", "Cell [1]", "It's already open!"},
      {"D reset 0", zone("D 0 0 0 0"), "Door is open.", "Cell [1]", "It's already open!"},
      {"D reset 1", zone("D 0 0 0 1"), "Door is closed and unlocked.", "Something seems to block your way.",
       "Ok, you open it!"},
      {"D reset 2", zone("D 0 0 0 2"), "Door is closed and locked.", "Something seems to block your way.",
       "Sorry, it's locked."},
      {"a reset of the other side only", zone("D 0 1 2 2"), "Door is open.", "Cell [1]", "It's already open!"},
  };
  const auto doorLine = [](const std::vector<std::string>& rows, const std::string& head) {
    for (size_t i = 0; i + 1 < rows.size(); ++i)
      if (rows[i].rfind(head, 0) == 0) return rows[i + 1].substr(rows[i + 1].find("Door is"));
    return std::string("(none)");
  };
  for (const Case& c : cases) {
    TempDir dir;
    ResetAll();
    for (const char* f : {"WORK.MOB", "HELP.MUD"})
      std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/" + f, dir.path + "/" + f);
    dir.Write("T.WLD", world);
    if (!c.zoneFile.empty()) dir.Write("T.ZON", c.zoneFile);
    ASSERT_FALSE(StartOn("T.WLD", "WORK.MOB", "0").failed) << c.what;
    EXPECT_EQ(doorLine(Cmd("stat"), "NORTH: "), c.stat) << c.what;
    const std::vector<std::string> walked = Cmd("n");
    EXPECT_EQ(walked.empty() ? "" : walked[0], c.walk) << c.what;
    Cmd("goto 0");
    EXPECT_EQ(Cmd("open door"), std::vector<std::string>{c.open}) << c.what;
    // A door the builder makes starts as an unnamed door does.
    Cmd("goto 0");
    Cmd("door east gate");
    EXPECT_EQ(doorLine(Cmd("stat"), "EAST: "),
              c.zoneFile.empty() ? "Door is closed and unlocked." : "Door is open.") << c.what;
    // So does one given in the room editor, once the editor is left.
    Cmd("door east none");
    S().room.exits[1].doorType = 1;
    S().room.exits[1].keywords = "GATE";
    RunLine("edit room", "\x1b\x1b", LineRun{});
    EXPECT_EQ(doorLine(Cmd("stat"), "EAST: "),
              c.zoneFile.empty() ? "Door is closed and unlocked." : "Door is open.") << c.what << ", edited";
    EndSession();
  }
}

TEST(Doors, TwoDoorsToTheSameLocationShareOneState) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  Cmd("open gate north");
  EXPECT_FALSE(S().room.exits[2].open);  // not until read again
  Cmd("goto 10");
  EXPECT_TRUE(S().room.exits[0].open);
  EXPECT_TRUE(S().room.exits[2].open);
  EXPECT_FALSE(S().room.exits[1].open);
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 11);
  EXPECT_TRUE(S().room.exits[2].open);
  EXPECT_TRUE(S().room.exits[5].open);
}

TEST(Doors, TableHasNoFixedLimit) {
  test::ResetAll();
  for (int i = 0; i < 120; ++i) {
    S().room = Room{};
    S().room.vnum = static_cast<int16_t>(1000 + i);
    S().room.exits[0].doorType = 1;
    S().room.exits[0].toRoom = static_cast<int16_t>(2000 + i);
    S().room.exits[0].open = i % 2 == 0;
    S().room.exits[0].locked = i % 2 == 1;
    RecordDoorState(S(), 0);
  }
  ASSERT_EQ(S().doors.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    // From the far side: vnum and target the other way round.
    S().room = Room{};
    S().room.vnum = static_cast<int16_t>(2000 + i);
    S().room.exits[3].doorType = 2;
    S().room.exits[3].toRoom = static_cast<int16_t>(1000 + i);
    S().room.exits[4].toRoom = static_cast<int16_t>(1000 + i);  // no door: untouched
    ApplyDoorStates(S());
    EXPECT_EQ(S().room.exits[3].open, i % 2 == 0) << i;
    EXPECT_EQ(S().room.exits[3].locked, i % 2 == 1) << i;
    EXPECT_FALSE(S().room.exits[4].open);
  }
}

}  // namespace
}  // namespace rk
