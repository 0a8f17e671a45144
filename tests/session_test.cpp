// The session: the files of a world and the lookup over them, the one place
// that changes the current records, and a session's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "files/record_file.h"
#include "files/session.h"
#include "test_support.h"
#include "walk/reading.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

// A world of the test's own: record files with these vnums, one file a list.
World WorldOf(const std::vector<std::vector<Vnum>>& rooms) {
  World w;
  for (size_t k = 0; k < rooms.size(); ++k) {
    RecordFile f(RecordType::Room, "ZONE" + std::to_string(k) + ".WLD");
    f.index.assign(1, IndexEntry{});
    for (Vnum v : rooms[k]) f.index.push_back({v, 0});
    f.index.push_back(IndexEntry{});
    f.total = static_cast<int>(rooms[k].size());
    FilesOf(w, RecordType::Room).push_back(std::move(f));
  }
  return w;
}

// The files of a kind are looked through in order: the first that holds a
// number is the one found, and saved into; a number none holds goes into
// the first file.
TEST(Session, TheFirstFileThatHoldsANumberIsFound) {
  World w = WorldOf({{1, 2, 5}, {5, 7}, {}});
  const std::vector<RecordFile>& files = FilesOf(w, RecordType::Room);
  RecordAt at = FindRecord(w, RecordType::Room, 5);
  ASSERT_TRUE(at);
  EXPECT_EQ(at.file, &files[0]);
  EXPECT_EQ(at.entry, 3);
  at = FindRecord(w, RecordType::Room, 7);
  ASSERT_TRUE(at);
  EXPECT_EQ(at.file, &files[1]);
  EXPECT_EQ(at.entry, 2);
  EXPECT_FALSE(FindRecord(w, RecordType::Room, 9));
  EXPECT_FALSE(FindRecord(w, RecordType::Mobile, 1));
  EXPECT_EQ(&FileFor(w, RecordType::Room, 7), &files[1]);
  EXPECT_EQ(&FileFor(w, RecordType::Room, 9), &files[0]);
  EXPECT_EQ(RecordCount(w, RecordType::Room), 5);
  EXPECT_EQ(RecordCount(w, RecordType::Mobile), 0);
  // A kind without files gets one, empty and unopened.
  RecordFile& mobiles = FileOf(w, RecordType::Mobile);
  EXPECT_EQ(mobiles.type, RecordType::Mobile);
  EXPECT_EQ(mobiles.total, 0);
  EXPECT_EQ(FilesOf(w, RecordType::Mobile).size(), 1u);
}

// The record found last is found again without a search, but only while
// its entry still holds the number: once the entry is gone (a purge), or
// the entries moved, the search finds the record where it now is.
TEST(Session, TheRecordFoundLastIsFoundAgainOnlyWhileItIsThere) {
  World w = WorldOf({{1, 5, 5}, {5, 7}});
  std::vector<RecordFile>& files = FilesOf(w, RecordType::Room);
  ASSERT_EQ(FindRecord(w, RecordType::Room, 5).entry, 2);
  ASSERT_EQ(FindRecord(w, RecordType::Room, 5).entry, 2);
  EraseEntry(files[0], 2);  // the second 5 of the first file is now entry 2
  RecordAt at = FindRecord(w, RecordType::Room, 5);
  EXPECT_EQ(at.file, &files[0]);
  EXPECT_EQ(at.entry, 2);
  EraseEntry(files[0], 2);  // entry 2 is the end entry now
  at = FindRecord(w, RecordType::Room, 5);
  EXPECT_EQ(at.file, &files[1]);
  EXPECT_EQ(at.entry, 1);
  InsertEntry(files[1], 1, IndexEntry{7, 0});  // the 5 moves to entry 2
  at = FindRecord(w, RecordType::Room, 5);
  EXPECT_EQ(at.file, &files[1]);
  EXPECT_EQ(at.entry, 2);
  EXPECT_FALSE(FindRecord(w, RecordType::Mobile, 5));  // another kind
}

// A change of the current location or mobile goes through one place, which
// counts the record as not saved and leaves the purged mark alone.
TEST(Session, ChangesMarkTheRecordUnsaved) {
  Session s;
  MarksOf(s, RecordType::Room).purged = true;
  ChangeRoom(s, [](Room& r) { r.name = "The Loft"; });
  EXPECT_EQ(s.room.name, "The Loft");
  EXPECT_FALSE(MarksOf(s, RecordType::Room).saved);
  EXPECT_TRUE(MarksOf(s, RecordType::Room).purged);
  EXPECT_TRUE(MarksOf(s, RecordType::Mobile).saved);
  ChangeMobile(s, [](Mobile& m) { m.level = 12; });
  EXPECT_EQ(s.mobile.level, 12);
  EXPECT_FALSE(MarksOf(s, RecordType::Mobile).saved);
  EXPECT_FALSE(MarksOf(s, RecordType::Mobile).purged);
}

// A session ended leaves no data file behind: a new one knows none and
// opens nothing, even once the directory of the earlier run is gone.
TEST(Session, ANewSessionKnowsNoFiles) {
  ResetAll();
  {
    test::TempDir dir;
    for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
      test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
    ScriptKeys("\n\n\n");
    ASSERT_FALSE(StartUp(S()).failed);
    ASSERT_TRUE(FindRoom(S(), 0));
    EndSession();
    EXPECT_FALSE(FindRoom(S(), 0));
    EXPECT_FALSE(FindMobile(S(), 1));
    EXPECT_EQ(WorldRecords().data.fp, nullptr);
    EXPECT_EQ(MobRecords().data.fp, nullptr);
  }
  EXPECT_NO_THROW(EXPECT_FALSE(FindRoom(S(), 0)));
}

}  // namespace
}  // namespace rk
