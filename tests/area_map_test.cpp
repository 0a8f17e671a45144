// MAP: golden maps of small areas, the screen limits, and that drawing
// leaves the current location and the world file as they were.
#include <gtest/gtest.h>

#include <sstream>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "files/record_file.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "walk/area_map.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using test::Cmd;
using test::Joined;
using test::OwnWorld;
using Rows = std::vector<std::string>;

std::string MapData(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/map/" + name);
}

Rows Golden(const std::string& name) {
  Rows rows;
  std::istringstream in(MapData(name));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// Rooms 0..n-1 in a line, each leading `d` to the next and back.
std::string Corridor(int n, int d) {
  Rows lines;
  for (int v = 0; v < n; ++v) {
    for (const std::string& l : {"#" + std::to_string(v), std::string("C~"), std::string("~"), std::string("0 0 0")})
      lines.push_back(l);
    auto exit = [&](int dir, int to) {
      for (const std::string& l : {"D" + std::to_string(dir), std::string("~"), std::string("~"),
                                   "0 -1 " + std::to_string(to)})
        lines.push_back(l);
    };
    if (v > 0) exit((d + 2) % 4, v - 1);
    if (v + 1 < n) exit(d, v + 1);
    lines.push_back("S");
  }
  return test::Lines(lines, false);
}

struct GoldenMapsCase {
  const char* world;
  const char* start;
  const char* line;
  const char* golden;
};

class GoldenMaps : public ::testing::TestWithParam<GoldenMapsCase> {};

TEST_P(GoldenMaps, Each) {
  const GoldenMapsCase& c = GetParam();
  OwnWorld w(MapData(c.world), c.start);
  const Rows out = Cmd(c.line);
  EXPECT_EQ(out, Golden(c.golden)) << c.world << " " << c.line << "\n" << Joined(out);
}

INSTANTIATE_TEST_SUITE_P(AreaMap, GoldenMaps, ::testing::ValuesIn(std::vector<GoldenMapsCase>{
    // Doors, up and down marks, exits nowhere and to a missing location.
    {"square.WLD", "12", "map", "square.txt"},
    // 5 belongs where 4 already stands: drawn beside, its exits broken.
    {"twisty.WLD", "1", "map", "twisty.txt"},
    // One step: the exits beyond lead off the map.
    {"twisty.WLD", "1", "map 1", "twisty_1.txt"},
    // The numbers, right-aligned as wide as the widest, each with its mark
    // behind it; a vertical exit under the last digit.
    {"square.WLD", "12", "map numbers", "square_numbers.txt"},
}));

TEST(AreaMap, LeavesTheLocationAndTheWorldFileAsTheyWere) {
  OwnWorld w(MapData("square.WLD"), "12");
  Cmd("link west -2");  // a change in memory only: the map shows it
  const Room before = S().room;
  const Rows out = Cmd("map");
  EXPECT_EQ(out, (Rows{"^+v", "| |", "@-X?", kMapLegend})) << Joined(out);
  EXPECT_EQ(S().room.name, before.name);
  EXPECT_EQ(S().room.exits[3].toRoom, -2);
  EXPECT_FALSE(RoomMarks().saved);
  // The current location's record reads as it did.
  EXPECT_EQ(ReadRecordLines(WorldRecords(), FindEntry(WorldRecords(), 12)).front(), "#12");
}

TEST(AreaMap, CurrentLocationIsHighlighted) {
  OwnWorld w(MapData("twisty.WLD"), "1");
  Cmd("map");
  int row = 0;
  for (int y = 1; y <= kScreenHeight; ++y)
    if (ScreenRowText(y) == "@-#") row = y;
  ASSERT_GT(row, 0);
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(2, row) & 0x0F, NormalColor);
  // With numbers, the number and its mark.
  Cmd("map numbers");
  row = 0;
  for (int y = 1; y <= kScreenHeight; ++y)
    if (ScreenRowText(y) == "1@-3") row = y;
  ASSERT_GT(row, 0);
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(2, row) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(3, row) & 0x0F, NormalColor);
}

TEST(AreaMap, NumbersAsASetting) {
  OwnWorld w(MapData("square.WLD"), "12");
  const Rows numbered = Golden("square_numbers.txt");
  EXPECT_EQ(Cmd("map numbers on"), Rows{"Ok, MAP draws the numbers of the locations."});
  EXPECT_TRUE(S().settings.mapNumbers);
  EXPECT_EQ(Cmd("map"), numbered);
  EXPECT_EQ(Cmd("map numbers off"), Rows{"Ok, MAP draws the locations as symbols."});
  EXPECT_EQ(Cmd("map"), Golden("square.txt"));
}

TEST(AreaMap, StaysInsideTheScreen) {
  struct Case {
    int direction;
    const char* line;
    size_t maxWidth;
    size_t maxRows;  // map rows above the legend
  };
  // East: 39 rooms and a stub to the 40th; with numbers (two digits and a
  // mark, then the exit) 19 rooms and a stub. South: 10 rooms and a stub.
  const Case cases[] = {{1, "map", 78, 1}, {2, "map", 1, 20}, {1, "map numbers", 76, 1}, {2, "map numbers", 2, 20}};
  for (const Case& c : cases) {
    OwnWorld w(Corridor(60, c.direction), "0");
    const Rows out = Cmd(c.line);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.size() - 1, c.maxRows) << c.direction;
    EXPECT_EQ(out.back(), std::string(c.line) == "map" ? kMapLegend : kNumberedMapLegend);
    size_t width = 0;
    for (size_t i = 0; i + 1 < out.size(); ++i) width = std::max(width, out[i].size());
    EXPECT_EQ(width, c.maxWidth) << c.direction << "\n" << Joined(out);
    EXPECT_LE(out.size() + 2, static_cast<size_t>(kScreenHeight));  // the empty line and the prompt
  }
}

TEST(AreaMap, Syntax) {
  OwnWorld w(MapData("twisty.WLD"), "1");
  const Rows syntax = {"Syntax: MAP [NUMBERS] [<Steps>]", "        MAP NUMBERS ON|OFF"};
  EXPECT_EQ(Cmd("map x"), syntax);
  EXPECT_EQ(Cmd("map -1"), syntax);
  EXPECT_EQ(Cmd("map numbers x"), syntax);
  EXPECT_EQ(Cmd("map 0"), (Rows{"|", "@-", kMapLegend}));
}

}  // namespace
}  // namespace rk
