// The records in memory: a mobile's named values found, set and removed as
// the game matches their names; the name tables of the coded fields; the
// flag words of either layout; a mobile's type letter; a record's blocks
// found by their slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "test_support.h"

namespace rk {
namespace {

Mobile WithValues() {
  Mobile m;
  m.enhanced = true;
  m.namedValues = {{"Str", "18", 0}, {"BareHandAttack", "12", 1}, {"str", "9", 2}};
  return m;
}

TEST(Records, NamedValuesGoByTheirNameWithoutRegardToCase) {
  Mobile m = WithValues();
  ASSERT_NE(FindNamedValue(m, "STR"), nullptr);
  EXPECT_EQ(FindNamedValue(m, "STR")->value, "18");  // the first so named
  EXPECT_EQ(FindNamedValue(m, "Dex"), nullptr);
  SetNamedValue(m, "sTR", "17");
  EXPECT_EQ(m.namedValues[0].value, "17");
  EXPECT_EQ(m.namedValues[0].from, 0);  // still the value read
  EXPECT_EQ(m.namedValues[2].value, "9");
  SetNamedValue(m, "Dex", "14");
  ASSERT_EQ(m.namedValues.size(), 4u);
  EXPECT_EQ(m.namedValues.back().name, "Dex");
  EXPECT_EQ(m.namedValues.back().from, -1);  // added
  EXPECT_TRUE(RemoveNamedValue(m, 1));
  EXPECT_EQ(m.namedValues[1].name, "str");
  EXPECT_FALSE(RemoveNamedValue(m, 3));
  // A value set makes a mobile of type "E".
  Mobile plain;
  SetNamedValue(plain, "Con", "15");
  EXPECT_TRUE(plain.enhanced);
}

TEST(Records, NameTablesAndNumbersOutsideThem) {
  const struct {
    std::string got, want;
  } cases[] = {
      {SectorName(0), "Inside"},
      {SectorName(7), "Water(No Swin)"},
      {SectorName(8), "8"},
      {SectorName(8, RecordLayout::kTba), "In Flight"},
      {SectorName(9, RecordLayout::kTba), "Underwater"},
      {SectorName(10, RecordLayout::kTba), "10"},
      {SectorName(-1), "-1"},
      {PositionName(8), "Standing"},
      {PositionName(9), "9"},
      {SexName(2), "Female"},
      {SexName(3), "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Records, FlagWordsOfEitherLayout) {
  Room r;
  r.roomFlags = 8;
  RoomFlagWord(r, 2) = 5;
  EXPECT_EQ(r.moreRoomFlags[1], 5);
  EXPECT_EQ(RoomFlagsText(r), "8");  // the classic layout shows its one word
  r.layout = RecordLayout::kTba;
  EXPECT_EQ(RoomFlagsText(r), "8 0 5 0");
  Mobile m;
  m.layout = RecordLayout::kTba;
  ActionFlagWord(m, 3) = 1;
  AffectionFlagWord(m, 0) = 2;
  EXPECT_EQ(ActionFlagsText(m), "0 0 0 1");
  EXPECT_EQ(AffectionFlagsText(m), "2 0 0 0");
}

TEST(Records, AMobilesTypeLetterIsTheOneReadWhileItsTypeIs) {
  Mobile m;
  ParseMobile(std::string_view("#1\nk~\ns~\n~\n~\n0 0 0 X\n1 2 3 1d1+1 1d1+1\n0 0\n8 8 0\n"), m);
  EXPECT_EQ(MobileTypeLetter(m), "X");
  m.enhanced = true;  // named values added: the type they take
  EXPECT_EQ(MobileTypeLetter(m), "E");
  Mobile fresh;
  EXPECT_EQ(MobileTypeLetter(fresh), "S");
}

TEST(Records, TheBlockOfASlotIsTheLastReadIntoIt) {
  Room r;
  ParseRoom(std::string_view("#1\nA~\n~\n0 0 0\nD1\n~\n~\n0 -1 2\nE\nk~\n~\nD1\n~\n~\n0 -1 3\nS\n"), r);
  const BlockSource* east = BlockFor(*r.source, kExitBlocks, 1);
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->first, 11);  // the second "D1" reads over the first
  EXPECT_TRUE(east->live);
  EXPECT_FALSE(r.source->blocks.front().live);
  EXPECT_EQ(BlockFor(*r.source, kExtraBlocks, 0)->first, 8);
  EXPECT_EQ(BlockFor(*r.source, kExitBlocks, 0), nullptr);
}

}  // namespace
}  // namespace rk
