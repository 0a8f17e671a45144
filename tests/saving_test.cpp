// The writers and the rewrite of the data files: record format, round trips,
// the place of new records, the index and the file position afterwards, line
// ends, and a long random series of saves and purges against a model.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "commands/save_commands.h"
#include "platform/console.h"
#include "save_support.h"
#include "commands/lifecycle.h"
#include "test_support.h"
#include "walk/saves.h"
#include "files/record_file.h"
#include "walk/reading.h"
#include "files/saving.h"

namespace rk {
namespace {

using test::Lines;
using test::ReadFile;
using test::TempDir;

std::string DataDir() { return std::string(ROOMKIT_TEST_DATA) + "/saving"; }

std::string Record(const std::vector<std::string>& lines, bool crlf = true) {
  return Lines(lines, crlf);
}

struct SaveTest : ::testing::Test {
  TempDir dir;
  void SetUp() override { test::ResetAll(); }
};

TEST_F(SaveTest, RoomRecordFormat) {
  Room& r = S().room;
  r = Room{};
  r.vnum = -7;
  r.zone = 3;
  r.roomFlags = 12;
  r.sectorType = 0;
  r.name = "The Hall";
  r.description.lines[0] = "Line one";
  r.description.lines[1] = "";
  r.description.lines[2] = "has ~ inside";
  r.description.lines[3] = "@";
  r.exits[0].toRoom = -1;
  r.exits[0].keywords = "OAK DOOR-1";
  r.exits[0].doorType = 1;
  r.exits[0].key = 7002;
  r.exits[3].toRoom = 2;  // empty description, no keywords
  r.exits[5].toRoom = -2;
  r.exits[5].keywords = "NEVER";
  r.extras.resize(8);
  for (int n = 0; n < 8; ++n) {
    r.extras[n].keywords = "X" + std::to_string(n);
    r.extras[n].description.lines[0] = "Seen " + std::to_string(n);
    r.extras[n].description.lines[1] = "@";
  }
  r.ExtraNum = 8;
  std::vector<std::string> want = {"#-7", "The Hall~", "Line one", "", "has ~ inside", "~",
                                   "3 12 0",
                                   "D0", "~", "oak door-1~", "1 7002 -1",
                                   "D3", "~", "~", "0 -1 2"};
  for (int n = 0; n < 8; ++n) {
    want.push_back("E");
    want.push_back("x" + std::to_string(n) + "~");
    want.push_back("Seen " + std::to_string(n));
    want.push_back("~");
  }
  want.push_back("S");
  EXPECT_EQ(WriteRoomRecord(S().room, "\r\n"), Record(want));
  EXPECT_EQ(WriteRoomRecord(S().room, "\n"), Record(want, false));

  // A full block of 20 lines has no "@" and is written whole; no extras, no "E".
  for (auto& l : r.description.lines) l = "full";
  r.ExtraNum = 0;
  for (Exit& e : r.exits) e.toRoom = -2;
  std::string out = WriteRoomRecord(S().room, "\n");
  std::vector<std::string> full = {"#-7", "The Hall~"};
  for (int i = 0; i < 20; ++i) full.push_back("full");
  full.insert(full.end(), {"~", "3 12 0", "S"});
  EXPECT_EQ(out, Record(full, false));
}

TEST_F(SaveTest, MobileRecordFormat) {
  Mobile& m = S().mobile;
  m = Mobile{};
  m.vnum = 12;
  m.keywords = "BIG GUARD";
  m.shortDesc = "the Big Guard";
  m.longDesc.lines[0] = "A guard stands here.";
  m.longDesc.lines[1] = "@";
  m.description.lines[0] = "@";
  m.actionFlags = -5;
  m.affectionFlags = 2147483647;
  m.alignment = -350;
  m.level = 10;
  m.thac0 = 11;
  m.armorClass = -2;
  m.hitDice = "";
  m.damageDice = "";
  m.gold = 100;
  m.exp = 9000;
  m.position = 8;
  m.defaultPos = 4;
  m.sex = 2;
  // Empty dice are written as no dice at all: two blanks would read back
  // as one, and the next word would take the dice's place.
  EXPECT_EQ(WriteMobileRecord(S().mobile, "\r\n"),
            Record({"#12", "big guard~", "the Big Guard~", "A guard stands here.", "~", "~",
                    "-5 2147483647 -350 S", "10 11 -2 0d0+0 0d0+0", "100 9000", "8 4 2"}));
}

// Saving what was read, unchanged, gives the same sizes and the same file;
// changing one record changes only its bytes.
struct RoundTripKeepsTheFileAndChangesOnlyTheRecordCase {
  const char* name;
  std::string world;
  const char* start;
};

class RoundTripKeepsTheFileAndChangesOnlyTheRecord : public SaveTest,
    public ::testing::WithParamInterface<RoundTripKeepsTheFileAndChangesOnlyTheRecordCase> {};

TEST_P(RoundTripKeepsTheFileAndChangesOnlyTheRecord, Each) {
  const RoundTripKeepsTheFileAndChangesOnlyTheRecordCase& c = GetParam();
  SCOPED_TRACE(c.name);
  test::ResetAll();
  test::StartWith(c.world, ReadFile(DataDir() + "/diku_lf.mob"), c.start);
  const std::string before = ReadFile("WORK.WLD");
  const auto indexBefore = WorldRecords().index;
  for (int i = 1; i <= WorldRecords().total; ++i) {
    ASSERT_TRUE(FindRoom(S(), WorldRecords().index[i].vnum));
    RoomMarks().saved = true;
    ReadRoom(S(), WorldRecords().index[i].vnum);
    test::ClearTranscript();
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
    WriteLn();
    int64_t len = WorldRecords().index[i + 1].filePos - WorldRecords().index[i].filePos;
    EXPECT_TRUE(test::SaysInOrder(test::Transcript(),
                                  {"New size: " + std::to_string(len) + " bytes.",
                                   "Old Size: " + std::to_string(len) + " bytes."}))
        << test::TranscriptText();
    ASSERT_EQ(ReadFile("WORK.WLD"), before) << "room " << WorldRecords().index[i].vnum;
    EXPECT_EQ(ReadFile("BACKUP.WLD"), before);
  }
  ASSERT_EQ(WorldRecords().index.size(), indexBefore.size());
  for (size_t i = 0; i < WorldRecords().index.size(); ++i) EXPECT_EQ(WorldRecords().index[i].filePos, indexBefore[i].filePos);

  // One changed record: the bytes before and after it stay as they were.
  const int i = 2;
  ASSERT_TRUE(FindRoom(S(), WorldRecords().index[i].vnum));
  RoomMarks().saved = true;
  ReadRoom(S(), WorldRecords().index[i].vnum);
  S().room.name = "A Much Longer Name Than Before, For The Test";
  const int64_t a = WorldRecords().index[i].filePos, b = WorldRecords().index[i + 1].filePos;
  const std::string lineEnd = DetectLineEnd("WORK.WLD");
  const std::string record = WriteRoomRecord(S().room, lineEnd);
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
  const std::string after = ReadFile("WORK.WLD");
  EXPECT_EQ(after, before.substr(0, a) + record + before.substr(b));
  EXPECT_EQ(ReadFile("BACKUP.WLD"), before);
  const int64_t delta = static_cast<int64_t>(record.size()) - (b - a);
  for (size_t j = 0; j < WorldRecords().index.size(); ++j)
    EXPECT_EQ(WorldRecords().index[j].filePos, indexBefore[j].filePos + (static_cast<int>(j) > i ? delta : 0)) << j;
}

INSTANTIATE_TEST_SUITE_P(Save, RoundTripKeepsTheFileAndChangesOnlyTheRecord,
                         ::testing::ValuesIn(std::vector<RoundTripKeepsTheFileAndChangesOnlyTheRecordCase>{
    {"crlf examples", test::ExampleWorld(), ""},
    {"lf with end marker", ReadFile(DataDir() + "/diku_lf.wld"), "3001"},
}));

TEST_F(SaveTest, MobileRoundTripAndIndexNames) {
  test::StartExamples();
  const std::string before = ReadFile("WORK.MOB");
  for (int i = 1; i <= MobRecords().total; ++i) {
    ASSERT_TRUE(FindMobile(S(), MobRecords().index[i].vnum));
    MobileMarks().saved = true;
    ReadMobile(S(), MobRecords().index[i].vnum);
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
    ASSERT_EQ(ReadFile("WORK.MOB"), before) << "mobile " << MobRecords().index[i].vnum;
  }
  // New keywords show in the index at once, upper case, 25 characters.
  ASSERT_TRUE(FindMobile(S(), 2));
  MobileMarks().saved = true;
  ReadMobile(S(), 2);
  S().mobile.keywords = "CAPTAIN OF THE GUARD WITH A VERY LONG NAME";
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
  EXPECT_EQ(IndexName(MobRecords(), 2), "CAPTAIN OF THE GUARD WITH");
  EXPECT_NE(ReadFile("WORK.MOB").find("captain of the guard with a very long name~\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile("BACKUP.MOB"), before);

  // A new mobile between two others takes its place; later entries keep
  // their names and move by the record's size.
  const auto old = MobRecords().index;
  const auto oldNames = MobRecords().names;
  S().mobile.vnum = 0;
  S().mobile.keywords = "FIRST";
  const std::string rec = WriteMobileRecord(S().mobile, "\r\n");
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
  ASSERT_EQ(MobRecords().total, 6);
  EXPECT_EQ(MobRecords().index[1].vnum, 0);
  EXPECT_EQ(IndexName(MobRecords(), 1), "FIRST");
  EXPECT_EQ(MobRecords().index[1].filePos, 0);
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(MobRecords().index[j + 1].vnum, old[j].vnum);
    EXPECT_EQ(IndexName(MobRecords(), j + 1), NameAt(oldNames, static_cast<size_t>(j)));
    EXPECT_EQ(MobRecords().index[j + 1].filePos, old[j].filePos + static_cast<int64_t>(rec.size()));
  }
}

// Where a new record goes: in front of the next higher vnum, first, or last
// (in front of an end marker when the file has one).
struct NewRecordsGoInVnumOrderCase {
  const char* name;
  const char* file;
  int16_t vnum;
  int16_t before;  // the vnum it must stand in front of; -1 behind all
  const char* start;
};

class NewRecordsGoInVnumOrder : public SaveTest,
    public ::testing::WithParamInterface<NewRecordsGoInVnumOrderCase> {};

TEST_P(NewRecordsGoInVnumOrder, Each) {
  const NewRecordsGoInVnumOrderCase& c = GetParam();
  SCOPED_TRACE(c.name);
  test::ResetAll();
  const std::string world = ReadFile(DataDir() + "/" + c.file);
  test::StartWith(world, ReadFile(DataDir() + "/diku_lf.mob"), c.start);
  const auto old = WorldRecords().index;
  const int oldTotal = WorldRecords().total;
  const std::string lineEnd = DetectLineEnd("WORK.WLD");
  S().room = Room{};
  S().room.vnum = c.vnum;
  S().room.name = "New One";
  const std::string rec = WriteRoomRecord(S().room, lineEnd);
  int at = 1;
  while (at <= oldTotal && old[at].vnum != c.before) ++at;
  const int64_t a = old[at].filePos;  // the end entry when behind all
  test::ClearTranscript();
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
  WriteLn();
  EXPECT_TRUE(test::SaysInOrder(test::Transcript(),
                                {"New size: " + std::to_string(rec.size()) + " bytes.",
                                 "Old Size: 0 bytes."}));
  EXPECT_EQ(ReadFile("WORK.WLD"), world.substr(0, a) + rec + world.substr(a));
  ASSERT_EQ(WorldRecords().total, oldTotal + 1);
  EXPECT_EQ(WorldRecords().index[at].vnum, c.vnum);
  EXPECT_EQ(WorldRecords().index[at].filePos, a);
  for (int j = at; j <= oldTotal + 1; ++j) {
    EXPECT_EQ(WorldRecords().index[j + 1].vnum, old[j].vnum);
    EXPECT_EQ(WorldRecords().index[j + 1].filePos, old[j].filePos + static_cast<int64_t>(rec.size()));
  }
  // The file as indexed anew agrees with the index kept in memory.
  const auto kept = WorldRecords().index;
  IndexFileWithRow(WorldRecords());
  ASSERT_EQ(WorldRecords().index.size(), kept.size());
  for (size_t j = 1; j < kept.size(); ++j) {
    EXPECT_EQ(WorldRecords().index[j].vnum, kept[j].vnum) << j;
    EXPECT_EQ(WorldRecords().index[j].filePos, kept[j].filePos) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Save, NewRecordsGoInVnumOrder, ::testing::ValuesIn(std::vector<NewRecordsGoInVnumOrderCase>{
    {"between", "gaps_crlf.wld", 15, 20, "10"},
    {"first", "gaps_crlf.wld", 5, 10, "10"},
    {"last, no marker", "gaps_crlf.wld", 99, -1, "10"},
    {"last before $ marker", "diku_lf.wld", 9000, -1, "3001"},
    {"between, lf", "diku_lf.wld", 3005, 3010, "3001"},
}));

// The last record reaches to where the indexed records stop: saving it
// replaces everything up to the file's end, or up to the end marker.
TEST_F(SaveTest, LastRecordAndFileWithoutFinalLineEnd) {
  std::string world = ReadFile(DataDir() + "/gaps_crlf.wld");
  ASSERT_EQ(world.substr(world.size() - 2), "\r\n");
  world.resize(world.size() - 2);  // no line end after the last "S"
  test::StartWith(world, ReadFile(DataDir() + "/diku_lf.mob"), "10");
  const int last = WorldRecords().total;
  const int64_t a = WorldRecords().index[last].filePos;
  EXPECT_EQ(WorldRecords().index[last + 1].filePos, static_cast<int64_t>(world.size()));

  // A new record behind all starts on a line of its own.
  S().room = Room{};
  S().room.vnum = 500;
  const std::string rec = WriteRoomRecord(S().room, "\r\n");
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
  EXPECT_EQ(ReadFile("WORK.WLD"), world + "\r\n" + rec);
  EXPECT_EQ(WorldRecords().index[last + 1].filePos, static_cast<int64_t>(world.size() + 2));
  EXPECT_EQ(WorldRecords().index[last + 2].filePos, static_cast<int64_t>(world.size() + 2 + rec.size()));
  const auto rooms = test::RoomsThroughIndex("\r\n");
  EXPECT_EQ(rooms.back(), rec);

  // Replacing the record that lacked its line end.
  test::ResetAll();
  test::StartWith(world, ReadFile(DataDir() + "/diku_lf.mob"), "10");
  ASSERT_TRUE(FindRoom(S(), WorldRecords().index[last].vnum));
  ReadRoom(S(), WorldRecords().index[last].vnum);
  const std::string again = WriteRoomRecord(S().room, "\r\n");
  ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
  EXPECT_EQ(ReadFile("WORK.WLD"), world.substr(0, a) + again);
}

// A last line that starts with "$" or "#" (an end marker without its pair)
// is the file's tail: saving the last record, or a new one behind it, keeps
// it last.
TEST_F(SaveTest, LoneEndLineStaysLast) {
  for (const char* tail : {"$~", "#99999"}) {
    SCOPED_TRACE(tail);
    test::ResetAll();
    const std::string head = "#1\nOne~\n~\n0 0 0\nS\n";
    const std::string world = head + "#2\nTwo~\n~\n0 0 0\nS\n" + tail + "\n";
    test::StartWith(world, ReadFile(DataDir() + "/diku_lf.mob"), "1");
    ASSERT_TRUE(FindRoom(S(), 2));
    ReadRoom(S(), 2);
    S().room.name = "Two again";
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
    S().room = Room{};
    S().room.vnum = 3;
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
    EXPECT_EQ(ReadFile("WORK.WLD"), head + "#2\nTwo again~\n~\n0 0 0\nS\n#3\n~\n~\n0 0 0\nS\n" + tail + "\n");
  }
}

// A new record goes in front of the end marker, which the game's loader stops
// at, whether the file holds records or not: also where the index left the
// marker inside the last record (blank lines behind it), and in a later
// session after the last mobile was purged.
TEST_F(SaveTest, NewRecordsGoInFrontOfTheEndMarker) {
  const std::string kTwoRooms = "#0\nVoid~\n~\n0 0 0\nS\n#1\nLimbo~\n~\n0 0 0\nS\n$~\n";
  const std::string mob1 = "#1\nm~\na m~\nA m.\n~\nD.\n~\n0 0 0 S\n1 20 10 1d8+4 1d4+0\n0 100\n8 8 0\n";
  struct Case {
    const char* name;
    std::string before, tail;  // the file is before + tail; new records go between
  } cases[] = {
      {"only the marker", "", "$~\n"},
      {"only the marker, CR LF", "", "$~\r\n"},
      {"a lone $", "", "$\n"},
      {"stray lines, no record", "junk\n\n", "$~  \njunk after\n"},
      {"a record, blank lines behind the marker", mob1, "$~\n\n  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    test::StartWith(kTwoRooms, c.before + c.tail, "0");
    const std::string lineEnd = DetectLineEnd("WORK.MOB");
    std::string added;
    for (int16_t v : {5, 7}) {
      S().mobile = Mobile{};
      S().mobile.vnum = v;
      S().mobile.keywords = "NEW";
      added += WriteMobileRecord(S().mobile, lineEnd);
      ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
      EXPECT_EQ(ReadFile("WORK.MOB"), c.before + added + c.tail);
    }
    // Saved again, the last new record keeps the marker behind it.
    S().mobile.shortDesc = "changed";
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
    EXPECT_EQ(ReadFile("WORK.MOB").substr(ReadFile("WORK.MOB").size() - c.tail.size()), c.tail);
    // Purged, the last record goes without the marker.
    ASSERT_TRUE(PurgeCurrent(S(), RecordType::Mobile));
    ASSERT_TRUE(FindMobile(S(), 5));
    ReadMobile(S(), 5);
    ASSERT_TRUE(PurgeCurrent(S(), RecordType::Mobile));
    EXPECT_EQ(ReadFile("WORK.MOB"), c.before + c.tail);
  }

  // The last mobile purged, a new one saved in a later session.
  test::ResetAll();
  test::StartWith(kTwoRooms, mob1 + "$~\n", "0");
  test::Command("PURGE MOBILE", "y\n");
  ASSERT_EQ(ReadFile("WORK.MOB"), "$~\n");
  test::ResetAll();
  test::StartOn("WORK.WLD", "WORK.MOB", "0");
  S().mobile.vnum = 3;
  MobileMarks().saved = false;
  test::Command("SAVE MOBILE", "y\n");
  const std::string file = ReadFile("WORK.MOB");
  EXPECT_EQ(file.substr(0, 3), "#3\n");
  EXPECT_EQ(file.substr(file.size() - 3), "$~\n");
}

// Whatever follows the end marker (blank lines, several, blanks on them, no
// last line end), every record is written in front of it and it stays
// exactly once: new records, records made from the last one, a location
// that takes the last one's contents, a changed last record, a purge.
TEST_F(SaveTest, RecordsStayInFrontOfTheEndMarkerWhateverFollowsIt) {
  const std::string kRooms = "#0\nVoid~\n~\n0 0 0\nS\n#1\nLimbo~\n   Grey.\n~\n0 0 0\nS\n";
  const std::string kMob = "#1\nm~\na m~\nA m.\n~\nD.\n~\n0 0 0 S\n1 20 10 1d8+4 1d4+0\n0 100\n8 8 0\n";
  const std::vector<std::string> tails = {"$\n\n", "$\n\n\n\n", "$~\n \t\n\n", "$\n\n  ", "$~  \n\r\n", "$"};
  struct Action {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lines;  // commands and answers, at location 1
    std::vector<std::string> heads;  // the heads in front of the marker afterwards
  };
  const std::vector<Action> actions = {
      {"two new locations", {{"RCREATE 5", ""}, {"SAVE", "y\n"}, {"RCREATE 6", ""}, {"SAVE", "y\n"}},
       {"#0", "#1", "#5", "#6"}},
      {"a new location from the last one's copy", {{"RCREATE 7", ""}, {"RCOPY 1", "y\n"}, {"SAVE", "y\n"}}, {"#0", "#1", "#7"}},
      {"the last one takes another's contents", {{"RCOPY 0", "y\n"}, {"SAVE", "y\n"}}, {"#0", "#1"}},
      {"the last one changed", {{"RNAME Grey Limbo", ""}, {"SAVE", "y\n"}}, {"#0", "#1"}},
      {"the last one purged", {{"PURGE ROOM", "y\n"}}, {"#0"}},
      {"a mobile after the last", {{"SWITCH 1", ""}, {"SAVE MOBILE", ""}}, {}},
  };
  for (const std::string& tail : tails) {
    for (const Action& a : actions) {
      SCOPED_TRACE(std::string(a.what) + ", tail \"" + tail + "\"");
      test::ResetAll();
      test::StartWith(kRooms + tail, kMob + tail, "1");
      for (const auto& [line, answers] : a.lines) test::Command(line, answers);
      if (a.heads.empty()) {  // the mobile file: a new mobile behind the last
        S().mobile.vnum = 9;
        MobileMarks().saved = false;
        test::Command("SAVE MOBILE", "y\n");
      }
      const std::string file = ReadFile(a.heads.empty() ? "WORK.MOB" : "WORK.WLD");
      ASSERT_GE(file.size(), tail.size());
      EXPECT_EQ(file.substr(file.size() - tail.size()), tail) << file;
      const std::string marker = tail.substr(0, tail.find_first_of("\n ") == std::string::npos
                                                    ? tail.size()
                                                    : tail.find_first_of("\n "));
      EXPECT_EQ(file.find("\n" + marker), file.rfind("\n" + marker)) << file;
      std::vector<std::string> heads;
      for (const test::RecordBytes& r : test::RecordsOf(file, a.heads.empty()))
        heads.push_back(std::string(r.bytes.substr(0, r.bytes.find('\n'))));
      const std::vector<std::string> want = a.heads.empty() ? std::vector<std::string>{"#1", "#9"} : a.heads;
      EXPECT_EQ(heads, want) << file;
    }
  }
}

// The data file stays at the record a caller looked up, wherever the saved
// record went; this is what a move relies on (question, save, then read).
struct FilePositionMovesWithItsRecordCase {
  const char* name;
  int16_t saved;     // vnum saved (new when not in the file)
  int16_t lookedUp;  // vnum the file stands at
};

class FilePositionMovesWithItsRecord : public SaveTest,
    public ::testing::WithParamInterface<FilePositionMovesWithItsRecordCase> {};

TEST_P(FilePositionMovesWithItsRecord, Each) {
  const FilePositionMovesWithItsRecordCase& c = GetParam();
  SCOPED_TRACE(c.name);
  test::ResetAll();
  test::StartWith(ReadFile(DataDir() + "/gaps_crlf.wld"), ReadFile(DataDir() + "/diku_lf.mob"),
                  "10");
  if (FindRoom(S(), c.saved)) {
    ReadRoom(S(), c.saved);
  } else {
    S().room.vnum = c.saved;
  }
  S().room.name = "Changed while here, a good deal longer than it was";
  RoomMarks().saved = false;
  ASSERT_TRUE(FindRoom(S(), c.lookedUp));
  test::ScriptKeys("y\n");
  ReadRoom(S(), c.lookedUp);  // asks, saves, then reads the record looked up
  EXPECT_EQ(S().room.vnum, c.lookedUp);
  EXPECT_TRUE(RoomMarks().saved);
  const auto rooms = test::RoomsThroughIndex("\r\n");
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "<not found>"), 0);
}

INSTANTIATE_TEST_SUITE_P(Save, FilePositionMovesWithItsRecord,
                         ::testing::ValuesIn(std::vector<FilePositionMovesWithItsRecordCase>{
    {"existing before target", 10, 20},  {"existing is target", 20, 20},
    {"existing after target", 30, 20},   {"new right in front of target", 15, 20},
    {"new far in front", 5, 30},         {"new behind all", 99, 40},
    {"new after target", 25, 20},
}));

// Both line-end styles survive a save: outside the saved record nothing
// changes, and the record is written in the file's own style.
TEST_F(SaveTest, LineEndStylesAreKept) {
  for (bool crlf : {true, false}) {
    SCOPED_TRACE(crlf ? "crlf" : "lf");
    test::ResetAll();
    std::string world = ReadFile(DataDir() + "/gaps_crlf.wld");
    if (!crlf) {
      std::string lf;
      for (char ch : world)
        if (ch != '\r') lf += ch;
      world = lf;
    }
    // Lines the program never writes itself: one longer than 255 characters
    // before the first record, and trailing blanks in a description.
    world = "* " + std::string(300, 'x') + (crlf ? "\r\n" : "\n") + world;
    test::StartWith(world, ReadFile(DataDir() + "/diku_lf.mob"), "30");
    S().room.name = "Renamed";
    const int64_t a = WorldRecords().index[3].filePos, b = WorldRecords().index[4].filePos;
    const std::string rec = WriteRoomRecord(S().room, crlf ? "\r\n" : "\n");
    ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
    const std::string after = ReadFile("WORK.WLD");
    EXPECT_EQ(after, world.substr(0, a) + rec + world.substr(b));
    if (!crlf) {
      EXPECT_EQ(after.find('\r'), std::string::npos);
    }
  }
}

// A long seeded series of saves (changed, unchanged, new) and purges, each
// followed by a full check against a model of the file: the bytes, the
// index, every record read back through the index, the index built anew.
struct WorldModel {
  std::string head;  // lines before the first record
  std::map<int16_t, std::string> records;
  std::string tail;  // the end marker and what follows it
  std::string Text() const {
    std::string s = head;
    for (const auto& [v, r] : records) s += r;
    return s + tail;
  }
};

void CheckAgainstModel(const WorldModel& model, const std::string& lineEnd, int step) {
  SCOPED_TRACE("step " + std::to_string(step));
  ASSERT_EQ(ReadFile("WORK.WLD"), model.Text());
  ASSERT_EQ(WorldRecords().total, static_cast<int>(model.records.size()));
  int64_t pos = static_cast<int64_t>(model.head.size());
  int i = 1;
  for (const auto& [v, r] : model.records) {
    ASSERT_EQ(WorldRecords().index[i].vnum, v) << i;
    ASSERT_EQ(WorldRecords().index[i].filePos, pos) << i;
    pos += static_cast<int64_t>(r.size());
    ++i;
  }
  ASSERT_EQ(WorldRecords().index[i].vnum, -1);
  ASSERT_EQ(WorldRecords().index[i].filePos, pos);
  std::vector<std::string> want;
  for (const auto& [v, r] : model.records) want.push_back(r);
  ASSERT_EQ(test::RoomsThroughIndex(lineEnd), want);
  const auto kept = WorldRecords().index;
  IndexFileWithRow(WorldRecords());
  ASSERT_EQ(WorldRecords().index.size(), kept.size());
  for (size_t j = 1; j < kept.size(); ++j) {
    ASSERT_EQ(WorldRecords().index[j].vnum, kept[j].vnum);
    ASSERT_EQ(WorldRecords().index[j].filePos, kept[j].filePos);
  }
}

TEST_F(SaveTest, RandomSeriesOfSavesAndPurgesMatchesModel) {
  struct Style {
    const char* name;
    std::string lineEnd;
    std::string head;
    std::string tail;
    unsigned seed;
  };
  const Style styles[] = {
      {"crlf, bare", "\r\n", "", "", 1},
      {"lf, $ marker", "\n", "", "#99999\n$~\n", 2},
      {"crlf, head and #-1", "\r\n", "* area file\r\n\r\n", "#-1\r\nleft alone\r\n", 3},
  };
  for (const Style& st : styles) {
    SCOPED_TRACE(st.name);
    test::ResetAll();
    std::mt19937 rng(st.seed);
    WorldModel model;
    model.head = st.head;
    model.tail = st.tail;
    for (int v = 0; v < 40; v += 2) {
      S().room.vnum = static_cast<int16_t>(v * 5);
      test::RandomRoom(rng, S().room);
      model.records[S().room.vnum] = WriteRoomRecord(S().room, st.lineEnd);
    }
    test::StartWith(model.Text(), ReadFile(DataDir() + "/diku_lf.mob"));
    CheckAgainstModel(model, st.lineEnd, 0);
    for (int step = 1; step <= 150 && !HasFatalFailure(); ++step) {
      std::vector<int16_t> vnums;
      for (const auto& [v, r] : model.records) vnums.push_back(v);
      const int op = test::Pick(rng, 0, 9);
      // Stand somewhere first, as a command would have left the file.
      int16_t here = vnums[test::Pick(rng, 0, static_cast<int>(vnums.size()) - 1)];
      if (op <= 4) {  // change an existing record (sometimes not at all)
        int16_t v = vnums[test::Pick(rng, 0, static_cast<int>(vnums.size()) - 1)];
        ASSERT_TRUE(FindRoom(S(), v));
        RoomMarks().saved = true;
        ReadRoom(S(), v);
        if (op != 0) test::RandomRoom(rng, S().room);
        model.records[v] = WriteRoomRecord(S().room, st.lineEnd);
        ASSERT_TRUE(FindRoom(S(), here));
        ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
      } else if (op <= 7) {  // a new record anywhere, also before all and behind all
        int16_t v;
        do v = static_cast<int16_t>(test::Pick(rng, -20, 260));
        while (model.records.count(v) || v == -1);
        S().room.vnum = v;
        test::RandomRoom(rng, S().room);
        model.records[v] = WriteRoomRecord(S().room, st.lineEnd);
        ASSERT_TRUE(FindRoom(S(), here));
        ASSERT_TRUE(SaveCurrent(S(), RecordType::Room));
      } else if (vnums.size() > 3) {  // purge
        int16_t v = vnums[test::Pick(rng, 0, static_cast<int>(vnums.size()) - 1)];
        ASSERT_TRUE(FindRoom(S(), v));
        RoomMarks().saved = true;
        ReadRoom(S(), v);
        ASSERT_TRUE(PurgeCurrent(S(), RecordType::Room));
        model.records.erase(v);
        here = -1;
      } else {
        continue;
      }
      if (here != -1) {  // the record looked up before the save is found as itself after it
        const std::vector<std::string> lines = ReadRecordLines(WorldRecords(), FindEntry(WorldRecords(), here));
        ASSERT_FALSE(lines.empty()) << "step " << step;
        EXPECT_EQ(lines.front(), "#" + std::to_string(here)) << "step " << step;
      }
      CheckAgainstModel(model, st.lineEnd, step);
    }
  }
}

TEST_F(SaveTest, RandomSeriesOfMobileSavesAndPurges) {
  std::mt19937 rng(7);
  std::map<int16_t, std::string> model;
  const std::string lineEnd = "\n";
  for (int v = 1; v <= 30; v += 3) {
    S().mobile.vnum = static_cast<int16_t>(v);
    test::RandomMobile(rng, S().mobile);
    model[S().mobile.vnum] = WriteMobileRecord(S().mobile, lineEnd);
  }
  auto text = [&] {
    std::string s;
    for (const auto& [v, r] : model) s += r;
    return s;
  };
  test::StartWith(ReadFile(DataDir() + "/gaps_crlf.wld"), text(), "10");
  for (int step = 1; step <= 100 && !HasFatalFailure(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    std::vector<int16_t> vnums;
    for (const auto& [v, r] : model) vnums.push_back(v);
    int op = test::Pick(rng, 0, 5);
    int16_t v = vnums[test::Pick(rng, 0, static_cast<int>(vnums.size()) - 1)];
    if (op <= 2) {
      ASSERT_TRUE(FindMobile(S(), v));
      MobileMarks().saved = true;
      ReadMobile(S(), v);
      test::RandomMobile(rng, S().mobile);
      model[v] = WriteMobileRecord(S().mobile, lineEnd);
      ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
    } else if (op <= 4) {
      do v = static_cast<int16_t>(test::Pick(rng, 0, 120));
      while (model.count(v));
      S().mobile.vnum = v;
      test::RandomMobile(rng, S().mobile);
      model[v] = WriteMobileRecord(S().mobile, lineEnd);
      ASSERT_TRUE(SaveCurrent(S(), RecordType::Mobile));
    } else if (vnums.size() > 2) {
      ASSERT_TRUE(FindMobile(S(), v));
      MobileMarks().saved = true;
      ReadMobile(S(), v);
      ASSERT_TRUE(PurgeCurrent(S(), RecordType::Mobile));
      model.erase(v);
    }
    ASSERT_EQ(ReadFile("WORK.MOB"), text());
    ASSERT_EQ(MobRecords().total, static_cast<int>(model.size()));
    int i = 1;
    int64_t pos = 0;
    for (const auto& [mv, r] : model) {
      ASSERT_EQ(MobRecords().index[i].vnum, mv);
      ASSERT_EQ(MobRecords().index[i].filePos, pos);
      pos += static_cast<int64_t>(r.size());
      ++i;
    }
    std::vector<std::string> want;
    for (const auto& [mv, r] : model) want.push_back(r);
    ASSERT_EQ(test::MobilesThroughIndex(lineEnd), want);
    // Names as the indexer takes them from the file.
    const auto kept = MobRecords().index;
    const auto keptNames = MobRecords().names;
    IndexFileWithRow(MobRecords());
    for (size_t j = 1; j < kept.size(); ++j) {
      ASSERT_EQ(IndexName(MobRecords(), static_cast<int>(j)), NameAt(keptNames, j)) << j;
      ASSERT_EQ(MobRecords().index[j].filePos, kept[j].filePos) << j;
    }
  }
}

TEST_F(SaveTest, RecordNumberedMinusOneIsRefused) {
  test::StartExamples();
  const std::string before = ReadFile("WORK.WLD");
  S().room.vnum = -1;
  test::ClearTranscript();
  EXPECT_FALSE(SaveCurrent(S(), RecordType::Room));
  WriteLn();
  EXPECT_NE(test::TranscriptText().find("Save failed:"), std::string::npos);
  EXPECT_EQ(ReadFile("WORK.WLD"), before);
  EXPECT_FALSE(FileExists("BACKUP.WLD"));
}

}  // namespace
}  // namespace rk
