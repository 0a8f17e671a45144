// Records of tbaMUD's layout and of the classic one, alone and mixed in one
// file (tba.* and mixed.* of tests/data/realworld): each reads to the values
// tbaMUD's loader takes from it and is written back as it stood; a change
// writes only its own word or line, in the file's spelling; named values
// and triggers keep their places, and go with a copy of the record.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/record_check.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "test_support.h"

namespace rk {
namespace {

using Lines = std::vector<std::string>;

std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/realworld/" + name);
}

using test::List;
using test::N;
template <typename Word>
std::string Words(Word word) {
  return N(word(0)) + "," + N(word(1)) + "," + N(word(2)) + "," + N(word(3));
}

std::string ShortfallOf(const RecordShortfall& f) {
  if (f.what == Shortfall::None) return "";
  return " NOT-WHOLE " + N(static_cast<int>(f.what)) + "@" + N(f.line) + " " + N(f.count) + "/" + N(f.wanted);
}

// Every value of a record that its layout concerns, on one line, and where
// reading it found it does not read whole.
std::string Summary(const Room& r, const RecordReading& read = {}) {
  std::string s = N(r.vnum) + (r.layout == RecordLayout::kTba ? " tba" : " classic") + " zone " + N(r.zone) +
                  " flags " + Words([&r](int k) { return RoomFlagWord(r, k); }) + " sector " + N(r.sectorType) +
                  " exits";
  for (int d = 0; d < kExitSlots; ++d) {
    const Vnum to = r.exits[static_cast<size_t>(d)].toRoom;
    if (to != kNoExit) s += " " + N(d) + ">" + N(to);
  }
  s += " T" + List(r.triggers, N);
  s += ShortfallOf(read.shortfall);
  return s;
}

std::string Summary(const Mobile& m, const RecordReading& read = {}) {
  std::string s = N(m.vnum) + (m.layout == RecordLayout::kTba ? " tba" : " classic") +
                  (m.enhanced ? " E" : " -") + " action " +
                  Words([&m](int k) { return ActionFlagWord(m, k); }) + " affect " +
                  Words([&m](int k) { return AffectionFlagWord(m, k); }) + " align " + N(m.alignment) + " level " +
                  N(m.level) + " " + N(m.thac0) + " " + N(m.armorClass) + " " + m.hitDice + " " + m.damageDice +
                  " gold " + N(m.gold) + " " + N(m.exp) + " pos " + N(m.position) + " " + N(m.defaultPos) + " " +
                  N(m.sex);
  s += " values" + List(m.namedValues, [](const NamedValue& v) { return "'" + v.name + "'=" + v.value; });
  s += " T" + List(m.triggers, N);
  if (m.source) s += " type " + m.source->type + ShortfallOf(read.shortfall);
  return s;
}

struct FixtureCase {
  const char* name;
  Lines rooms, mobiles;  // summaries, in file order
};
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class LayoutFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(LayoutFixture, ReadsAsTbaMudsLoaderAndWritesBackAsItStood) {
  const FixtureCase& c = GetParam();
  const std::string world = Fixture(std::string(c.name) + ".wld");
  const std::string mobiles = Fixture(std::string(c.name) + ".mob");
  Lines rooms, mobs;
  for (const test::RecordBytes& b : test::RecordsOf(world, false)) {
    Room r;
    const RecordReading read = ParseRoom(b.bytes, r);
    rooms.push_back(Summary(r, read));
    EXPECT_EQ(WriteRoomRecord(r, "\n"), b.bytes) << b.vnum;
  }
  for (const test::RecordBytes& b : test::RecordsOf(mobiles, true)) {
    Mobile m;
    const RecordReading read = ParseMobile(b.bytes, m);
    mobs.push_back(Summary(m, read));
    EXPECT_EQ(WriteMobileRecord(m, "\n"), b.bytes) << b.vnum;
  }
  EXPECT_EQ(rooms, c.rooms);
  EXPECT_EQ(mobs, c.mobiles);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutFixture,
    testing::Values(
        FixtureCase{"tba",
                    {"2500 tba zone 25 flags 8,0,0,0 sector 1 exits 0>2501 T[2500,2501]",
                     "2501 tba zone 25 flags 9,2,0,268435456 sector 2 exits 2>2500 5>2502 T[2502]",
                     "2502 tba zone 25 flags 0,4,0,65536 sector 9 exits 4>2501 T[]"},
                    {"2500 tba E action 2058,0,0,0 affect 524368,0,0,0 align -350 level 9 17 4 1d1+90 1d2+1 gold 90 "
                     "8100 pos 8 8 0 values['BareHandAttack'=12,'Str'=18,'StrAdd'=50,'SavingPara'=-2] T[2500] type E",
                     "2501 tba - action 3,0,4,0 affect 8,0,0,-2147483648 align 400 level 8 18 5 1d1+80 1d2+1 gold 80 "
                     "6400 pos 6 8 1 values[] T[2503,2504] type S",
                     "2502 tba E action 204,0,0,0 affect 0,0,0,0 align 1000 level 1 20 9 0d0+10 1d2+0 gold 10 100 pos "
                     "8 8 1 values['Int'=18,'Wis '=9,'Luck'=7] T[] type E"}},
        FixtureCase{"mixed",
                    {"3000 classic zone 30 flags 8,0,0,0 sector 1 exits 1>3001 T[3000]",
                     "3001 tba zone 30 flags 0,0,0,0 sector 1 exits 1>3002 3>3000 T[]",
                     "3002 classic zone 30 flags 8,0,0,0 sector 1 exits 1>3003 3>3001 T[] NOT-WHOLE 3@4 4/6",
                     "3003 tba zone 30 flags 0,0,0,0 sector 2 exits 3>3002 T[]"},
                    {"3000 classic - action 2,0,0,0 affect 0,0,0,0 align 500 level 5 15 6 2d8+20 1d6+2 gold 30 250 "
                     "pos 8 8 1 values[] T[] type S",
                     "3001 tba - action 2,0,0,0 affect 0,0,0,0 align 500 level 5 15 6 2d8+20 1d6+2 gold 30 250 pos 8 "
                     "8 1 values[] T[3001] type S",
                     "3002 classic E action 0,0,0,0 affect 0,0,0,0 align 1000 level 20 5 0 5d10+100 2d4+2 gold 0 "
                     "50000 pos 6 6 1 values['Wis'=25] T[3002] type E",
                     // The type "0" of a line read as the classic one: no
                     // further numbers are its own.
                     "3003 classic - action 2,0,0,0 affect 0,0,0,0 align 0 level 0 0 0   gold 0 0 pos 0 0 0 values[] "
                     "T[] type 0 NOT-WHOLE 3@6 7/10"}}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// The lines that differ between two records: what a change removed and
// what it added in their place.
struct LineChange {
  Lines removed, added;
};
LineChange Diff(const std::string& before, const std::string& after) {
  const Lines a = SplitLines(before), b = SplitLines(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  return {Lines(a.begin() + static_cast<long>(head), a.end() - static_cast<long>(tail)),
          Lines(b.begin() + static_cast<long>(head), b.end() - static_cast<long>(tail))};
}

template <typename Record>
const test::RecordBytes& RecordOf(const std::vector<test::RecordBytes>& records, Vnum vnum) {
  for (const test::RecordBytes& r : records)
    if (r.vnum == vnum) return r;
  ADD_FAILURE() << "no record " << vnum;
  return records.front();
}

template <typename Record>
struct ChangeCase {
  const char* name;
  const char* fixture;
  Vnum vnum;
  std::function<void(Record&)> change;
  Lines removed, added;
};
template <typename Record>
void PrintTo(const ChangeCase<Record>& c, std::ostream* os) {
  *os << c.name;
}
template <typename Record>
std::string CaseName(const testing::TestParamInfo<ChangeCase<Record>>& info) {
  return info.param.name;
}

// The change made to the record read, written; the lines that differ, and
// the record read back from what was written with the values set.
template <typename Record>
void ExpectOnlyItsLines(const ChangeCase<Record>& c, bool mobiles) {
  const std::string file = Fixture(std::string(c.fixture) + (mobiles ? ".mob" : ".wld"));
  const std::vector<test::RecordBytes> records = test::RecordsOf(file, mobiles);
  const std::string_view bytes = RecordOf<Record>(records, c.vnum).bytes;
  Record r;
  if constexpr (std::is_same_v<Record, Room>) ParseRoom(bytes, r);
  else ParseMobile(bytes, r);
  c.change(r);
  const std::string written = [&] {
    if constexpr (std::is_same_v<Record, Room>) return WriteRoomRecord(r, "\n");
    else return WriteMobileRecord(r, "\n");
  }();
  const LineChange d = Diff(std::string(bytes), written);
  EXPECT_EQ(d.removed, c.removed);
  EXPECT_EQ(d.added, c.added);
  Record back;
  if constexpr (std::is_same_v<Record, Room>) {
    EXPECT_EQ(RoomRecordFault(r, written), "");
    ParseRoom(std::string_view(written), back);
  } else {
    EXPECT_EQ(MobileWriteProblem(r), "");
    EXPECT_EQ(MobileRecordFault(r, written), "");
    ParseMobile(std::string_view(written), back);
  }
  back.source.reset();
  r.source.reset();
  EXPECT_EQ(Summary(back), Summary(r));
}

using RoomChange = ChangeCase<Room>;
class RoomChanges : public testing::TestWithParam<RoomChange> {};
TEST_P(RoomChanges, WriteOnlyTheirWordOrLine) { ExpectOnlyItsLines(GetParam(), false); }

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
                     RoomFlagWord(r, 2) = 7;
                     r.triggers.push_back(1);
                     RoomFlagWord(r, 2) = 0;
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

using MobileChange = ChangeCase<Mobile>;
class MobileChanges : public testing::TestWithParam<MobileChange> {};
TEST_P(MobileChanges, WriteOnlyTheirWordOrLine) { ExpectOnlyItsLines(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(
    Layouts, MobileChanges,
    testing::Values(
        MobileChange{"FirstAffectWord", "tba", 2500, [](Mobile& m) { m.affectionFlags |= 1; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 0 0 524369 0 0 0 -350 E"}},
        MobileChange{"ThirdActionWord", "tba", 2500, [](Mobile& m) { ActionFlagWord(m, 2) = 8; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 8 0 524368 0 0 0 -350 E"}},
        MobileChange{"ActionLettersStayLetters", "tba", 2501, [](Mobile& m) { m.actionFlags |= 4; },
                     {"ab 0 c 0 d 0 0 F 400 S"}, {"abc 0 c 0 d 0 0 F 400 S"}},
        MobileChange{"FourthAffectWord", "tba", 2501, [](Mobile& m) { AffectionFlagWord(m, 3) = 1 << 30; },
                     {"ab 0 c 0 d 0 0 F 400 S"}, {"ab 0 c 0 d 0 0 E 400 S"}},
        MobileChange{"AlignmentIsTheNinthWord", "tba", 2500, [](Mobile& m) { m.alignment = -300; },
                     {"2058 0 0 0 524368 0 0 0 -350 E"}, {"2058 0 0 0 524368 0 0 0 -300 E"}},
        MobileChange{"Level", "tba", 2500, [](Mobile& m) { m.level = 10; }, {"9 17 4 1d1+90 1d2+1"},
                     {"10 17 4 1d1+90 1d2+1"}},
        MobileChange{"ClassicAlignment", "mixed", 3000, [](Mobile& m) { m.alignment = 400; }, {"2 0 500 S"},
                     {"2 0 400 S"}},
        MobileChange{"ValueSetBack", "tba", 2500,
                     [](Mobile& m) {
                       m.level = 3;
                       SetNamedValue(m, "str", "3");
                       m.level = 9;
                       SetNamedValue(m, "STR", "18");
                     },
                     {}, {}},
        MobileChange{"NamedValueChanged", "tba", 2500, [](Mobile& m) { SetNamedValue(m, "Str", "17"); },
                     {"Str: 18"}, {"Str: 17"}},
        MobileChange{"NamedValueOfItsOwnSpelling", "tba", 2502, [](Mobile& m) { SetNamedValue(m, "int", "17"); },
                     {"Int:18"}, {"Int: 17"}},
        MobileChange{"NamedValueAddedBeforeTheE", "tba", 2500, [](Mobile& m) { SetNamedValue(m, "Con", "15"); },
                     {}, {"Con: 15"}},
        MobileChange{"NamedValueRemoved", "tba", 2500, [](Mobile& m) { RemoveNamedValue(m, 2); }, {"StrAdd: 50"},
                     {}},
        MobileChange{"NamedValuesRemovedAndAdded", "tba", 2502,
                     [](Mobile& m) {
                       RemoveNamedValue(m, 0);
                       SetNamedValue(m, "Cha", "12");
                       SetNamedValue(m, "Luck", "8");
                     },
                     {"Int:18", "Wis : 9", "Luck: 7"}, {"Wis : 9", "Luck: 8", "Cha: 12"}},
        MobileChange{"TypeSMadeE", "mixed", 3000, [](Mobile& m) { SetNamedValue(m, "Con", "15"); },
                     {"2 0 500 S", "5 15 6 2d8+20 1d6+2", "30 250", "8 8 1"},
                     {"2 0 500 E", "5 15 6 2d8+20 1d6+2", "30 250", "8 8 1", "Con: 15", "E"}},
        MobileChange{"TypeEMadeS", "tba", 2500,
                     [](Mobile& m) {
                       m.namedValues.clear();
                       m.enhanced = false;
                     },
                     {"2058 0 0 0 524368 0 0 0 -350 E", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0", "BareHandAttack: 12",
                      "Str: 18", "StrAdd: 50", "SavingPara: -2", "E"},
                     {"2058 0 0 0 524368 0 0 0 -350 S", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0"}},
        MobileChange{"ClassicMadeTba", "mixed", 3000, [](Mobile& m) { m.layout = RecordLayout::kTba; },
                     {"2 0 500 S"}, {"2 0 0 0 0 0 0 0 500 S"}},
        MobileChange{"TriggerChanged", "tba", 2501, [](Mobile& m) { m.triggers[1] = 2600; }, {"T 2504"},
                     {"T 2600"}},
        MobileChange{"TriggerRemoved", "tba", 2501, [](Mobile& m) { m.triggers.erase(m.triggers.begin()); },
                     {"T 2503"}, {}},
        MobileChange{"TriggerAddedBehindTheNumbers", "mixed", 3000, [](Mobile& m) { m.triggers = {3005}; }, {},
                     {"T 3005"}},
        MobileChange{"TriggerAddedBehindTheE", "tba", 2502, [](Mobile& m) { m.triggers = {2510}; }, {},
                     {"T 2510"}},
        MobileChange{"TriggerAddedBehindTheLast", "mixed", 3002, [](Mobile& m) { m.triggers.push_back(3006); }, {},
                     {"T 3006"}}),
    CaseName<Mobile>);

// A copy of a record carries its layout, named values and triggers: one
// that shares the record read writes it with only its own changes, one
// made anew writes them all in the record's layout, and reads back to the
// same values.
TEST(RecordLayouts, CopiesCarryTheLayoutValuesAndTriggers) {
  const std::string world = Fixture("tba.wld"), mobileFile = Fixture("tba.mob");
  const std::vector<test::RecordBytes> rooms = test::RecordsOf(world, false);
  const std::vector<test::RecordBytes> mobiles = test::RecordsOf(mobileFile, true);
  Room room;
  ParseRoom(RecordOf<Room>(rooms, 2501).bytes, room);
  Room copy = room;
  copy.vnum = 2510;
  EXPECT_EQ(Diff(std::string(RecordOf<Room>(rooms, 2501).bytes), WriteRoomRecord(copy, "\n")).added, Lines{"#2510"});
  copy.source.reset();
  const std::string fresh = WriteRoomRecord(copy, "\n");
  EXPECT_EQ(fresh, test::Lines({"#2510", "The Dark Hall~", "   Shadows move along the walls.", "~",
                                "25 9 2 0 268435456 2", "D2", "~", "gate~", "1 2501 2500", "D5", "~", "~",
                                "0 -1 2502", "S", "T 2502"},
                               false));
  Room back;
  EXPECT_TRUE(ParseRoom(std::string_view(fresh), back).whole);
  back.source.reset();
  EXPECT_EQ(Summary(back), Summary(copy));

  Mobile mobile;
  ParseMobile(RecordOf<Mobile>(mobiles, 2500).bytes, mobile);
  Mobile made = mobile;
  made.source.reset();
  const std::string freshMobile = WriteMobileRecord(made, "\n");
  EXPECT_EQ(freshMobile,
            test::Lines({"#2500", "shadow guardian~", "the shadow guardian~",
                         "A shadow guardian screams a challenge and attacks.", "~",
                         "   It seems to be made of nothing more than darkness...", "~",
                         "2058 0 0 0 524368 0 0 0 -350 E", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0",
                         "BareHandAttack: 12", "Str: 18", "StrAdd: 50", "SavingPara: -2", "E", "T 2500"},
                        false));
  Mobile mobileBack;
  ParseMobile(std::string_view(freshMobile), mobileBack);
  mobileBack.source.reset();
  EXPECT_EQ(Summary(mobileBack), Summary(made));
}

// The save's last check refuses what a record's layout cannot hold, and a
// change of the named values or triggers of a layout Roomkit does not know.
TEST(RecordLayouts, WhatALayoutCannotHoldIsRefused) {
  Room room;
  ParseRoom(RecordOf<Room>(test::RecordsOf(Fixture("mixed.wld"), false), 3000).bytes, room);
  RoomFlagWord(room, 1) = 4;
  EXPECT_EQ(RoomRecordFault(room, WriteRoomRecord(room, "\n")), "the numbers line (line 5) would read back changed");

  Mobile mobile;
  ParseMobile(RecordOf<Mobile>(test::RecordsOf(Fixture("mixed.mob"), true), 3000).bytes, mobile);
  AffectionFlagWord(mobile, 3) = 1;
  EXPECT_EQ(MobileRecordFault(mobile, WriteMobileRecord(mobile, "\n")), "the numbers would read back changed");

  Mobile old;
  ParseMobile(RecordOf<Mobile>(test::RecordsOf(Fixture("layout.mob"), true), 203).bytes, old);
  EXPECT_EQ(MobileWriteProblem(old), "");
  old.triggers.push_back(5);
  EXPECT_EQ(MobileWriteProblem(old),
            "mobile 203 has a layout of type \"N\", whose named values and triggers Roomkit cannot change");
}

}  // namespace
}  // namespace rk
