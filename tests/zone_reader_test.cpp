// The zone reader: the headers of the three layouts, every reset command
// with its "if" flag, numbers, comment and line, many zones in one file
// with the DikuMUD bottoms worked out, and zones cut short or odd read as
// far as they go and marked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "formats/zone_reader.h"
#include "test_support.h"

namespace rk {
namespace {

std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/zones/" + name);
}

using test::List;
using test::N;

std::string Header(const Zone& z, const RecordReading& read) {
  const char* layout = z.layout == ZoneLayout::kDiku ? "diku" : z.layout == ZoneLayout::kTba ? "tba" : "circle";
  return N(z.number) + "@" + N(z.line) + " " + layout + (read.whole ? "" : " NOT-WHOLE") + " '" + z.name + "' by '" +
         z.builders + "' " + N(z.bottom) + (z.bottomRead ? "" : "?") + "-" + N(z.top) + " life " + N(z.lifespan) +
         " mode " + N(z.resetMode) + " extra" + List(z.extraWords, [](const std::string& w) { return w; }) +
         " flags " + N(z.flags[0]) + " levels " + N(z.minLevel) + "/" + N(z.maxLevel) + " comments" +
         List(z.comments, [](const ZoneComment& c) { return N(c.line); }) + " blank" + List(read.blank, N) +
         " stepped" + List(read.stepped, N) + (read.endsTable ? " END" : "");
}

// The file line `n` (from 1) of `bytes`, without its line end.
std::string_view LineOf(std::string_view bytes, int n) {
  size_t at = 0;
  for (int k = 1; k < n && at < bytes.size(); ++k) at = bytes.find('\n', at) + 1;
  std::string_view line = bytes.substr(std::min(at, bytes.size()));
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A command as read, its comment read from its line in `bytes` (a command
// keeps none of its own).
std::string Command(const ResetCommand& c, std::string_view bytes) {
  std::string s = std::string(1, c.command) + N(c.ifFlag) + " ";
  for (int k = 0; k < c.argCount; ++k) s += (k ? "," : "") + N(c.args[static_cast<size_t>(k)]);
  if (c.command == 'V') s += " " + TextsOf(c).name + "=" + TextsOf(c).value;
  return s + " '" + std::string(CommandComment(LineOf(bytes, c.line))) + "'@" + N(c.line) +
         (c.whole ? "" : " NOT-WHOLE");
}

struct ZoneExpect {
  std::string header;
  std::vector<std::string> commands;
};

struct FileCase {
  const char* file;
  std::vector<ZoneExpect> zones;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.file; }

class ZoneFixture : public testing::TestWithParam<FileCase> {};

TEST_P(ZoneFixture, ReadsHeadersAndCommandsAsTheLoaderDoes) {
  const FileCase& c = GetParam();
  const std::string bytes = Fixture(c.file);
  const ZoneFile file = ReadZoneFile(bytes);
  ASSERT_EQ(file.zones.size(), c.zones.size());
  for (size_t k = 0; k < c.zones.size(); ++k) {
    const Zone& z = file.zones[k];
    EXPECT_EQ(Header(z, file.reads[k]), c.zones[k].header);
    std::vector<std::string> commands;
    for (const ResetCommand& rc : z.commands) commands.push_back(Command(rc, bytes));
    EXPECT_EQ(commands, c.zones[k].commands);
  }
  EXPECT_TRUE(file.blank.empty());
  EXPECT_TRUE(file.stepped.empty());
}

const FileCase kFiles[] = {
    // DikuMUD's one file of many zones: no bottoms in the records (each is
    // one above the zone before), a name over two lines, a blank and a
    // stray line among the commands, the "#99" and "$~" end.
    {"diku.zon",
     {{"0@1 diku 'Limbo' by '' 0?-99 life 10 mode 2 extra[] flags 0 levels -1/-1 comments[] blank[] stepped[]",
       {"M0 1,1,2 'Puff'@4"}},
      {"30@6 diku 'Northern City' by '' 100?-3099 life 15 mode 2 extra[] flags 0 levels -1/-1 comments[10] "
       "blank[14] stepped[18]",
       {"M0 3001,1,3009 'The baker'@11", "G1 3010,100 ''@12", "E1 3022,100,16 'wields a longsword'@13",
        "O0 3020,1,3009 ''@15", "P1 3012,1,3020 ''@16", "D0 3009,0,2 'lock the bakery's north door'@17"}}}},
    // CircleMUD 3.0: a bottom in the record, a name without its "~", R and
    // a G of two numbers, the "$" behind the "S".
    {"circle.zon",
     {{"30@1 circle 'Northern Midgaard' by '' 3000-3099 life 15 mode 2 extra[] flags 0 levels -1/-1 comments[4] "
       "blank[] stepped[] END",
       {"M0 3060,2,3005 'Cityguard'@5", "R0 3005,3035 ''@6", "O0 3035,1,3005 'Fountain'@7", "G1 3005,1 ''@8"}}}},
    // tbaMUD, CR LF line ends: builders, zone flags and levels, T and V,
    // and the -1 that its G and R carry.
    {"tba.zon",
     {{"343@1 tba 'God Complex' by 'Skylar' 34300-34399 life 15 mode 2 extra[d,0,0,0,1,30] flags 8 levels 1/30 "
       "comments[] blank[] stepped[] END",
       {"M0 34300,1,34301 '(the guard)'@5", "T1 0,34300,-1 '(a trigger)'@6", "G1 34301,100,-1 '(a key)'@7",
        "V1 0,0,0 mood=happy today '(a variable)'@8", "R0 34302,34303,-1 '(remove)'@9", "D0 34301,0,1 ''@10"}}}},
};
INSTANTIATE_TEST_SUITE_P(Layouts, ZoneFixture, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// Zones of odd shapes, each read by itself.
struct OddCase {
  const char* name;
  const char* record;
  std::string header;  // a piece of it
  std::vector<std::string> commands;
};
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddZone : public testing::TestWithParam<OddCase> {};

TEST_P(OddZone, ReadsAsFarAsItGoesAndSaysWhetherWhole) {
  const OddCase& c = GetParam();
  Zone z;
  const RecordReading read = ParseZone(c.record, z, 1);
  EXPECT_NE(Header(z, read).find(c.header), std::string::npos) << Header(z, read);
  std::vector<std::string> commands;
  for (const ResetCommand& rc : z.commands) commands.push_back(Command(rc, c.record));
  EXPECT_EQ(commands, c.commands);
}

const OddCase kOdd[] = {
    {"NumbersLineMissing", "#5\nName~\nM 0 1 1 2\nS\n", "5@1 circle NOT-WHOLE 'Name' by '' 0?-0",
     {"M0 1,1,2 ''@3"}},
    {"CommandShortOfNumbers", "#5\nName~\n500 599 10 2\nM 0 1 1\nD 0 5\nS\n", "NOT-WHOLE",
     {"M0 1,1 ''@4 NOT-WHOLE", "D0 5 ''@5 NOT-WHOLE"}},
    {"NoEndLine", "#5\nName~\n500 599 10 2\nO 0 1 1 500\n", "NOT-WHOLE", {"O0 1,1,500 ''@4"}},
    {"HeadNotANumber", "#zone\nName~\n500 599 10 2\nS\n", "0@1 circle NOT-WHOLE", {}},
    // The loader takes four numbers at most; a comment may start with one.
    {"CommentThatStartsWithANumber", "#5\nName~\n500 599 10 2\nM 0 10 2 500 2 guards\nS\n", "circle 'Name'",
     {"M0 10,2,500 '2 guards'@4"}},
    // Commands that begin after blanks, or run into their numbers.
    {"LettersAfterBlanksOrGlued", "#5\nName~\n500 599 10 2\n   M 0 10 2 500\nO0 11 1 500\nS\n", "circle 'Name'",
     {"M0 10,2,500 ''@4", "O0 11,1,500 ''@5"}},
    // Five words behind the reset mode: kept, but not the ten the tbaMUD
    // loader takes apart.
    {"ExtraWordsNotTen", "#5\nB~\nName~\n500 599 10 2 d 0 0 0 1\nS\n",
     "tba 'Name' by 'B' 500-599 life 10 mode 2 extra[d,0,0,0,1] flags 0 levels -1/-1", {}},
    // A letter no loader knows, and lower-case letters, are stepped over;
    // "$" ends the list as "S" does, and the table with it.
    {"UnknownLettersAndDollar", "#5\nName~\n500 599 10 2\nX 0 1 2\nm 0 1 1 500\n$\nM 0 1 1 500\n",
     "circle 'Name' by '' 500-599 life 10 mode 2 extra[] flags 0 levels -1/-1 comments[] blank[] stepped[4,5] END",
     {}},
    {"Empty", "", "0@1 circle NOT-WHOLE", {}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, OddZone, testing::ValuesIn(kOdd),
                         [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

TEST(ZoneFile, BottomsComeFromTheZoneBeforeWhenTheRecordHasNone) {
  std::vector<Zone> zones(3);
  zones[0].top = 99;
  zones[1].bottom = 1000;
  zones[1].bottomRead = true;
  zones[1].top = 1099;
  zones[2].top = 1299;
  FillBottoms(zones);
  EXPECT_EQ(zones[0].bottom, 0);
  EXPECT_EQ(zones[1].bottom, 1000);
  EXPECT_EQ(zones[2].bottom, 1100);
  EXPECT_EQ(ZoneHolding(zones, 50), 0);
  EXPECT_EQ(ZoneHolding(zones, 1100), 2);
  EXPECT_EQ(ZoneHolding(zones, 1099), 1);
  EXPECT_EQ(ZoneHolding(zones, 1300), -1);
  EXPECT_EQ(ZoneHolding(zones, -5), -1);
}

}  // namespace
}  // namespace rk
