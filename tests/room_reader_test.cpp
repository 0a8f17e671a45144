// The location reader: the fixtures of tbaMUD's layout and the classic one
// read to the values tbaMUD's loader takes; and its two readings, into a
// room and into the links the world check keeps, find the same links and
// findings for every record of the fixture worlds, for records of odd
// shapes, and for records made at random out of the lines that steer both.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "formats/world_check.h"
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

class RoomLayouts : public testing::TestWithParam<KindFixture> {};

TEST_P(RoomLayouts, ReadAsTbaMudsLoaderAndWrittenBackAsTheyStood) {
  const KindFixture& c = GetParam();
  test::LineList got;
  const std::string file = test::RealWorldFixture(std::string(c.name) + ".wld");
  for (const test::RecordBytes& b : test::RecordsOf(file, false)) {
    Room r;
    const RecordReading read = ParseRoom(b.bytes, r);
    got.push_back(test::Summary(r, read));
    EXPECT_EQ(WriteRoomRecord(r, "\n"), b.bytes) << b.vnum;
  }
  EXPECT_EQ(got, c.summaries);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RoomLayouts,
    testing::Values(
        KindFixture{"tba",
                    {"2500 tba zone 25 flags 8,0,0,0 sector 1 exits 0>2501 T[2500,2501]",
                     "2501 tba zone 25 flags 9,2,0,268435456 sector 2 exits 2>2500 5>2502 T[2502]",
                     "2502 tba zone 25 flags 0,4,0,65536 sector 9 exits 4>2501 T[]"}},
        KindFixture{"mixed",
                    {"3000 classic zone 30 flags 8,0,0,0 sector 1 exits 1>3001 T[3000]",
                     "3001 tba zone 30 flags 0,0,0,0 sector 1 exits 1>3002 3>3000 T[]",
                     "3002 classic zone 30 flags 8,0,0,0 sector 1 exits 1>3003 3>3001 T[] NOT-WHOLE 3@4 4/6",
                     "3003 tba zone 30 flags 0,0,0,0 sector 2 exits 3>3002 T[]"}}),
    [](const testing::TestParamInfo<KindFixture>& info) { return std::string(info.param.name); });

// What the check takes from a record, as either reading gives it.
struct Read {
  RoomLinks links;
  RecordShortfall shortfall;
  std::vector<int> stepped;
  int lineEnds = 0;
  int endMarker = -1;
};

Read ByParser(std::string_view record) {
  Room room;
  Read r;
  const RecordReading read = ParseRoom(record, room);
  r.shortfall = read.shortfall;
  r.links = LinksOf(room, 0);
  r.stepped = read.stepped;
  r.endMarker = room.source->whole ? EndMarkerBehind(room.source->lines, room.source->pieces) : -1;
  const std::vector<RawLine>& lines = room.source->lines;
  r.lineEnds = static_cast<int>(lines.size()) - (lines.empty() || !lines.back().end.empty() ? 0 : 1);
  return r;
}

Read ByLinks(std::string_view record) {
  RecordFindings found;
  found.steppedOver = {99};  // left over from a record before: must go
  Read r;
  r.links = ReadRoomLinks(record, found);
  r.shortfall = found.shortfall;
  r.stepped = found.steppedOver;
  r.lineEnds = found.lineEnds;
  r.endMarker = found.endMarker;
  return r;
}

// Both readers agree on the record; false (with the failures reported)
// when they do not.
bool Agree(std::string_view record) {
  const Read p = ByParser(record), l = ByLinks(record);
  const bool same = p.links.vnum == l.links.vnum && p.links.to == l.links.to &&
                    p.links.doorType == l.links.doorType && p.links.key == l.links.key &&
                    p.links.noName == l.links.noName && p.links.noDescription == l.links.noDescription &&
                    p.shortfall.what == l.shortfall.what && p.shortfall.line == l.shortfall.line &&
                    p.shortfall.count == l.shortfall.count && p.shortfall.wanted == l.shortfall.wanted &&
                    p.stepped == l.stepped && p.lineEnds == l.lineEnds && p.endMarker == l.endMarker;
  auto shortfall = [](const RecordShortfall& f) {
    return std::to_string(static_cast<int>(f.what)) + "@" + std::to_string(f.line) + " " + std::to_string(f.count) +
           "/" + std::to_string(f.wanted);
  };
  EXPECT_TRUE(same) << "record: [" << std::string(record) << "] shortfalls: parser " << shortfall(p.shortfall)
                    << ", check's reader " << shortfall(l.shortfall);
  return same;
}

TEST(RoomLinks, AgreesWithTheParserOnTheFixtureWorlds) {
  size_t records = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ROOMKIT_TEST_DATA)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext != ".WLD") continue;
    const std::string bytes = test::ReadFile(entry.path().string());
    SCOPED_TRACE(entry.path().string());
    for (const test::RecordBytes& r : test::RecordsOf(bytes, false)) {
      ++records;
      if (!Agree(r.bytes)) break;
    }
  }
  EXPECT_GT(records, 50u);
}

TEST(RoomLinks, AgreesWithTheParserOnOddShapes) {
  const char* const shapes[] = {
      // A second block for a direction, with fewer numbers: the first
      // block's others stay.
      "#1\nA~\n~\n0 0 0\nD1\n~\n~\n1 5 7\nD1\n~\n~\n0\nS\n",
      // "D" alone is north; a direction of none of the six is stepped over.
      "#2\nB~\n~\n0 0 0\nD\n~\n~\n0 -1 3\nD9\n~\n~\n0 -1 4\nD-1\n~\n~\n0 -1 5\nS\n",
      // Blank lines (blanks and tabs) anywhere between blocks and before numbers.
      "#3\nC~\nText\n~\n \t\n0 0 0\n\nD2\nWay~\n door~\n\t\n 1   2\t 3\n  \nS\n",
      // Texts end at the first line holding a "~", wherever it stands.
      "#4\nD~\nend ~ here\nD0\n~\nD0\nkw~\n0 -1 9\nE\nkw~\nextra ~ ends\nS\n",
      // Numbers beyond 16 bits, with signs, hex and letters: 0 where they do not read.
      "#5\nE~\n~\n0 0 0\nD3\n~\n~\n40000 +5 $A\nD4\n~\n~\nabc -32768 32767\nS\n",
      // CR LF, and a last line without its line end.
      "#6\r\nF~\r\n~\r\n0 0 0\r\nD5\r\n~\r\n~\r\n0 -1 6\r\nS",
      // Cut short: no "S", the numbers line missing, a text never ended.
      "#7\nG~\n~\n0 0 0\nD0\n~\n~\n",
      "#8\nH~\n~\n0 0 0\nD1\n~\n",
      "#9\nI~\nno end to this text\nD1\n",
      // Stray lines, and lines after the "S".
      "#10\nJ~\n~\n0 0 0\nstray\nS\nafter\n",
      // A head that is no number, and a record of one line.
      "#x\nK~\n~\n0 0 0\nS\n",
      "#11",
      // Names and keywords whose "~" stands on a later line, or never comes.
      "#12\nThe Hall\nof Kings~\n~\n0 0 0\nD0\n~\ndoor wooden e\n~\n1 -1 3\nE\nold\nsign~\nIt reads.\n~\nS\n",
      "#13\nNo tilde at all\nText\n0 0 0\nD1\n~\ndoor\n",
      // Lines that begin with "#" and are no heads: text, or stepped over.
      "#14\nL~\n##00 to ##99.\n#1 rule: be kind\n~\n0 0 0\n#====#\nE\nsign~\n#====#\n~\nS\n",
      // A numbers line short of its numbers, and an exit's with one number.
      "#15\nM~\n~\n0 8\nD2\n~\n~\n1\nS\n",
      // Behind the "S": a line that begins with "#" is no head, and stepped over.
      "#16\nN~\n~\n0 0 0\nS\n#====#\nT 100\n##00\n",
      // tbaMUD's numbers line, and lines of four and five words, which fit
      // neither layout; triggers behind the "S".
      "#17\nO~\n~\n30 ad 0 0 b 1\nD0\n~\n~\n0 -1 3\nS\nT 3000\n\nT 3001\n",
      "#18\nP~\n~\n30 8 1 0\nD0\n~\n~\n0 -1 3\nS\n",
      "#19\nQ~\n~\n\t30 0 0 0\t1 \nS\n",
      // End markers: behind the "S" (behind triggers too), or a line of a
      // text, or where no "S" came.
      "#20\nR~\n~\n0 0 0\nS\n$\n\nstray\n$~\n",
      "#21\nS~\n~\n0 0 0\nS\nT 3000\n$~ \n",
      "#22\nT~\n$\n~\n0 0 0\nS\n",
      "#23\nU~\n~\n0 0 0\n$\n",
  };
  for (const char* s : shapes) Agree(s);
}

// Records made of lines that steer the readers, in random order.
TEST(RoomLinks, AgreesWithTheParserOnRandomRecords) {
  const std::vector<std::string> lines = {
      "D0", "D1", "D5", "D9", "D", "Dx", "D-1", " D2", "E", "S", "S extra", "Sx", "", "  ", "\t",
      "~", "text~", "text", "a ~ b", "~~", "0 -1 5", "1 7 12", "2 -1", "1", "0 0 0", "$A 2 3",
      "+5 -1 40000", "abc", "#12", "\r", "x\r", "-1 -1 -1", "##00 to ##99", "door wooden e", "$c0013Hall~",
      "30 0 0 0 0 1", "30 ad 0 b 0 2 9", "0 8 1 0", "0 0 0 0 1", "T 3000", "T", "$", "$~", "$~ "};
  std::mt19937 rng(20261222);
  for (int n = 0; n < 3000; ++n) {
    const bool crlf = rng() % 4 == 0;
    std::string record = "#" + std::to_string(rng() % 100);
    const size_t count = rng() % 24;
    for (size_t k = 0; k < count; ++k) {
      record += crlf ? "\r\n" : "\n";
      record += lines[rng() % lines.size()];
    }
    if (rng() % 3) record += crlf ? "\r\n" : "\n";
    if (!Agree(record)) break;
  }
}

}  // namespace
}  // namespace rk
