// Reading the current location and mobile from their files: every field as
// the game reads it, odd and repeated blocks, records cut short, and never a
// line of the next record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/stat_command.h"
#include "formats/mobile_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "test_support.h"
#include "walk/reading.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// ---------------------------------------------------------------- room reader

// Indexes a world made of `lines` and reads its first record.
Strings ReadFirst(const TempDir& dir, const Strings& lines, bool crlf = true) {
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  dir.Write("T.WLD", Lines(lines, crlf));
  dir.Write("T.MOB", Lines(kOneMobile));
  EXPECT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  EXPECT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  test::ClearTranscript();
  ReadRoom(S(), WorldRecords().index[1].vnum);
  return test::Transcript();
}

Strings BlockLines(const TextBlock& b) {
  return Strings(b.lines.begin(), b.lines.begin() + TextBlockLength(b));
}

TEST(ReadRoom, TextFieldsAndTheirEnds) {
  test::ResetAll();
  TempDir dir;
  S().room.sectorType = 5;  // kept: the numbers line has only two numbers
  // A name and keywords read, as every field that a "~" ends, up to the
  // line that holds it: the words of their lines make one line.
  const Strings out = ReadFirst(dir, {
      "#20", "Name on", "two  lines~",
      "Line one", "last line with text~",
      "3 4",
      "D0", "exit text~", "door oak~", "1 7001 21",
      "D2", "~", "gate", "~", "1",
      "E", "sign plaque~extra", "Welcome~", "to the inn", "~ and the end", "S",
      "#21", "Next~"});
  EXPECT_TRUE(out.empty()) << test::TranscriptText();
  const Room& r = S().room;
  EXPECT_EQ(r.vnum, 20);
  EXPECT_EQ(r.name, "Name on two lines");
  EXPECT_EQ(BlockLines(r.description), (Strings{"Line one", "last line with text"}));
  EXPECT_EQ(r.zone, 3);
  EXPECT_EQ(r.roomFlags, 4);
  EXPECT_EQ(r.sectorType, 5);
  EXPECT_EQ(BlockLines(r.exits[0].description), (Strings{"exit text"}));
  EXPECT_EQ(r.exits[0].keywords, "DOOR OAK");
  EXPECT_EQ(r.exits[0].doorType, 1);
  EXPECT_EQ(r.exits[0].key, 7001);
  EXPECT_EQ(r.exits[0].toRoom, 21);
  // Only the door type: key and target keep their reset values.
  EXPECT_EQ(r.exits[2].keywords, "GATE");
  EXPECT_EQ(r.exits[2].doorType, 1);
  EXPECT_EQ(r.exits[2].key, -1);
  EXPECT_EQ(r.exits[2].toRoom, -2);
  EXPECT_EQ(r.ExitNum, 2);
  EXPECT_EQ(r.doorCount, 2);
  for (int d : {1, 3, 4, 5}) EXPECT_EQ(r.exits[d].toRoom, -2);
  // An extra description ends, as every text, at the first line that holds
  // a "~" (as the game reads it); the line after it is stepped over.
  EXPECT_EQ(r.ExtraNum, 1);
  EXPECT_EQ(r.extras[0].keywords, "SIGN PLAQUE");
  EXPECT_EQ(BlockLines(r.extras[0].description), (Strings{"Welcome"}));
  for (int n = 1; n < kExtraSlots; ++n) {
    EXPECT_EQ(r.extras[n].keywords, "");
    EXPECT_TRUE(TextBlockEmpty(r.extras[n].description));
  }
  EXPECT_TRUE(RoomMarks().saved);
  EXPECT_FALSE(RoomMarks().purged);
}

TEST(ReadRoom, TextsOfMoreThanTwentyLines) {
  test::ResetAll();
  TempDir dir;
  Strings lines = {"#1", "Long~"};
  auto many = [](const std::string& tag, int n) {
    Strings s;
    for (int i = 1; i <= n; ++i) s.push_back(tag + std::to_string(i));
    return s;
  };
  for (const std::string& l : many("d", 25)) lines.push_back(l);
  lines.insert(lines.end(), {"~", "7 0 2", "D1"});
  for (const std::string& l : many("x", 22)) lines.push_back(l);
  lines.insert(lines.end(), {"x23~", "~", "0 -1 2", "E", "note~"});
  for (const std::string& l : many("e", 23)) lines.push_back(l);
  lines.insert(lines.end(), {"~", "E", "second~", "two", "~", "S", "#2", "B~"});
  EXPECT_TRUE(ReadFirst(dir, lines).empty()) << test::TranscriptText();
  const Room& r = S().room;
  EXPECT_EQ(BlockLines(r.description), many("d", 20));
  EXPECT_EQ(r.zone, 7);
  EXPECT_EQ(r.sectorType, 2);
  EXPECT_EQ(BlockLines(r.exits[1].description), many("x", 20));
  EXPECT_EQ(r.exits[1].toRoom, 2);
  EXPECT_EQ(BlockLines(r.extras[0].description), many("e", 20));
  EXPECT_EQ(r.ExtraNum, 2);
  EXPECT_EQ(BlockLines(r.extras[1].description), (Strings{"two"}));
}

TEST(ReadRoom, ExitBlocksOddAndRepeated) {
  test::ResetAll();
  TempDir dir;
  ReadFirst(dir, {"#1", "A~", "~", "0 0 0",
             "D7", "seven~", "~", "0 -1 5",    // out of range: read and dropped
             "D-1", "~", "~", "0 -1 5",        // likewise
             "Dx", "~", "~", "0 -1 9",         // not a number: north
             "D3", "~", "~", "0 -1 4",
             "D3", "again~", "hatch~", "2 5", // replaces west; target stays
             "S", "#2", "B~"});
  EXPECT_TRUE(test::Transcript().empty()) << test::TranscriptText();
  const Room& r = S().room;
  EXPECT_EQ(r.ExitNum, 3);
  EXPECT_EQ(r.doorCount, 1);
  EXPECT_EQ(r.exits[0].toRoom, 9);
  EXPECT_EQ(r.exits[3].toRoom, 4);
  EXPECT_EQ(r.exits[3].doorType, 2);
  EXPECT_EQ(r.exits[3].key, 5);
  EXPECT_EQ(BlockLines(r.exits[3].description), (Strings{"again"}));
  EXPECT_EQ(r.exits[3].keywords, "HATCH");
}

TEST(ReadRoom, MoreThanSixExtrasAreAllKept) {
  test::ResetAll();
  TempDir dir;
  Strings lines = {"#1", "A~", "~", "0 0 0"};
  for (int n = 1; n <= 8; ++n) lines.insert(lines.end(), {"E", "k" + std::to_string(n) + "~", "t", "~"});
  lines.insert(lines.end(), {"S", "#2", "B~"});
  EXPECT_TRUE(ReadFirst(dir, lines).empty());
  ASSERT_EQ(S().room.ExtraNum, 8);
  ASSERT_GE(S().room.extras.size(), 8u);
  EXPECT_EQ(S().room.extras[7].keywords, "K8");
}

// Blocks in any order and blank lines between them are read whole; only a
// record that ends before its "S" line is not.
TEST(ReadRoom, WholeRecordsSayNothing) {
  for (const Strings& whole : {Strings{"#1", "A~", "~", "0 0 0", "E", "k~", "t", "~", "D0", "~", "~", "0 -1 2", "S", "#2", "B~"},
                               Strings{"#1", "A~", "~", "0 0 0", "", "S", "#2", "B~"}}) {
    test::ResetAll();
    TempDir dir;
    EXPECT_EQ(ReadFirst(dir, whole), Strings{});
  }
}

class CutShortRecord : public ::testing::TestWithParam<Strings> {};

TEST_P(CutShortRecord, SaysItsEndIsMissing) {
  test::ResetAll();
  TempDir dir;
  EXPECT_EQ(ReadFirst(dir, GetParam()), (Strings{"Ged - \"S\" not found."}));
}

INSTANTIATE_TEST_SUITE_P(ReadRoom, CutShortRecord, ::testing::Values(
    Strings{"#1", "A~", "desc"},                              // by the end of the file
    Strings{"#1", "A~", "~", "0 0 0", "D0", "text"},          // inside an exit
    Strings{"#1", "A~", "~", "0 0 0", "E", "k~", "t"}));      // inside an extra

TEST(ReadRoom, AnExtraCutShortKeepsWhatItHolds) {
  test::ResetAll();
  TempDir dir;
  ReadFirst(dir, {"#1", "A~", "~", "0 0 0", "E", "k~", "t"});
  EXPECT_EQ(S().room.ExtraNum, 1);
  EXPECT_EQ(BlockLines(S().room.extras[0].description), (Strings{"t"}));
}

TEST(ReadRoom, NeverReadsIntoTheNextRecord) {
  test::ResetAll();
  TempDir dir;
  // The first description lacks its end line: it stops where #2 begins.
  const Strings lines = {"#1", "A~", "desc", "0 0 0", "S", "#2", "B~", "~", "0 0 1", "S"};
  EXPECT_EQ(ReadFirst(dir, lines, false), (Strings{"Ged - \"S\" not found."}));
  EXPECT_EQ(BlockLines(S().room.description), (Strings{"desc", "0 0 0", "S"}));
  // The record read runs up to where #2 begins.
  EXPECT_EQ(static_cast<int64_t>(ReadRecord(WorldRecords(), 1).bytes.size()), OffsetOf(lines, 5, "\n"));
  ASSERT_TRUE(FindRoom(S(), 2));
  ReadRoom(S(), 2);
  EXPECT_EQ(S().room.name, "B");
  EXPECT_EQ(S().room.sectorType, 1);

  // The last record stops before the end-marker record.
  test::ResetAll();
  TempDir dir2;
  ReadFirst(dir2, {"#1", "A~", "~", "0 0 0", "E", "k~", "t", "#99999", "$~"}, false);
  EXPECT_EQ(BlockLines(S().room.extras[0].description), (Strings{"t"}));
}

// Every location and mobile of the sample world reads the same from its CR LF
// original and from an LF copy.
TEST(ReadRoom, BothLineEndStylesGiveTheSameRecords) {
  auto statAll = [](const std::string& wld, const std::string& mob) {
    test::ResetAll();
    TempDir dir;
    Load(dir, wld, mob);
    Strings out;
    for (int i = 1; i <= WorldRecords().total; ++i) {
      EXPECT_TRUE(FindRoom(S(), WorldRecords().index[i].vnum));
      ReadRoom(S(), WorldRecords().index[i].vnum);
      for (const std::string& l : Printed(StatRoom)) out.push_back(l);
    }
    for (int i = 1; i <= MobRecords().total; ++i) {
      EXPECT_TRUE(FindMobile(S(), MobRecords().index[i].vnum));
      ReadMobile(S(), MobRecords().index[i].vnum);
      for (const std::string& l : Printed(StatMobile)) out.push_back(l);
    }
    return out;
  };
  const std::string wld = Example("WORK.WLD"), mob = Example("WORK.MOB");
  ASSERT_NE(wld, ToLf(wld));
  const Strings crlf = statAll(wld, mob);
  const Strings lf = statAll(ToLf(wld), ToLf(mob));
  EXPECT_GT(crlf.size(), 100u);
  EXPECT_EQ(crlf, lf);
}

// ---------------------------------------------------------------- mobile reader

Mobile ReadMob(const TempDir& dir, const Strings& lines, const Mobile& before = Mobile{}) {
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  dir.Write("T.WLD", Lines({"#1", "A~", "#2", "B~"}));
  dir.Write("T.MOB", Lines(lines));
  EXPECT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  EXPECT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  S().mobile = before;
  ReadMobile(S(), MobRecords().index[1].vnum);
  return S().mobile;
}

TEST(ReadMobile, AllFieldsOfASampleMobile) {
  test::ResetAll();
  TempDir dir;
  Load(dir, Example("WORK.WLD"), Example("WORK.MOB"));
  ASSERT_TRUE(FindMobile(S(), 3));
  ReadMobile(S(), 3);
  const Mobile& m = S().mobile;
  EXPECT_EQ(m.vnum, 3);
  EXPECT_EQ(m.keywords, "INNKEEPER KEEPER");
  EXPECT_EQ(m.shortDesc, "the innkeeper");
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"The innkeeper polishes a mug behind the bar, humming to himself.",
                                             "He looks up and smiles as you come in."}));
  EXPECT_EQ(BlockLines(m.description), (Strings{"A round, cheerful man in a stained apron."}));
  EXPECT_EQ(m.actionFlags, 2);
  EXPECT_EQ(m.affectionFlags, 0);
  EXPECT_EQ(m.alignment, 500);
  EXPECT_EQ(m.level, 5);
  EXPECT_EQ(m.thac0, 16);
  EXPECT_EQ(m.armorClass, 5);
  EXPECT_EQ(m.hitDice, "1d12+60");
  EXPECT_EQ(m.damageDice, "2d4+0");
  EXPECT_EQ(m.gold, 250);
  EXPECT_EQ(m.exp, 900);
  EXPECT_EQ(m.position, 8);
  EXPECT_EQ(m.defaultPos, 8);
  EXPECT_EQ(m.sex, 1);
  EXPECT_TRUE(MobileMarks().saved);
}

TEST(ReadMobile, ShortLinesKeepValuesAndBadNumbersReadAsZero) {
  test::ResetAll();
  TempDir dir;
  Mobile before;
  before.alignment = 77;
  before.gold = 5;
  before.exp = 6;
  before.damageDice = "9d9";
  const std::string longName(100, 'n'), longDice(30, '1');
  const Mobile m = ReadMob(dir, {"#9", "cat BLACK~ignored", longName + "~", "one line~", "~",
                            "1 2", "3 4 5 " + longDice, "99999999999", "1 40000"},
                           before);
  EXPECT_EQ(m.keywords, "CAT BLACK");
  EXPECT_EQ(m.shortDesc, std::string(80, 'n'));
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"one line"}));
  EXPECT_TRUE(TextBlockEmpty(m.description));
  EXPECT_EQ(m.actionFlags, 1);
  EXPECT_EQ(m.affectionFlags, 2);
  EXPECT_EQ(m.alignment, 77);          // no alignment word
  EXPECT_EQ(m.hitDice, std::string(20, '1'));
  EXPECT_EQ(m.damageDice, "");         // a missing dice word empties the field
  EXPECT_EQ(m.gold, 0);                // too large for 32 bits
  EXPECT_EQ(m.exp, 6);
  EXPECT_EQ(m.position, 1);
  EXPECT_EQ(m.defaultPos, 0);          // too large for 16 bits
}

TEST(ReadMobile, NeverReadsIntoTheNextRecord) {
  test::ResetAll();
  TempDir dir;
  const Strings lines = {"#1", "a~", "b~", "no end line", "#2", "dog~", "a dog~", "~", "~",
                         "1 2 3 S", "4 5 6 1d2 1d3", "7 8", "8 8 1"};
  Mobile m = ReadMob(dir, lines);
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"no end line"}));
  EXPECT_EQ(static_cast<int64_t>(ReadRecord(MobRecords(), 1).bytes.size()), OffsetOf(lines, 4, "\r\n"));
  ASSERT_TRUE(FindMobile(S(), 2));
  ReadMobile(S(), 2);
  EXPECT_EQ(S().mobile.keywords, "DOG");
  EXPECT_EQ(S().mobile.sex, 1);
}

}  // namespace
}  // namespace rk
