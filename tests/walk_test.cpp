// Movement, GOTO, track mode and new locations; doors and their remembered
// states; the mobile and player commands.
#include <gtest/gtest.h>

#include "files/indexes.h"
#include "files/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/settings.h"
#include "walk/doors.h"
#include "walk/movement.h"
#include "walk/player_commands.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using test::CountPrefix;
using test::Has;
using test::Joined;
using test::Cmd;
using test::WalkWorld;

// ---------------------------------------------------------------- movement

TEST(Movement, DirectionWordsAndGo) {
  struct Case {
    const char* line;
    int16_t endsIn;
    const char* message;  // a row the command writes, or "" for none
  };
  // Each row names the location the command must end in, starting from 0. Filler words and a final
  // full stop are skipped ("go to the north." is "n"), while a known command word that is no
  // direction gets an answer of its own.
  const Case cases[] = {
      {"n", 1, ""},
      {"north", 1, ""},
      {"go north", 1, ""},
      {"go n", 1, ""},
      {"go to the north.", 1, ""},
      {"go", 0, "Go where?"},
      {"go look", 0, "You cant go there."},
      {"go xyzzy", 0, "Go where?"},
      {"go nowhere", 0, "Go where?"},  // a word that merely starts like a direction
      {"go save", 0, "You cant go there."},
      {"u", 0, "Sorry, that is an undifined exit."},
      {"e", 0, "You can't go that way."},
  };
  // A fresh world for each row, because a row that moves would change where the next one starts.
  for (const Case& c : cases) {
    WalkWorld w;
    auto out = Cmd(c.line);
    EXPECT_EQ(S().room.vnum, c.endsIn) << c.line;
    if (*c.message) {
      EXPECT_EQ(out, std::vector<std::string>{c.message}) << c.line;
    }
    EXPECT_TRUE(RoomMarks().saved) << c.line;
  }
  WalkWorld w;
  // GO as its own object is met with silence, unlike the other command words in the table, and
  // moves nobody.
  EXPECT_TRUE(Cmd("go go").empty());
  EXPECT_EQ(S().room.vnum, 0);
}

TEST(Movement, WalkingEveryExitOfTheSampleWorld) {
  WalkWorld w;
  // Through the open passages and, with their doors opened, the closed ones.
  struct Step {
    const char* line;
    int16_t to;
  };
  // One continuous route: a row starts where the row before it ended, so rows cannot be reordered
  // or dropped alone. The OPEN rows stay in place and only clear the way for the step after them.
  const Step walk[] = {
      {"n", 1},  {"n", 2},  {"e", 9},          {"w", 2},           {"n", 4},
      {"s", 2},  {"s", 1},  {"w", 5},          {"u", 7},           {"open door", 7},
      {"n", 8},  {"s", 7},  {"d", 5},          {"e", 1},           {"open gate", 1},
      {"e", 3},  {"n", 10}, {"e", 11},         {"w", 10},          {"s", 3},
      {"w", 1},  {"s", 0},  {"goto 4", 4},     {"open grate", 4},  {"d", 6},
      {"u", 4},
  };
  for (const Step& s : walk) {
    auto out = Cmd(s.line);
    // ASSERT rather than EXPECT, since after one wrong step the expected numbers of the later rows
    // mean nothing.
    ASSERT_EQ(S().room.vnum, s.to) << s.line << "\n" << Joined(out);
    ASSERT_FALSE(Has(out, "Something seems to block your way.")) << s.line;
  }
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"You can't go that way."});
}

TEST(Movement, ClosedDoorBlocksUntilOpened) {
  WalkWorld w;
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 1);
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"Something seems to block your way."});
  EXPECT_EQ(S().room.vnum, 1);
  // Locked or not makes no difference to the block.
  Cmd("lock gate");
  EXPECT_EQ(Cmd("e"), std::vector<std::string>{"Something seems to block your way."});
  // OPEN refuses a locked door, so without this the gate would stay shut and the last step would
  // remain in 1.
  Cmd("unlock gate");
  Cmd("open gate");
  Cmd("e");
  EXPECT_EQ(S().room.vnum, 3);
}

TEST(Movement, DoorToAMissingLocationAsksToMakeIt) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  ASSERT_EQ(S().room.vnum, 10);
  // Closed door, missing target: the new-location question, not the block.
  auto out = Cmd("u", "n\n");
  // Only the start of the row is compared, so whatever follows the question on it does not matter.
  EXPECT_EQ(CountPrefix(out, "Location: 99 does not exist. Want to make a new location? [Y/n]"), 1)
      << Joined(out);
  EXPECT_FALSE(Has(out, "Something seems to block your way."));
  EXPECT_EQ(S().room.vnum, 10);
  EXPECT_TRUE(RoomMarks().saved);
}

TEST(Movement, NewLocationBlankAfterAMissingCloneNumber) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  // 77 is not in the file: asked again, with no message; "none" makes it blank.
  auto out = Cmd("u", "y\n77\nnone\n");
  // Asked once for 77 and once more for "none".
  EXPECT_EQ(CountPrefix(out, "Clone what room? [none]"), 2) << Joined(out);
  // The blank location: no name, no description, only the way back.
  EXPECT_TRUE(Has(out, " [99]")) << Joined(out);
  EXPECT_TRUE(Has(out, "Exits: down.")) << Joined(out);
  EXPECT_EQ(S().room.vnum, 99);
  EXPECT_EQ(S().room.name, "");
  EXPECT_TRUE(TextBlockEmpty(S().room.description));
  EXPECT_EQ(S().room.ExtraNum, 0);
  EXPECT_EQ(S().room.ExitNum, 1);
  // Exits are indexed north, east, south, west, up, down. Having gone up (4), the way back is down
  // (5) to 10; the other five hold -2, the mark for no exit.
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(S().room.exits[d].toRoom, d == 5 ? 10 : -2) << d;
    EXPECT_EQ(S().room.exits[d].doorType, 0) << d;
    EXPECT_EQ(S().room.exits[d].keywords, "") << d;
  }
  // Zone, flags and sector come from the location left behind.
  EXPECT_EQ(S().room.zone, 5);
  EXPECT_EQ(S().room.sectorType, 1);
  // The new location exists only in memory until it is saved.
  EXPECT_FALSE(RoomMarks().saved);
}

TEST(Movement, NewLocationDeclinedChangesNothing) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  // A full copy, as S().room is the live record that the command could overwrite.
  Room before = S().room;
  Cmd("u", "n\n");
  EXPECT_EQ(S().room.vnum, 10);
  EXPECT_EQ(S().room.name, before.name);
  // Declining leaves the exit up pointing at the missing 99, so the same question can come again.
  EXPECT_EQ(S().room.exits[4].toRoom, 99);
  EXPECT_TRUE(RoomMarks().saved);
}

TEST(TrackMode, EmptyOrNonNumberAnswerIsNotDone) {
  // These fail in different ways: no answer, the word for none, trailing letters, a value beyond
  // 32 bits, and -2, which is a number but also the mark for no exit. -1 is accepted, as a later
  // test shows.
  for (const char* answer : {"\n", "none\n", "12x\n", "99999999999\n", "-2\n"}) {
    WalkWorld w;
    Cmd("track");
    auto out = Cmd("e", answer);
    EXPECT_EQ(CountPrefix(out, "Exit EAST from 0 to what location? [none]"), 1) << Joined(out);
    EXPECT_TRUE(Has(out, "Not done.")) << answer;
    EXPECT_EQ(S().room.exits[1].toRoom, -2) << answer;
    EXPECT_EQ(S().room.ExitNum, 2);
    EXPECT_TRUE(RoomMarks().saved) << answer;
  }
}

TEST(TrackMode, OffsetIsAddedToOneTo999) {
  struct Case {
    const char* answer;
    int16_t linked;
  };
  // 5 lies in 1 to 999 and becomes 5 + 300 = 305; 1000 is outside and stays; $10 is 16, which
  // becomes 316.
  for (const Case& c : {Case{"5", 305}, Case{"1000", 1000}, Case{"$10", 316}}) {
    WalkWorld w;
    Cmd("track");
    Cmd("offset 300");
    // The second answer declines to make the missing location.
    auto out = Cmd("e", std::string(c.answer) + "\nn\n");
    EXPECT_EQ(S().room.vnum, 0) << c.answer;
    EXPECT_EQ(S().room.exits[1].toRoom, c.linked) << c.answer;
    EXPECT_EQ(CountPrefix(out, "Location: " + std::to_string(c.linked) + " does not exist."), 1)
        << Joined(out);
    // The exit is linked even though its target was not made: the count goes from 2 to 3 and the
    // record now needs saving.
    EXPECT_EQ(S().room.ExitNum, 3);
    EXPECT_FALSE(RoomMarks().saved);
  }
  // 0 gets no offset: location 0 exists, and is read.
  WalkWorld w("WORK.WLD", "WORK.MOB", "11");
  Cmd("track");
  Cmd("offset 300");
  // The 0 is the target; the "n" declines to save location 11, which the new exit has just
  // changed.
  Cmd("n", "0\nn\n");
  EXPECT_EQ(S().room.vnum, 0);
}

TEST(TrackMode, MinusOneMakesAnExitThatLeadsNowhere) {
  WalkWorld w;
  Cmd("track");
  auto out = Cmd("e", "-1\n");
  // -1 is not looked up as a location, so no question about a missing one appears. It still counts
  // as an exit, unlike -2, which raises the count below to 3.
  EXPECT_EQ(CountPrefix(out, "Location: "), 0) << Joined(out);
  EXPECT_EQ(S().room.vnum, 0);
  EXPECT_EQ(S().room.exits[1].toRoom, -1);
  EXPECT_EQ(S().room.ExitNum, 3);
  EXPECT_FALSE(RoomMarks().saved);
}

TEST(TrackMode, ExistingTargetIsReadWithoutAWayBack) {
  WalkWorld w;
  Cmd("track");
  Cmd("e", "9\nn\n");  // the save offer for location 0 is declined
  EXPECT_EQ(S().room.vnum, 9);
  // A link back would have put 0 here. An existing location is read as it stands in the file; only
  // newly made ones get a way back.
  EXPECT_EQ(S().room.exits[3].toRoom, 2);  // the smithy's own west exit
  EXPECT_EQ(S().room.exits[1].toRoom, -2);
}

TEST(TrackMode, LaysOutNewLocationsEachLinkedBack) {
  WalkWorld w;
  Cmd("track");
  // East from 0 to new 20 (blank), then north to new 21 cloned from 3, then
  // up to new 22 cloned from the location being left (21 itself).
  Cmd("e", "20\ny\n\nn\n");
  ASSERT_EQ(S().room.vnum, 20);
  EXPECT_EQ(S().room.exits[3].toRoom, 0);
  EXPECT_EQ(S().room.ExitNum, 1);
  // Zone and flags are taken over from location 0, although nothing was cloned.
  EXPECT_EQ(S().room.zone, 30);
  EXPECT_EQ(S().room.roomFlags, 8);

  Cmd("n", "21\ny\n3\nn\n");
  ASSERT_EQ(S().room.vnum, 21);
  EXPECT_EQ(S().room.name, "The Walled Garden");
  EXPECT_EQ(S().room.ExtraNum, 2);
  EXPECT_EQ(S().room.extras[0].keywords, "ROSES FLOWERS");
  EXPECT_EQ(S().room.ExitNum, 1);
  // The clone brings name and extra descriptions but no exits, so the one exit is the way back
  // south to 20.
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(S().room.exits[d].toRoom, d == 2 ? 20 : -2) << d;
    EXPECT_EQ(S().room.exits[d].doorType, 0) << d;  // the gate west is not copied
    EXPECT_EQ(S().room.exits[d].keywords, "") << d;
  }
  EXPECT_FALSE(RoomMarks().saved);

  // Saving 20 and 21 is never accepted here, so 21 is not in the file. Cloning it works only from
  // the record in memory, before the new location replaces it.
  Cmd("u", "22\ny\n21\nn\n");
  ASSERT_EQ(S().room.vnum, 22);
  EXPECT_EQ(S().room.name, "The Walled Garden");
  EXPECT_EQ(S().room.exits[5].toRoom, 21);
  // The exit south of 21, which leads to 20, does not come along with the clone.
  EXPECT_EQ(S().room.exits[2].toRoom, -2);
  EXPECT_EQ(S().room.ExitNum, 1);
}

TEST(Movement, GotoForms) {
  WalkWorld w;
  EXPECT_EQ(Cmd("goto"), std::vector<std::string>{"Where do you want to go?"});
  EXPECT_EQ(Cmd("goto 99"), std::vector<std::string>{"Unknown Location."});
  // -1 means an exit that leads nowhere, but as a place to go it is unknown.
  EXPECT_EQ(Cmd("goto -1"), std::vector<std::string>{"Unknown Location."});
  EXPECT_EQ(S().room.vnum, 0);
  Cmd("jump 5");
  EXPECT_EQ(S().room.vnum, 5);
  Cmd("goto north");  // not a number: location 0
  EXPECT_EQ(S().room.vnum, 0);
  // "$" starts a hex number here as well: $a is 10.
  Cmd("goto $a");
  EXPECT_EQ(S().room.vnum, 10);
  // GOTO passes closed doors and never makes a location.
  Cmd("goto 8");
  EXPECT_EQ(S().room.vnum, 8);
  Cmd("offset 1");
  Cmd("goto 4");
  // The offset applies to GOTO too: 4 + 1 = 5.
  EXPECT_EQ(S().room.vnum, 5);
  Cmd("goto 0");
  EXPECT_EQ(S().room.vnum, 0);
  Cmd("offset 300");
  // 5 + 300 = 305, which is not in the file; GOTO refuses it where a step in track mode would
  // offer to make it.
  EXPECT_EQ(Cmd("goto 5"), std::vector<std::string>{"Unknown Location."});
}

TEST(Movement, GotoHereReadsTheLocationAgain) {
  WalkWorld w;
  S().room.name = "Changed";
  RoomMarks().saved = false;
  // The "n" declines to save the changed name. The record is then read from the file again, which
  // brings the old name back and sets the saved mark.
  Cmd("goto 0", "n\n");
  EXPECT_EQ(S().room.name, "The Builder's Workshop");
  EXPECT_TRUE(RoomMarks().saved);
}

TEST(Movement, ClearRoomBlanksAllButNumberZoneFlagsSector) {
  WalkWorld w;
  Cmd("goto 3");
  S().room.extras.resize(8);
  // ExtraNum is not raised for this slot, so the loop below shows that extras are blanked whether
  // or not the count covers them.
  S().room.extras[7].keywords = "EXTRA";
  ClearRoom(S());
  EXPECT_EQ(S().room.vnum, 3);
  EXPECT_EQ(S().room.zone, 30);
  EXPECT_EQ(S().room.sectorType, 2);
  EXPECT_EQ(S().room.name, "");
  EXPECT_EQ(S().room.ExitNum, 0);
  EXPECT_EQ(S().room.ExtraNum, 0);
  for (const ExtraDesc& x : S().room.extras) EXPECT_EQ(x.keywords, "");
  for (const Exit& e : S().room.exits) {
    // A cleared exit is not all zeros: 0 is a real location number, so no exit is -2, and no key
    // is -1.
    EXPECT_EQ(e.toRoom, -2);
    EXPECT_EQ(e.key, -1);
    EXPECT_TRUE(TextBlockEmpty(e.description));
  }
}

// ------------------------------------------------------------------- doors

TEST(Doors, EveryAnswerOfTheDoorCommands) {
  WalkWorld w;
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 1);
  // One script on one door, which starts closed and unlocked. Each answer depends on the state the
  // rows before it left: PICK unlocks, for example, so the LOCK after it succeeds instead of
  // answering that the door is already locked.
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
  // The door has to be locked first: on an unlocked one PICK answers "It's not locked!" and would
  // not show the pickproof case.
  Cmd("lock grate");
  EXPECT_EQ(Cmd("pick grate"), std::vector<std::string>{"You can't, it's Pickproof!"});
  // The refused PICK must leave the lock as it was; the exit down is number 5.
  EXPECT_TRUE(S().room.exits[5].locked);
  EXPECT_EQ(Cmd("unlock grate"), std::vector<std::string>{"Ok, you unlock it!"});
}

TEST(Doors, FindingTheDoor) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  // GATE fits more than one door here, so a direction has to settle which is meant. The refused
  // lines come before the two that open a door, and the last line shows that opening them does not
  // make the bare keyword any clearer.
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
  // The third door also answers to GATE but was not named by direction, so it stays closed.
  EXPECT_FALSE(S().room.exits[2].open);

  Cmd("goto 13");  // a location without doors
  // Without a word to look for, the answer depends on the location: "Do what?" where there are no
  // doors, but "You don't see that here." in 10, which has some.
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
    // The garden's west exit is a separate field of a separate record; its state was filled in
    // from the door table when the location was read.
    EXPECT_TRUE(S().room.exits[3].open);
    EXPECT_EQ(Cmd("open gate"), std::vector<std::string>{"It's already open!"});
    Cmd("close gate");
    Cmd("lock gate");
    Cmd("goto 1");
    EXPECT_FALSE(S().room.exits[1].open);
    EXPECT_TRUE(S().room.exits[1].locked);
    // Opening from one side and closing and locking from the other changed the same entry; a
    // second one would let the two sides disagree.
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
    // The entry is stored from the side where the door was first operated, here 3 to 1, so a
    // lookup from 1 has to match the pair the other way round.
    EXPECT_EQ(S().doors[0].roomA, 3);
    EXPECT_EQ(S().doors[0].roomB, 1);
    // Walking away and coming back finds it as it was left.
    Cmd("s");
    Cmd("n");
    EXPECT_TRUE(S().room.exits[1].open);
  }
}

TEST(Doors, TwoDoorsToTheSameLocationShareOneState) {
  WalkWorld w("DOORS.WLD", "TRADERS.MOB", "10");
  Cmd("open gate north");
  EXPECT_FALSE(S().room.exits[2].open);  // not until read again
  // Reading the location again applies the table to its exits. North and south both lead to 11, so
  // one entry sets both of them.
  Cmd("goto 10");
  EXPECT_TRUE(S().room.exits[0].open);
  EXPECT_TRUE(S().room.exits[2].open);
  EXPECT_FALSE(S().room.exits[1].open);
  Cmd("n");
  ASSERT_EQ(S().room.vnum, 11);
  // From the far side too, both doors that lead back to 10 take the shared state.
  EXPECT_TRUE(S().room.exits[2].open);
  EXPECT_TRUE(S().room.exits[5].open);
}

TEST(Doors, TableHasNoFixedLimit) {
  // No data files are needed: the rooms are built by hand and the door functions are called
  // directly.
  test::ResetAll();
  for (int i = 0; i < 120; ++i) {
    S().room = Room{};
    // Each round uses a pair of its own, 1000 + i and 2000 + i, so no entry is reused and 120 must
    // remain.
    S().room.vnum = static_cast<int16_t>(1000 + i);
    S().room.exits[0].doorType = 1;
    S().room.exits[0].toRoom = static_cast<int16_t>(2000 + i);
    // Even rounds are open and odd ones locked, so an entry found under the wrong number is likely
    // to show.
    S().room.exits[0].open = i % 2 == 0;
    S().room.exits[0].locked = i % 2 == 1;
    RecordDoorState(S(), 0);
  }
  ASSERT_EQ(S().doors.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    // From the far side: vnum and target the other way round.
    S().room = Room{};
    S().room.vnum = static_cast<int16_t>(2000 + i);
    // Another door type and another exit number than when recorded: only the two location numbers
    // may decide the match.
    S().room.exits[3].doorType = 2;
    S().room.exits[3].toRoom = static_cast<int16_t>(1000 + i);
    S().room.exits[4].toRoom = static_cast<int16_t>(1000 + i);  // no door: untouched
    ApplyDoorStates(S());
    EXPECT_EQ(S().room.exits[3].open, i % 2 == 0) << i;
    EXPECT_EQ(S().room.exits[3].locked, i % 2 == 1) << i;
    EXPECT_FALSE(S().room.exits[4].open);
  }
}

// ---------------------------------------------------------- player commands

TEST(Mobiles, ShowListsEveryMobilePaced) {
  WalkWorld w;
  int delays = 0;
  // Set after WalkWorld is built, because its ResetAll installs a new console. The hook counts the
  // pauses instead of waiting.
  CurrentFrontend().delay = [&](int ms) {
    EXPECT_EQ(ms, 40);
    ++delays;
  };
  auto out = Cmd("show");
  EXPECT_EQ(out, (std::vector<std::string>{"1: APPRENTICE BUILDER", "2: CITYGUARD GUARD",
                                           "3: INNKEEPER KEEPER", "4: CAT BLACK", "5: PRIEST OLD"}));
  EXPECT_EQ(delays, 5);
  // The names are in HighColor, the numbers in NormalColor.
  const int row = WhereY() - 1;
  // In "5: PRIEST OLD" the number is in column 1 and the name starts in column 4. The mask keeps
  // the low four bits, the text colour, and leaves out the background.
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, NormalColor);
  EXPECT_EQ(GetCellAttr(4, row) & 0x0F, HighColor);
}

TEST(Mobiles, ShowStopsAtAKeyThatStartsTheNextLine) {
  WalkWorld w;
  int delays = 0;
  CurrentFrontend().delay = [&](int) { ++delays; };
  // A key arrives during the third pause.
  CurrentFrontend().keyWaiting = [&] { return delays >= 3; };
  test::ClearTranscript();
  test::AddKeys("look\n");
  // Called directly, since Cmd would drop the keys that no question used and "look" would be gone
  // before it could be read.
  ExecuteCommand(S(), "SHOW");
  EXPECT_EQ(test::Transcript().size(), 3u) << test::TranscriptText();
  std::string line;
  // SHOW stops on the waiting key without taking it, so the whole word, first letter included,
  // becomes the next command.
  ReadCommand(S(), line);
  EXPECT_EQ(line, "look");
}

TEST(Mobiles, ShowWithAWord) {
  WalkWorld w("WORK.WLD", "TRADERS.MOB");
  EXPECT_EQ(Cmd("show merchant"),
            (std::vector<std::string>{"100: WANDERING MERCHANT TRADER", "101: MERCHANT FAT",
                                      "102: GUARD MERCHANT", "3 mobiles found."}));
  EXPECT_EQ(Cmd("show mule"), (std::vector<std::string>{"103: MULE", "1 mobile found."}));
  // Keywords match as whole words, so the beginning of MERCHANT finds nothing.
  EXPECT_EQ(Cmd("show mer"), std::vector<std::string>{"No matching mobiles."});
  // Only the first 25 characters of a keyword list are kept.
  EXPECT_EQ(Cmd("show trader"), (std::vector<std::string>{"100: WANDERING MERCHANT TRADER",
                                                          "1 mobile found."}));
  // The list kept for 100, "WANDERING MERCHANT TRADER", is 9 + 1 + 8 + 1 + 6 = 25 characters, so a
  // keyword behind it cannot be found.
  EXPECT_EQ(Cmd("show peddler"), std::vector<std::string>{"No matching mobiles."});
  // Three mobiles carry this word; the first in file order is returned. -1 stands for no match.
  EXPECT_EQ(FindMobileByName(S().world, "MERCHANT"), 100);
  EXPECT_EQ(FindMobileByName(S().world, "PEDDLER"), -1);
}

TEST(Mobiles, Switch) {
  WalkWorld w("WORK.WLD", "TRADERS.MOB");
  // The refused lines come first and a number is tried before a word. "switch merchant" lands on
  // 100, the first match, not on 101 where the line before it left off.
  const std::pair<const char*, const char*> cases[] = {
      {"switch", "Who do you want to switch to??"},
      {"switch nobody", "Unknown mobile."},
      {"switch peddler", "Unknown mobile."},
      {"switch 99", "Unknown mobile."},
      {"switch -1", "Unknown mobile."},
      {"switch 101", "Ok, you are now a fat merchant."},
      {"switch merchant", "Ok, you are now the wandering merchant."},
      {"sw mule", "Ok, you are now a mule."},
  };
  for (const auto& [line, answer] : cases) {
    EXPECT_EQ(Cmd(line), std::vector<std::string>{answer}) << line;
  }
  EXPECT_EQ(S().mobile.vnum, 103);
  Cmd("offset 100");
  // 2 + 100 = 102. The offset applies to a number, just as it does for GOTO.
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Ok, you are now the merchant's guard."});
  EXPECT_EQ(S().mobile.vnum, 102);
}

TEST(Mobiles, SwitchNumberWithOffset) {
  WalkWorld w;
  Cmd("offset 300");
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Unknown mobile."});  // 302
  // Offset 0 turns the addition off, so 2 means mobile 2 again.
  Cmd("offset 0");
  EXPECT_EQ(Cmd("switch 2"), std::vector<std::string>{"Ok, you are now the cityguard."});
  EXPECT_EQ(Cmd("switch guard"), std::vector<std::string>{"Ok, you are now the cityguard."});
}

TEST(Mobiles, RollDiceGivesADefinedResultForAnyText) {
  // RollDice seeds from the clock on every call; a counting seed stands in.
  uint64_t seed = 0;
  SetClockForTests(nullptr, [&seed] { return ++seed; });
  struct Case {
    const char* dice;
    int low, high;
  };
  // The bounds are inclusive: 3d8+20 runs from 3 + 20 = 23 to 24 + 20 = 44. A part that cannot be
  // read, or 99999 as a count beyond 16 bits, counts as 0, and a die without usable sides gives 1,
  // so 2d0+3 is 5. The largest sum, 65534, needs more than 16 bits.
  const Case cases[] = {
      {"3d8+20", 23, 44}, {"3D8+20", 23, 44}, {"1d1+0", 1, 1},   {"0d6+5", 5, 5},
      {"-2d6+1", 1, 1},   {"12", 12, 12},     {"2d0+3", 5, 5},   {"2d-4+3", 5, 5},
      {"xd6+2", 2, 2},    {"3d4", 3, 12},     {"", 0, 0},        {"3d8+x", 3, 24},
      {"d6+1", 1, 1},     {"2d+1", 3, 3},     {"99999d6+1", 1, 1}, {"32767d1+0", 32767, 32767},
      {"1d32767+32767", 32768, 65534}, {"3d8+20 extra", 23, 44},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      int r = RollDice(c.dice);
      EXPECT_GE(r, c.low) << c.dice;
      EXPECT_LE(r, c.high) << c.dice;
    }
  }
  // Every face comes up.
  std::vector<bool> seen(7, false);
  for (int i = 0; i < 300; ++i) seen[RollDice("1d6+0")] = true;
  for (int f = 1; f <= 6; ++f) EXPECT_TRUE(seen[f]) << f;
  // The hooks are global and the seed hook refers to a local variable, so they must be cleared
  // before this test ends.
  SetClockForTests(nullptr, nullptr);
}

TEST(Mobiles, Score) {
  WalkWorld w;
  auto out = Cmd("score");
  // Stops the test here if rows are missing, since the lines below index into them.
  ASSERT_EQ(out.size(), 5u) << Joined(out);
  // "You have <hp>(1d12+10) hit, ..." with hp rolled from 1d12+10.
  const std::string head = "You have ";
  const std::string tail = "(1d12+10) hit, 100(100) mana and 50(50) movement points.";
  ASSERT_EQ(out[0].rfind(head, 0), 0u) << out[0];
  // Strictly longer, so that at least one character is left between head and tail for the rolled
  // number and the length computed for it cannot wrap below zero.
  ASSERT_GT(out[0].size(), head.size() + tail.size()) << out[0];
  ASSERT_EQ(out[0].substr(out[0].size() - tail.size()), tail) << out[0];
  const std::string hpText = out[0].substr(head.size(), out[0].size() - head.size() - tail.size());
  // Only digits may remain, which also keeps std::stoi from throwing.
  ASSERT_EQ(hpText.find_first_not_of("0123456789"), std::string::npos) << out[0];
  const int hp = std::stoi(hpText);
  EXPECT_GE(hp, 11);
  EXPECT_LE(hp, 22);
  EXPECT_EQ(out[1], "You have scored 100 exp and have 10 gold coins.");
  EXPECT_EQ(out[2], "You have been playing for 8 days and 3 hours.");
  EXPECT_EQ(out[3], "This ranks you as the builder's apprentice the Mobile (level 1).");
  EXPECT_EQ(out[4], "You are standing.");
}

TEST(Mobiles, TimeAndTheFixedAnswers) {
  WalkWorld w;
  // Single-digit hours and minutes show that the parts are padded to two digits.
  SetClockForTests([] { return ClockTime{9, 5, 30}; }, nullptr);
  EXPECT_EQ(Cmd("time"), std::vector<std::string>{"Current time: 09:05:30"});
  SetClockForTests([] { return ClockTime{23, 59, 7}; }, nullptr);
  EXPECT_EQ(Cmd("ti"), std::vector<std::string>{"Current time: 23:59:07"});
  SetClockForTests(nullptr, nullptr);

  EXPECT_EQ(Cmd("bounce"), std::vector<std::string>{"You bounce around for a while."});
  EXPECT_EQ(Cmd("smile"), std::vector<std::string>{"You smile happily."});
  EXPECT_EQ(Cmd("get sword"),
            std::vector<std::string>{"Object-routines are not implemented yet. Go away!"});
  EXPECT_EQ(Cmd("drop"),
            std::vector<std::string>{"Object-routines are not implemented yet. Go away!"});
  EXPECT_EQ(Cmd("i"), (std::vector<std::string>{"Uhm, let's see...", "", "You are carrying:",
                                                "nothing. :("}));
  // Compact mode leaves out the empty row that the full answer has after its first line.
  S().settings.compact = true;
  EXPECT_EQ(Cmd("inventory"),
            (std::vector<std::string>{"Uhm, let's see...", "You are carrying:", "nothing. :("}));
}

}  // namespace
}  // namespace rk
