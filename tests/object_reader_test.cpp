// The object reader: the three layouts of the family read to the values
// their loaders take (fixtures of tests/data/objects), records cut short or
// odd read as far as they go and marked, and a whole file up to the end of
// its table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "formats/object_reader.h"
#include "formats/table_lines.h"
#include "test_support.h"

namespace rk {
namespace {

std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/objects/" + name);
}

std::string FirstLine(const TextBlock& b) { return TextBlockEmpty(b) ? "" : b.lines[0]; }

using test::List;

std::string Words(const std::array<int32_t, kFlagWords>& w) {
  return std::to_string(w[0]) + "," + std::to_string(w[1]) + "," + std::to_string(w[2]) + "," + std::to_string(w[3]);
}

// Every field of a record on one line, so that a table can hold them.
std::string Summary(const ObjectRecord& o, const RecordReading& read) {
  auto n = [](int32_t v) { return std::to_string(v); };
  std::string s = n(o.vnum) + "@" + n(o.line) + (o.layout == ObjectLayout::kTba ? " tba" : " classic") +
                  (read.whole ? "" : " NOT-WHOLE") + " " + o.keywords + "|" + o.shortDesc + "|" + FirstLine(o.longDesc) +
                  "|" + FirstLine(o.actionDesc) + " type " + n(o.type) + " extra " + Words(o.extraFlags) + " wear " +
                  Words(o.wearFlags) + " perm " + Words(o.permFlags) + " values " + n(o.values[0]) + "," +
                  n(o.values[1]) + "," + n(o.values[2]) + "," + n(o.values[3]) + " costs " + n(o.weight) + "/" +
                  n(o.cost) + "/" + n(o.rent) + "/" + n(o.level) + "/" + n(o.timer);
  s += " E" + List(o.extras, [](const ExtraDesc& x) { return x.keywords + ":" + FirstLine(x.description); });
  s += " A" + List(o.affects, [&](const ObjectAffect& a) { return n(a.location) + " " + n(a.modifier) + "@" + n(a.line); });
  s += " T" + List(o.triggers, [&](const ObjectTrigger& t) { return n(t.vnum) + "@" + n(t.line); });
  s += " blank" + List(read.blank, n) + " stepped" + List(read.stepped, n);
  return s;
}

struct FixtureCase {
  const char* file;
  std::vector<std::string> objects;  // summaries, in file order
};
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class ObjectFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ObjectFixture, ReadsEveryFieldAsTheLoaderDoes) {
  const FixtureCase& c = GetParam();
  const std::string bytes = Fixture(c.file);
  const ObjectFile file = ReadObjectFile(bytes);
  std::vector<std::string> got;
  for (size_t k = 0; k < file.objects.size(); ++k) got.push_back(Summary(file.objects[k], file.reads[k]));
  EXPECT_EQ(got, c.objects);
  EXPECT_TRUE(file.blank.empty());
  EXPECT_TRUE(file.stepped.empty());
}

const FixtureCase kFixtures[] = {
    // DikuMUD: numbers for flags; a keyword field over two lines, "~"
    // alone on the line behind a short description; a blank line behind a
    // record; extras, an affect on its own line and one on the next line,
    // with a stray line between; the "#9999" and "$~" end.
    {"diku.obj",
     {"3010@1 classic BREAD LOAF|a loaf of bread|A loaf of bread lies here.| type 19 extra 0,0,0,0 wear 1,0,0,0 "
      "perm 0,0,0,0 values 24,0,0,0 costs 1/5/2/0/0 E[] A[] T[] blank[] stepped[]",
      "3012@9 classic KEY RUSTY IRON|a rusty key|A rusty key lies in the dust.| type 18 extra 0,0,0,0 wear "
      "16385,0,0,0 perm 0,0,0,0 values 0,0,0,0 costs 1/1/1/0/0 E[] A[] T[] blank[20] stepped[]",
      "3020@21 classic CHEST WOODEN|a wooden chest|A wooden chest stands in the corner.|It creaks as you open it. "
      "type 15 extra 0,0,0,0 wear 0,0,0,0 perm 0,0,0,0 values 100,5,3012,0 costs 50/100/10/0/0 E[CHEST:A sturdy "
      "chest, bound in iron.,LOCK KEYHOLE:The lock is rusty.] A[17 -2@38,1 2@40] T[] blank[] stepped[39]"}},
    // CircleMUD 3.0: flags as letters, affects on the next line, "$" ends
    // the table behind the last record.
    {"circle.obj",
     {"3100@1 classic SWORD LONG|a long sword|A long sword has been left here.| type 5 extra 64,0,0,0 wear "
      "8193,0,0,0 perm 0,0,0,0 values 0,3,8,3 costs 15/600/60/0/0 E[] A[18 2@9,19 1@11] T[] blank[] stepped[]",
      "3101@13 classic LANTERN BRASS|a brass lantern|A brass lantern is lying here.| type 1 extra 0,0,0,0 wear "
      "16385,0,0,0 perm 0,0,0,0 values 0,0,-1,0 costs 5/40/10/0/0 E[] A[] T[] blank[] stepped[]"}},
    // tbaMUD, CR LF line ends: thirteen flag words, level and timer,
    // trigger lines; a record with a three-word costs line, and one in the
    // classic layout with its permanent-affects word.
    {"tba.obj",
     {"34300@1 tba KEY CRYSTAL|a crystal key|A crystal key glitters on the floor.| type 18 extra 65548,0,0,0 "
      "wear 16385,0,0,0 perm 0,0,0,0 values 34300,0,0,0 costs 2/1/0/5/30 E[KEY CRYSTAL:   It hums faintly.] A[] "
      "T[34301@9,34302@10] blank[] stepped[]",
      "34301@15 tba BOX|a small box|A small box sits here.| type 15 extra 0,0,0,0 wear 1,0,0,0 perm 0,0,0,0 "
      "values 10,1,34300,0 costs 3/20/5/0/0 E[] A[] T[] blank[] stepped[]",
      "34302@23 classic STONE GREY|a grey stone|A grey stone.| type 13 extra 0,0,0,0 wear 1,0,0,0 perm 2,0,0,0 "
      "values 0,0,0,0 costs 1/0/0/0/0 E[] A[] T[] blank[] stepped[]"}},
};
INSTANTIATE_TEST_SUITE_P(Layouts, ObjectFixture, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// Records of odd shapes, each read by itself.
struct OddCase {
  const char* name;
  const char* record;
  bool whole;
  std::string expect;  // a piece of the summary
};
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddObject : public testing::TestWithParam<OddCase> {};

TEST_P(OddObject, ReadsAsFarAsItGoesAndSaysWhetherWhole) {
  const OddCase& c = GetParam();
  ObjectRecord o;
  const RecordReading read = ParseObject(c.record, o, 10);
  EXPECT_EQ(read.whole, c.whole) << Summary(o, read);
  EXPECT_NE(Summary(o, read).find(c.expect), std::string::npos) << Summary(o, read);
}

const OddCase kOdd[] = {
    {"CutShortInItsTexts", "#5\nkey~\na key~\nA key.~\n", false, "5@10 classic NOT-WHOLE KEY|a key|A key.|"},
    {"HeadNotANumber", "#five\nkey~\na key~\nA key.~\n~\n18 0 1\n0 0 0 0\n1 1 1\n", false, "0@10 classic NOT-WHOLE"},
    {"FlagsLineOfSevenWords", "#5\nk~\ns~\nl~\n~\n18 1 2 3 4 5 6\n0 0 0 0\n1 1 1\n", false,
     "classic NOT-WHOLE K|s|l| type 18 extra 1,0,0,0 wear 2,0,0,0 perm 3,0,0,0"},
    {"ValuesLineShort", "#5\nk~\ns~\nl~\n~\n18 0 1\n7 8\n1 1 1\n", false, "values 7,8,0,0 costs 1/1/1/0/0"},
    {"ANumberThatIsNone", "#5\nk~\ns~\nl~\n~\n18 0 1\n0 0 0 0\n1 x 1\n", false, "costs 1/0/1/0/0"},
    {"NumbersMissing", "#5\nk~\ns~\nl~\n~\nE\nk~\nd~\n", false, "values 0,0,0,0 costs 0/0/0/0/0 E[K:d]"},
    // An affect whose numbers are missing: the line behind it is read as
    // the block it is.
    {"AffectWithoutNumbers", "#5\nk~\ns~\nl~\n~\n18 0 1\n0 0 0 0\n1 1 1\nA\nE\nk~\nd~\n", false, "E[K:d] A[0 0@18]"},
    {"ExtraCutShort", "#5\nk~\ns~\nl~\n~\n18 0 1\n0 0 0 0\n1 1 1\nE\nkeys~\nno end\n", false, "E[KEYS:no end]"},
    // Blank lines before the numbers, a trigger line without its number
    // and a stray line are stepped over; the record is whole.
    {"StrayAndBlankLines", "#5\nk~\ns~\nl~\n~\n\n18 0 1\n \t\n0 0 0 0\n1 1 1\nT\nhello there\n", true,
     "blank[15,17] stepped[20,21]"},
    // An end marker ends the table inside the record: what follows it is
    // not read.
    {"EndMarkerInside", "#5\nk~\ns~\nl~\n~\n18 0 1\n0 0 0 0\n1 1 1\n$~\nE\nk~\nd~\n", true, "E[] A[]"},
};
INSTANTIATE_TEST_SUITE_P(Shapes, OddObject, testing::ValuesIn(kOdd),
                         [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

TEST(ObjectFile, StopsAtTheEndOfItsTableAndListsTheLinesInFront) {
  const std::string bytes =
      "\nstray text\n"
      "#1\nk~\ns~\nl~\n~\n18 0 1\n0 0 0 0\n1 1 1\n$\n"
      "#2\nnever~\nread~\nl~\n~\n18 0 1\n0 0 0 0\n1 1 1\n";
  const ObjectFile file = ReadObjectFile(bytes);
  ASSERT_EQ(file.objects.size(), 1u);
  EXPECT_TRUE(file.reads[0].endsTable);
  EXPECT_EQ(file.blank, std::vector<int>{1});
  EXPECT_EQ(file.stepped, std::vector<int>{2});
}

TEST(ObjectFile, EmptyAndHeadlessFilesReadNoRecords) {
  for (const char* bytes : {"", "\n\n", "no records here\n", "#99999\n$~\n", "#-1\n"}) {
    SCOPED_TRACE(bytes);
    EXPECT_TRUE(ReadObjectFile(bytes).objects.empty());
  }
}

}  // namespace
}  // namespace rk
