// The names a family shows a record's numbers and flags by, the family a
// name in the settings stands for, and the signs a record gives of its
// family.
#include <gtest/gtest.h>

#include <string>

#include "formats/family_names.h"
#include "formats/mobile_reader.h"
#include "formats/room_reader.h"

namespace rk {
namespace {

// Checks how the numbers and flag words of a record become the names of a mud family, and how a
// family is told from a settings name, a record layout or the records themselves. The lookups fall
// back to the bit or the number where a family's table has no entry. For the signs, small rooms
// and mobiles are parsed first and the results handed to SignsOfRecords. Each test brings its own
// input.
TEST(FamilyNames, FlagsByNameOrBit) {
  const FamilyTables& diku = TablesOf(WorldFamily::kDiku);
  const struct {
    int32_t word;
    const char* names;
  } cases[] = {
      {0, "NOBITS"},
      {1 | 4, "DARK NO_MOB"},
      {1 << 20, "BIT 20"},  // beyond the table
      {INT32_MIN, "BIT 31"},
  };
  // Names come lowest bit first with one blank between them: 1 | 4 sets bits 0 and 2. The word is
  // signed, yet INT32_MIN must count as bit 31 alone.
  for (const auto& c : cases) EXPECT_EQ(FlagNames(diku.roomFlags, c.word), c.names) << c.word;
  EXPECT_EQ(FlagNames(diku.affectFlags, 1 << 9 | 1 << 10), "BIT 9 CURSE");  // a bit without a name
}

TEST(FamilyNames, NumbersByNameOrNumber) {
  EXPECT_EQ(FamilySectorName(WorldFamily::kCircle, 6), "Water (Swim)");
  EXPECT_EQ(FamilySectorName(WorldFamily::kCircle, 10), "10");
  EXPECT_EQ(FamilySectorName(WorldFamily::kCircle, -1), "-1");
  EXPECT_EQ(FamilyPositionName(WorldFamily::kTba, 8), "Standing");
  EXPECT_EQ(FamilyDoorTypeName(WorldFamily::kTba, 3), "hidden door");
  // The same number can have a name in one family and none in another, so 3 stays a number here.
  EXPECT_EQ(FamilyDoorTypeName(WorldFamily::kCircle, 3), "3");
  EXPECT_EQ(FamilyDoorTypeName(WorldFamily::kDiku, 2), "pick-proof door");
}

TEST(FamilyNames, FamiliesNamedAndTablesOfALayout) {
  EXPECT_EQ(FamilyNamed("tbamud"), WorldFamily::kTba);
  EXPECT_EQ(FamilyNamed("CIRCLEMUD"), WorldFamily::kCircle);
  EXPECT_EQ(FamilyNamed("DikuMUD"), WorldFamily::kDiku);
  // The whole name must match, in either letter case; a shortened one gives no family.
  EXPECT_EQ(FamilyNamed("tba"), std::nullopt);
  EXPECT_EQ(FamilyNamed(""), std::nullopt);
  // A DikuMUD world's record in tbaMUD's layout is named as tbaMUD's.
  EXPECT_EQ(NamesFamily(WorldFamily::kDiku, RecordLayout::kTba), WorldFamily::kTba);
  EXPECT_EQ(NamesFamily(WorldFamily::kDiku, RecordLayout::kClassic), WorldFamily::kDiku);
  // The tbaMUD layout overrides the DikuMUD family but not CircleMUD.
  EXPECT_EQ(NamesFamily(WorldFamily::kCircle, RecordLayout::kTba), WorldFamily::kCircle);
}

TEST(FamilyNames, SignsOfRecords) {
  // The first row shows no sign of either family; each later row differs from it in one place, so
  // a wrong answer points at that sign: letters for flags, an E mobile, a longer numbers line or a
  // T line.
  const struct {
    const char* room;
    const char* mobile;
    bool tba, circle;
  } cases[] = {
      {"#1\nA~\nB~\n0 8 0\nS\n", "#2\na~\nA~\nL\n~\nD\n~\n2 0 0 S\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\n", false, false},
      {"#1\nA~\nB~\n0 ad 0\nS\n", "#2\na~\nA~\nL\n~\nD\n~\n2 0 0 S\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\n", false, true},
      {"#1\nA~\nB~\n0 8 0\nS\n", "#2\na~\nA~\nL\n~\nD\n~\nb 0 0 S\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\n", false, true},
      {"#1\nA~\nB~\n0 8 0\nS\n", "#2\na~\nA~\nL\n~\nD\n~\n2 0 0 E\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\nE\n", false, true},
      {"#1\nA~\nB~\n0 0 0 0 0 0\nS\n", "#2\na~\nA~\nL\n~\nD\n~\n2 0 0 S\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\n", true, false},
      {"#1\nA~\nB~\n0 8 0\nS\nT 100\n", "#2\na~\nA~\nL\n~\nD\n~\n2 0 0 S\n1 20 0 1d1+1 1d2+0\n0 0\n8 8 0\n", true, false},
  };
  for (const auto& c : cases) {
    Room room;
    Mobile mobile;
    ASSERT_TRUE(ParseRoom(std::string_view(c.room), room).whole) << c.room;
    ASSERT_TRUE(ParseMobile(std::string_view(c.mobile), mobile).whole) << c.mobile;
    const FamilySigns signs = SignsOfRecords(true, room, mobile);
    EXPECT_TRUE(signs.directory);
    EXPECT_EQ(signs.tbaLines, c.tba) << c.room << c.mobile;
    EXPECT_EQ(signs.circleLines, c.circle) << c.room << c.mobile;
  }
}

}  // namespace
}  // namespace rk
