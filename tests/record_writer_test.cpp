// The writers put out a record read from a file in the bytes it was read
// from, whatever its shape, and only a changed field in their own layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"

namespace rk {
namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

TEST(RecordWriter, UnchangedRoomsOfEveryShapeAreWrittenAsTheyStood) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"blanks after the tildes", Join({"#1", "Hall~ ", "Text.~ ", "0 8 0", "D0", "North.~ ", "door~ ",
                                        "1 -1 2", "E", "sign~ ", "A sign.~ ", "S"})},
      {"CR LF", Join({"#1", "Hall~", "Text.", "~", "0 0 0", "S"}, "\r\n")},
      {"no line end after the last line", "#1\nHall~\n~\n0 0 0\nS"},
      {"blank lines and stray lines between blocks",
       Join({"#1", "Hall~", "~", "", "0 0 0", "", "D1", "~", "~", "0 -1 2", "~", "R", "0 5", "", "S", ""})},
      {"extras before exits, mixed", Join({"#1", "Hall~", "~", "0 0 0", "D3", "~", "~", "0 -1 4", "E",
                                           "ducks~", "Ducks.", "~", "D0", "~", "~", "0 -1 2", "S"})},
      {"letter flags, large numbers, more words",
       Join({"#1", "Hall~", "~", "0  ablno 1 7 9", "D0", "~", "gate~", "2 40001 3 -1", "S"})},
      {"an exit block that never names its target", Join({"#1", "Hall~", "~", "0 0 0", "D2", "~", "~", "1", "S"})},
      {"an extra without keywords", Join({"#1", "Hall~", "~", "0 0 0", "Ex", "~", "text~", "S"})},
      {"long lines and tabs", Join({"#1", "Hall~", std::string(120, 'w') + "\tend", "~", "0 0 0", "S"})},
      {"two blocks for one direction", Join({"#1", "Hall~", "~", "0 0 0", "D3", "~", "~", "0 -1 4", "D3",
                                             "again~", "hatch~", "2 5", "S"})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Room r;
    EXPECT_TRUE(ParseRoom(std::string_view(bytes), r).whole);
    EXPECT_EQ(WriteRoomRecord(r, "\n"), bytes);
  }
}

// A room read again fills its own source in place; a copy of the room that
// shares the old source keeps it as it was.
TEST(RecordWriter, ARoomReadAgainWritesTheNewRecordAndCopiesKeepTheOld) {
  const std::string first = Join({"#1", "Hall~", "A long text line of the hall.", "~", "0 8 0", "D0", "North.~",
                                  "door~", "1 -1 2", "E", "sign~", "A sign.~", "S"});
  const std::string second = Join({"#2", "Cellar~", "~", "0 0 0", "S"}, "\r\n");
  const std::string third = Join({"#3", "Yard~", "Grass.", "~", "0 0 2", "D2", "~", "~", "0 -1 1", "S"});
  Room r;
  ASSERT_TRUE(ParseRoom(std::string_view(first), r).whole);
  const Room kept = r;  // shares the source of the first record
  for (const std::string* bytes : {&second, &third, &first, &second}) {
    ASSERT_TRUE(ParseRoom(std::string_view(*bytes), r).whole);
    EXPECT_EQ(WriteRoomRecord(r, "\n"), *bytes);
  }
  EXPECT_EQ(WriteRoomRecord(kept, "\n"), first);
  // Changed after being read again: only the name's line is new.
  ASSERT_TRUE(ParseRoom(std::string_view(third), r).whole);
  r.name = "Back Yard";
  EXPECT_EQ(WriteRoomRecord(r, "\n"), Join({"#3", "Back Yard~", "Grass.", "~", "0 0 2", "D2", "~", "~", "0 -1 1", "S"}));
}

TEST(RecordWriter, AChangedFieldChangesOnlyItsOwnBytes) {
  const std::string bytes = Join({"#1", "Hall~ ", "Text.~ ", "0  ablno 1", "D0", "~", "gate~", "2 40001 3 -1",
                                  "", "E", "sign~", "A sign.", "~", "S"}, "\r\n");
  struct Case {
    const char* what;
    void (*change)(Room&);
    std::string want;
  } cases[] = {
      {"the name", [](Room& r) { r.name = "Great Hall"; },
       Join({"#1", "Great Hall~", "Text.~ ", "0  ablno 1", "D0", "~", "gate~", "2 40001 3 -1", "", "E", "sign~",
             "A sign.", "~", "S"}, "\r\n")},
      {"a flag bit, written as letters", [](Room& r) { r.roomFlags |= 4; },
       Join({"#1", "Hall~ ", "Text.~ ", "0  abclno 1", "D0", "~", "gate~", "2 40001 3 -1", "", "E", "sign~",
             "A sign.", "~", "S"}, "\r\n")},
      {"an exit's target", [](Room& r) { r.exits[0].toRoom = 7; },
       Join({"#1", "Hall~ ", "Text.~ ", "0  ablno 1", "D0", "~", "gate~", "2 40001 7 -1", "", "E", "sign~",
             "A sign.", "~", "S"}, "\r\n")},
      {"a new exit goes right behind the others", [](Room& r) { r.exits[2].toRoom = 5; },
       Join({"#1", "Hall~ ", "Text.~ ", "0  ablno 1", "D0", "~", "gate~", "2 40001 3 -1", "D2", "~", "~",
             "0 -1 5", "", "E", "sign~", "A sign.", "~", "S"}, "\r\n")},
      {"the exit removed", [](Room& r) { r.exits[0].toRoom = kNoExit; },
       Join({"#1", "Hall~ ", "Text.~ ", "0  ablno 1", "", "E", "sign~", "A sign.", "~", "S"}, "\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room r;
    ASSERT_TRUE(ParseRoom(std::string_view(bytes), r).whole);
    c.change(r);
    EXPECT_EQ(WriteRoomRecord(r, "\r\n"), c.want);
  }
}

TEST(RecordWriter, ARoomWithoutItsNumbersLineIsWrittenWholeWithAllItsLines) {
  // Unchanged, it stays as it stood; changed, everything after the name is
  // its description, so nothing is lost.
  Room r;
  const std::string_view cut = "#4\nHall~\nfirst\nsecond";
  EXPECT_FALSE(ParseRoom(cut, r).whole);
  EXPECT_EQ(WriteRoomRecord(r, "\n"), cut);
  r.name = "Great Hall";
  EXPECT_EQ(WriteRoomRecord(r, "\n"), Join({"#4", "Great Hall~", "first", "second", "~", "0 0 0", "S"}));
}

TEST(RecordWriter, MobilesOfEveryShapeAreWrittenAsTheyStood) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"mixed case keywords, +1000", Join({"#1", "Puff dragon~", "Puff~", "Long.~", "~", "0 0 +1000 S",
                                           "1 20 9 1d4+2 1d2+0", "0 10", "8 8 2"})},
      {"runs of blanks", Join({"#1", "cat~", "a cat~", "Long.", "~", "~", "2 0 0 S", "10 10 4  3d10+50 3d5+1",
                               "0 0", "8 8 1"})},
      {"a group continued on the next line", Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 S",
                                                   "1 20 9 1d4+2 1d2+0", "0 10", "8 8", "1"})},
      {"letter flags", Join({"#1", "cat~", "a cat~", "~", "~", "ablno d 900 S", "1 20 9 1d4+2 1d2+0", "0 10",
                             "8 8 1"})},
      {"another layout", Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10",
                               "8 8 1", "BareHandAttack: 12", "E"})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Mobile m;
    ParseMobile(std::string_view(bytes), m);
    EXPECT_EQ(WriteMobileRecord(m, "\n"), bytes);
  }
  // The continued group: the sex comes from the next line, and a change
  // of it changes only its word there.
  Mobile m;
  ParseMobile(std::string_view(cases[2].second), m);
  EXPECT_EQ(m.sex, 1);
  m.sex = 2;
  EXPECT_EQ(WriteMobileRecord(m, "\n"), Join({"#1", "cat~", "a cat~", "~", "~", "0 0 0 S",
                                              "1 20 9 1d4+2 1d2+0", "0 10", "8 8", "2"}));
}

}  // namespace
}  // namespace rk
