// The location writer: a record read from a file is written back in the
// bytes it was read from, whatever its shape; a change writes only its own
// word or line, in the file's spelling (the fixtures of tbaMUD's layout and
// the classic one), and reads back as written.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "layout_support.h"

namespace rk {
namespace {

using test::ChangeCase;
using test::CaseName;
using test::ExpectOnlyItsLines;

// The end is added after each element, the last one too, so a joined fixture always finishes with
// a line end. A record that stops without one has to be spelled as a plain literal, as one case
// below does.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

TEST(RoomWriter, UnchangedRoomsOfEveryShapeAreWrittenAsTheyStood) {
  // The string of each pair is both the input and the expected output; the first member only
  // labels a failure.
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
    // A block that lacks some of its own numbers, such as the exit line holding just "1", still
    // counts as whole. This is an EXPECT, so the write-back below is checked even when this one
    // fails.
    EXPECT_TRUE(ParseRoom(std::string_view(bytes), r).whole);
    // "\n" is passed for the CR LF case as well, and that case still expects CR LF back: an
    // untouched record keeps the line ends of its source, whatever the argument says.
    EXPECT_EQ(WriteRoomRecord(r, "\n"), bytes);
  }
}

// A room read again fills its own source in place; a copy of the room that
// shares the old source keeps it as it was.
TEST(RoomWriter, ARoomReadAgainWritesTheNewRecordAndCopiesKeepTheOld) {
  // The three records differ in length: 90 bytes here, then 26 with CR LF line ends, then 40.
  const std::string first = Join({"#1", "Hall~", "A long text line of the hall.", "~", "0 8 0", "D0", "North.~",
                                  "door~", "1 -1 2", "E", "sign~", "A sign.~", "S"});
  const std::string second = Join({"#2", "Cellar~", "~", "0 0 0", "S"}, "\r\n");
  const std::string third = Join({"#3", "Yard~", "Grass.", "~", "0 0 2", "D2", "~", "~", "0 -1 1", "S"});
  Room r;
  ASSERT_TRUE(ParseRoom(std::string_view(first), r).whole);
  const Room kept = r;  // shares the source of the first record
  // The order makes the reused source shrink to 26 bytes, then grow to 40 and 90, then shrink
  // again, so bytes or line positions left over from a longer record would show up in the output.
  for (const std::string* bytes : {&second, &third, &first, &second}) {
    ASSERT_TRUE(ParseRoom(std::string_view(*bytes), r).whole);
    EXPECT_EQ(WriteRoomRecord(r, "\n"), *bytes);
  }
  // Four readings into r have passed since the copy was made. Filling the source in place without
  // regard to other holders would make this write one of the later records.
  EXPECT_EQ(WriteRoomRecord(kept, "\n"), first);
  // Changed after being read again: only the name's line is new.
  ASSERT_TRUE(ParseRoom(std::string_view(third), r).whole);
  // The field is assigned directly and nothing is told of it, so the writer has to find the change
  // by itself.
  r.name = "Back Yard";
  EXPECT_EQ(WriteRoomRecord(r, "\n"), Join({"#3", "Back Yard~", "Grass.", "~", "0 0 2", "D2", "~", "~", "0 -1 1", "S"}));
}

TEST(RoomWriter, AChangedFieldChangesOnlyItsOwnBytes) {
  // Blanks after tildes, a double blank before the letter flags, a fourth word on the exit line
  // and a blank line before the extra are all there so that any tidying outside the changed part
  // breaks the comparison.
  const std::string bytes = Join({"#1", "Hall~ ", "Text.~ ", "0  ablno 1", "D0", "~", "gate~", "2 40001 3 -1",
                                  "", "E", "sign~", "A sign.", "~", "S"}, "\r\n");
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas in the table cannot capture anything.
    void (*change)(Room&);
    // The whole record is spelled out. A new name replaces its line, so the blank after "Hall~"
    // goes while the one after "Text.~" stays. Flag value 4 is the letter c, which turns "ablno"
    // into "abclno". Removing the exit takes its four lines but leaves the blank line behind them.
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
    // A fresh room for each case keeps one change from leaking into the next.
    Room r;
    ASSERT_TRUE(ParseRoom(std::string_view(bytes), r).whole);
    c.change(r);
    // Lines that had no source, such as the four of the new D2 exit, must come out with CR LF too.
    EXPECT_EQ(WriteRoomRecord(r, "\r\n"), c.want);
  }
}

TEST(RoomWriter, ARoomWithoutItsNumbersLineIsWrittenWholeWithAllItsLines) {
  // Unchanged, it stays as it stood; changed, everything after the name is
  // its description, so nothing is lost.
  Room r;
  // The text has no closing tilde, no numbers line and no final line end, which is why the reading
  // is reported as not whole.
  const std::string_view cut = "#4\nHall~\nfirst\nsecond";
  EXPECT_FALSE(ParseRoom(cut, r).whole);
  EXPECT_EQ(WriteRoomRecord(r, "\n"), cut);
  r.name = "Great Hall";
  // The writer now supplies what was cut off: the tilde behind "second", a numbers line of zeros
  // and the S. The number 4 is kept.
  EXPECT_EQ(WriteRoomRecord(r, "\n"), Join({"#4", "Great Hall~", "first", "second", "~", "0 0 0", "S"}));
}

using RoomChange = ChangeCase<Room>;
class RoomChanges : public testing::TestWithParam<RoomChange> {};
TEST_P(RoomChanges, WriteOnlyTheirWordOrLine) { ExpectOnlyItsLines(GetParam(), false); }

// The two lists in each case are the lines that disappear and the lines that take their place; an
// empty list means none. Flag words count from 0 behind the zone: in "25 ad b 0 C 2", word 1 is b,
// so adding 4 gives bc, and clearing word 3 turns C into 0. In the seven-word line the sector is
// the sixth word, and the 5 behind it must survive.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RoomChanges,
    testing::Values(
        RoomChange{"FirstFlagWord", "tba", 2500, [](Room& r) { r.roomFlags |= 1; }, {"25 8 0 0 0 1"}, {"25 9 0 0 0 1"}},
        RoomChange{"SecondFlagWordAsNumber", "tba", 2502, [](Room& r) { RoomFlagWord(r, 1) |= 1; },
                   {"25 0 4 0 65536 9"}, {"25 0 5 0 65536 9"}},
        RoomChange{"SecondFlagWordStaysLetters", "tba", 2501, [](Room& r) { RoomFlagWord(r, 1) |= 4; },
                   {"25 ad b 0 C 2"}, {"25 ad bc 0 C 2"}},
        RoomChange{"FourthFlagWordCleared", "tba", 2501, [](Room& r) { RoomFlagWord(r, 3) = 0; },
                   {"25 ad b 0 C 2"}, {"25 ad b 0 0 2"}},
        RoomChange{"SectorIsTheLastWord", "tba", 2500, [](Room& r) { r.sectorType = 9; }, {"25 8 0 0 0 1"},
                   {"25 8 0 0 0 9"}},
        RoomChange{"Zone", "tba", 2502, [](Room& r) { r.zone = 26; }, {"25 0 4 0 65536 9"}, {"26 0 4 0 65536 9"}},
        RoomChange{"ClassicFlags", "mixed", 3000, [](Room& r) { r.roomFlags = 9; }, {"30 8 1"}, {"30 9 1"}},
        RoomChange{"SectorOfALineOfSevenWords", "mixed", 3003, [](Room& r) { r.sectorType = 3; },
                   {"30 0 0 0 0 2 5"}, {"30 0 0 0 0 3 5"}},
        RoomChange{"ClassicMadeTba", "mixed", 3000, [](Room& r) { r.layout = RecordLayout::kTba; }, {"30 8 1"},
                   {"30 8 0 0 0 1"}},
        RoomChange{"ValueSetBack", "tba", 2501,
                   [](Room& r) {
                     // This word is 0 in the file, "25 ad b 0 C 2", so 7 is a real change until it
                     // is set back below.
                     RoomFlagWord(r, 2) = 7;
                     r.triggers.push_back(1);
                     RoomFlagWord(r, 2) = 0;
                     // The trigger list is back to its old content as well. Both expected lists
                     // are empty, because what counts is the values at the time of writing, not
                     // whether a field was touched on the way.
                     r.triggers.pop_back();
                   },
                   {}, {}},
        RoomChange{"NameKeepsTheTriggers", "tba", 2500, [](Room& r) { r.name = "The Gate"; }, {"The Shadow Gate~"},
                   {"The Gate~"}},
        RoomChange{"TriggerChanged", "tba", 2500, [](Room& r) { r.triggers[1] = 2600; }, {"T 2501"}, {"T 2600"}},
        RoomChange{"TriggerAddedBehindTheLast", "tba", 2501, [](Room& r) { r.triggers.push_back(2700); }, {},
                   {"T 2700"}},
        RoomChange{"TriggerAddedBehindTheS", "tba", 2502, [](Room& r) { r.triggers = {2700, 2701}; }, {},
                   {"T 2700", "T 2701"}},
        RoomChange{"TriggerRemoved", "tba", 2500, [](Room& r) { r.triggers.erase(r.triggers.begin()); },
                   {"T 2500"}, {}},
        RoomChange{"TriggerRemovedBehindABlankLine", "tba", 2501, [](Room& r) { r.triggers.clear(); }, {"T 2502"},
                   {}},
        RoomChange{"TriggerOfAClassicRecord", "mixed", 3000, [](Room& r) { r.triggers[0] = 3001; }, {"T 3000"},
                   {"T 3001"}}),
    CaseName<Room>);

}  // namespace
}  // namespace rk
