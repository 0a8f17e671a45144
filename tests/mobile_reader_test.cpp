// The mobile reader: the fixtures of tbaMUD's layout and the classic one
// read to the values tbaMUD's loader takes, and are written back as they
// stood.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "layout_support.h"
#include "test_support.h"

namespace rk {
namespace {

// The fixtures of tbaMUD's layout and of the classic one mixed with it:
// each record reads to the values tbaMUD's loader takes from it and is
// written back as it stood.
struct KindFixture {
  const char* name;
  test::LineList summaries;  // in file order
};
void PrintTo(const KindFixture& c, std::ostream* os) { *os << c.name; }

class MobileLayouts : public testing::TestWithParam<KindFixture> {};

TEST_P(MobileLayouts, ReadAsTbaMudsLoaderAndWrittenBackAsTheyStood) {
  const KindFixture& c = GetParam();
  test::LineList got;
  const std::string file = test::RealWorldFixture(std::string(c.name) + ".mob");
  for (const test::RecordBytes& b : test::RecordsOf(file, true)) {
    Mobile r;
    const RecordReading read = ParseMobile(b.bytes, r);
    got.push_back(test::Summary(r, read));
    EXPECT_EQ(WriteMobileRecord(r, "\n"), b.bytes) << b.vnum;
  }
  EXPECT_EQ(got, c.summaries);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MobileLayouts,
    testing::Values(
        KindFixture{"tba",
                    {"2500 tba E action 2058,0,0,0 affect 524368,0,0,0 align -350 level 9 17 4 1d1+90 1d2+1 gold 90 "
                     "8100 pos 8 8 0 values['BareHandAttack'=12,'Str'=18,'StrAdd'=50,'SavingPara'=-2] T[2500] type E",
                     "2501 tba - action 3,0,4,0 affect 8,0,0,-2147483648 align 400 level 8 18 5 1d1+80 1d2+1 gold 80 "
                     "6400 pos 6 8 1 values[] T[2503,2504] type S",
                     "2502 tba E action 204,0,0,0 affect 0,0,0,0 align 1000 level 1 20 9 0d0+10 1d2+0 gold 10 100 pos "
                     "8 8 1 values['Int'=18,'Wis '=9,'Luck'=7] T[] type E"}},
        KindFixture{"mixed",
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
    [](const testing::TestParamInfo<KindFixture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rk
