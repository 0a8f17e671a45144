// The world checks: the report of CHECK and of roomkit --check on small
// worlds, and the reading of large files in ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/check_command.h"
#include "commands/command_table.h"
#include "commands/lifecycle.h"
#include "core/text_utils.h"
#include "core/word_reader.h"
#include "files/check_reading.h"
#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/world_check.h"
#include "platform/console.h"
#include "test_support.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using Rows = std::vector<std::string>;

const std::string kCheckData = std::string(ROOMKIT_TEST_DATA) + "/check";

const char* const kFlawedReport = R"(Checked FLAWED.WLD (10 locations) and FLAWED.MOB (4 mobiles).

Exits to locations that do not exist:
  100 south leads to 199, which does not exist.

One-way exits (information):
  100 east leads to 102, which has no exit west back.

Doors that do not match the other side:
  101 east has key 500, 103 west has key 501.
  102 up has no door, 106 down has one.
  103 north has door type 2, 104 south has type 1.
  104 east has a door, 105 west has none.

Locations that cannot be reached from 100:
  107

Numbers used twice (Roomkit edits the first record):
  Location 101 at line 116 repeats the one at line 25.
  Mobile 1 at line 34 repeats the one at line 1.

Records not read whole:
  Location 108 at line 107: "S" not found.

Dice that do not read as count d sides + bonus:
  Mobile 2 has hit dice "3x8+2".

Mobile levels outside 0 to 30 (information):
  Mobile 3 is level 45.

Exits to missing locations:           1
One-way exits (information):          1
Door mismatches:                      4
Unreachable locations:                1
Numbers used twice:                   2
Records not read whole:               1
Lines stepped over (information):     0
Empty names or descriptions:          0
Unreadable dice:                      1
Levels outside 0 to 30 (information): 1
)";

const char* const kCleanReport = R"(Checked CLEAN.WLD (3 locations) and CLEAN.MOB (2 mobiles).

Exits to missing locations:           0
One-way exits (information):          0
Door mismatches:                      0
Unreachable locations:                0
Numbers used twice:                   0
Records not read whole:               0
Lines stepped over (information):     0
Empty names or descriptions:          0
Unreadable dice:                      0
Levels outside 0 to 30 (information): 0
)";

// The check fixtures and the help file in a temporary directory.
struct CheckDir {
  test::TempDir dir;
  CheckDir() {
    test::CopyDir(kCheckData, dir.path);
    std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD", dir.path + "/HELP.MUD");
  }
};

// roomkit --check with these arguments: the status, and what it wrote.
struct CheckRun {
  int status;
  std::string out;
  std::string err;
};
CheckRun RunCheck(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CheckRun run{CheckCommandLine(args, out, err), "", ""};
  for (auto [f, text] : {std::pair{out, &run.out}, std::pair{err, &run.err}}) {
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text->push_back(static_cast<char>(c));
    std::fclose(f);
  }
  return run;
}

// CHECK typed at the prompt of a program started on the files at `start`.
std::string AtThePrompt(const std::string& world, const std::string& mob, const std::string& start) {
  test::ResetAll();
  test::ScriptKeys(world + "\n" + mob + "\n" + start + "\n");
  EXPECT_FALSE(StartUp(S()).failed);
  const std::string report = test::Joined(test::Cmd("check"));
  EndSession();
  return report;
}

TEST(Check, ReportOnFlawedAndCleanWorlds) {
  CheckDir d;
  // The file names go by the rule of the start-up questions: any case,
  // the extension added; the files on disk are in lower case.
  const struct {
    std::vector<std::string> args;
    const char* report;
    int status;
    const char* first;  // the first location, to start from at the prompt
  } cases[] = {
      {{"flawed", "flawed"}, kFlawedReport, 1, "100"},
      {{"FLAWED.WLD", "Flawed.Mob"}, kFlawedReport, 1, "100"},
      {{"clean", "clean.mob"}, kCleanReport, 0, "1"},  // CR LF line ends
  };
  for (const auto& c : cases) {
    const CheckRun run = RunCheck(c.args);
    EXPECT_EQ(run.out, c.report) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.err, "") << c.args[0];
    // At the prompt, from the first location, the report is the same.
    EXPECT_EQ(AtThePrompt(c.args[0], c.args[1], c.first), c.report) << c.args[0];
  }
}

TEST(Check, WithoutMobileFileMobilesAreNotChecked) {
  CheckDir d;
  const CheckRun run = RunCheck({"flawed"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Checked FLAWED.WLD (10 locations); mobiles not checked.");
  EXPECT_NE(run.out.find("Numbers used twice:                   1\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Mobile "), std::string::npos) << run.out;
  const std::string tail = "Unreadable dice:                      not checked\n"
                           "Levels outside 0 to 30 (information): not checked\n";
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

TEST(Check, OnlyInformationFoundIsNoError) {
  CheckDir d;
  // A one-way exit and a mobile of level 40 alone.
  d.dir.Write("oneway.wld", test::Lines({"#1", "Here~", "A room.~", "0 0 0", "D0", "~", "~", "0 -1 2", "S",
                                         "#2", "There~", "Another.~", "0 0 0", "S"}, false));
  d.dir.Write("old.mob", test::Lines({"#1", "sage~", "the sage~", "~", "~", "0 0 0 S",
                                      "40 20 0 1d8+0 1d4+0", "0 0", "8 8 0"}, false));
  const CheckRun run = RunCheck({"oneway", "old"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("  1 north leads to 2, which has no exit south back.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Mobile 1 is level 40.\n"), std::string::npos) << run.out;
}

TEST(Check, LocationsWithoutANameOrADescriptionAreErrors) {
  CheckDir d;
  // Blanks and line ends are no text; a description on the "~" line is one.
  d.dir.Write("empty.wld", test::Lines({"#1", "Named~", "Described.", "~", "0 0 0", "D0", "~", "~", "0 -1 2", "S",
                                        "#2", "~", "Described.~", "0 0 0", "D2", "~", "~", "0 -1 1",
                                        "D1", "~", "~", "0 -1 3", "S",
                                        "#3", "Named~", "   ", "\t~", "0 0 0", "D3", "~", "~", "0 -1 2",
                                        "D1", "~", "~", "0 -1 4", "S",
                                        "#4", "  ~", "~", "0 0 0", "D3", "~", "~", "0 -1 3", "S"}, false));
  const CheckRun run = RunCheck({"empty"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Locations without a name or a description:\n"
                         "  Location 2 at line 11 has no name.\n"
                         "  Location 3 at line 24 has no description.\n"
                         "  Location 4 at line 38 has no name and no description.\n\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Empty names or descriptions:          3\n"), std::string::npos) << run.out;
}

TEST(Check, KeysBeyondSixteenBitsAreComparedWhole) {
  CheckDir d;
  // 40001 and -25535 are the same 16 bits.
  d.dir.Write("keys.wld", test::Lines({"#1", "Here~", "~", "0 0 0", "D1", "~", "~", "1 40001 2", "S",
                                       "#2", "There~", "~", "0 0 0", "D3", "~", "~", "1 -25535 1", "S"}, false));
  const CheckRun run = RunCheck({"keys"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("  1 east has key 40001, 2 west has key -25535.\n"), std::string::npos) << run.out;
}

TEST(Check, StartsFromTheCurrentLocationAtThePrompt) {
  CheckDir d;
  const std::string report = AtThePrompt("flawed", "flawed", "107");
  const std::string section = "Locations that cannot be reached from 107:\n"
                              "  100\n  101\n  102\n  103\n  104\n  105\n  106\n  108\n\n";
  EXPECT_NE(report.find(section), std::string::npos) << report;
  EXPECT_NE(report.find("Unreachable locations:                8\n"), std::string::npos) << report;
}

TEST(Check, NotesAChangedLocationAndReadsTheFile) {
  CheckDir d;
  test::ResetAll();
  test::ScriptKeys("clean\nclean\n1\n");
  StartUp(S());
  test::Cmd("rname The New Gate");
  const Rows out = test::Cmd("check");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "The current location is changed and not saved; the check reads the file.");
  EXPECT_EQ(out[1], "Checked CLEAN.WLD (3 locations) and CLEAN.MOB (2 mobiles).");
  EndSession();
}

TEST(Check, ListingIsWrittenWithoutPauses) {
  CheckDir d;
  test::ResetAll();
  test::ScriptKeys("flawed\nflawed\n100\n");
  StartUp(S());
  int delays = 0;
  CurrentFrontend().delay = [&](int) { ++delays; };
  // A key waiting does not cut the report short: it is paged where someone
  // reads the screen, and written whole elsewhere.
  CurrentFrontend().keyWaiting = [] { return true; };
  test::ClearTranscript();
  ExecuteCommand(S(), "CHECK");
  const Rows out = test::Transcript();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "Levels outside 0 to 30 (information): 1") << test::TranscriptText();
  EXPECT_EQ(delays, 0);
  EndSession();
}

TEST(Check, HelpNamesTheCommand) {
  test::WalkWorld w;
  const Rows out = test::Cmd("help check");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "CHECK");
  EXPECT_EQ(test::Cmd("ch"), test::Cmd("check"));
}

// A world large enough for many ranges: locations 1..n in a two-way
// chain, each of `kLinesPerRoom` lines; one record without its "S" line,
// and a repeat of location 1 at the end.
constexpr int kLinesPerRoom = 16;
std::string ChainWorld(int n, int broken) {
  std::vector<std::string> lines;
  for (int v = 1; v <= n; ++v) {
    const std::vector<std::string> room = {
        "#" + std::to_string(v), "Link " + std::to_string(v) + "~",
        "A long corridor of the chain, with a line of text that makes it wider.", "~", "0 0 0",
        "D0", "~", "~", "0 -1 " + std::to_string(v < n ? v + 1 : -1),
        "D2", "~", "~", "0 -1 " + std::to_string(v > 1 ? v - 1 : -1),
        "E", "plaque~", "~"};
    lines.insert(lines.end(), room.begin(), room.end());
    lines.push_back(v == broken ? "" : "S");
  }
  for (const char* l : {"#1", "Link again~", "The first link once more.~", "0 0 0", "S"}) lines.push_back(l);
  return test::Lines(lines, false);
}

// The locations of a world file checked through the file's own pass and
// through an index built first, each started from location 1 (which the
// pass also finds first).
std::vector<CheckReport> BothWays(const char* name) {
  DataFile f;
  WorldChecker scanned, indexed;
  std::optional<Vnum> first;
  IndexScanner scan(false);
  const bool read = OpenDataFile(f, name) && ScanAndCheckLocations(f, scanned, first) && ScanDataFile(f, scan) &&
                    CheckLocations(f, scan.entries, static_cast<int>(scan.entries.size()) - 2, indexed);
  CloseDataFile(f);
  EXPECT_TRUE(read) << name;
  EXPECT_EQ(first, std::optional<Vnum>(1));
  return {scanned.Finish(1, false), indexed.Finish(1, false)};
}

TEST(Check, RecordsAcrossRangesKeepTheirLines) {
  const int n = 3000, broken = 1777;  // about 700 kB: many ranges
  // Without lines in front of the first record, and with more of them
  // than a range holds.
  for (const int front : {0, 8000}) {
    test::TempDir dir;
    std::string junk;
    for (int i = 0; i < front; ++i) junk += "junk\n";
    dir.Write("CHAIN.WLD", junk + ChainWorld(n, broken));
    auto lineOf = [front](int v) { return front + 1 + (v - 1) * (kLinesPerRoom + 1); };

    for (const CheckReport& r : BothWays("CHAIN.WLD")) {
      EXPECT_EQ(r.locations, n + 1);
      ASSERT_EQ(r.notWhole.size(), 1u);
      EXPECT_EQ(r.notWhole[0].record.vnum, broken);
      EXPECT_EQ(r.notWhole[0].record.line, lineOf(broken)) << front;
      ASSERT_EQ(r.repeated.size(), 1u);
      EXPECT_EQ(r.repeated[0].record.line, lineOf(n + 1)) << front;
      EXPECT_EQ(r.repeated[0].firstLine, lineOf(1)) << front;
      // The broken record and the repeat; the chain itself is whole: every
      // exit has its way back, and all is reached.
      EXPECT_EQ(r.Errors(), 2u);
      EXPECT_TRUE(r.oneWay.empty());
      EXPECT_TRUE(r.unreachable.empty());
    }
  }
}

// A record larger than a range spans several reads of the file.
TEST(Check, ARecordLargerThanARangeIsReadWhole) {
  test::TempDir dir;
  const int textLines = 6000;  // some 400 kB of description
  std::vector<std::string> lines = {"#1", "Small~", "~", "0 0 0", "D1", "~", "~", "0 -1 2", "S",
                                    "#2", "Huge~"};
  for (int i = 0; i < textLines; ++i) lines.push_back("A line of the longest description in the world, " + std::to_string(i));
  for (const char* l : {"~", "0 0 0", "D3", "~", "~", "0 -1 1", "S", "#3", "Cut short~", "~", "0 0 0"})
    lines.push_back(l);
  dir.Write("HUGE.WLD", test::Lines(lines, false));

  for (const CheckReport& r : BothWays("HUGE.WLD")) {
    EXPECT_EQ(r.locations, 3);
    ASSERT_EQ(r.notWhole.size(), 1u);  // only the last: the huge one read whole
    EXPECT_EQ(r.notWhole[0].record.vnum, 3);
    EXPECT_EQ(r.notWhole[0].record.line, 10 + 2 + textLines + 7);
    EXPECT_TRUE(r.oneWay.empty());  // 1 east to 2, 2 west to 1: both exits were read
    ASSERT_EQ(r.unreachable.size(), 1u);
    EXPECT_EQ(r.unreachable[0], 3);
  }
}

// The report as one pass over the files makes it: start-up's index, each
// record parsed by the room or mobile parser, its line counted from the
// file's start.
std::string OnePass(const std::string& world, const std::string& mobiles) {
  WorldChecker c;
  auto each = [](const std::string& bytes, bool names, auto take) {
    const std::vector<test::RecordBytes> records = test::RecordsOf(bytes, names);
    for (const test::RecordBytes& r : records)
      take(r.bytes, 1 + CountLineEnds(std::string_view(bytes).substr(0, r.offset)));
    return records.empty() ? std::nullopt : std::optional<int16_t>(records.front().vnum);
  };
  const std::optional<int16_t> first = each(world, false, [&c](std::string_view record, int line) {
    Room room;
    RecordFindings found;
    const RecordReading read = ParseRoom(record, room);
    found.shortfall = read.shortfall;
    found.steppedOver = read.stepped;
    found.endMarker = room.source->whole ? EndMarkerBehind(room.source->lines, room.source->pieces) : -1;
    c.AddRoom(LinksOf(room, line), found);
  });
  each(mobiles, true, [&c](std::string_view record, int line) {
    Mobile m;
    const RecordReading read = ParseMobile(record, m);
    RecordFindings found;
    found.shortfall = read.shortfall;
    found.steppedOver = read.stepped;
    found.endMarker = found.Whole() ? EndMarkerBehind(m.source->lines, m.source->pieces) : -1;
    c.AddMobile(FactsOf(m, line), found);
  });
  std::string text;
  WriteCheckReport(c.Finish(first, true), "W.WLD", "M.MOB", [&text](const std::string& line, ReportLine) {
    text += line + "\n";
    return true;
  });
  return text;
}

// Mobiles 1..n; every name line starts with "#", and every third one is a
// head's shape with its "~" on the next line, so a range that started on
// one would take it for a head; now and then a vnum comes twice or the
// dice do not read.
std::string HashNamedMobiles(int n) {
  std::vector<std::string> lines;
  for (int v = 1; v <= n; ++v) {
    const int vnum = v % 97 == 0 ? v - 1 : v;
    const std::string dice = v % 89 == 0 ? "1x8+2" : "1d8+2";
    lines.push_back("#" + std::to_string(vnum));
    if (v % 3 == 0) {
      lines.push_back("#" + std::to_string(v + 1));
      lines.push_back("~");
    } else {
      lines.push_back("#" + std::to_string(v) + " hash-named~");
    }
    for (const std::string& l : std::vector<std::string>{
             "the thing~", "A thing stands here.", "~", "~", "0 0 0 S", "5 20 5 " + dice + " 1d4+0", "10 100", "8 8 0"})
      lines.push_back(l);
  }
  return test::Lines(lines, false);
}

// Files far larger than a range, cut at every kind of place: the reading
// in ranges gives the report of one pass.
TEST(Check, RangesReadAsOnePass) {
  const std::string chain = ChainWorld(3000, 1777);
  auto withLine = [&chain](int room, const std::string& line) {
    // A line put in front of the record of `room` (1-based).
    std::string w = chain;
    const size_t at = w.find("\n#" + std::to_string(room) + "\n");
    return w.insert(at + 1, line);
  };
  const std::string hashDescriptions = [&chain] {
    std::string w = chain;
    for (size_t at = 0; (at = w.find("A long corridor", at)) != std::string::npos; at += 4) w.replace(at, 2, "#A");
    return w;
  }();
  const struct {
    const char* what;
    std::string world, mobiles;
  } cases[] = {
      {"mobiles named with a \"#\"", ChainWorld(40, 0), HashNamedMobiles(3000)},
      {"the table ended by \"$\" half way", withLine(1500, "#20000\n$~\n"), HashNamedMobiles(10)},
      {"the table ended by \"#-1\" half way", withLine(2500, "#-1\n"), HashNamedMobiles(10)},
      {"description lines that start with \"#\"", hashDescriptions, HashNamedMobiles(10)},
      {"lines in front of the first record, for several ranges",
       [&chain] {
         std::string w;
         for (int i = 0; i < 8000; ++i) w += "junk\n";
         return w + chain;
       }(), HashNamedMobiles(10)},
      {"CR LF", [&chain] {
         std::string w;
         for (char ch : chain) w += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         return w;
       }(), HashNamedMobiles(10)},
  };
  for (const auto& c : cases) {
    CheckDir d;
    d.dir.Write("W.WLD", c.world);
    d.dir.Write("M.MOB", c.mobiles);
    const CheckRun run = RunCheck({"W", "M"});
    EXPECT_EQ(run.out, OnePass(c.world, c.mobiles)) << c.what;
  }
}

// Where and why a record does not read whole, as the game reads it; the
// pass over the file and the index give the same list.
TEST(Check, RecordsNotReadWholeSayWhereAndWhy) {
  const std::string rooms = test::Lines(
      {"#1", "No end~", "~", "0 0 0",                                // lines 1-4: no "S" before #2
       "#2", "Short numbers~", "~", "0 8", "S",                      // 5-9
       "#3", "One number~", "~", "0 0 0", "D0", "~", "~", "1", "S",  // 10-18
       "#4", "Open", "text", "0 0 0", "S",                            // 19-23: the name's "~" never comes
       "#5", "Whole~", "~", "0 0 0", "S",                             // 24-28
       "#6", "Four words~", "~", "0 8 1 0", "S",                      // 29-33: fits neither layout
       "#7", "Six words~", "~", "0 0 0 0 0 1", "S", "T 3",            // 34-39: tbaMUD's, whole
       "#8", "Five words~", "~", "0 0 0 0 1", "S"},                   // 40-44
      false);
  const std::string mobiles = test::Lines(
      {"#1", "troll~", "the troll~", "A troll.", "~", "2 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#2", "elf~", "an elf~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "Str: 12",
       "#3", "rat~", "a rat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10",
       "#4", "cat~", "a cat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#5", "orc~", "an orc~", "~", "~", "2 0 0 0 0 500 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",  // 37-45
       "#6", "imp~", "an imp~", "~", "~", "2 0 0 0 0 0 0 0 500 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "Str: 3", "E", "T 5"},
      false);
  const Rows listed = {
      "  Location 1 at line 1: \"S\" not found.",
      "  Location 2 at line 5: line 8 holds 2 of its 3 numbers.",
      "  Location 3 at line 10: line 17 holds 1 of its 3 numbers.",
      "  Location 4 at line 19: the text from line 20 has no \"~\".",
      "  Location 6 at line 29: line 32 holds 4 numbers, which fit neither layout (3 or 6).",
      "  Location 8 at line 40: line 43 holds 5 numbers, which fit neither layout (3 or 6).",
      "  Mobile 1 at line 1: the text from line 6 has no \"~\".",
      "  Mobile 2 at line 10: \"E\" not found.",
      "  Mobile 3 at line 20: its numbers stop short at line 27.",
      "  Mobile 5 at line 37: line 42 holds 7 numbers, which fit neither layout (4 or 10).",
  };
  test::TempDir dir;
  dir.Write("W.WLD", rooms);
  dir.Write("M.MOB", mobiles);
  const CheckRun run = RunCheck({"W", "M"});
  Rows lines;
  for (size_t b = 0, e; (e = run.out.find('\n', b)) != std::string::npos; b = e + 1) lines.push_back(run.out.substr(b, e - b));
  const auto at = std::find(lines.begin(), lines.end(), "Records not read whole:");
  ASSERT_NE(at, lines.end()) << run.out;
  EXPECT_EQ(Rows(at + 1, at + 1 + static_cast<long>(listed.size())), listed) << run.out;
  EXPECT_EQ(run.out, OnePass(rooms, mobiles));
}

// A record behind an end marker, which the game's loader stops at, is never
// read by the game: it is listed, wherever the marker stands between the
// records and whatever follows it. A line "$" inside a text is no marker,
// and a marker that only blank lines follow has no record behind it.
TEST(Check, RecordsBehindAnEndMarkerAreListed) {
  const std::string mob1 = "#1\ncat~\na cat~\n~\n~\n0 0 0 S\n1 20 9 1d4+2 1d2+0\n0 10\n8 8 1\n";
  const std::string mob2 = "#2\nrat~\na rat~\n~\n~\n0 0 0 S\n1 20 9 1d4+2 1d2+0\n0 10\n8 8 1\n";
  const std::string room1 = "#1\nOne~\n~\n0 0 0\nS\n";  // lines 1-5
  const std::string room2 = "#2\nTwo~\n~\n0 0 0\nS\n";
  const struct {
    const char* what;
    std::string rooms, mobiles;
    Rows listed;
  } cases[] = {
      {"a blank line behind the marker", room1 + "$\n\n" + room2, mob1 + mob2,
       {"  Location 2 at line 8: stands behind the end marker at line 6; the game never reads it."}},
      {"\"$~\" and two records behind it", room1 + "$~\n" + room2 + "#3\nThree~\n~\n0 0 0\nS\n", mob1 + mob2,
       {"  Location 2 at line 7: stands behind the end marker at line 6; the game never reads it.",
        "  Location 3 at line 12: stands behind the end marker at line 6; the game never reads it."}},
      {"a stray line between", room1 + "$\nstray\n" + room2, mob1 + mob2,
       {"  Location 2 at line 8: stands behind the end marker at line 6; the game never reads it."}},
      {"behind a mobile", room1 + room2, mob1 + "$\n\n" + mob2,
       {"  Mobile 2 at line 12: stands behind the end marker at line 10; the game never reads it."}},
      {"a \"$\" line inside a text", "#1\nOne~\n$\n~\n0 0 0\nS\n" + room2, mob1 + mob2, {}},
      {"only blank lines behind the marker", room1 + room2 + "$\n\n\n", mob1 + mob2 + "$~\n\n", {}},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("W.WLD", c.rooms);
    dir.Write("M.MOB", c.mobiles);
    const CheckRun run = RunCheck({"W", "M"});
    Rows lines;
    for (size_t b = 0, e; (e = run.out.find('\n', b)) != std::string::npos; b = e + 1)
      lines.push_back(run.out.substr(b, e - b));
    const auto at = std::find(lines.begin(), lines.end(), "Records not read whole:");
    if (c.listed.empty()) {
      EXPECT_EQ(at, lines.end()) << c.what << "\n" << run.out;
    } else {
      ASSERT_NE(at, lines.end()) << c.what << "\n" << run.out;
      EXPECT_EQ(Rows(at + 1, at + 1 + static_cast<long>(c.listed.size())), c.listed) << c.what << "\n" << run.out;
      EXPECT_EQ(run.status, 1) << c.what;
    }
    EXPECT_EQ(run.out, OnePass(c.rooms, c.mobiles)) << c.what;
  }
}

// A line that begins with "#" and is no head belongs to the record in front
// of it: between blocks, behind a location's "S" or behind a mobile's
// numbers it is listed as stepped over; inside a text it is a line of it.
TEST(Check, LinesThatBeginWithAHashAndAreNoHeads) {
  const std::string rooms = test::Lines(
      {"#1", "Guide~", "##00 to ##99.", "~", "0 0 0", "#1 rule: be kind", "S", "#====#",  // lines 1-8
       "#2", "Office~", "~", "0 0 0", "S"},
      false);
  const std::string mobiles = test::Lines(
      {"#1", "guide~", "the guide~", "~", "#1 rule: answer.", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#abc", "#2", "cat~", "a cat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1"},
      false);
  test::TempDir dir;
  dir.Write("W.WLD", rooms);
  dir.Write("M.MOB", mobiles);
  const CheckRun run = RunCheck({"W", "M"});
  const std::string listed =
      "Lines stepped over (information):\n"
      "  Location 1 at line 1: line 6 stepped over.\n"
      "  Location 1 at line 1: line 8 stepped over.\n"
      "  Mobile 1 at line 1: line 11 stepped over.\n";
  EXPECT_NE(run.out.find(listed), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Checked W.WLD (2 locations) and M.MOB (2 mobiles)."), std::string::npos) << run.out;
  EXPECT_EQ(run.out, OnePass(rooms, mobiles));
}

TEST(Check, LinesSteppedOverAreInformation) {
  // The parser does not report such lines yet; what it hands in with a
  // record is listed with the line in the file.
  WorldChecker c;
  Room room;
  room.vnum = 5;
  room.name = "Here";
  room.description.lines = {"Text.", "@"};
  RecordFindings found;
  found.steppedOver = {3, 7};
  c.AddRoom(LinksOf(room, 10), found);
  const CheckReport r = c.Finish(5, false);
  EXPECT_EQ(r.Errors(), 0u);
  Rows lines;
  WriteCheckReport(r, "W.WLD", "", [&](const std::string& line, ReportLine) {
    lines.push_back(line);
    return true;
  });
  const Rows section = {"Lines stepped over (information):", "  Location 5 at line 10: line 13 stepped over.",
                        "  Location 5 at line 10: line 17 stepped over."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), section.begin(), section.end()), lines.end())
      << test::Joined(lines);
  EXPECT_TRUE(test::Has(lines, "Lines stepped over (information):     2"));
}

}  // namespace
}  // namespace rk
