// The quick room edits at the prompt: what each command says, what it
// changes in the current location, and that nothing reaches the file.
#include <gtest/gtest.h>

#include <functional>

#include "formats/index_scanner.h"
#include "formats/records.h"
#include "save_support.h"
#include "core/settings.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Command;
using test::ReadFile;
using test::TempDir;

// Runs single room commands at the prompt against the example world and compares the rows printed,
// the saved mark, the room held in S() and the bytes of WORK.WLD. Every table row gets a freshly
// reset session, so rows do not depend on each other or on their order. The second test does the
// opposite: it carries one session through several commands, each starting from the room the last
// one left, and ends with a save that does write the file.
struct Case {
  std::string line;
  // Input for the questions the command asks, each answer ended by a newline; it is echoed in the
  // expected row, as in "[Y/n] n".
  const char* answers;
  std::vector<std::string> says;  // every row, exactly
  bool changes;                   // RSaved becomes false
  // Gets a copy of the room from before the command. The loop calls it without testing it, so a
  // row with nothing to compare passes NoCheck; an empty function would throw.
  std::function<void(const Room& before)> check;
  // Shifts small location numbers: with 300, LINK NORTH 5 gives 305, while LINK N 1000 stays 1000
  // and ZONE 7 stays 7.
  int16_t offset = 0;
};

void NoCheck(const Room&) {}

TEST(QuickEdits, MessagesAndChanges) {
  // Every row starts in location 0, with exits north to 1 and up to -1. A target of -1 still
  // counts as an exit, so ExitNum begins at 2.
  const Case cases[] = {
      {"RNAME", "", {"Room name is: The Builder's Workshop"}, false, NoCheck},
      {"rname The Old Mill, again.", "", {"Ok."}, true,
       [](const Room&) { EXPECT_EQ(S().room.name, "The Old Mill, again."); }},
      {"RNAME THE", "", {"Room name is: The Builder's Workshop"}, false, NoCheck},
      {"RNAME " + std::string(100, 'n'), "", {"Ok."}, true,
       [](const Room&) { EXPECT_EQ(S().room.name, std::string(80, 'n')); }},
      {"ZONE", "", {"Zone number: 30"}, false, NoCheck},
      {"ZONE 7", "", {"Ok."}, true, [](const Room&) { EXPECT_EQ(S().room.zone, 7); }, 300},
      {"ZONE $10", "", {"Ok."}, true, [](const Room&) { EXPECT_EQ(S().room.zone, 16); }},
      {"ZONE -1", "", {"Illegal Zone."}, false, NoCheck},
      {"ZONE north", "", {"Illegal Zone."}, false, NoCheck},
      {"AREA", "", {"Area flags: 0"}, false, NoCheck},
      {"AREA 5.", "", {"Ok."}, true, [](const Room&) { EXPECT_EQ(S().room.sectorType, 5); }},
      {"AREA -3", "", {"Illegal value."}, false, NoCheck},
      {"RFLAGS", "", {"Room flags: 8"}, false, NoCheck},
      {"RFLAGS 32767", "", {"Ok."}, true, [](const Room&) { EXPECT_EQ(S().room.roomFlags, 32767); }},
      // Room flags are a set of 32 bits.
      {"RFLAGS 40000", "", {"Ok."}, true, [](const Room&) { EXPECT_EQ(S().room.roomFlags, 40000); }},
      {"RFLAGS 99999999999", "", {"Illegal value."}, false, NoCheck},
      {"LINK", "", {"Links:", "north   1", "[up]    -1"}, false, NoCheck},
      // A link to a location that does not exist is made, and told.
      {"LINK NORTH 5", "", {"Ok.", "There is no location 305 yet."}, true,
       [](const Room&) {
         EXPECT_EQ(S().room.exits[0].toRoom, 305);
         // North was already an exit, so a new target leaves the count at 2.
         EXPECT_EQ(S().room.ExitNum, 2);
       },
       300},
      {"LINK N 1000", "", {"Ok.", "There is no location 1000 yet."}, true, [](const Room&) { EXPECT_EQ(S().room.exits[0].toRoom, 1000); }, 300},
      {"LINK NORTH -2", "", {"Ok."}, true,
       [](const Room&) {
         EXPECT_EQ(S().room.exits[0].toRoom, -2);
         // A target of -2 means no exit: the count drops from 2 to 1, leaving only up.
         EXPECT_EQ(S().room.ExitNum, 1);
       }},
      {"LINK UPWARD 7", "", {"Ok."}, true,
       [](const Room& before) {
         EXPECT_EQ(S().room.exits[4].toRoom, 7);
         EXPECT_EQ(S().room.exits[4].keywords, before.exits[4].keywords);  // only the target
       }},
      {"LINK EAST 2", "", {"Ok."}, true,
       [](const Room&) {
         EXPECT_EQ(S().room.exits[1].toRoom, 2);
         // East held no exit before, so the count grows from 2 to 3.
         EXPECT_EQ(S().room.ExitNum, 3);
       }},
      {"LINK NORTH", "", {"Syntax: LINK <Direction> <Location>"}, false, NoCheck},
      {"LINK NORTH X", "", {"Syntax: LINK <Direction> <Location>"}, false, NoCheck},
      {"LINK XYZ 5", "", {"Syntax: LINK <Direction> <Location>"}, false, NoCheck},
      {"RCOPY", "", {"Copy what location?"}, false, NoCheck},
      {"RCOPY X", "\n",
       {"This will replace the entire location except the exits. Go Ahead? [Y/n]",
        "Syntax: RCOPY <Location>"},
       false, NoCheck},
      {"RCOPY 1", "n\n",
       {"This will replace the entire location except the exits. Go Ahead? [Y/n] n", "Nothing done."},
       false, NoCheck},
      {"RCOPY 99", "y\n",
       {"This will replace the entire location except the exits. Go Ahead? [Y/n] y", "Location not found."},
       false, [](const Room& before) { EXPECT_EQ(S().room.name, before.name); }},
      {"RCOPY 1", "y\n",
       {"This will replace the entire location except the exits. Go Ahead? [Y/n] y", "Ok."}, true,
       [](const Room& before) {
         // The copy takes the name and extras of location 1 but keeps the number of the room it
         // overwrites.
         EXPECT_EQ(S().room.vnum, 0);
         EXPECT_EQ(S().room.name, "The Village Square");
         EXPECT_EQ(S().room.ExtraNum, 1);
         EXPECT_EQ(S().room.extras[0].keywords, "FOUNTAIN STONE");
         for (int d = 0; d < kExitSlots; ++d) EXPECT_EQ(S().room.exits[d].toRoom, before.exits[d].toRoom);
         EXPECT_EQ(S().room.ExitNum, 2);
       }},
      {"RCREATE", "", {"Create what?"}, false, NoCheck},
      {"RCREATE -5", "", {"Syntax: RCREATE <Room#>"}, false, NoCheck},
      {"RCREATE NORTH", "", {"Syntax: RCREATE <Room#>"}, false, NoCheck},
      {"RCREATE 1", "", {"That location already exists."}, false, NoCheck},
      {"RCREATE 5", "", {"Empty room created."}, true,
       [](const Room& before) {
         EXPECT_EQ(S().room.vnum, 305);
         EXPECT_EQ(S().room.name, "");
         EXPECT_EQ(S().room.ExitNum, 0);
         EXPECT_EQ(S().room.ExtraNum, 0);
         // Zone and flags carry over from the room left behind; name, exits and extras start
         // empty.
         EXPECT_EQ(S().room.zone, before.zone);
         EXPECT_EQ(S().room.roomFlags, before.roomFlags);
       },
       300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::ResetAll();
    TempDir dir;
    test::StartExamples();
    S().settings.offset = c.offset;
    const std::string world = ReadFile("WORK.WLD");
    // A copy, not a reference, since the command changes S().room in place.
    const Room before = S().room;
    auto said = Command(c.line, c.answers);
    EXPECT_EQ(said, c.says) << test::Joined(said);
    // Also catches a refused or purely informative command that marks the room as changed.
    EXPECT_EQ(RoomMarks().saved, !c.changes);
    c.check(before);
    EXPECT_EQ(ReadFile("WORK.WLD"), world);
  }
}

// RCREATE and RCOPY replace the location: a changed one is offered for saving
// first (RCREATE), or taken over without a question (RCOPY).
TEST(QuickEdits, ReplacingAChangedLocation) {
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  Command("RNAME Changed");
  // The "n" declines only the save; the new room is still created and the changed name is dropped.
  auto said = Command("RCREATE 50", "n\n");
  EXPECT_EQ(said, (std::vector<std::string>{"Location not saved. Save it now? [Y/n] n", "Nothing done.", "",
                                            "Empty room created."}))
      << test::Joined(said);
  EXPECT_EQ(S().room.vnum, 50);
  // An empty new room counts as unsaved, so the RCOPY below works on a changed location.
  EXPECT_FALSE(RoomMarks().saved);

  said = Command("RCOPY 1", "y\n");
  EXPECT_EQ(said.back(), "Ok.");
  EXPECT_EQ(S().room.vnum, 50);
  EXPECT_EQ(S().room.name, "The Village Square");
  // RCOPY keeps the exits of the target, and the created room had none.
  EXPECT_EQ(S().room.ExitNum, 0);
  // Saved, the copy is a new record in its place in the file.
  said = Command("SAVE R", "y\n");
  EXPECT_TRUE(test::SaysInOrder(said, {"This will create a NEW location in the worldfile.",
                                       "Saving Location 50 to disk.", "Old Size: 0 bytes."}))
      << test::Joined(said);
  // The index counts from 1, so the entry at total is the last record, where 50 now stands.
  EXPECT_EQ(WorldRecords().index[WorldRecords().total].vnum, 50);
}

}  // namespace
}  // namespace rk
