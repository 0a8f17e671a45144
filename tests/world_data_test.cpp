// Indexing, the location and mobile readers, the room display with LOOK, and
// STAT.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/indexes.h"
#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "commands/stat_command.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "commands/lifecycle.h"
#include "commands/command_table.h"
#include "core/settings.h"
#include "test_support.h"
#include "walk/room_display.h"
#include "files/record_file.h"
#include "walk/reading.h"

namespace rk {
namespace {

using Strings = std::vector<std::string>;
using test::Lines;
using test::TempDir;

// The path macro expands to a string literal, so the file is read from the test data tree in the
// sources' place and not from a test's TempDir.
std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/world/" + name);
}
std::string Example(const std::string& name) {
  // The bytes come back as they stand in the file, CR LF pairs included. The sample-world tests
  // depend on this when they search for "\r\n#11\r\n" and compare sizes.
  return test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name);
}

// Drops a CR only when an LF follows it directly; a lone CR, also one at the very end, is kept.
// "a\r\nb\r" becomes "a\nb\r".
std::string ToLf(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

// A complete mobile record for the tests that are about the world file. Start-up indexes both
// files, so the mobile file needs something to read as well.
const Strings kOneMobile = {"#1", "cat~", "a cat~", "A cat.", "~", "~", "0 0 0 S", "1 20 9 1d2 1d2",
                            "0 0", "8 8 0"};

// Writes both files into the temp dir, opens them for byte access and builds
// both indexes, as start-up does before its question.
void Load(const TempDir& dir, const std::string& world, const std::string& mobs) {
  // Expects a reset state and a live TempDir. The names are set before the files are opened, and
  // the files are opened before they are indexed, because each step uses what the one before it
  // left in the record tables.
  dir.Write("T.WLD", world);
  dir.Write("T.MOB", mobs);
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  // A failed ASSERT returns from Load alone, which is also why Load must be void. The calling test
  // goes on after such a failure.
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  // Drops what indexing wrote, so that a transcript read later holds just the output of the step
  // under test.
  test::ClearTranscript();
}

// Runs the typed command the way the program takes it, words and abbreviations included, and
// returns the lines it wrote. Printed() below calls a display function directly and so skips the
// command words.
Strings Command(const std::string& command) { return test::RunLine(command, "", test::LineRun{}); }

// What a display function writes for the session under test.
Strings Printed(void (*show)(const Session&)) {
  // The transcript is emptied first, so the result is what `show` alone wrote. The overload is
  // picked by the function's parameter: ShowRoom and StatMobile take the session, StatRoom takes
  // the room.
  test::ClearTranscript();
  show(S());
  return test::Transcript();
}
Strings Printed(void (*show)(const Room&)) {
  test::ClearTranscript();
  show(S().room);
  return test::Transcript();
}

// Offset of line `n` (0-based) when the lines are joined with `end`.
int64_t OffsetOf(const Strings& lines, size_t n, const std::string& end) {
  // Adds up the lines before `n` with their line ends. For {"#1", "A~", "S", "#7"} and n = 3 that
  // is 3 + 3 + 2 = 8 with LF and 4 + 4 + 3 = 11 with CR LF.
  int64_t pos = 0;
  for (size_t i = 0; i < n; ++i) pos += static_cast<int64_t>(lines[i].size() + end.size());
  return pos;
}

// ---------------------------------------------------------------- indexing

struct IndexCase {
  // Shown by SCOPED_TRACE when a check of this case fails.
  const char* what;
  Strings lines;
  std::vector<std::pair<int, size_t>> records;  // vnum, line of the head
  // When not negative, it is the line at whose start the last record must stop; what follows from
  // there on is the file's tail.
  long endLine;                                  // -1: the end is the file size
};

// Pins down which lines open a record, where the table ends and what the closing entry holds. The
// readers take a record's extent from these offsets, so a shift of one byte here would spoil the
// records read later.
TEST(IndexWorld, TableOfHeadsInBothLineEndStyles) {
  const std::string longLine(100000, 'x');
  // A head is "#" and a decimal number up to 2147483647 with nothing but blanks or tabs behind it,
  // and the last line of a file is not one. A "$" line behind a head makes that head the end
  // marker, whatever its number: "#9" before "$  " ends the table, while "#99999" before "A~" is
  // an ordinary record.
  const IndexCase cases[] = {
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
  // The vnums must not depend on the line ends, but the offsets do, so `end` has to match the
  // style that Lines() writes for the same flag.
  for (bool crlf : {true, false}) {
    const std::string end = crlf ? "\r\n" : "\n";
    for (const IndexCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (crlf ? " (CR LF)" : " (LF)"));
      // The record tables and the session outlive one round of the loop, so each case starts from
      // a reset instead of the previous case's index.
      test::ResetAll();
      TempDir dir;
      // Kept in a variable because its size is the expected end in the cases with endLine -1.
      const std::string text = Lines(c.lines, crlf);
      Load(dir, text, Lines(kOneMobile));
      ASSERT_EQ(WorldRecords().total, static_cast<int>(c.records.size()));
      // The records sit at 1 to total, with a slot 0 in front of them and a closing entry behind,
      // hence two more than the records. Two heads give an index of four entries.
      ASSERT_EQ(WorldRecords().index.size(), c.records.size() + 2);
      for (size_t i = 0; i < c.records.size(); ++i) {
        EXPECT_EQ(WorldRecords().index[i + 1].vnum, c.records[i].first) << "entry " << i + 1;
        EXPECT_EQ(WorldRecords().index[i + 1].filePos, OffsetOf(c.lines, c.records[i].second, end))
            << "entry " << i + 1;
      }
      // The closing entry has no vnum of its own. Its offset gives the last record an end in the
      // same way as the next head does for the records before it.
      EXPECT_EQ(WorldRecords().index.back().vnum, -1);
      // The sign is tested before the cast, since -1 as a size_t would be a huge line number.
      const int64_t endPos = c.endLine < 0 ? static_cast<int64_t>(text.size())
                                           : OffsetOf(c.lines, static_cast<size_t>(c.endLine), end);
      EXPECT_EQ(WorldRecords().index.back().filePos, endPos);
    }
  }
}

// The index has to grow with the file. The last of the 2500 records is looked up by vnum as well,
// so both the building of the table and the search in it are covered at this size.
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

// In a mobile file the indexer also collects the keywords as the name of the entry, which means
// that it reads past the head and consumes lines while it looks for the next one.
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
  // The heads are 1, 2, 4, 5, 6, 7 and 8. Entry numbers therefore run one behind the vnum from #4
  // on: entry 3 is #4 and entry 7 is #8.
  ASSERT_EQ(MobRecords().total, 7);
  EXPECT_EQ(IndexName(MobRecords(), 1), "APPRENTICE BUILDER");
  EXPECT_EQ(MobRecords().index[2].vnum, 2);
  EXPECT_EQ(IndexName(MobRecords(), 2), "#3 IS NO HEAD");
  // Long keywords are cut for the index; what stays here is 25 characters.
  EXPECT_EQ(IndexName(MobRecords(), 3), "A VERY LONG LIST OF NAMES");
  // These keywords have no "~", so they end where the head "#6" begins. The checks of the entries
  // behind it show that the head was not swallowed.
  EXPECT_EQ(IndexName(MobRecords(), 4), "NO TILDE");
  EXPECT_EQ(MobRecords().index[4].filePos, OffsetOf(mobs, 13, "\r\n"));
  // The three lines are joined by one blank each and the double blank inside "grey  wolf" shrinks
  // to one; the "~" on its own line adds nothing.
  EXPECT_EQ(IndexName(MobRecords(), 5), "OLD GREY WOLF");
  EXPECT_EQ(IndexName(MobRecords(), 6), "BARN CAT");
  EXPECT_EQ(IndexName(MobRecords(), 7), "LAST");  // "#8" is followed by one more line
}

// Both records with vnum 3 are in the index, but a search stops at the first, so the second cannot
// be reached by its number.
TEST(FindRoom, FirstOfDuplicatesAndMisses) {
  test::ResetAll();
  TempDir dir;
  Load(dir, Lines({"#3", "First~", "~", "0 0 0", "S", "#3", "Second~", "~", "0 0 0", "S", "#4", "X~"}),
       Lines(kOneMobile));
  ASSERT_TRUE(FindRoom(S(), 3));
  ReadRoom(S(), 3);
  EXPECT_EQ(S().room.name, "First");
  // -1 is also the vnum of the closing entry. The search must not take that entry for a room.
  EXPECT_FALSE(FindRoom(S(), -1));
  EXPECT_FALSE(FindRoom(S(), 99));
}

// The start-up step on the sample world: the table, the question, the first
// location and the first mobile.
TEST(IndexFiles, TableAndStartQuestionOnTheSampleWorld) {
  test::ResetAll();
  TempDir dir;
  // The texts are kept to work out the expected sizes and offsets, so the sample world may be
  // edited without changing numbers here, as long as its last vnums and its counts stay.
  const std::string wld = Example("WORK.WLD"), mob = Example("WORK.MOB");
  dir.Write("WORK.WLD", wld);
  dir.Write("WORK.MOB", mob);
  WorldRecords().name = "WORK.WLD";
  MobRecords().name = "WORK.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  // A bare Enter takes the default in the brackets, room 0. The keys must be scripted before the
  // call, because IndexFiles waits for the answer itself.
  test::ScriptKeys("\n");
  IndexFiles(S());
  ASSERT_FALSE(S().startFailed);
  // The search finds the CR LF in front of the head; adding 2 steps over it to the "#", which is
  // the offset the index stores.
  const std::string lastRoom = std::to_string(wld.find("\r\n#11\r\n") + 2);
  const std::string lastMob = std::to_string(mob.find("\r\n#5\r\n") + 2);
  // A row shows the number of records and then the vnum and offset of the last one, followed by
  // the file size. Offset and size are right-aligned in 11 and 12 columns, so an offset of four
  // digits has seven blanks in front of it.
  const Strings expected = {
      "",
      "Indexing files...",
      "",
      "File:       Number:   V-Number:   FilePos:   FileSize:",
      "------------------------------------------------------",
      "WORK.WLD        12          11" + std::string(11 - lastRoom.size(), ' ') + lastRoom +
          std::string(12 - std::to_string(wld.size()).size(), ' ') + std::to_string(wld.size()),
      "WORK.MOB         5           5" + std::string(11 - lastMob.size(), ' ') + lastMob +
          std::string(12 - std::to_string(mob.size()).size(), ' ') + std::to_string(mob.size()),
      "",
      "At what location do you wish to start? [0]",
      "",  // the empty line after the screen is cleared
  };
  EXPECT_EQ(test::Transcript(), expected);
  EXPECT_EQ(S().room.vnum, 0);
  EXPECT_EQ(S().room.name, "The Builder's Workshop");
  EXPECT_EQ(S().mobile.vnum, 1);
  EXPECT_EQ(S().mobile.keywords, "APPRENTICE BUILDER");
}

// The typed number is tried with the offset setting added first and then as it stands. With offset
// 3000, "5" leads to 3005 although room 5 exists, while "1000" stays 1000 because the world has no
// room 4000.
TEST(IndexFiles, StartQuestionAnswers) {
  struct Case {
    const char* answer;
    int16_t offset;
    // How often "Unknown location." has to appear before an answer is accepted.
    int refusals;
    int16_t vnum;
  };
  // Leading blanks are accepted, and "$" starts a hexadecimal number: $3e8 is 1000. A negative
  // number, a word, a number beyond 16 bits and a vnum that is not in the world are refused.
  const Case cases[] = {
      {"", 0, 0, 0},        {"5", 3000, 0, 3005}, {"5", 0, 0, 5},     {"1000", 3000, 0, 1000},
      {"-1", 0, 1, 0},      {"x", 0, 1, 0},       {"70000", 0, 1, 0}, {"6", 0, 1, 0},
      {" 5", 0, 0, 5},      {"$3e8", 0, 0, 1000},
  };
  // Rooms 0, 5, 1000 and 3005: enough for a default, a plain hit, a hit by way of the offset and a
  // fall back from it.
  const Strings world = {"#0", "Zero~", "~", "0 0 0", "S", "#5", "Five~", "~", "0 0 0", "S",
                         "#1000", "Thousand~", "~", "0 0 0", "S", "#3005", "Far~", "~", "0 0 0", "S"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", Lines(world));
    dir.Write("T.MOB", Lines(kOneMobile));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    // Set after the reset, which would undo it, and before IndexFiles, which reads it when the
    // answer is typed.
    S().settings.offset = c.offset;
    // The second Enter answers the repeated question with the default, so a refused answer ends in
    // room 0. After an accepted answer it stays unread.
    test::ScriptKeys(std::string(c.answer) + "\n\n");  // a refusal is answered with 0
    IndexFiles(S());
    int refusals = 0;
    for (const std::string& l : test::Transcript()) refusals += l == "Unknown location.";
    EXPECT_EQ(refusals, c.refusals);
    EXPECT_EQ(S().room.vnum, c.vnum);
  }
}

// A world of one room opens: the builder stands in it.
TEST(IndexFiles, OneRoomIsEnough) {
  // Three ways for a file to end: with the record's own "S", with a "$~" tail and with an
  // end-marker record. In each the marker must not count as a second room, and the room before it
  // must not be lost.
  const struct {
    Strings world;
    const char* answer;
    int16_t vnum;
  } cases[] = {
      {{"#0", "Only~", "~", "0 0 0", "S"}, "", 0},
      {{"#1", "Only~", "~", "0 0 0", "S", "$~"}, "1", 1},
      {{"#3001", "Only~", "~", "0 0 0", "S", "#99999", "$~"}, "3001", 3001},
  };
  for (const auto& c : cases) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", Lines(c.world));
    dir.Write("T.MOB", Lines(kOneMobile));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    // An empty answer means the default 0, which is the one room of the first world; the other two
    // worlds have no room 0 and are answered by number.
    test::ScriptKeys(std::string(c.answer) + "\n");
    IndexFiles(S());
    // The transcript is shown on failure because it holds the message that tells why start-up gave
    // up.
    EXPECT_FALSE(S().startFailed) << test::TranscriptText();
    EXPECT_EQ(WorldRecords().total, 1);
    EXPECT_EQ(S().room.vnum, c.vnum);
    EXPECT_EQ(S().room.name, "Only");
  }
}

// A world without a single head stops start-up before the question. Covered are an empty file,
// plain text with an end marker, and bytes that are not text.
TEST(IndexFiles, TooFewLocations) {
  // The length 8 is needed for the last world: it contains a zero byte, and without a length the
  // string would end there after six bytes.
  for (const std::string& world : {std::string(), Lines({"Notes, but no room.", "$~"}),
                                   std::string("\x01\x02\xff#\r\n\x00~", 8)}) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", world);
    dir.Write("T.MOB", Lines(kOneMobile));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    IndexFiles(S());  // asks nothing
    EXPECT_TRUE(S().startFailed);
    const auto& out = test::Transcript();
    // The next check counts back from the end, which would wrap around to a huge subscript if the
    // transcript had fewer than two lines.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "Too few locations found.");
    EXPECT_EQ(out.back(), "A world needs at least one room; roomkit --new makes a starter world.");
  }
}

// Start-up wants mobile 1 as the current one and otherwise takes the first record of the file. A
// file without records is no failure: unlike a world without rooms it just leaves the mobile
// empty.
TEST(IndexFiles, FirstMobileWhenThereIsNoMobileOne) {
  const Strings world = {"#1", "A~", "~", "0 0 0", "S", "#2", "B~", "~", "0 0 0", "S"};
  struct Case {
    Strings mobs;
    int16_t vnum;
    const char* keywords;
  };
  const Case cases[] = {
      {{"#7", "dog~", "a dog~", "~", "~", "0 0 0 S", "1 1 1 1d1 1d1", "0 0", "8 8 0"}, 7, "DOG"},
      // Lines before the first record are not part of it.
      {{"junk~", "more junk", "#8", "owl~", "an owl~", "~", "~", "0 0 0 S", "1 1 1 1d1 1d1", "0 0", "8 8 0"},
       8, "OWL"},
      // No records at all: the empty start-up mobile stays.
      {{"junk~", "more junk"}, 0, ""},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    TempDir dir;
    dir.Write("T.WLD", Lines(world));
    dir.Write("T.MOB", Lines(c.mobs));
    WorldRecords().name = "T.WLD";
    MobRecords().name = "T.MOB";
    ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
    ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
    // The world has no room 0, so the script names room 1. The question is about the room; the
    // mobile is chosen without one.
    test::ScriptKeys("1\n");
    IndexFiles(S());
    EXPECT_EQ(S().mobile.vnum, c.vnum);
    EXPECT_EQ(S().mobile.keywords, c.keywords);
  }
}

// ---------------------------------------------------------------- room reader

// Indexes a world made of `lines` and reads its first record.
Strings ReadFirst(const TempDir& dir, const Strings& lines, bool crlf = true) {
  // The first record must be followed by at least one more line, since a lone head is not indexed.
  // The tests mostly add "#2" and "B~" behind the record they are about, which also gives it a
  // next record to stop at.
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  dir.Write("T.WLD", Lines(lines, crlf));
  dir.Write("T.MOB", Lines(kOneMobile));
  // EXPECT and not ASSERT, because ASSERT can leave only a function that returns nothing.
  EXPECT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  EXPECT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  // Cleared between indexing and reading, so the lines returned are the reader's own complaints.
  // An empty result means that the record was read without one.
  test::ClearTranscript();
  // Entry 1 is the first record; slot 0 does not hold one.
  ReadRoom(S(), WorldRecords().index[1].vnum);
  return test::Transcript();
}

Strings BlockLines(const TextBlock& b) {
  // A block ends at its "@" line and its array goes on behind it. Copying just the counted lines
  // keeps leftovers in the later slots out of the comparison.
  return Strings(b.lines.begin(), b.lines.begin() + TextBlockLength(b));
}

TEST(ReadRoom, TextFieldsAndTheirEnds) {
  test::ResetAll();
  TempDir dir;
  S().room.sectorType = 5;  // kept: the numbers line has only two numbers
  // A name and keywords read, as every field that a "~" ends, up to the
  // line that holds it: the words of their lines make one line.
  const Strings out = ReadFirst(dir, {
      "#20", "Name on", "two  lines~",
      "Line one", "last line with text~",
      "3 4",
      "D0", "exit text~", "door oak~", "1 7001 21",
      "D2", "~", "gate", "~", "1",
      "E", "sign plaque~extra", "Welcome~", "to the inn", "~ and the end", "S",
      "#21", "Next~"});
  EXPECT_TRUE(out.empty()) << test::TranscriptText();
  const Room& r = S().room;
  EXPECT_EQ(r.vnum, 20);
  EXPECT_EQ(r.name, "Name on two lines");
  // The text in front of the "~" on the last line is a line of the description, not lost with the
  // mark.
  EXPECT_EQ(BlockLines(r.description), (Strings{"Line one", "last line with text"}));
  EXPECT_EQ(r.zone, 3);
  EXPECT_EQ(r.roomFlags, 4);
  EXPECT_EQ(r.sectorType, 5);
  EXPECT_EQ(BlockLines(r.exits[0].description), (Strings{"exit text"}));
  EXPECT_EQ(r.exits[0].keywords, "DOOR OAK");
  EXPECT_EQ(r.exits[0].doorType, 1);
  EXPECT_EQ(r.exits[0].key, 7001);
  EXPECT_EQ(r.exits[0].toRoom, 21);
  // Only the door type: key and target keep their reset values.
  EXPECT_EQ(r.exits[2].keywords, "GATE");
  EXPECT_EQ(r.exits[2].doorType, 1);
  // These are the values of an exit that was reset: key -1 and target -2.
  EXPECT_EQ(r.exits[2].key, -1);
  EXPECT_EQ(r.exits[2].toRoom, -2);
  // Counts the exit blocks read, not the targets: south counts although its target is still -2.
  // The exits line must therefore not rely on this number, as its own test shows.
  EXPECT_EQ(r.ExitNum, 2);
  EXPECT_EQ(r.doorCount, 2);
  // -2 stands for a direction without an exit. It differs from -1, which the display tests use for
  // an exit that is there but leads nowhere.
  for (int d : {1, 3, 4, 5}) EXPECT_EQ(r.exits[d].toRoom, -2);
  // An extra description ends, as every text, at the first line that holds
  // a "~" (as the game reads it); the line after it is stepped over.
  EXPECT_EQ(r.ExtraNum, 1);
  // What follows the "~" on the keyword line is dropped, so "extra" is no keyword.
  EXPECT_EQ(r.extras[0].keywords, "SIGN PLAQUE");
  EXPECT_EQ(BlockLines(r.extras[0].description), (Strings{"Welcome"}));
  // The slots behind the last extra have to be empty, so nothing of an earlier room can show
  // through.
  for (int n = 1; n < kExtraSlots; ++n) {
    EXPECT_EQ(r.extras[n].keywords, "");
    EXPECT_TRUE(TextBlockEmpty(r.extras[n].description));
  }
  // A room fresh from the file has no changes to save, so reading sets the mark itself.
  EXPECT_TRUE(RoomMarks().saved);
  EXPECT_FALSE(RoomMarks().purged);
}

TEST(ReadRoom, TextsOfMoreThanTwentyLines) {
  test::ResetAll();
  TempDir dir;
  Strings lines = {"#1", "Long~"};
  // Makes the numbered lines tag1 to tagN, both as input and as the expected first 20 lines.
  auto many = [](const std::string& tag, int n) {
    Strings s;
    for (int i = 1; i <= n; ++i) s.push_back(tag + std::to_string(i));
    return s;
  };
  for (const std::string& l : many("d", 25)) lines.push_back(l);
  lines.insert(lines.end(), {"~", "7 0 2", "D1"});
  for (const std::string& l : many("x", 22)) lines.push_back(l);
  // The line "x23~" ends the exit's text, and the "~" behind it is the empty keyword field. Only
  // then comes the line with door type, key and target.
  lines.insert(lines.end(), {"x23~", "~", "0 -1 2", "E", "note~"});
  for (const std::string& l : many("e", 23)) lines.push_back(l);
  lines.insert(lines.end(), {"~", "E", "second~", "two", "~", "S", "#2", "B~"});
  EXPECT_TRUE(ReadFirst(dir, lines).empty()) << test::TranscriptText();
  const Room& r = S().room;
  // A block keeps 20 lines, but the reader goes on to the "~". If it stopped at the twentieth
  // line, "d21" would be taken for the line of numbers, and the zone below would not be 7.
  EXPECT_EQ(BlockLines(r.description), many("d", 20));
  EXPECT_EQ(r.zone, 7);
  EXPECT_EQ(r.sectorType, 2);
  EXPECT_EQ(BlockLines(r.exits[1].description), many("x", 20));
  EXPECT_EQ(r.exits[1].toRoom, 2);
  EXPECT_EQ(BlockLines(r.extras[0].description), many("e", 20));
  // The second extra is found only if the surplus lines of the first were read to their end.
  EXPECT_EQ(r.ExtraNum, 2);
  EXPECT_EQ(BlockLines(r.extras[1].description), (Strings{"two"}));
}

TEST(ReadRoom, ExitBlocksOddAndRepeated) {
  test::ResetAll();
  TempDir dir;
  // The result is not used here; the same lines are still in the transcript, which the next check
  // reads.
  ReadFirst(dir, {"#1", "A~", "~", "0 0 0",
             "D7", "seven~", "~", "0 -1 5",    // out of range: read and dropped
             "D-1", "~", "~", "0 -1 5",        // likewise
             "Dx", "~", "~", "0 -1 9",         // not a number: north
             "D3", "~", "~", "0 -1 4",
             "D3", "again~", "hatch~", "2 5", // replaces west; target stays
             "S", "#2", "B~"});
  EXPECT_TRUE(test::Transcript().empty()) << test::TranscriptText();
  const Room& r = S().room;
  // "Dx" and the two "D3" blocks are counted, the two out of range are not. The count is 3
  // although just two directions have an exit.
  EXPECT_EQ(r.ExitNum, 3);
  // The doors are the exits with a door type other than 0, here the west exit after its second
  // block.
  EXPECT_EQ(r.doorCount, 1);
  EXPECT_EQ(r.exits[0].toRoom, 9);
  // "2 5" gives a door type and a key but no target, so the 4 from the first west block remains.
  // The text and the keywords are replaced.
  EXPECT_EQ(r.exits[3].toRoom, 4);
  EXPECT_EQ(r.exits[3].doorType, 2);
  EXPECT_EQ(r.exits[3].key, 5);
  EXPECT_EQ(BlockLines(r.exits[3].description), (Strings{"again"}));
  EXPECT_EQ(r.exits[3].keywords, "HATCH");
}

TEST(ReadRoom, MoreThanSixExtrasAreAllKept) {
  test::ResetAll();
  TempDir dir;
  Strings lines = {"#1", "A~", "~", "0 0 0"};
  // Eight blocks of four lines, more than the slots that a room starts out with in the test's
  // name, so the list has to grow while it is read.
  for (int n = 1; n <= 8; ++n) lines.insert(lines.end(), {"E", "k" + std::to_string(n) + "~", "t", "~"});
  lines.insert(lines.end(), {"S", "#2", "B~"});
  EXPECT_TRUE(ReadFirst(dir, lines).empty());
  ASSERT_EQ(S().room.ExtraNum, 8);
  // The list must really be that long before its eighth element is looked at in the next check;
  // the count alone does not prove it.
  ASSERT_GE(S().room.extras.size(), 8u);
  EXPECT_EQ(S().room.extras[7].keywords, "K8");
}

TEST(ReadRoom, MissingEndLine) {
  // The one complaint the reader makes about a record without its "S" line. It is expected once
  // per read, wherever the record breaks off.
  const std::string ged = "Ged - \"S\" not found.";
  struct Case {
    const char* what;
    Strings lines;
  };
  // Blocks in any order and blank lines between them are read whole; only a
  // record that ends before its "S" line is not.
  for (const Strings& whole : {Strings{"#1", "A~", "~", "0 0 0", "E", "k~", "t", "~", "D0", "~", "~", "0 -1 2", "S", "#2", "B~"},
                               Strings{"#1", "A~", "~", "0 0 0", "", "S", "#2", "B~"}}) {
    test::ResetAll();
    TempDir dir;
    EXPECT_EQ(ReadFirst(dir, whole), Strings{});
  }
  const Case cases[] = {
      {"cut short by the end of the file", {"#1", "A~", "desc"}},
      {"end of file inside an exit", {"#1", "A~", "~", "0 0 0", "D0", "text"}},
      {"end of file inside an extra", {"#1", "A~", "~", "0 0 0", "E", "k~", "t"}},
  };
  // The reader must come back from each of these ends with what it has so far, and neither wait
  // for a "~" nor run beyond the text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetAll();
    TempDir dir;
    EXPECT_EQ(ReadFirst(dir, c.lines), (Strings{ged}));
  }
  // The session still holds the room of the last case, since the reset comes at the start of a
  // round. Its extra was kept with the line read before the file ended.
  EXPECT_EQ(S().room.ExtraNum, 1);
  EXPECT_EQ(BlockLines(S().room.extras[0].description), (Strings{"t"}));
}

TEST(ReadRoom, NeverReadsIntoTheNextRecord) {
  test::ResetAll();
  TempDir dir;
  // The first description lacks its end line: it stops where #2 begins.
  const Strings lines = {"#1", "A~", "desc", "0 0 0", "S", "#2", "B~", "~", "0 0 1", "S"};
  // With no "~" of its own the description swallows the numbers and the "S" line, and the missing
  // "S" is then reported. The reader stops all the same, because it works on the record's own
  // bytes: 3 + 3 + 5 + 6 + 2 = 19 up to "#2".
  EXPECT_EQ(ReadFirst(dir, lines, false), (Strings{"Ged - \"S\" not found."}));
  EXPECT_EQ(BlockLines(S().room.description), (Strings{"desc", "0 0 0", "S"}));
  // The record read runs up to where #2 begins.
  EXPECT_EQ(static_cast<int64_t>(ReadRecord(WorldRecords(), 1).size()), OffsetOf(lines, 5, "\n"));
  // The damage in the first record must not reach the second, which is read from its own offset.
  ASSERT_TRUE(FindRoom(S(), 2));
  ReadRoom(S(), 2);
  EXPECT_EQ(S().room.name, "B");
  EXPECT_EQ(S().room.sectorType, 1);

  // The last record stops before the end-marker record.
  test::ResetAll();
  // The first directory is still in scope, so the second world gets one of its own.
  TempDir dir2;
  ReadFirst(dir2, {"#1", "A~", "~", "0 0 0", "E", "k~", "t", "#99999", "$~"}, false);
  EXPECT_EQ(BlockLines(S().room.extras[0].description), (Strings{"t"}));
}

// Every location and mobile of the sample world reads the same from its CR LF
// original and from an LF copy.
TEST(ReadRoom, BothLineEndStylesGiveTheSameRecords) {
  // Turns a world into the STAT output of its records, which covers the fields shown there without
  // naming them one by one. It resets the state itself, so the second run cannot profit from the
  // first.
  auto statAll = [](const std::string& wld, const std::string& mob) {
    test::ResetAll();
    TempDir dir;
    Load(dir, wld, mob);
    Strings out;
    // The records are at 1 to total; slot 0 and the closing entry must be left out.
    for (int i = 1; i <= WorldRecords().total; ++i) {
      EXPECT_TRUE(FindRoom(S(), WorldRecords().index[i].vnum));
      ReadRoom(S(), WorldRecords().index[i].vnum);
      for (const std::string& l : Printed(StatRoom)) out.push_back(l);
    }
    for (int i = 1; i <= MobRecords().total; ++i) {
      EXPECT_TRUE(FindMobile(S(), MobRecords().index[i].vnum));
      ReadMobile(S(), MobRecords().index[i].vnum);
      for (const std::string& l : Printed(StatMobile)) out.push_back(l);
    }
    return out;
  };
  const std::string wld = Example("WORK.WLD"), mob = Example("WORK.MOB");
  // If the sample had LF line ends already, the comparison below would set the world against
  // itself and prove nothing.
  ASSERT_NE(wld, ToLf(wld));
  const Strings crlf = statAll(wld, mob);
  const Strings lf = statAll(ToLf(wld), ToLf(mob));
  // Two empty results would be equal too, so the output has to have a certain size before equality
  // means anything.
  EXPECT_GT(crlf.size(), 100u);
  EXPECT_EQ(crlf, lf);
}

// ---------------------------------------------------------------- mobile reader

Mobile ReadMob(const TempDir& dir, const Strings& lines, const Mobile& before = Mobile{}) {
  // `before` is the mobile in the session when reading starts, so a test can see which fields a
  // short record leaves alone. The world file is there just to be opened and indexed.
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  dir.Write("T.WLD", Lines({"#1", "A~", "#2", "B~"}));
  dir.Write("T.MOB", Lines(lines));
  EXPECT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  EXPECT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  // Set after indexing and directly before the read, so that nothing but ReadMobile can change it.
  S().mobile = before;
  ReadMobile(S(), MobRecords().index[1].vnum);
  return S().mobile;
}

TEST(ReadMobile, AllFieldsOfASampleMobile) {
  test::ResetAll();
  TempDir dir;
  // The sample record is reached through the normal index and search, so the test covers the way
  // from the file to the fields as well as the parsing.
  Load(dir, Example("WORK.WLD"), Example("WORK.MOB"));
  ASSERT_TRUE(FindMobile(S(), 3));
  ReadMobile(S(), 3);
  const Mobile& m = S().mobile;
  EXPECT_EQ(m.vnum, 3);
  EXPECT_EQ(m.keywords, "INNKEEPER KEEPER");
  EXPECT_EQ(m.shortDesc, "the innkeeper");
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"The innkeeper polishes a mug behind the bar, humming to himself.",
                                             "He looks up and smiles as you come in."}));
  EXPECT_EQ(BlockLines(m.description), (Strings{"A round, cheerful man in a stained apron."}));
  EXPECT_EQ(m.actionFlags, 2);
  EXPECT_EQ(m.affectionFlags, 0);
  EXPECT_EQ(m.alignment, 500);
  EXPECT_EQ(m.level, 5);
  EXPECT_EQ(m.thac0, 16);
  EXPECT_EQ(m.armorClass, 5);
  // Dice stay text as written, bonus included; they are not split into numbers.
  EXPECT_EQ(m.hitDice, "1d12+60");
  EXPECT_EQ(m.damageDice, "2d4+0");
  EXPECT_EQ(m.gold, 250);
  EXPECT_EQ(m.exp, 900);
  EXPECT_EQ(m.position, 8);
  EXPECT_EQ(m.defaultPos, 8);
  EXPECT_EQ(m.sex, 1);
  // As with rooms, a mobile just read has nothing to save.
  EXPECT_TRUE(MobileMarks().saved);
}

// Three rules meet here: a missing number keeps the old value, a number that cannot be stored
// becomes 0, and missing dice empty their field.
TEST(ReadMobile, ShortLinesKeepValuesAndBadNumbersReadAsZero) {
  test::ResetAll();
  TempDir dir;
  Mobile before;
  before.alignment = 77;
  before.gold = 5;
  before.exp = 6;
  before.damageDice = "9d9";
  // Longer than their fields: the short description is cut to 80 characters and the hit dice to
  // 20.
  const std::string longName(100, 'n'), longDice(30, '1');
  // "1 2" gives the two flags and no alignment. The next line ends with the hit dice, so the
  // damage dice are missing. The gold line has one number, which leaves exp at 6, and in "1 40000"
  // the second number is above 32767.
  const Mobile m = ReadMob(dir, {"#9", "cat BLACK~ignored", longName + "~", "one line~", "~",
                            "1 2", "3 4 5 " + longDice, "99999999999", "1 40000"},
                           before);
  EXPECT_EQ(m.keywords, "CAT BLACK");
  EXPECT_EQ(m.shortDesc, std::string(80, 'n'));
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"one line"}));
  EXPECT_TRUE(TextBlockEmpty(m.description));
  EXPECT_EQ(m.actionFlags, 1);
  EXPECT_EQ(m.affectionFlags, 2);
  EXPECT_EQ(m.alignment, 77);          // no alignment word
  EXPECT_EQ(m.hitDice, std::string(20, '1'));
  EXPECT_EQ(m.damageDice, "");         // a missing dice word empties the field
  EXPECT_EQ(m.gold, 0);                // too large for 32 bits
  EXPECT_EQ(m.exp, 6);
  EXPECT_EQ(m.position, 1);
  EXPECT_EQ(m.defaultPos, 0);          // too large for 16 bits
}

TEST(ReadMobile, NeverReadsIntoTheNextRecord) {
  test::ResetAll();
  TempDir dir;
  const Strings lines = {"#1", "a~", "b~", "no end line", "#2", "dog~", "a dog~", "~", "~",
                         "1 2 3 S", "4 5 6 1d2 1d3", "7 8", "8 8 1"};
  Mobile m = ReadMob(dir, lines);
  // The mobile reader keeps to its record as the room reader does: "#2" is not taken into the text
  // although no "~" came before it.
  EXPECT_EQ(BlockLines(m.longDesc), (Strings{"no end line"}));
  // Four lines with CR LF: 4 + 4 + 4 + 13 = 25 bytes.
  EXPECT_EQ(static_cast<int64_t>(ReadRecord(MobRecords(), 1).size()), OffsetOf(lines, 4, "\r\n"));
  ASSERT_TRUE(FindMobile(S(), 2));
  ReadMobile(S(), 2);
  EXPECT_EQ(S().mobile.keywords, "DOG");
  EXPECT_EQ(S().mobile.sex, 1);
}

// ---------------------------------------------------------------- display and LOOK

Exit MakeExit(int16_t to, int16_t door = 0, const Strings& text = {}) {
  // Builds an exit by hand with no keywords. Door type 0 is no door, and `to` -1 leads nowhere.
  Exit e;
  e.toRoom = to;
  e.doorType = door;
  for (size_t i = 0; i < text.size(); ++i) e.description.lines[i] = text[i];
  e.description.lines[text.size()] = "@";
  return e;
}

void SetExits(const std::vector<std::pair<int, Exit>>& exits) {
  // Every direction is cleared first, so exits of an earlier call cannot stay behind.
  for (Exit& e : S().room.exits) e = Exit{};
  int n = 0;
  for (const auto& [d, e] : exits) {
    S().room.exits[d] = e;
    ++n;
  }
  // Keeps the count in step with the pairs given. A test that wants a wrong count sets it after
  // this call.
  S().room.ExitNum = static_cast<int16_t>(n);
}

TEST(ShowExitsLine, Forms) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, Exit>> exits;
    const char* line;
  };
  // An exit that leads nowhere stands in brackets and a door in parentheses; brackets win when
  // both apply, as in "[north]". The names come in the order of the directions, with commas
  // between them and "and" before the last.
  const Case cases[] = {
      {"no exits", {}, "Exits: none."},
      {"one exit", {{3, MakeExit(7)}}, "Exits: west."},
      {"door and nowhere", {{0, MakeExit(1)}, {1, MakeExit(2, 1)}, {5, MakeExit(-1)}},
       "Exits: north, (east) and [down]."},
      {"a door leading nowhere", {{0, MakeExit(-1, 2)}}, "Exits: [north]."},
      {"four", {{0, MakeExit(1)}, {1, MakeExit(1)}, {2, MakeExit(1)}, {3, MakeExit(1)}},
       "Exits: north, east, south and west."},
      {"all six", {{0, MakeExit(1)}, {1, MakeExit(1)}, {2, MakeExit(1)}, {3, MakeExit(1)}, {4, MakeExit(1)},
                   {5, MakeExit(1, 1)}},
       "Exits: north, east, south, west, up and (down)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetAll();
    SetExits(c.exits);
    // The line has an empty one in front of it, which the compact setting takes away.
    EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", c.line}));
    S().settings.compact = true;
    EXPECT_EQ(Printed(ShowExitsLine), (Strings{c.line}));
  }
  // A count that went out of step (two blocks for one direction in the
  // file, or a block without a target) does not break the line.
  test::ResetAll();
  SetExits({{0, MakeExit(1)}, {1, MakeExit(2)}});
  // One more than the exits that are there. If the line placed its "and" by this number, it would
  // come out wrong with two names, so the exits themselves must be counted.
  S().room.ExitNum = 3;
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", "Exits: north and east."}));
  test::ResetAll();
  SetExits({});
  S().room.ExitNum = 1;
  EXPECT_EQ(Printed(ShowExitsLine), (Strings{"", "Exits: none."}));
}

TEST(ShowExitsLine, ColoursAndExitNameForm) {
  test::ResetAll();
  SetExits({{0, MakeExit(1)}, {1, MakeExit(2, 1)}, {4, MakeExit(-1, 1)}});
  EXPECT_EQ(ExitNameForm(S().room, 0), "north");
  EXPECT_EQ(ExitNameForm(S().room, 1), "(east)");
  EXPECT_EQ(ExitNameForm(S().room, 4), "[up]");
  // 6 is one past the last direction and gives an empty name.
  EXPECT_EQ(ExitNameForm(S().room, 6), "");
  // Without compact the empty line would come first and the text would not be in row 1, where the
  // checks look for it.
  S().settings.compact = true;
  ClrScr();
  ShowExitsLine(S());
  EXPECT_EQ(ScreenRowText(1), "Exits: north, (east) and [up].");
  // The low four bits are the text colour. "Exits: " takes columns 1 to 7, so column 1 is the
  // label and column 8 the "n" of north.
  EXPECT_EQ(GetCellAttr(1, 1) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(8, 1) & 0x0F, NormalColor);
  // The colour has to be back to normal afterwards, or the next output would be in the wrong one.
  EXPECT_EQ(TextAttr() & 0x0F, NormalColor);
}

// A room full of clashes: PLANT is a keyword of two extras, TIME is also a command word, and UP is
// a direction with an exit. Each clash has a case in the LOOK test.
void SetLookRoom() {
  Room& r = S().room;
  r = Room{};
  r.vnum = 12;
  r.name = "The Temple Square";
  r.description.lines[0] = "A wide square.";
  r.description.lines[1] = "@";
  // Comes after the room was reset, which would wipe the exits again. The up exit has no text on
  // purpose, the down exit has one although it leads nowhere.
  SetExits({{0, MakeExit(13, 0, {"The temple steps."})}, {4, MakeExit(20)}, {5, MakeExit(-1, 0, {"Darkness."})}});
  const std::pair<const char*, const char*> extras[] = {
      {"SIGN PLAQUE", "The sign reads: welcome."},
      {"TIME", "A clock."},
      {"FOUNTAIN PLANT", "A fountain."},
      {"PLANT", "A plant."},
      {"UP", "The sky."},
  };
  r.ExtraNum = 5;
  for (int n = 0; n < 5; ++n) {
    r.extras[n].keywords = extras[n].first;
    r.extras[n].description.lines[0] = extras[n].second;
    r.extras[n].description.lines[1] = "@";
  }
}

TEST(LookCommand, Forms) {
  const Strings whole = {"The Temple Square [12]", "A wide square.", "", "Exits: north, up and [down]."};
  struct Case {
    const char* command;
    Strings out;
  };
  // The meaning of the word decides before the extras do. "time" is refused although an extra has
  // that keyword, and "up" speaks of the exit and not of the extra's sky. "go" prints nothing at
  // all.
  const Case cases[] = {
      {"look", whole},
      {"l", whole},
      {"look at sign", {"The sign reads: welcome."}},
      {"look sign.", {"The sign reads: welcome."}},
      {"examine the plaque", {"The sign reads: welcome."}},
      {"look plant", {"A fountain."}},  // the lower index wins
      {"look vase", {"Look at WHAT???"}},
      {"look time", {"Hey, you cant look at THAT!"}},
      {"look save", {"Hey, you cant look at THAT!"}},
      {"look up", {"You look up but you see nothing interesting"}},  // UP is a direction
      {"look n", {"The temple steps."}},
      {"look d", {"Darkness."}},  // leads nowhere, looked at like any other
      {"look s", {"Hey, there's no exit in that direction!"}},
      {"look go", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    test::ResetAll();
    SetLookRoom();
    EXPECT_EQ(Command(c.command), c.out);
  }
  test::ResetAll();
  SetLookRoom();
  // The five extras are still in the list, but the count says that there are none, and the search
  // must obey the count.
  S().room.ExtraNum = 0;
  EXPECT_EQ(Command("look sign"), (Strings{"Look at WHAT???"}));
}

TEST(ShowRoom, BriefAndExitsSettings) {
  test::ResetAll();
  SetLookRoom();
  const Strings whole = {"The Temple Square [12]", "A wide square.", "", "Exits: north, up and [down]."};
  EXPECT_EQ(Printed(ShowRoom), whole);
  S().settings.brief = true;
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]", "", "Exits: north, up and [down]."}));
  // A typed LOOK shows the description even with brief on, while ShowRoom leaves it out.
  EXPECT_EQ(Command("look"), whole);
  // Turning exits off removes the line together with the empty one above it, and here LOOK follows
  // the setting.
  S().settings.exits = false;
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]"}));
  EXPECT_EQ(Command("look"), (Strings{"The Temple Square [12]", "A wide square."}));
  // An empty description prints nothing, not an empty line.
  S().settings.brief = false;
  S().room.description.lines[0] = "@";
  EXPECT_EQ(Printed(ShowRoom), (Strings{"The Temple Square [12]"}));
}

TEST(MatchKeyword, Table) {
  struct Case {
    const char* list;
    const char* word;
    bool match;
  };
  // The list is split at single blanks and compared piece by piece, with upper and lower case kept
  // apart. Two blanks, or one at the front, leave an empty piece that an empty word matches: "A
  // B" has one, while "A " and an empty list have none.
  const Case cases[] = {
      {"SIGN PLAQUE", "SIGN", true}, {"SIGN PLAQUE", "PLAQUE", true}, {"SIGN PLAQUE", "SIG", false},
      {"SIGN PLAQUE", "SIGN PLAQUE", false}, {"SIGN", "SIGN", true}, {"SIGNS", "SIGN", false},
      {"", "", false}, {"", "SIGN", false}, {"A  B", "", true}, {"A  B", "B", true},
      {"A ", "", false}, {" A", "", true}, {"A", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchKeyword(c.list, c.word), c.match) << "'" << c.list << "' '" << c.word << "'";
}

TEST(Directions, WordsAndReverses) {
  // Only the full upper-case word counts; abbreviations are resolved before this function is
  // asked.
  const std::pair<const char*, int> words[] = {{"NORTH", 0}, {"EAST", 1}, {"SOUTH", 2}, {"WEST", 3},
                                               {"UP", 4},    {"DOWN", 5}, {"GO", -1},   {"", -1},
                                               {"north", -1}};
  for (const auto& [w, d] : words) EXPECT_EQ(DirectionOfWord(w), d) << w;
  // Indexed by direction: north and south (0 and 2), east and west (1 and 3), up and down (4 and
  // 5) are pairs. Reversing twice must give the start again.
  const int reverse[] = {2, 3, 0, 1, 5, 4};
  for (int d = 0; d < 6; ++d) EXPECT_EQ(ReverseDirection(d), reverse[d]);
  EXPECT_EQ(ReverseDirection(6), -1);
}

// ---------------------------------------------------------------- STAT

void LoadHarbour(const TempDir& dir) {
  // Goes through the whole start-up step and not just the indexer, so that room 100 and mobile 10
  // are the current ones when a test begins.
  dir.Write("HARBOUR.WLD", Fixture("harbour.wld"));
  dir.Write("HARBOUR.MOB", Fixture("harbour.mob"));
  WorldRecords().name = "HARBOUR.WLD";
  MobRecords().name = "HARBOUR.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  test::ScriptKeys("100\n");
  IndexFiles(S());
  ASSERT_FALSE(S().startFailed);
  // Removes the table and the question, which would otherwise come before the STAT output.
  test::ClearTranscript();
}

TEST(Stat, RoomLayout) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // The record does not say whether a door stands open, so the state is set by hand in the room
  // that is loaded.
  S().room.exits[1].open = true;
  // Exits come in the order of the directions, each with its target, keywords and text. An exit
  // with a door gets a second line, and extras follow after an empty line.
  const Strings office = {
      "The Harbour Master's Office [100]",
      "   Charts of the coast are pinned over every inch of the walls, and a heavy",
      "desk faces the door.  A blue door leads east into the store room, the quay",
      "lies to the north, and a trapdoor in the floor has been nailed shut.",
      "",
      "Room [100], Zone [1], Flags [8], Type [Inside].",
      "",
      "NORTH: 101",
      "Through the window you see masts swaying over the quay.",
      "EAST: 102 DOOR BLUE",
      "Door [-1], Type [1] Door is open.",
      "DOWN: -1",
      "",
      "DESK",
      "The desk is covered in ledgers, tide tables and a half-eaten apple.",
      "LEDGER BOOK",
      "Columns of figures: ships in, ships out, and the fees they paid.",
  };
  EXPECT_EQ(Command("stat"), office);
  EXPECT_EQ(Command("stat room"), office);
  EXPECT_EQ(Command("stat l"), office);

  // STAT with a number goes there; a door state shows on the second line;
  // no extras means no closing empty line.
  const Strings quay = {
      "The Quay [101]",
      "   Ropes, nets and barrels crowd the stone quay.  Gulls wheel overhead.",
      "The office is south, a customs shed lies behind an iron gate to the west,",
      "and the pier runs out to the east.",
      "",
      "Room [101], Zone [1], Flags [0], Type [City].",
      "",
      "EAST: 104",
      "The pier stretches out over the grey water.",
      "SOUTH: 100",
      "WEST: 103 GATE IRON",
      "Door [150], Type [2] Door is closed and unlocked.",
  };
  EXPECT_EQ(Command("stat 101"), quay);
  EXPECT_EQ(S().room.vnum, 101);
  S().room.exits[3].locked = true;
  EXPECT_EQ(Command("stat r").at(11), "Door [150], Type [2] Door is closed and locked.");
  S().room.exits[3].open = true;  // open wins
  EXPECT_EQ(Command("stat r").at(11), "Door [150], Type [2] Door is open.");

  // Every extra is listed, also beyond the sixth.
  Strings curiosities = Command("stat 105");
  ASSERT_EQ(curiosities.size(), 21u);
  EXPECT_EQ(curiosities[5], "SOUTH: 104");
  EXPECT_EQ(curiosities[6], "");
  EXPECT_EQ(curiosities[19], "FEATHER");
  EXPECT_EQ(curiosities[20], "A blue feather from a bird nobody has named.");
}

TEST(Stat, RoomColoursAndOutOfTableSector) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // No name belongs to this sector type, so the number itself has to be shown and the name table
  // must not be read past its end.
  S().room.sectorType = 9;
  S().settings.compact = true;
  ClrScr();
  StatRoom(S().room);
  // The row depends on the length of the description, so it is searched for. rfind with position 0
  // matches at the start of the row only, and 0 means that no row was found.
  int row = 0;
  for (int y = 1; y <= kScreenHeight; ++y)
    if (ScreenRowText(y).rfind("Room [", 0) == 0) row = y;
  ASSERT_GT(row, 0);
  EXPECT_EQ(ScreenRowText(row), "Room [100], Zone [1], Flags [8], Type [9].");
  EXPECT_EQ(GetCellAttr(1, row) & 0x0F, NormalColor);  // R
  // "Room [" fills columns 1 to 6, the vnum 7 to 9 and the bracket column 10, so the three checks
  // sit on both edges of the colour change.
  EXPECT_EQ(GetCellAttr(7, row) & 0x0F, HighColor);    // 1 of 100
  EXPECT_EQ(GetCellAttr(10, row) & 0x0F, NormalColor); // ]
}

TEST(Stat, MobileLayout) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  const Strings gull = {
      "[10]",
      "A grey gull screams at you from a mooring post.",
      "It has a mean look in its beady eye.",
      "",
      "Short Name: a harbour gull",
      "Key Words: GULL HARBOUR",
      "",
      "Level [1], Sex [Neutral], Gold [0], Alignment [0].",
      "HP [1d4+2], Exp [15], Thac0 [20], AC [9], Dam [1d2+0].",
      "Pos [Standing], DefPos [Standing], Action [72], Affection [0].",
  };
  EXPECT_EQ(Command("stat m"), gull);
  EXPECT_EQ(Command("stat c"), gull);  // "c" arrives as COMPACT
  // STAT without a word follows the default editor: the same command showed the room in the layout
  // test and shows the mobile here.
  S().settings.defaultEditor = EditorTarget::Mobile;
  EXPECT_EQ(Command("stat"), gull);
  // A value that is neither the room nor the mobile; STAT then prints nothing instead of guessing.
  S().settings.defaultEditor = static_cast<EditorTarget>(3);
  EXPECT_EQ(Command("stat"), Strings{});

  // The long description in HighColor, the detailed one in NormalColor.
  S().settings.compact = true;
  // A cleared screen and compact put the vnum in row 1, so the long description is in row 2 and
  // the detailed one in row 3.
  ClrScr();
  StatMobile(S());
  EXPECT_EQ(ScreenRowText(2), "A grey gull screams at you from a mooring post.");
  EXPECT_EQ(GetCellAttr(1, 2) & 0x0F, HighColor);
  EXPECT_EQ(GetCellAttr(1, 3) & 0x0F, NormalColor);

  // Nothing stands between the vnum line and an empty description; codes
  // outside the name tables show as numbers.
  ASSERT_TRUE(FindMobile(S(), 12));
  ReadMobile(S(), 12);
  // Emptied by hand, to see that the empty line behind the descriptions goes away with them.
  S().mobile.longDesc.lines[0] = "@";
  // None of these three values has a name. The negative one matters most, since it would point in
  // front of a table.
  S().mobile.sex = 5;
  S().mobile.position = 12;
  S().mobile.defaultPos = -1;
  EXPECT_EQ(Printed(StatMobile),
            (Strings{"[12]", "Short Name: a wharf rat", "Key Words: RAT",
                     "Level [0], Sex [5], Gold [0], Alignment [-200].",
                     "HP [1d3+0], Exp [5], Thac0 [20], AC [10], Dam [1d2+0].",
                     "Pos [12], DefPos [-1], Action [72], Affection [0]."}));
}

TEST(Stat, WorldAndTheArguments) {
  test::ResetAll();
  TempDir dir;
  LoadHarbour(dir);
  // Taken from the fixture itself, so the expected size follows when the file is edited.
  const std::string size = std::to_string(Fixture("harbour.wld").size());
  const Strings world = {"WorldFile: HARBOUR.WLD", "MobFile: HARBOUR.MOB", "The world has 6 locations.",
                         "The locations range from 100 to 105", "The WorldFile is " + size + " bytes long."};
  EXPECT_EQ(Command("stat w"), world);  // "w" arrives as WEST
  EXPECT_EQ(Command("stat world"), world);
  EXPECT_EQ(Command("stat the world"), world);
  EXPECT_EQ(Command("stat zebra"), (Strings{"Stat what???"}));
  EXPECT_EQ(Command("stat 12x"), (Strings{"Stat what???"}));
  EXPECT_EQ(Command("stat x").at(0), "The Harbour Master's Office [100]");  // "x" is LOOK
  // 70000 can be read as a number but is no room, so the location is unknown. 99999999999 does not
  // fit 32 bits and is treated like a word STAT does not know.
  EXPECT_EQ(Command("stat 70000"), (Strings{"Unknown Location."}));
  EXPECT_EQ(Command("stat 99999999999"), (Strings{"Stat what???"}));
  EXPECT_EQ(Command("stat 42"), (Strings{"Unknown Location."}));
  // None of the failed commands may have moved the builder.
  EXPECT_EQ(S().room.vnum, 100);
  // The offset applies to STAT as it does to the start question: 4 becomes 104 and 1 becomes 101.
  S().settings.offset = 100;
  EXPECT_EQ(Command("stat 4").at(0), "The End of the Pier [104]");
  EXPECT_EQ(Command("stat 1").at(0), "The Quay [101]");
}

}  // namespace
}  // namespace rk
