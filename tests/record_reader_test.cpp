// The one reader of records, through the rows of every kind: the values as
// read that a record's source keeps are the record just read, in every
// fixture; and a record read into one that held another keeps what its
// lines do not hold, as the game's loaders leave such fields, while an
// object is made anew.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/record_writer.h"
#include "formats/room_reader.h"
#include "formats/table_lines.h"
#include "test_support.h"

namespace rk {
namespace {

std::string Extension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The values as read kept by the record's source, for every record of
// one file, read as the kind its extension names; the records counted.
size_t ExpectTheValuesAsRead(const std::filesystem::path& path, Room& dirtyRoom, Mobile& dirtyMobile) {
  const std::string ext = Extension(path);
  const std::string bytes = test::ReadFile(path.string());
  size_t records = 0;
  for (const RecordSpan& span : SplitTable(bytes).records) {
    ++records;
    if (ext == ".wld") {
      Room fresh;
      for (Room* r : {&fresh, &dirtyRoom}) {
        ParseRoom(span.bytes, *r);
        EXPECT_TRUE(SameByRows(kRoomRecordRows, kRoomRecordAccess, r, &r->source->read)) << span.firstLine;
      }
    } else if (ext == ".mob") {
      Mobile fresh;
      for (Mobile* m : {&fresh, &dirtyMobile}) {
        ParseMobile(span.bytes, *m);
        EXPECT_TRUE(SameByRows(kMobileRecordRows, kMobileRecordAccess, m, &m->source->read)) << span.firstLine;
      }
    } else {
      ObjectRecord o;
      ParseObject(span.bytes, o, span.firstLine);
      EXPECT_TRUE(SameByRows(kObjectRecordRows, kObjectRecordAccess, &o, &o.source->read)) << span.firstLine;
    }
  }
  return records;
}

TEST(RecordReader, TheValuesAsReadAreTheRecordJustRead) {
  size_t records = 0;
  Room dirtyRoom;
  Mobile dirtyMobile;
  for (const char* root : {ROOMKIT_TEST_DATA, ROOMKIT_EXAMPLES}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = Extension(entry.path());
      if (ext != ".wld" && ext != ".mob" && ext != ".obj") continue;
      SCOPED_TRACE(entry.path().string());
      records += ExpectTheValuesAsRead(entry.path(), dirtyRoom, dirtyMobile);
    }
  }
  EXPECT_GT(records, 200u);
}

TEST(RecordReader, WhatALineDoesNotHoldKeepsWhatTheRecordHad) {
  Room room;
  ParseRoom(std::string_view("#1\nA~\n~\n3 8 5\nD0\n~\n~\n1 7 9\nS\n"), room);
  ParseRoom(std::string_view("#2\nB~\n~\n4 2\nD0\n~\n~\n0\nS\n"), room);
  EXPECT_EQ(room.zone, 4);
  EXPECT_EQ(room.roomFlags, 2);
  EXPECT_EQ(room.sectorType, 5);  // the numbers line holds no sector
  // Exits are made anew: the block's missing key and target are a fresh exit's.
  EXPECT_EQ(room.exits[0].doorType, 0);
  EXPECT_EQ(room.exits[0].key, -1);
  EXPECT_EQ(room.exits[0].toRoom, kNoExit);

  Mobile mobile;
  ParseMobile(std::string_view("#1\nk~\ns~\n~\n~\n0 0 0 S\n1 20 9 1d4+2 1d2+0\n7 10\n8 8 2\n"), mobile);
  ParseMobile(std::string_view("#2\nk~\ns~\n~\n~\n0 0 0 S\n3 20\n"), mobile);
  EXPECT_EQ(mobile.level, 3);
  EXPECT_EQ(mobile.armorClass, 9);
  EXPECT_EQ(mobile.hitDice, "");  // dice are made anew
  EXPECT_EQ(mobile.gold, 7);
  EXPECT_EQ(mobile.sex, 2);

  ObjectRecord object, fresh;
  const std::string_view record = "#5\nk~\ns~\nl~\n~\n18 0 1\n7 8\n1 1 1\n";
  ParseObject("#4\nk~\ns~\nl~\n~\n18 0 1\n1 2 3 4\n9 9 9 9 9\nE\nk~\nd~\n", object);
  ParseObject(record, object);
  ParseObject(record, fresh);
  EXPECT_EQ(object.values, fresh.values);
  EXPECT_EQ(object.level, 0);
  EXPECT_TRUE(object.extras.empty());
}

}  // namespace
}  // namespace rk
