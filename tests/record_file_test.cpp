// One open data file: its lookup against a walk of the table, its index
// names, indexing with its progress (and the tables it makes of world and
// mobile files), the reading of a record up to the next one, and the file
// and lock it owns.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "files/record_file.h"
#include "files/record_rewrite.h"
#include "formats/records.h"
#include "test_support.h"
#include "walk/reading.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

using Strings = std::vector<std::string>;

int Walk(const std::vector<IndexEntry>& index, int16_t v) {
  for (size_t i = 1; i < index.size() && index[i].vnum != -1; ++i)
    if (index[i].vnum == v) return static_cast<int>(i);
  return 0;
}

// Where a new record goes: in front of the first higher vnum, or at the
// end entry.
int WalkToPlace(const std::vector<IndexEntry>& index, int16_t v) {
  size_t i = 1;
  while (i < index.size() && index[i].vnum != -1 && index[i].vnum <= v) ++i;
  return static_cast<int>(i);
}

void ExpectLookupsLikeAWalk(RecordFile& f, const std::string& when) {
  for (int v = -3; v <= 12; ++v) {
    const int16_t n = static_cast<int16_t>(v);
    EXPECT_EQ(FindEntry(f, n), Walk(f.index, n)) << "vnum " << v << " " << when;
    if (!Walk(f.index, n)) {
      EXPECT_EQ(EntryInOrder(f, n), WalkToPlace(f.index, n)) << "place of " << v << " " << when;
    }
  }
}

// A record file of the test's own with these vnums, each record 10 bytes.
RecordFile WithVnums(const std::vector<int16_t>& vnums) {
  RecordFile f(RecordType::Room, "T.WLD");
  f.index.assign(1, IndexEntry{});
  for (size_t i = 0; i < vnums.size(); ++i) f.index.push_back({vnums[i], static_cast<int64_t>(10 * (i + 1))});
  f.index.push_back({-1, static_cast<int64_t>(10 * (vnums.size() + 1))});
  f.total = static_cast<int>(vnums.size());
  IndexChanged(f);
  return f;
}

class FindEntryIn : public ::testing::TestWithParam<std::vector<int16_t>> {};

// The first record with a vnum, in ascending and in mixed tables, and after
// saves and purges have moved the entries.
TEST_P(FindEntryIn, FindsTheFirstRecordThroughSavesAndPurges) {
  const std::vector<int16_t>& vnums = GetParam();
  RecordFile f = WithVnums(vnums);
  const std::string table = testing::PrintToString(vnums);
  ExpectLookupsLikeAWalk(f, "in " + table);
  if (std::find(vnums.begin(), vnums.end(), -1) != vnums.end()) return;

  RecordSlot s = SlotOf(f, FindEntry(f, 6), 6);
  ASSERT_FALSE(s.existing);
  UpdateIndexAfterSave(f, s, 6, s.a, 4);
  ExpectLookupsLikeAWalk(f, "after saving a new 6 in " + table);
  for (int16_t v : {int16_t{5}, int16_t{3}, int16_t{4}, int16_t{6}}) {
    s = SlotOf(f, FindEntry(f, v), v);
    if (!s.existing) continue;
    UpdateIndexAfterPurge(f, s);
    ExpectLookupsLikeAWalk(f, "after purging " + std::to_string(v) + " in " + table);
  }
}

INSTANTIATE_TEST_SUITE_P(RecordFile, FindEntryIn, ::testing::Values(
    std::vector<int16_t>{1, 2, 2, 3, 8},        // ascending, a duplicate
    std::vector<int16_t>{5, 3, 5, 9, 3, 1, 7},  // mixed, duplicates
    std::vector<int16_t>{4, 4, 4},              // one vnum only
    std::vector<int16_t>{2, 6, -1, 1, 9},       // a -1 inside ends the table
    std::vector<int16_t>{}));                   // no records

// A file of names keeps a name beside every entry as entries come and go.
TEST(RecordFile, NamesStayBesideTheirEntries) {
  RecordFile f(RecordType::Mobile, "T.MOB");
  EXPECT_EQ(BackupNameOf(f), "BACKUP.MOB");
  InsertEntry(f, 1, IndexEntry{7, 0}, "SEVEN");
  InsertEntry(f, 1, IndexEntry{3, 0}, "THREE");
  InsertEntry(f, 3, IndexEntry{9, 0}, "NINE");
  ASSERT_EQ(f.total, 3);
  EXPECT_EQ(IndexName(f, 1), "THREE");
  EXPECT_EQ(IndexName(f, 2), "SEVEN");
  EXPECT_EQ(IndexName(f, 3), "NINE");
  EraseEntry(f, 2);
  EXPECT_EQ(f.total, 2);
  EXPECT_EQ(IndexName(f, 2), "NINE");
  EXPECT_EQ(IndexName(f, 7), "");  // beyond the table: none
  EXPECT_EQ(FindEntry(f, 9), 2);
  RecordFile rooms(RecordType::Room, "T.WLD");
  EXPECT_EQ(BackupNameOf(rooms), "BACKUP.WLD");
  rooms.data.path = "world/wld/30.wld";
  rooms.zoneFile = true;
  EXPECT_EQ(BackupNameOf(rooms), "30.wld.bak");
  InsertEntry(rooms, 1, IndexEntry{1, 0}, "ignored");
  EXPECT_EQ(NameCount(rooms.names), 0u);  // a world file keeps no names
}

// Indexing reports its start, and its end with the records, the last one
// and the bytes read; a file that cannot be read leaves the index as it was.
TEST(RecordFile, IndexingReportsItsProgressAndFailsCleanly) {
  test::TempDir dir;
  const std::string data = test::Lines({"#3", "A~", "S", "#5", "B~", "S"}, false);
  dir.Write("T.WLD", data);
  RecordFile f(RecordType::Room, "T.WLD");
  std::vector<IndexProgress> seen;
  ASSERT_TRUE(IndexRecordFile(f, [&seen](const IndexProgress& p) { seen.push_back(p); }));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front().step, IndexProgress::Step::Start);
  const IndexProgress& done = seen.back();
  EXPECT_EQ(done.step, IndexProgress::Step::Done);
  EXPECT_EQ(done.records, 2);
  EXPECT_EQ(done.vnum, 5);
  EXPECT_EQ(done.filePos, 8);
  EXPECT_EQ(done.bytes, static_cast<int64_t>(data.size()));
  EXPECT_EQ(f.total, 2);

  RecordFile gone(RecordType::Room, "GONE.WLD");
  gone.index = f.index;
  gone.total = f.total;
  const Status st = IndexRecordFile(gone);
  EXPECT_EQ(st.err, ENOENT);
  EXPECT_EQ(gone.total, 2);
}

// The file is the record file's own: a second lock on it is refused, a file
// rewritten by someone else is no longer the version indexed, and a moved
// record file takes the handle along.
TEST(RecordFile, OwnsItsFileAndItsLock) {
  test::TempDir dir;
  dir.Write("T.WLD", test::Lines({"#1", "A~", "S"}, false));
  RecordFile f(RecordType::Room, "T.WLD");
  ASSERT_TRUE(OpenDataFile(f.data, f.name));
  ASSERT_TRUE(IndexRecordFile(f));
  ASSERT_TRUE(LockRecordFile(f));
  RecordFile other(RecordType::Room, "T.WLD");
  ASSERT_TRUE(OpenDataFile(other.data, other.name));
  EXPECT_EQ(LockRecordFile(other).err, EWOULDBLOCK);
  EXPECT_TRUE(StillIndexedVersion(f));
  dir.Write("T.WLD", test::Lines({"#1", "A changed~", "S"}, false));
  EXPECT_FALSE(StillIndexedVersion(f));

  RecordFile moved = std::move(f);
  EXPECT_NE(moved.data.fp, nullptr);
  EXPECT_EQ(f.data.fp, nullptr);
  EXPECT_EQ(moved.total, 1);
  EXPECT_EQ(ReadRecordLines(moved, 1).front(), "#1");
  CloseRecordFile(moved);
  EXPECT_EQ(moved.data.fp, nullptr);
  EXPECT_EQ(moved.total, 0);
  EXPECT_TRUE(LockRecordFile(other));  // the lock went with the file
}

// A file indexed closed can keep the descriptor it was read through: the
// first record read then takes it, and reads the version indexed even when
// the file was replaced since. A reopen (after a rewrite of our own) and
// closing the file drop it.
TEST(RecordFile, KeepsTheDescriptorItWasIndexedThrough) {
  test::TempDir dir;
  dir.Write("T.WLD", test::Lines({"#1", "A~", "S"}, false));
  RecordFile f(RecordType::Room, "T.WLD");
  f.data.path = ResolveName(f.name);
  ASSERT_TRUE(IndexRecordFile(f, {}, true));
  ASSERT_GE(f.data.kept, 0);
  EXPECT_EQ(f.data.fp, nullptr);
  dir.Write("T.WLD.new", test::Lines({"#1", "B~", "S"}, false));
  ASSERT_EQ(std::rename("T.WLD.new", "T.WLD"), 0);
  EXPECT_EQ(ReadRecordLines(f, 1), (Strings{"#1", "A~", "S"}));
  EXPECT_EQ(f.data.kept, -1);
  ASSERT_TRUE(ReopenDataFile(f.data));
  EXPECT_EQ(ReadRecordLines(f, 1), (Strings{"#1", "B~", "S"}));

  RecordFile g(RecordType::Room, "T.WLD");
  g.data.path = ResolveName(g.name);
  ASSERT_TRUE(IndexRecordFile(g, {}, true));
  const int kept = g.data.kept;
  ASSERT_GE(kept, 0);
  CloseRecordFile(g);
  EXPECT_EQ(g.data.kept, -1);
  EXPECT_EQ(::fcntl(kept, F_GETFD), -1);  // closed, not leaked
  g.data.path = ResolveName(g.name);
  ASSERT_TRUE(IndexRecordFile(g, {}, true));
  ASSERT_TRUE(ReopenDataFile(g.data));
  EXPECT_EQ(g.data.kept, -1);
}

// A record read by its entry reaches to the next indexed record; behind the
// table's end the rest of the file is read.
TEST(ReadRecord, UpToTheNextRecordAndTheTailToTheEnd) {
  test::ResetAll();
  test::TempDir dir;
  const std::string data = test::Lines(
      {"junk", "#20", "B~", "x", "#10", "A~", "#20", "C~", "y", "S", "#15", "$~", "after", "end"},
      false);
  dir.Write("T.WLD", data);
  RecordFile f(RecordType::Room, "T.WLD");
  ASSERT_TRUE(OpenDataFile(f.data, f.name));
  ASSERT_TRUE(IndexRecordFile(f));
  ASSERT_EQ(f.total, 3);
  EXPECT_EQ(FindEntry(f, 15), 0);  // behind the end marker
  ASSERT_EQ(FindEntry(f, 20), 1);
  EXPECT_EQ(ReadRecordLines(f, 1), (Strings{"#20", "B~", "x"}));
  ASSERT_EQ(FindEntry(f, 10), 2);
  EXPECT_EQ(ReadRecordLines(f, 2), (Strings{"#10", "A~"}));
  EXPECT_EQ(ReadRecordLines(f, 3), (Strings{"#20", "C~", "y", "S"}));
  EXPECT_EQ(ReadRecordLines(f, 4), (Strings{"#15", "$~", "after", "end"}));
}

struct IndexCase {
  const char* what;
  Strings lines;
  std::vector<std::pair<int, size_t>> records;  // vnum, line of the head
  long endLine;                                  // -1: the end is the file size
};

std::vector<IndexCase> IndexCases() {
  const std::string longLine(100000, 'x');
  return {
      {"lines before the first record",
       {"junk", "", "#5", "A~", "~", "0 0 0", "S", "#6", "B~", "~", "0 0 0", "S"},
       {{5, 2}, {6, 7}},
       -1},
      {"a # last line is not a record but stays as the tail", {"#1", "A~", "S", "#7"}, {{1, 0}}, 3},
      {"a lone $ last line stays as the tail", {"#1", "A~", "S", "$~"}, {{1, 0}}, 3},
      {"any other last line belongs to the last record", {"#1", "A~", "S", "junk"}, {{1, 0}}, -1},
      {"a # line before the last line is one", {"#1", "A~", "#2", "B~"}, {{1, 0}, {2, 2}}, -1},
      {"#-1 ends the table", {"#1", "A~", "S", "#-1", "#2", "B~", "S"}, {{1, 0}}, 3},
      {"an end-marker record ends the table", {"#1", "A~", "S", "#99999", "$~"}, {{1, 0}}, 3},
      {"marker with more behind it", {"#1", "A~", "S", "#99999", "$~", "#2", "B~"}, {{1, 0}}, 3},
      {"blanks and tabs behind a head's number", {"#12 ", "A~", "S", "#13\t \t", "B~"}, {{12, 0}, {13, 3}}, -1},
      {"numbers beyond 16 bits", {"#34301", "A~", "S", "#65599", "B~", "S", "#2147483647", "C~"},
       {{34301, 0}, {65599, 3}, {2147483647, 6}}, -1},
      {"vnum 99999 without a marker", {"#99999", "A~", "S", "#3", "B~"}, {{99999, 0}, {3, 3}}, -1},
      {"heads are \"#\" and a decimal number",
       {"#$10", "A~", "#+3", "B~", "#x", "C~", "# 4", "D~", "#2147483648", "E~", "#"}, {{3, 2}, {4, 6}}, -1},
      {"other lines that begin with \"#\" are no heads",
       {"#1", "A~", "##00 to ##99.  For example ...", "#1 rule: be kind", "#===#", "~", "S", "#2", "B~"},
       {{1, 0}, {2, 7}}, -1},
      {"a name that begins with \"$\" is a name", {"#1", "$c0013Hideaway$c0007~", "S", "#2", "B~"}, {{1, 0}, {2, 3}},
       -1},
      {"end markers with blanks behind", {"#1", "A~", "S", "#9", "$  ", "#2", "B~"}, {{1, 0}}, 3},
      {"a last \"$~\" with blanks stays as the tail", {"#1", "A~", "S", "$~ "}, {{1, 0}}, 3},
      {"a last \"$\" line that goes on is the record's", {"#1", "A~", "S", "$x"}, {{1, 0}}, -1},
      {"empty file", {}, {}, -1},
      {"a single line", {"#1"}, {}, -1},
      {"empty lines never start records", {"", "", "#4", "", "", "S"}, {{4, 2}}, -1},
      {"a line of 100,000 characters", {longLine, "#8", longLine, "S", "#9", "B~", "S"}, {{8, 1}, {9, 4}}, -1},
      {"duplicate vnums are both indexed", {"#3", "A~", "S", "#3", "B~", "S"}, {{3, 0}, {3, 3}}, -1},
  };
}

class IndexWorld : public ::testing::TestWithParam<std::tuple<IndexCase, bool>> {};

// The table of heads of a world file, in both line-end styles.
TEST_P(IndexWorld, TableOfHeads) {
  const auto& [c, crlf] = GetParam();
  const std::string end = crlf ? "\r\n" : "\n";
  SCOPED_TRACE(std::string(c.what) + (crlf ? " (CR LF)" : " (LF)"));
  test::ResetAll();
  TempDir dir;
  const std::string text = Lines(c.lines, crlf);
  Load(dir, text, Lines(kOneMobile));
  ASSERT_EQ(WorldRecords().total, static_cast<int>(c.records.size()));
  ASSERT_EQ(WorldRecords().index.size(), c.records.size() + 2);
  for (size_t i = 0; i < c.records.size(); ++i) {
    EXPECT_EQ(WorldRecords().index[i + 1].vnum, c.records[i].first) << "entry " << i + 1;
    EXPECT_EQ(WorldRecords().index[i + 1].filePos, OffsetOf(c.lines, c.records[i].second, end))
        << "entry " << i + 1;
  }
  EXPECT_EQ(WorldRecords().index.back().vnum, -1);
  const int64_t endPos = c.endLine < 0 ? static_cast<int64_t>(text.size())
                                       : OffsetOf(c.lines, static_cast<size_t>(c.endLine), end);
  EXPECT_EQ(WorldRecords().index.back().filePos, endPos);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, IndexWorld,
                         ::testing::Combine(::testing::ValuesIn(IndexCases()), ::testing::Bool()));

TEST(IndexWorld, GrowsPastTheOldLimits) {
  test::ResetAll();
  TempDir dir;
  Strings lines;
  for (int v = 1; v <= 2500; ++v) {
    lines.push_back("#" + std::to_string(v));
    lines.push_back("R~");
    lines.push_back("S");
  }
  Load(dir, Lines(lines, false), Lines(kOneMobile));
  EXPECT_EQ(WorldRecords().total, 2500);
  ASSERT_TRUE(FindRoom(S(), 2500));
  EXPECT_EQ(WorldRecords().index[static_cast<size_t>(FindEntry(WorldRecords(), 2500))].filePos,
            OffsetOf(lines, 3 * 2499, "\n"));
}

TEST(IndexMobiles, NamesAndTheConsumedKeywordLine) {
  test::ResetAll();
  TempDir dir;
  const Strings mobs = {
      "#1", "apprentice builder~", "x~", "~", "~", "0 0 0 S", "1 1 1 1d1 1d1", "0 0", "8 8 0",
      // A keyword line is never taken for a head.
      "#2", "#3 is no head~",
      "#4", "a very long list of names that goes on~",
      "#5", "no tilde",
      // Keywords whose "~" stands on a line of its own, and blanks behind one.
      "#6", "old", "grey  wolf", "~", "x~",
      "#7", "barn cat~ ",
      "#8", "last~"};
  Load(dir, Lines({"#1", "A~", "#2", "B~"}), Lines(mobs));
  ASSERT_EQ(MobRecords().total, 7);
  EXPECT_EQ(IndexName(MobRecords(), 1), "APPRENTICE BUILDER");
  EXPECT_EQ(MobRecords().index[2].vnum, 2);
  EXPECT_EQ(IndexName(MobRecords(), 2), "#3 IS NO HEAD");
  EXPECT_EQ(IndexName(MobRecords(), 3), "A VERY LONG LIST OF NAMES");
  EXPECT_EQ(IndexName(MobRecords(), 4), "NO TILDE");
  EXPECT_EQ(MobRecords().index[4].filePos, OffsetOf(mobs, 13, "\r\n"));
  EXPECT_EQ(IndexName(MobRecords(), 5), "OLD GREY WOLF");
  EXPECT_EQ(IndexName(MobRecords(), 6), "BARN CAT");
  EXPECT_EQ(IndexName(MobRecords(), 7), "LAST");  // "#8" is followed by one more line
}

TEST(FindRoom, FirstOfDuplicatesAndMisses) {
  test::ResetAll();
  TempDir dir;
  Load(dir, Lines({"#3", "First~", "~", "0 0 0", "S", "#3", "Second~", "~", "0 0 0", "S", "#4", "X~"}),
       Lines(kOneMobile));
  ASSERT_TRUE(FindRoom(S(), 3));
  ReadRoom(S(), 3);
  EXPECT_EQ(S().room.name, "First");
  EXPECT_FALSE(FindRoom(S(), -1));
  EXPECT_FALSE(FindRoom(S(), 99));
}

}  // namespace
}  // namespace rk
