// One open data file: its lookup against a walk of the table, its index
// names, indexing with its progress, the reading of a record up to the next
// one, and the file and lock it owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "files/record_rewrite.h"
#include "test_support.h"

namespace rk {
namespace {

using Strings = std::vector<std::string>;

int Walk(const std::vector<IndexEntry>& index, int16_t v) {
  for (size_t i = 1; i < index.size() && index[i].vnum != -1; ++i)
    if (index[i].vnum == v) return static_cast<int>(i);
  return 0;
}

void ExpectLookupsLikeAWalk(RecordFile& f, const std::string& when) {
  for (int v = -3; v <= 12; ++v)
    EXPECT_EQ(FindEntry(f, static_cast<int16_t>(v)), Walk(f.index, static_cast<int16_t>(v)))
        << "vnum " << v << " " << when;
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

  RecordSlot s = FindRecordSlot(f, 6);
  ASSERT_FALSE(s.existing);
  UpdateIndexAfterSave(f, s, 6, s.a, 4);
  ExpectLookupsLikeAWalk(f, "after saving a new 6 in " + table);
  for (int16_t v : {int16_t{5}, int16_t{3}, int16_t{4}, int16_t{6}}) {
    s = FindRecordSlot(f, v);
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
  EXPECT_EQ(f.backupName, "BACKUP.MOB");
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
  EXPECT_EQ(rooms.backupName, "BACKUP.WLD");
  InsertEntry(rooms, 1, IndexEntry{1, 0}, "ignored");
  EXPECT_TRUE(rooms.names.empty());  // a world file keeps no names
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

}  // namespace
}  // namespace rk
