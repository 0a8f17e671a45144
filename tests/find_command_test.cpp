// FIND: what it finds in the texts of locations, mobiles and objects (and
// not in their numbers), each record once with its first line that holds
// the words, its kind, number and zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;
using Rows = std::vector<std::string>;

struct FindCase {
  const char* line;
  Rows rows;
};

class FindOnTheSampleWorld : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindOnTheSampleWorld, ListsTheRecordsAndTheirLines) {
  const FindCase& c = GetParam();
  WalkWorld w;
  EXPECT_EQ(Cmd(c.line), c.rows) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Find, FindOnTheSampleWorld, ::testing::ValuesIn(std::vector<FindCase>{
    // Letter case ignored; descriptions of locations and objects; an
    // object outside every zone's range has no zone.
    {"find GRATE", {"Room 4, zone 30: grate. The road leads back south.",
                    "Room 6, zone 30: falls through an iron grate.",
                    "Object 7001: It is big enough for a grate, and rusty enough to have been out...",
                    "3 records hold \"GRATE\"."}},
    // A record is listed once, with the first of its texts that holds the
    // words: the name before the description, keywords as the file keeps
    // them.
    {"find hymnal", {"Object 7011: hymnal book", "1 record holds \"hymnal\"."}},
    {"find cityguard", {"Mobile 2, zone 30: cityguard guard", "1 record holds \"cityguard\"."}},
    // The words as one text, blanks between them as one; a long line cut
    // around them.
    {"find  worn   STONE", {"Room 1, zone 30: ...the middle of a small cobbled square. A worn stone fountain",
                            "1 record holds \"worn STONE\"."}},
    // Numbers lines are no texts.
    {"find 30 0", {"No location, mobile or object holds \"30 0\"."}},
    {"find", {"Syntax: FIND <words>"}},
}));

TEST(Find, SearchesExitsAndExtrasAndTellsALocationsOwnZone) {
  // No zone file: a location's zone is its own field.
  OwnWorld w(Lines({"#1", "The Hall~", "A plain hall.", "~", "12 0 0",
                    "D0", "A heavy Oak Door.", "~", "oak door~", "1 -1 2",
                    "E", "carving~", "A carving of an owl.", "~", "S",
                    "#2", "The Owl Tower~", "~", "12 0 0", "S"}, false),
             "1");
  EXPECT_EQ(Cmd("find oak"), (Rows{"Room 1, zone 12: A heavy Oak Door.", "1 record holds \"oak\"."}));
  EXPECT_EQ(Cmd("find owl"), (Rows{"Room 1, zone 12: A carving of an owl.", "Room 2, zone 12: The Owl Tower",
                                   "2 records hold \"owl\"."}));
  EXPECT_EQ(Cmd("find carving")[0], "Room 1, zone 12: carving");
  // A change not saved is not in the file that FIND reads: it says so.
  Cmd("rname The Oak Hall");
  EXPECT_EQ(Cmd("find oak hall"), (Rows{"The current location is changed and not saved; FIND reads the file.",
                                        "No location, mobile or object holds \"oak hall\"."}));
}

}  // namespace
}  // namespace rk
