// The world checks: the report of CHECK and of roomkit --check on small
// worlds (the game's verdict first, the errors by weight, the information
// counted), the exit statuses and JSON lines, the start locations, what the
// resets and the objects make of doors and equipment, the reading of large
// files in ranges, and the dice rule.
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
#include "core/settings.h"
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

// The fixture of every kind of finding, from location 100: DikuMUD's world
// (single files, classic lines) with a line in front of its first record,
// no "$" at the end of either file, a record without its "S" and a
// repeated one behind it, dice that do not read.
const char* const kFlawedReport = R"(Checked FLAWED.WLD and FLAWED.MOB as DikuMUD's world: 10 locations, 4 mobiles.
Start locations: 100 (set in MUDDEFS.MUD).
No zone file: the resets and the zones' order are not checked.
No object file: objects, keys and wear positions are not checked.
DikuMUD will not boot this world: 2 findings stop it.

Will not boot (2):
  Files without their "$" (1):
    FLAWED.WLD:126: location 108: the file ends without its "$" line; DikuMUD stops.
  Files without a line that begins with "$" (1):
    FLAWED.MOB:45: the file has no line that begins with "$"; DikuMUD stops.

Disabled at boot (1):
  Exits to locations that do not exist (1):
    FLAWED.WLD:2: location 100: south leads to 199, which does not exist.

Wrong in play (15):
  Records the game reads on past their end (1):
    FLAWED.WLD:1: DikuMUD reads on past the record's end, up to line 25: the records between are read as its lines.
  Records DikuMUD reads under the number before them (1):
    FLAWED.WLD:1: "Rooms" stands where a head must: DikuMUD reads it as the record's name, under the number before.
  Words where DikuMUD reads a number (2):
    FLAWED.MOB:20: mobile 2: DikuMUD reads "3x8+2" where a number must stand: the value is lost and the fields behind it read out of step.
    FLAWED.MOB:31: mobile 3: DikuMUD reads "10D10+100" where a number must stand: the value is lost and the fields behind it read out of step.
  Words DikuMUD steps over in a location (1):
    FLAWED.WLD:116: location 108: DikuMUD steps over "#101" and 11 more words looking for "D", "E" or "S".
  Doors that do not match the other side (4):
    FLAWED.WLD:25: location 101: east has key 500, 103 west has key 501.
    FLAWED.WLD:39: location 102: up has no door, 106 down has one.
    FLAWED.WLD:49: location 103: north has door type 2, 104 south has type 1.
    FLAWED.WLD:63: location 104: east has a door, 105 west has none.
  Exits into locations with no way back (1):
    FLAWED.WLD:2: location 100: east leads into 102, from which no way leads back to the start locations (and it is no death trap).
  Locations not reached from the start locations (1):
    FLAWED.WLD:101: location 107: no exit leads there from the start locations, though its zone is reached.
  Numbers used twice (Roomkit edits the first record) (2):
    FLAWED.WLD:116: location 101: repeats the one at line 25.
    FLAWED.MOB:34: mobile 1: repeats the one at line 1.
  Numbers out of order (the game looks records up in a sorted table) (2):
    FLAWED.WLD:116: location 101: comes behind 108: the game's lookup by number can miss it.
    FLAWED.MOB:34: mobile 1: comes behind 3: the game's lookup by number can miss it.

Information (4; --all lists it):
  One-way exits                                                     1
  Records Roomkit does not read whole (it saves them as they stand) 1
  Dice Roomkit does not read as count d sides + bonus               1
  Mobile levels outside 0 to 30                                     1

Found: 2 will not boot, 1 disabled at boot, 15 wrong in play; 4 information.
)";

// The information as --all lists it.
const char* const kFlawedInformation = R"(Information (4):
  One-way exits (1):
    FLAWED.WLD:2: location 100: east leads to 102, which has no exit west back.
  Records Roomkit does not read whole (it saves them as they stand) (1):
    FLAWED.WLD:107: location 108: "S" not found.
  Dice Roomkit does not read as count d sides + bonus (1):
    FLAWED.MOB:12: mobile 2: it has hit dice "3x8+2".
  Mobile levels outside 0 to 30 (1):
    FLAWED.MOB:23: mobile 3: it is level 45.
)";

// CR LF line ends, every record as the game reads it.
const char* const kCleanReport = R"(Checked CLEAN.WLD and CLEAN.MOB as DikuMUD's world: 3 locations, 2 mobiles.
Start locations: 1 (set in MUDDEFS.MUD).
No zone file: the resets and the zones' order are not checked.
No object file: objects, keys and wear positions are not checked.
DikuMUD will boot this world.

Found: 0 will not boot, 0 disabled at boot, 0 wrong in play; 0 information.
)";

// The check fixtures and the help file in a temporary directory.
struct CheckDir {
  test::TempDir dir;
  CheckDir() {
    test::CopyDir(kCheckData, dir.path);
    std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD", dir.path + "/HELP.MUD");
  }
  // The start locations as a builder sets them in the settings file.
  void StartAt(const std::vector<int32_t>& starts) const {
    Settings settings;
    settings.startRooms = starts;
    ASSERT_EQ(WriteSettings(settings, CopyBuffers{}, "WORK.WLD", "WORK.MOB").err, 0);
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

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// CHECK typed at the prompt of a program started on the files at `start`.
// The report at the prompt, its findings broken to fit the screen joined
// again: a piece goes on two blanks deeper than its finding.
std::string AtThePrompt(const std::string& world, const std::string& mob, const std::string& start,
                        const std::string& line = "check") {
  test::ResetAll();
  test::ScriptKeys(world + "\n" + mob + "\n" + start + "\n");
  EXPECT_FALSE(StartUp(S()).failed);
  const std::vector<std::string> shown = test::Cmd(line);
  EndSession();
  std::vector<std::string> lines;
  for (const std::string& l : shown) {
    EXPECT_LE(l.size(), 79u) << l;
    const size_t indent = l.find_first_not_of(' ');
    const bool piece = !lines.empty() && indent == 6 && lines.back().find_first_not_of(' ') == 4;
    if (piece) lines.back() += " " + l.substr(indent);
    else lines.push_back(l);
  }
  return test::Joined(lines);
}

TEST(Check, ReportOnFlawedAndCleanWorlds) {
  const struct {
    std::vector<std::string> args;
    int32_t start;
    const char* report;
    int status;
  } cases[] = {
      // The file names go by the rule of the start-up questions: any case,
      // the extension added; the files on disk are in lower case.
      {{"flawed", "flawed"}, 100, kFlawedReport, kCheckNoBoot},
      {{"FLAWED.WLD", "Flawed.Mob"}, 100, kFlawedReport, kCheckNoBoot},
      {{"clean", "clean.mob"}, 1, kCleanReport, kCheckClean},
  };
  for (const auto& c : cases) {
    CheckDir d;
    d.StartAt({c.start});
    const CheckRun run = RunCheck(c.args);
    EXPECT_EQ(run.out, c.report) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.err, "") << c.args[0];
    // At the prompt the report is the same, CHECK ALL named for the list.
    std::string prompt = c.report;
    if (const size_t at = prompt.find("--all lists it"); at != std::string::npos) prompt.replace(at, 5, "CHECK ALL");
    EXPECT_EQ(AtThePrompt(c.args[0], c.args[1], std::to_string(c.start)), prompt) << c.args[0];
  }
  // --all and CHECK ALL list the information in full.
  CheckDir d;
  d.StartAt({100});
  const std::string all = RunCheck({"--all", "flawed", "flawed"}).out;
  EXPECT_TRUE(Has(all, kFlawedInformation)) << all;
  EXPECT_TRUE(Has(AtThePrompt("flawed", "flawed", "100", "check all"), kFlawedInformation));
}

// Without a mobile file named, the one beside the world file is checked;
// without one there, the mobiles are not.
TEST(Check, MobileFileBesideTheWorld) {
  CheckDir d;
  d.StartAt({100});
  const CheckRun both = RunCheck({"flawed", "flawed"});
  const CheckRun beside = RunCheck({"flawed"});
  EXPECT_EQ(beside.status, both.status);
  EXPECT_EQ(beside.out, both.out);
  std::filesystem::remove(d.dir.path + "/flawed.mob");
  const CheckRun run = RunCheck({"flawed"});
  EXPECT_EQ(run.status, kCheckNoBoot);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Checked FLAWED.WLD as DikuMUD's world: 10 locations, mobiles not checked.");
  EXPECT_TRUE(Has(run.out, "  Numbers used twice (Roomkit edits the first record) (1):\n")) << run.out;
  EXPECT_FALSE(Has(run.out, "FLAWED.MOB")) << run.out;
  EXPECT_FALSE(Has(run.out, "mobile ")) << run.out;
}

// Worlds of a few lines: the verdict and the exit status.
std::string Ended(std::vector<std::string> lines, const char* end = "$~") {
  lines.push_back("#99999");
  lines.push_back(end);
  return test::Lines(lines, false);
}

TEST(Check, ExitStatusTellsTheWeights) {
  const std::vector<std::string> two = {"#1", "Here~", "Here it is.~", "0 0 0", "D0", "~", "~", "0 -1 2", "S",
                                        "#2", "There~", "There it is.~", "0 0 0", "D2", "~", "~", "0 -1 1", "S"};
  const std::string sage = Ended({"#1", "sage~", "the sage~", "~", "~", "0 0 0 S", "1 20 0 1d8+0 1d4+0", "0 0", "8 8 0"});
  const struct {
    const char* what;
    std::string world;
    std::string mobiles;
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {"nothing to tell", Ended(two), sage, {"--start", "1"}, kCheckClean, "DikuMUD will boot this world."},
      // A one-way exit (up, beside a way back) and a mobile of level 40:
      // information alone.
      {"information alone",
       Ended({"#1", "Here~", "Here it is.~", "0 0 0", "D0", "~", "~", "0 -1 2", "D4", "~", "~", "0 -1 2", "S",
              "#2", "There~", "There it is.~", "0 0 0", "D2", "~", "~", "0 -1 1", "S"}),
       Ended({"#1", "sage~", "the sage~", "~", "~", "0 0 0 S", "40 20 0 1d8+0 1d4+0", "0 0", "8 8 0"}),
       {"--start", "1"}, kCheckClean, "Information (2; --all lists it):\n  One-way exits "},
      {"a door on one side", Ended({"#1", "Here~", "Here it is.~", "0 0 0", "D0", "~", "door~", "1 -1 2", "S", "#2", "There~",
                                    "~", "0 0 0", "D2", "~", "~", "0 -1 1", "S"}),
       sage, {"--start", "1"}, kCheckErrors, "north has a door, 2 south has none."},
      {"the start location missing", Ended(two), sage, {}, kCheckErrors, "start location 3001: it does not exist"},
      {"no end marker", test::Lines(two, false), sage, {"--start", "1"}, kCheckNoBoot,
       "the file ends without its \"$\" line"},
      // tbaMUD's marks make it tbaMUD's world, whose mortal start must exist.
      {"tbaMUD's world without 3001", Ended({"#1", "Here~", "Here it is.~", "0 0 0 0 0 0", "S"}, "$"), sage, {}, kCheckNoBoot,
       "tbaMUD stops (\"Mortal start room does not exist\")."},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("W.WLD", c.world);
    dir.Write("M.MOB", c.mobiles);
    std::vector<std::string> args = c.args;
    args.push_back("W");
    args.push_back("M");
    const CheckRun run = RunCheck(args);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
    EXPECT_TRUE(Has(run.out, c.says)) << c.what << "\n" << run.out;
  }
}

TEST(Check, BadArgumentsAreStatusTwo) {
  CheckDir d;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"--start", "x", "flawed"}, {"--start", "", "flawed"},
                                             {"--loud", "flawed"}, {"flawed", "flawed", "flawed"}}) {
    const CheckRun run = RunCheck(args);
    EXPECT_EQ(run.status, kCheckBadArgument) << (args.empty() ? "" : args[0]);
    EXPECT_TRUE(Has(run.err, "usage: roomkit --check")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// --json: one object a finding, its six fields in order, nulls where a
// finding has none, and every field escaped.
TEST(Check, JsonLines) {
  CheckDir d;
  d.StartAt({100});
  const CheckRun run = RunCheck({"--json", "flawed", "flawed"});
  EXPECT_EQ(run.status, kCheckNoBoot);
  Rows lines;
  for (size_t b = 0, e; (e = run.out.find('\n', b)) != std::string::npos; b = e + 1) lines.push_back(run.out.substr(b, e - b));
  ASSERT_EQ(lines.size(), 22u) << run.out;  // 2 + 1 + 15 + the 4 of the information
  for (const std::string& l : lines) {
    EXPECT_EQ(l.rfind("{\"weight\":\"", 0), 0u) << l;
    for (const char* key : {"\",\"kind\":\"", ",\"file\":", ",\"line\":", ",\"record\":", ",\"text\":\""})
      EXPECT_TRUE(Has(l, key)) << key << " in " << l;
    EXPECT_EQ(l.back(), '}') << l;
  }
  EXPECT_EQ(lines[1],
            R"({"weight":"will not boot","kind":"diku-no-dollar","file":"FLAWED.MOB","line":45,"record":null,)"
            R"("text":"the file has no line that begins with \"$\"; DikuMUD stops."})");
  EXPECT_TRUE(Has(run.out, R"({"weight":"information","kind":"level","file":"FLAWED.MOB","line":23,)"
                           R"("record":"mobile 3","text":"it is level 45."})"))
      << run.out;

  const struct {
    std::string in;
    const char* out;
  } strings[] = {
      {"plain", R"("plain")"},
      {"say \"hi\" \\ back", R"("say \"hi\" \\ back")"},
      {"tab\there\nline\r\x01", R"("tab\there\nline\r\u0001")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 stands
      {"caf\xe9", R"("caf\u00e9")"},      // a byte of ISO 8859-1 is its character
      {"\xc3", R"("\u00c3")"},            // a sequence cut short
      {"\x7f", R"("\u007f")"},
  };
  for (const auto& s : strings) EXPECT_EQ(JsonString(s.in), s.out) << s.out;
}

// Reach is followed from the start locations: the game's (3001 and, for
// CircleMUD and tbaMUD, 1204 and 1202), those of the settings, those of
// --start; a zone no exit reaches is information, a location in a reached
// zone that none reaches an error.
TEST(Check, ReachFromTheStartLocations) {
  test::TempDir dir;
  // Zone 30: 3001 and 3002 linked both ways, 3003 linked to nothing;
  // zone 31 (3100) reached by no exit.
  dir.Write("W.WLD", Ended({"#3001", "Temple~", "The temple.~", "30 0 0", "D0", "~", "~", "0 -1 3002", "S",
                            "#3002", "Square~", "The square.~", "30 0 0", "D2", "~", "~", "0 -1 3001", "S",
                            "#3003", "Cellar~", "The cellar.~", "30 0 0", "S",
                            "#3100", "Island~", "The island.~", "31 0 0", "S"}));
  dir.Write("W.MOB", Ended({}));
  const CheckRun game = RunCheck({"W", "W"});
  EXPECT_EQ(game.status, kCheckErrors) << game.out;
  EXPECT_TRUE(Has(game.out, "Start locations: 3001 (DikuMUD's).\n")) << game.out;
  EXPECT_TRUE(Has(game.out, "    W.WLD:19: location 3003: no exit leads there from the start locations")) << game.out;
  EXPECT_TRUE(Has(game.out, "  Zones no exit reaches from the start locations (portals, teleports or scripts may) 1\n"))
      << game.out;
  EXPECT_TRUE(Has(RunCheck({"--all", "W", "W"}).out,
                  "    W.WLD:24: locations 3100 to 3199: no exit reaches its 1 location.\n"));
  // Started from 3100 as well, nothing is unreached; from 3003 alone,
  // 3001 and 3002 are in a reached zone and unreached.
  EXPECT_EQ(RunCheck({"--start", "3001,3100,3003", "W", "W"}).status, kCheckClean);
  const CheckRun cellar = RunCheck({"--start=3003", "W", "W"});
  EXPECT_TRUE(Has(cellar.out, "Start locations: 3003 (given with --start).\n")) << cellar.out;
  EXPECT_TRUE(Has(cellar.out, "  Locations not reached from the start locations (2):\n")) << cellar.out;
  // The setting, at the prompt and on the command line; --start goes first.
  CheckDir settings;
  settings.StartAt({3003, 3100});
  std::filesystem::copy(dir.path + "/W.WLD", "W.WLD");
  std::filesystem::copy(dir.path + "/W.MOB", "W.MOB");
  EXPECT_TRUE(Has(RunCheck({"W", "W"}).out, "Start locations: 3003, 3100 (set in MUDDEFS.MUD).\n"));
  EXPECT_TRUE(Has(RunCheck({"--start", "3001", "W", "W"}).out, "Start locations: 3001 (given with --start).\n"));
  EXPECT_TRUE(Has(AtThePrompt("W", "W", "3001"), "Start locations: 3003, 3100 (set in MUDDEFS.MUD)."));
}

// The Family setting names the game whose rules the check follows, where
// the files would tell another: classic single files checked as tbaMUD's
// world, whose loader stops without its mortal start room.
TEST(Check, TheFamilySettingNamesTheGame) {
  test::TempDir dir;
  dir.Write("W.WLD", Ended({"#1", "Here~", "Here it is.~", "0 0 0", "S"}));
  dir.Write("W.MOB", Ended({}));
  EXPECT_EQ(RunCheck({"W", "W"}).status, kCheckErrors);  // DikuMUD's: no start room is wrong in play
  Settings settings;
  settings.family = "tbamud";
  ASSERT_EQ(WriteSettings(settings, CopyBuffers{}, "W.WLD", "W.MOB").err, 0);
  const CheckRun run = RunCheck({"W", "W"});
  EXPECT_EQ(run.status, kCheckNoBoot) << run.out;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Checked W.WLD and W.MOB as tbaMUD's world (named in MUDDEFS.MUD): 1 location, 0 mobiles.");
  EXPECT_TRUE(Has(run.out, "Start locations: 3001, 1204, 1202 (tbaMUD's)")) << run.out;
}

// An exit into a location with no way back is an error unless the
// location is a death trap (flag bit 1).
TEST(Check, ExitsIntoTraps) {
  for (const char* flags : {"0", "2"}) {
    test::TempDir dir;
    dir.Write("W.WLD", Ended({"#3001", "Temple~", "~", "30 0 0", "D5", "~", "~", "0 -1 3002", "S",
                              "#3002", "Pit~", "~", std::string("30 ") + flags + " 0", "S"}));
    dir.Write("W.MOB", Ended({}));
    const CheckRun run = RunCheck({"W", "W"});
    EXPECT_EQ(Has(run.out, "W.WLD:1: location 3001: down leads into 3002, from which no way leads back"),
              std::string(flags) == "0")
        << run.out;
  }
}

// What the resets and the objects make of doors and equipment: a door key
// of 0 or -1 on a door no reset locks is nothing to tell; a key naming no
// object, information; a door the resets lock that no key opens, an
// error; an object worn where its wear flags do not allow.
TEST(Check, DoorsKeysAndWear) {
  test::TempDir dir;
  dir.Write("W.WLD", Ended({"#3001", "Temple~", "~", "30 0 0", "D0", "~", "door~", "1 -1 3002", "D1", "~", "gate~",
                            "1 0 3003", "D2", "~", "grate~", "1 3099 3004", "D3", "~", "hatch~", "1 3098 3005", "S",
                            "#3002", "North~", "~", "30 0 0", "D2", "~", "door~", "1 -1 3001", "S",
                            "#3003", "East~", "~", "30 0 0", "D3", "~", "gate~", "1 0 3001", "S",
                            "#3004", "South~", "~", "30 0 0", "D0", "~", "grate~", "1 3099 3001", "S",
                            "#3005", "West~", "~", "30 0 0", "D1", "~", "hatch~", "1 3098 3001", "S"}));
  dir.Write("W.MOB", Ended({"#3000", "guard~", "the guard~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10",
                            "8 8 1"}));
  // A sword (wield, bit 13, and take) and a helmet (head, bit 4).
  dir.Write("W.OBJ", Ended({"#3010", "sword~", "a sword~", "~", "~", "5 0 8193", "0 0 0 0", "1 1 0",
                            "#3011", "helmet~", "a helmet~", "~", "~", "9 0 17", "0 0 0 0", "1 1 0"}));
  // The first guard wields the sword, and the helmet finds the place taken
  // (and is lost, yet in the world: the second helmet's max is 2); the
  // second guard wields the helmet.
  dir.Write("W.ZON", test::Lines({"#30", "Temple~", "3099 30 2", "M 0 3000 2 3001", "E 1 3010 1 16", "E 1 3011 1 16",
                                  "M 0 3000 2 3001", "E 1 3011 2 16", "D 0 3001 0 2", "D 0 3001 1 1", "D 0 3001 3 2",
                                  "S", "#99999", "$~"},
                                 false));
  const CheckRun run = RunCheck({"--all", "W", "W"});
  EXPECT_EQ(run.status, kCheckErrors) << run.out;
  // The locked north door has no key; the west one a key that names no object.
  EXPECT_TRUE(Has(run.out, "W.ZON:9: zone 30: D locks location 3001 north, which has no key.\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "W.ZON:11: zone 30: D locks location 3001 west, whose key 3098 names no object.\n"));
  // Keys 0 and -1 of doors no reset locks: nothing; 3099, and 3098 on the
  // side no reset locks: information.
  EXPECT_FALSE(Has(run.out, "key 0")) << run.out;
  EXPECT_FALSE(Has(run.out, "key -1")) << run.out;
  EXPECT_TRUE(Has(run.out, "  Door keys that name no object (3):\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "W.WLD:1: location 3001: south: key 3099 names no object.\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "W.WLD:40: location 3004: north: key 3099 names no object.\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "W.WLD:49: location 3005: east: key 3098 names no object.\n")) << run.out;
  // The place taken; the helmet wielded.
  EXPECT_TRUE(Has(run.out, "W.ZON:6: zone 30: E the mobile wears something at position 16 already; the object is lost.\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "W.ZON:8: zone 30: E object 3011 is worn at wield (16), which its wear flags do not allow.\n"))
      << run.out;
  EXPECT_FALSE(Has(run.out, "E object 3010")) << run.out;
}

// The loader's text of a kind of finding, by its key.
std::string LoaderOf(const std::string& key) {
  for (const BootRuleRow& row : BootRuleRows())
    if (key == row.key) return row.loader;
  const CheckKindRow* row = FindCheckKind(key);
  return row ? row->loader : "";
}

// One fixture for each rule of the world as a whole that the games stop on
// or drop by: the start rooms, the exits, the zones' order and the resets
// (the rules of the records' own reading are boot_rules_test's). Each is
// found with its weight in the family the files make, the game's own rule
// named beside it.
TEST(Check, EachWorldRuleAFixture) {
  using Files = std::vector<std::pair<std::string, std::vector<std::string>>>;
  const std::vector<std::string> rooms = {"#3001", "Temple~", "~", "30 0 0", "D0", "~", "~", "0 -1 3002", "S",
                                          "#3002", "Square~", "~", "30 0 0", "D2", "~", "~", "0 -1 3001", "S"};
  const std::vector<std::string> mobiles = {"#3000", "guard~", "the guard~", "~", "~", "0 0 0 S",
                                            "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1"};
  const std::vector<std::string> objects = {"#3010", "sword~", "a sword~", "~", "~", "5 0 8193", "0 0 0 0", "1 1 0",
                                            "#3011", "sack~", "a sack~", "~", "~", "15 0 1", "10 0 0 0", "1 1 0"};
  auto ended = [](std::vector<std::string> lines) {
    lines.push_back("#99999");
    lines.push_back("$~");
    return lines;
  };
  // Single files; a zone of DikuMUD's numbers line (top, lifespan, mode)
  // or of CircleMUD's (bottom too).
  auto world = [&](const std::vector<std::string>& zone, bool circle, std::vector<std::string> wld = {}) {
    if (wld.empty()) wld = rooms;
    std::vector<std::string> zon = {"#30", "Town~", circle ? "3000 3099 30 2" : "3099 30 2"};
    zon.insert(zon.end(), zone.begin(), zone.end());
    zon.push_back("S");
    if (!circle) zon.push_back("#99999");
    zon.push_back("$~");
    return Files{{"W.WLD", ended(wld)}, {"W.MOB", ended(mobiles)}, {"W.OBJ", ended(objects)}, {"W.ZON", zon}};
  };
  const struct {
    const char* what;
    Files files;
    std::vector<std::string> args;
    const char* kind;
    const char* weight;
    const char* loader;  // the game's rule, as its row names it
  } cases[] = {
      {"an exit to a location that does not exist",
       world({}, false, {"#3001", "Temple~", "~", "30 0 0", "D1", "~", "~", "0 -1 3099", "S"}), {"W", "W"},
       "missing-target", "disabled at boot", "renum_world"},
      {"no mortal start room", world({}, true), {"--start", "3050", "W", "W"}, "start-missing", "will not boot",
       "Mortal start room does not exist"},
      {"DikuMUD's start room missing", world({}, false), {"--start", "3050", "W", "W"}, "start-missing",
       "wrong in play", "real_room(3001)"},
      {"no immortal start room", world({}, true), {"W", "W"}, "start-fallback", "disabled at boot",
       "Immort start room does not exist"},
      {"a reset naming a mobile that does not exist", world({"M 0 3999 1 3001"}, true), {"W", "W"},
       "reset-missing-record", "disabled at boot", "Invalid vnum"},
      {"the same in DikuMUD's world", world({"M 0 3999 1 3001"}, false), {"W", "W"}, "reset-missing-record",
       "will not boot", "record -1"},
      {"a D reset of an exit that does not exist", world({"D 0 3001 4 1"}, true), {"W", "W"}, "reset-no-exit",
       "disabled at boot", "door does not exist"},
      {"a G with no mobile before it", world({"G 0 3010 1"}, true), {"W", "W"}, "reset-no-mobile",
       "disabled at boot", "non-existant mob"},
      {"a P into an object not in the world", world({"P 0 3010 1 3011"}, true), {"W", "W"}, "reset-no-container",
       "disabled at boot", "target obj not found"},
      {"an E to position 30", world({"M 0 3000 1 3001", "E 1 3010 1 30"}, true), {"W", "W"}, "reset-wear-position",
       "disabled at boot", "invalid equipment pos"},
      {"an E to a position worn already", world({"M 0 3000 1 3001", "E 1 3010 2 16", "E 1 3010 2 16"}, true),
       {"W", "W"}, "reset-wear-taken", "disabled at boot", "already equipped"},
      {"a T with no mobile before it", world({"T 0 0 3000 -1"}, true), {"W", "W"}, "reset-no-target",
       "disabled at boot", "tmob"},
      {"a reset line short of its numbers", world({"M 0 3000 1"}, true), {"W", "W"}, "zone-command",
       "will not boot", "Format error in %s, line %d"},
      {"a reset command the game does not know", world({"X 0 3000 1"}, true), {"W", "W"}, "zone-unknown",
       "disabled at boot", "unknown cmd in reset table"},
      {"DikuMUD's R", world({"R 0 3001 3010"}, false), {"W", "W"}, "diku-zone-unknown", "will not boot",
       "Undefd cmd"},
      {"an \"if\" on the zone's first command", world({"M 1 3000 1 3001"}, true), {"W", "W"}, "reset-if-never",
       "wrong in play", "last_cmd starts at 0"},
      {"a second guard of max 1", world({"M 0 3000 1 3001", "M 0 3000 1 3002"}, true), {"W", "W"},
       "reset-max-never", "wrong in play", "fewer than the max"},
      {"a P into a sack another zone loads",
       world({"O 0 3011 1 3001", "S", "#31", "Far~", "3100 3199 30 2", "P 0 3010 1 3011"}, true), {"W", "W"},
       "reset-container-elsewhere", "wrong in play", "get_obj_num"},
      {"a door locked whose key no reset loads",
       world({"D 0 3001 0 2"}, true,
             {"#3001", "Temple~", "~", "30 0 0", "D0", "~", "door~", "1 3010 3002", "S",
              "#3002", "Square~", "~", "30 0 0", "D2", "~", "door~", "1 3010 3001", "S"}),
       {"W", "W"}, "locked-key-not-reset", "wrong in play", "EX_LOCKED"},
      {"a location below the zone the loader is at",
       world({}, true, {"#3001", "Temple~", "~", "30 0 0", "S", "#2950", "Below~", "~", "29 0 0", "S"}), {"W", "W"},
       "room-below-zone", "will not boot", "is below zone"},
      {"a location above every zone",
       world({}, true, {"#3001", "Temple~", "~", "30 0 0", "S", "#4000", "Above~", "~", "40 0 0", "S"}), {"W", "W"},
       "room-no-zone", "will not boot", "outside of any zone"},
      {"a mobile file without mobiles", [&] {
         Files f = world({}, true);
         f[1].second = {"$~"};
         return f;
       }(), {"W", "W"}, "no-records", "will not boot", "0 records counted"},
      {"a world file its index lists that is not there",
       Files{{"D/wld/index", {"30.wld", "31.wld", "$"}}, {"D/wld/30.wld", ended(rooms)},
             {"D/mob/index", {"30.mob", "$"}}, {"D/mob/30.mob", ended(mobiles)}},
       {"D"}, "file-missing", "will not boot", "index_boot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::create_directories("D/wld");
    std::filesystem::create_directories("D/mob");
    for (const auto& [name, lines] : c.files) dir.Write(name, test::Lines(lines, false));
    const CheckRun run = RunCheck([&] {
      std::vector<std::string> args = {"--json"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      return args;
    }());
    EXPECT_TRUE(Has(run.out, std::string("{\"weight\":\"") + c.weight + "\",\"kind\":\"" + c.kind + "\""))
        << run.out << run.err;
    EXPECT_NE(LoaderOf(c.kind).find(c.loader), std::string::npos) << LoaderOf(c.kind);
  }
}

// The game reads the locations in the order of the zones: one below the
// zone the loader is at, or above every zone, stops the boot.
TEST(Check, LocationsInTheZonesOrder) {
  test::TempDir dir;
  dir.Write("W.WLD", Ended({"#3001", "A~", "~", "30 0 0", "S", "#2950", "B~", "~", "29 0 0", "S",
                            "#4000", "C~", "~", "40 0 0", "S"}));
  dir.Write("W.MOB", Ended({}));
  dir.Write("W.ZON", test::Lines({"#29", "Low~", "2999 30 2", "S", "#30", "Town~", "3099 30 2", "S", "#99999", "$~"},
                                 false));
  const CheckRun run = RunCheck({"--start", "3001", "W", "W"});
  EXPECT_EQ(run.status, kCheckNoBoot) << run.out;
  EXPECT_TRUE(Has(run.out, "W.WLD:6: location 2950: the location lies below zone 30 (3000 to 3099)")) << run.out;
  EXPECT_TRUE(Has(run.out, "W.WLD:11: location 4000: the location lies above the top of every zone")) << run.out;
}

// A name without its "~": the game reads on into the next record, which is
// none of its records then; what it reads there is told of the first.
TEST(Check, ARecordReadOnPastItsEnd) {
  test::TempDir dir;
  dir.Write("W.WLD", Ended({"#1", "A~", "~", "0 0 0 0 0 0", "D0", "~", "~", "0 -1 2", "S",
                            "#2", "B", "~", "0 0 0 0 0 0", "D2", "~", "~", "0 -1 1", "S",
                            "#3", "C~", "~", "0 0 0 0 0 0", "S"}, "$"));
  dir.Write("W.MOB", Ended({}, "$"));
  const CheckRun run = RunCheck({"--json", "--start", "1", "W", "W"});
  // tbaMUD reads the description of 2 as its name, its numbers line as the
  // description up to the "~" of the exit, and stops on the keywords line.
  EXPECT_EQ(run.status, kCheckNoBoot) << run.out;
  EXPECT_TRUE(Has(run.out, R"("kind":"room-numbers","file":"W.WLD","line":16,"record":"location 2")")) << run.out;
}

TEST(Check, KeysBeyondSixteenBitsAreComparedWhole) {
  CheckDir d;
  // 40001 and -25535 are the same 16 bits.
  d.dir.Write("keys.wld", test::Lines({"#1", "Here~", "~", "0 0 0", "D1", "~", "~", "1 40001 2", "S",
                                       "#2", "There~", "~", "0 0 0", "D3", "~", "~", "1 -25535 1", "S"}, false));
  const CheckRun run = RunCheck({"--start", "1", "keys"});
  EXPECT_EQ(run.status, kCheckNoBoot) << run.out;  // no "$"
  EXPECT_TRUE(Has(run.out, "    KEYS.WLD:1: location 1: east has key 40001, 2 west has key -25535.\n")) << run.out;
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
  EXPECT_EQ(out[1], "Checked CLEAN.WLD and CLEAN.MOB as DikuMUD's world: 3 locations, 2 mobiles.");
  EndSession();
}

TEST(Check, ListingIsWrittenWithoutPauses) {
  CheckDir d;
  d.StartAt({100});
  test::ResetAll();
  test::ScriptKeys("flawed\nflawed\n100\n");
  StartUp(S());
  int delays = 0;
  CurrentFrontend().delay = [&](int) { ++delays; };
  // A key waiting does not cut the report short: it is paged where someone
  // reads the screen, and written whole elsewhere; a finding too long for
  // the screen goes on below.
  CurrentFrontend().keyWaiting = [] { return true; };
  test::ClearTranscript();
  ExecuteCommand(S(), "CHECK");
  const Rows out = test::Transcript();
  ASSERT_GE(out.size(), 10u) << test::TranscriptText();
  EXPECT_EQ(out[8], "    FLAWED.WLD:126: location 108: the file ends without its \"$\" line; DikuMUD");
  EXPECT_EQ(out[9], "      stops.");
  EXPECT_EQ(out.back(), "Found: 2 will not boot, 1 disabled at boot, 15 wrong in play; 4 information.")
      << test::TranscriptText();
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

const FamilySet kAllFamilies{true, true, true};

CheckSetup FromOne(bool mobiles) {
  CheckSetup setup;
  setup.starts = {1};
  setup.mobilesChecked = mobiles;
  return setup;
}

// The locations of a world file checked through the file's own pass and
// through an index built first, each started from location 1 (which the
// pass also finds first).
std::vector<CheckReport> BothWays(const char* name) {
  DataFile f;
  WorldChecker scanned, indexed;
  std::optional<Vnum> first;
  IndexScanner scan(false);
  const bool read = OpenDataFile(f, name) && ScanAndCheckLocations(f, kAllFamilies, scanned, first) &&
                    ScanDataFile(f, scan) &&
                    CheckLocations(f, scan.entries, static_cast<int>(scan.entries.size()) - 2, kAllFamilies, indexed);
  CloseDataFile(f);
  EXPECT_TRUE(read) << name;
  EXPECT_EQ(first, std::optional<Vnum>(1));
  return {scanned.Finish(FromOne(false)), indexed.Finish(FromOne(false))};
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
      // The chain itself is whole: every exit has its way back, and all is
      // reached.
      EXPECT_TRUE(r.oneWay.empty());
      EXPECT_TRUE(r.unreachable.empty());
      EXPECT_TRUE(r.traps.empty());
      // DikuMUD's loader (the family of these lines) reads the broken
      // record on and steps over the words of the one behind it, and finds
      // no "$" at the end; the lines in front are no record's head to it.
      ASSERT_FALSE(r.boot.empty());
      std::vector<std::pair<int32_t, BootRule>> told;
      for (const BootItem& b : r.boot) told.emplace_back(b.record.vnum, b.finding.rule);
      const std::pair<int32_t, BootRule> first =
          front ? std::pair{0, BootRule::kDikuHead} : std::pair{broken, BootRule::kReadsOn};
      EXPECT_EQ(told.front(), first);
      EXPECT_NE(std::find(told.begin(), told.end(), std::pair{broken, BootRule::kDikuWords}), told.end());
      EXPECT_EQ(told.back().second, BootRule::kNoEnd);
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
    EXPECT_EQ(r.unreachable[0].vnum, 3);
    // The huge text is longer than DikuMUD takes.
    ASSERT_FALSE(r.boot.empty());
    EXPECT_EQ(r.boot.front().finding.rule, BootRule::kLongText);
    EXPECT_EQ(r.boot.front().record.line + r.boot.front().finding.line, 12);
  }
}

// The report as one pass over the files makes it: start-up's index, each
// record parsed by the room or mobile parser and run through the loaders
// with the rest of the file behind it, its line counted from the file's
// start; the bytes in front of the first record and behind the last.
std::string OnePass(const std::string& world, const std::string& mobiles) {
  WorldChecker c;
  FamilySigns signs;
  auto each = [&signs](WorldChecker& c, const std::string& bytes, bool names, LoaderKind kind, auto take) {
    const BootPlan plan{kind, kAllFamilies};
    const std::vector<test::RecordBytes> records = test::RecordsOf(bytes, names);
    const auto from = [&bytes](size_t offset) {
      return [&bytes, offset](size_t want) { return std::string_view(bytes).substr(offset, want); };
    };
    if (!records.empty())
      c.AddEdge(kind, 1, 0, BootFront(plan, std::string_view(bytes).substr(0, records.front().offset), from(0)));
    for (const test::RecordBytes& r : records) {
      RecordFindings found;
      found.offset = static_cast<int64_t>(r.offset);
      bool death = false;
      BootRecord(plan, r.bytes, from(r.offset), found, signs, death);
      take(r.bytes, 1 + CountLineEnds(std::string_view(bytes).substr(0, r.offset)), found, death);
    }
    size_t tail = records.empty() ? 0 : records.back().offset + records.back().bytes.size();
    c.AddEdge(kind, 1 + CountLineEnds(std::string_view(bytes).substr(0, tail)), static_cast<int64_t>(tail),
              BootTail(plan, from(tail)));
    return records.empty() ? std::nullopt : std::optional<Vnum>(records.front().vnum);
  };
  c.file = 0;
  const std::optional<Vnum> first =
      each(c, world, false, LoaderKind::kRoom, [&c](std::string_view record, int line, RecordFindings& found, bool death) {
        Room room;
        const RecordReading read = ParseRoom(record, room);
        found.shortfall = read.shortfall;
        found.steppedOver = read.stepped;
        found.endMarker = room.source->whole ? EndMarkerBehind(room.source->lines, room.source->pieces) : -1;
        RoomLinks links = LinksOf(room, line);
        links.death = death;
        c.AddRoom(links, found);
      });
  c.file = 1;
  each(c, mobiles, true, LoaderKind::kMobile, [&c](std::string_view record, int line, RecordFindings& found, bool) {
    Mobile m;
    const RecordReading read = ParseMobile(record, m);
    found.shortfall = read.shortfall;
    found.steppedOver = read.stepped;
    found.endMarker = found.Whole() ? EndMarkerBehind(m.source->lines, m.source->pieces) : -1;
    c.AddMobile(FactsOf(m, line), found);
  });
  c.AddSigns(signs);
  CheckResult result;
  result.files = {"W.WLD", "M.MOB"};
  result.checked = "W.WLD and M.MOB";
  CheckSetup setup;
  setup.family = FamilyOf(c.Signs());
  setup.starts = {first.value_or(0)};
  setup.mobilesChecked = true;
  result.world = c.Finish(setup);
  result.startsFrom = "given with --start";
  std::string text;
  CheckOptions all;
  all.all = true;
  WriteCheckReport(result, all, [&text](const std::string& line, ReportLine) {
    text += line + "\n";
    return true;
  });
  return text;
}

// The report from the first location, as --check makes it.
std::string FromFirst(const std::string& world) {
  const std::vector<test::RecordBytes> records = test::RecordsOf(world, false);
  return RunCheck({"--all", "--start", std::to_string(records.empty() ? 0 : records.front().vnum), "W", "M"}).out;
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
// in ranges (with the loaders reading on past a record where they do)
// gives the report of one pass.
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
  const std::string lostTildes = [&chain] {
    // Names of records here and there without their "~": the loaders read
    // on into the records behind them.
    std::string w = chain;
    for (int v : {3, 700, 1500, 2999}) {
      const std::string name = "Link " + std::to_string(v) + "~";
      w.erase(w.find(name) + name.size() - 1, 1);
    }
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
      {"names without their \"~\"", lostTildes, HashNamedMobiles(10)},
      {"a stray line that ends the table for the game", withLine(900, "$\n"), HashNamedMobiles(10)},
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
    std::string pass = OnePass(c.world, c.mobiles);
    EXPECT_EQ(FromFirst(c.world), pass) << c.what;
  }
}

// Where a record does not read whole, as each family's loader reads it:
// the game's findings at their lines; and Roomkit's own reading of it.
TEST(Check, RecordsNotReadWholeSayWhereAndWhy) {
  const std::string rooms = test::Lines(
      {"#1", "No end~", "~", "0 0 0",                                // lines 1-4: no "S" before #2
       "#2", "Short numbers~", "~", "0 8", "S",                      // 5-9
       "#3", "One number~", "~", "0 0 0", "D0", "~", "~", "1", "S",  // 10-18
       "#4", "Open", "text", "0 0 0", "S",                            // 19-23: the name's "~" never comes
       "#5", "Whole~", "~", "0 0 0", "S",                             // 24-28
       "#6", "Four words~", "~", "0 8 1 0", "S",                      // 29-33: fits neither layout
       "#7", "Six words~", "~", "0 0 0 0 0 1", "S", "T 3",            // 34-39: tbaMUD's, whole
       "#8", "Five words~", "~", "0 0 0 0 1", "S", "$"},              // 40-45
      false);
  const std::string mobiles = test::Lines(
      {"#1", "troll~", "the troll~", "A troll.", "~", "2 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#2", "elf~", "an elf~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "Str: 12",
       "#3", "rat~", "a rat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10",
       "#4", "cat~", "a cat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#5", "orc~", "an orc~", "~", "~", "2 0 0 0 0 500 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",  // 37-45
       "#6", "imp~", "an imp~", "~", "~", "2 0 0 0 0 0 0 0 500 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "Str: 3", "E", "T 5", "$"},
      false);
  test::TempDir dir;
  dir.Write("W.WLD", rooms);
  dir.Write("M.MOB", mobiles);
  const CheckRun run = RunCheck({"--json", "--start", "5", "W", "M"});
  // tbaMUD's world (its lines), whose loader stops on each of these.
  const Rows found = {
      R"("kind":"room-block","file":"W.WLD","line":5,"record":"location 1")",
      R"("kind":"room-numbers","file":"W.WLD","line":8,"record":"location 2")",
      R"("kind":"exit-numbers","file":"W.WLD","line":17,"record":"location 3")",
      R"("kind":"room-numbers","file":"W.WLD","line":32,"record":"location 6")",
      R"("kind":"room-numbers","file":"W.WLD","line":43,"record":"location 8")",
      R"("kind":"named-values-end","file":"M.MOB","line":20,"record":"mobile 2")",
      R"("kind":"mobile-position","file":"M.MOB","line":28,"record":"mobile 3")",
      R"("kind":"mobile-flags","file":"M.MOB","line":42,"record":"mobile 5")",
  };
  for (const std::string& f : found) EXPECT_TRUE(Has(run.out, f)) << f << "\n" << run.out;
  // Roomkit's own reading, as information.
  const Rows listed = {
      R"("kind":"not-whole","file":"W.WLD","line":1,"record":"location 1","text":"\"S\" not found."})",
      R"("kind":"not-whole","file":"W.WLD","line":5,"record":"location 2","text":"line 8 holds 2 of its 3 numbers."})",
      R"("kind":"not-whole","file":"W.WLD","line":19,"record":"location 4","text":"the text from line 20 has no \"~\"."})",
      R"("kind":"not-whole","file":"W.WLD","line":29,"record":"location 6","text":"line 32 holds 4 numbers, which fit neither layout (3 or 6)."})",
      R"("kind":"not-whole","file":"M.MOB","line":20,"record":"mobile 3","text":"its numbers stop short at line 27."})",
  };
  for (const std::string& l : listed) EXPECT_TRUE(Has(run.out, l)) << l << "\n" << run.out;
}

TEST(Check, LocationsWithoutANameOrADescriptionAreErrors) {
  test::TempDir dir;
  // Blanks and line ends are no text; a description on the "~" line is one.
  dir.Write("EMPTY.WLD", Ended({"#1", "Named~", "Described.", "~", "0 0 0", "D0", "~", "~", "0 -1 2", "S",
                                "#2", "~", "Described.~", "0 0 0", "D2", "~", "~", "0 -1 1",
                                "D1", "~", "~", "0 -1 3", "S",
                                "#3", "Named~", "   ", "\t~", "0 0 0", "D3", "~", "~", "0 -1 2",
                                "D1", "~", "~", "0 -1 4", "S",
                                "#4", "  ~", "~", "0 0 0", "D3", "~", "~", "0 -1 3", "S"}));
  const CheckRun run = RunCheck({"--start", "1", "empty"});
  // DikuMUD's loader reads through a name of "~" alone, and stops.
  EXPECT_EQ(run.status, kCheckNoBoot) << run.out;
  EXPECT_TRUE(Has(run.out, "    EMPTY.WLD:11: location 2: an empty name (\"~\" alone)")) << run.out;
  EXPECT_TRUE(Has(run.out, "  Locations without a name or a description (3):\n"
                           "    EMPTY.WLD:11: location 2: it has no name.\n"
                           "    EMPTY.WLD:24: location 3: it has no description.\n"
                           "    EMPTY.WLD:38: location 4: it has no name and no description.\n"))
      << run.out;
}

// A record behind an end marker, which the game's loader stops at, is never
// read by the game: it is listed, wherever the marker stands between the
// records and whatever follows it. A line "$" inside a text is no marker,
// and a marker that only blank lines follow has no record behind it.
TEST(Check, RecordsBehindAnEndMarkerAreListed) {
  const std::string mob1 = "#1\ncat~\na cat~\n~\n~\n0 0 0 S\n1 20 9 1d4+2 1d2+0\n0 10\n8 8 1\n";
  const std::string mob2 = "#2\nrat~\na rat~\n~\n~\n0 0 0 S\n1 20 9 1d4+2 1d2+0\n0 10\n8 8 1\n";
  const std::string room1 = "#1\nOne~\nThe first.~\n0 0 0\nS\n";  // lines 1-5
  const std::string room2 = "#2\nTwo~\nThe second.~\n0 0 0\nS\n";
  const struct {
    const char* what;
    std::string rooms, mobiles;
    Rows listed;
  } cases[] = {
      {"a blank line behind the marker", room1 + "$\n\n" + room2, mob1 + mob2,
       {"    W.WLD:8: location 2: stands behind the end marker at line 6; the game never reads it."}},
      {"\"$~\" and two records behind it", room1 + "$~\n" + room2 + "#3\nThree~\nThe third.~\n0 0 0\nS\n", mob1 + mob2,
       {"    W.WLD:7: location 2: stands behind the end marker at line 6; the game never reads it.",
        "    W.WLD:12: location 3: stands behind the end marker at line 6; the game never reads it."}},
      {"a stray line between", room1 + "$\nstray\n" + room2, mob1 + mob2,
       {"    W.WLD:8: location 2: stands behind the end marker at line 6; the game never reads it."}},
      {"behind a mobile", room1 + room2, mob1 + "$\n\n" + mob2,
       {"    M.MOB:12: mobile 2: stands behind the end marker at line 10; the game never reads it."}},
      {"a \"$\" line inside a text", "#1\nOne~\n$\n~\n0 0 0\nS\n" + room2, mob1 + mob2, {}},
      {"only blank lines behind the marker", room1 + room2 + "$~\n\n\n", mob1 + mob2 + "$~\n\n", {}},
  };
  for (const auto& c : cases) {
    CheckDir d;
    d.dir.Write("W.WLD", c.rooms);
    d.dir.Write("M.MOB", c.mobiles);
    const std::string out = FromFirst(c.rooms);
    Rows lines;
    for (size_t b = 0, e; (e = out.find('\n', b)) != std::string::npos; b = e + 1) lines.push_back(out.substr(b, e - b));
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("  Records behind an end marker", 0) == 0;
    });
    if (c.listed.empty()) {
      EXPECT_EQ(at, lines.end()) << c.what << "\n" << out;
    } else {
      ASSERT_NE(at, lines.end()) << c.what << "\n" << out;
      EXPECT_EQ(Rows(at + 1, at + 1 + static_cast<long>(c.listed.size())), c.listed) << c.what << "\n" << out;
    }
    EXPECT_EQ(out, OnePass(c.rooms, c.mobiles)) << c.what;
  }
}

// A line that begins with "#" and is no head belongs to the record in front
// of it for Roomkit (stepped over, information); the game's loaders take
// it for a head, or for a word.
TEST(Check, LinesThatBeginWithAHashAndAreNoHeads) {
  const std::string rooms = test::Lines(
      {"#1", "Guide~", "##00 to ##99.", "~", "0 0 0", "#1 rule: be kind", "S", "#====#",  // lines 1-8
       "#2", "Office~", "~", "0 0 0", "S", "#99999", "$~"},
      false);
  const std::string mobiles = test::Lines(
      {"#1", "guide~", "the guide~", "~", "#1 rule: answer.", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1",
       "#abc", "#2", "cat~", "a cat~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "#99999", "$~"},
      false);
  test::TempDir dir;
  dir.Write("W.WLD", rooms);
  dir.Write("M.MOB", mobiles);
  const CheckRun run = RunCheck({"--all", "--start", "1", "W", "M"});
  const std::string listed =
      "  Lines Roomkit steps over (3):\n"
      "    W.WLD:1: location 1: line 6 stepped over.\n"
      "    W.WLD:1: location 1: line 8 stepped over.\n"
      "    M.MOB:1: mobile 1: line 11 stepped over.\n";
  EXPECT_TRUE(Has(run.out, listed)) << run.out;
  EXPECT_TRUE(Has(run.out, "Checked W.WLD and M.MOB as DikuMUD's world: 2 locations, 2 mobiles.")) << run.out;
  // DikuMUD steps over the words of the line among the blocks; it reads
  // the text inside the description as text.
  EXPECT_TRUE(Has(run.out, "W.WLD:6: location 1: DikuMUD steps over \"#1\" and 3 more words")) << run.out;
  EXPECT_FALSE(Has(run.out, "W.WLD:3:")) << run.out;
}

TEST(Check, LinesSteppedOverAreInformation) {
  WorldChecker c;
  Room room;
  room.vnum = 5;
  room.name = "Here";
  room.description.lines = {"Text.", "@"};
  RecordFindings found;
  found.steppedOver = {3, 7};
  c.AddRoom(LinksOf(room, 10), found);
  CheckSetup setup;
  setup.starts = {5};
  CheckResult result;
  result.world = c.Finish(setup);
  EXPECT_EQ(CheckStatus(result), kCheckClean);
  Rows lines;
  CheckOptions all;
  all.all = true;
  WriteCheckReport(result, all, [&](const std::string& line, ReportLine) {
    lines.push_back(line);
    return true;
  });
  const Rows section = {"  Lines Roomkit steps over (2):", "    location 5: line 13 stepped over.",
                        "    location 5: line 17 stepped over."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), section.begin(), section.end()), lines.end())
      << test::Joined(lines);
}

}  // namespace
}  // namespace rk
