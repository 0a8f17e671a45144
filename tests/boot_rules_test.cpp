// The loaders of the three families as the check runs them: one fixture for
// each rule a loader stops on or drops (the loader's own rule named beside
// it), fixtures that look odd and boot, the C scanner held to the C
// library's, the families a check spares held to their own runs, and the
// family a world's marks tell.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/boot_rules.h"
#include "formats/room_reader.h"
#include "formats/table_lines.h"
#include "formats/world_check.h"
#include "formats/world_family.h"
#include "test_support.h"

namespace rk {
namespace {

// Feeds small world texts and records of real files to the loaders and compares what each run
// reports with what is expected. Room, mobile and object texts go through RunLoader and zone texts
// through RunZoneLoader; both give back a BootRun, whose findings and stopped flag the first two
// tests judge against the rows of the rule table. The scanner test takes the C library's sscanf as
// its reference. The test of spared families has no table of expected answers: it holds
// BootRecord's verdict on a record against separate runs of the same bytes, and its exits against
// ReadRoomLinks. The tests share constant records and helpers but no changing state, so they can
// run in any order.
constexpr WorldFamily kDiku = WorldFamily::kDiku;
constexpr WorldFamily kCircle = WorldFamily::kCircle;
constexpr WorldFamily kTba = WorldFamily::kTba;
// These are the kinds RunLoader takes. Zones have none here, since they go through RunZoneLoader.
constexpr LoaderKind kRoom = LoaderKind::kRoom;
constexpr LoaderKind kMobile = LoaderKind::kMobile;
constexpr LoaderKind kObject = LoaderKind::kObject;

std::string L(const std::vector<std::string>& lines) { return test::Lines(lines, false); }

// A whole file as the loader reads it: from its first byte to its end.
BootRun WholeFile(WorldFamily f, LoaderKind kind, std::string_view bytes) {
  // Both flags are set together because the bytes are the entire file: nothing follows them.
  // Pieces of a longer file are run with a default BootMode instead.
  BootMode mode;
  mode.fileEnds = true;
  mode.tail = true;
  return RunLoader(f, kind, bytes, mode);
}

// What a record needs around it to be one: a room, a mobile and an object
// of each layout that every loader reads as written.
const std::vector<std::string> kRoom1 = {"#1", "A hall~", "It is wide.", "~", "0 0 0", "D0", "~", "door~",
                                         "1 -1 2", "S"};
// Where kRoom1 has a text, this room has an empty description, a lone "~". Its exit leads back to
// room 1 as that one's leads here, so the two joined make a closed pair.
const std::vector<std::string> kRoom2 = {"#2", "A yard~", "~", "0 0 0", "D2", "~", "door~", "1 -1 1", "S"};
const std::vector<std::string> kMobile1 = {"#1", "guard~", "a guard~", "A guard stands here.", "~", "~",
                                           "0 0 0 S", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1"};
const std::vector<std::string> kObject1 = {"#1", "key~", "a key~", "A key lies here.~", "~", "18 0 1", "0 0 0 0",
                                           "1 1 0"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// One row of the table: the text to load, how to load it, and the finding it must give. The last
// two members have defaults, so a row names them only when it is a piece of a file or when its
// stop differs from the rule's weight.
struct RuleCase {
  const char* what;
  WorldFamily family;
  char kind;  // 'r' rooms, 'm' mobiles, 'o' objects, 'z' a zone file
  std::string bytes;
  BootRule rule;
  // Counted from 1, while a finding's own line counts from 0; the check adds one before it
  // compares.
  int line;            // the finding's file line
  const char* loader;  // the loader's rule, as its row names it
  bool chunk = false;  // one record's bytes of a longer file, not the whole file
  // With 1 the run must stop, with 0 it must not, and with -1 the weight decides. A diagonal exit
  // needs the 1 because the run stops on what comes after the finding, whatever the rule itself
  // weighs.
  int stops = -1;      // whether the run stops: -1 as the rule's weight says
};

// One fixture per rule: the loader finds it at the line, and stops when its
// weight says so.
TEST(BootRules, EachRuleAFixture) {
  const std::string longName(9000, 'x');
  const RuleCase cases[] = {
      // What discrete_load stops on, between the records.
      {"a stray line behind a record", kTba, 'r', L(Join({kRoom1, {"junk"}, kRoom2, {"$"}})), BootRule::kStrayLine,
       11, "offending line"},
      {"a head without its number", kCircle, 'm', L(Join({kMobile1, {"#abc"}, {"$"}})), BootRule::kHeadNumber, 11,
       "sscanf(\"#%d\")"},
      {"no \"$\" at the end", kCircle, 'r', L(kRoom1), BootRule::kNoEnd, 11, "not terminated with '$'"},
      {"a \"$\" before the last record", kTba, 'r', L(Join({kRoom1, {"$"}, kRoom2})), BootRule::kTableEndsEarly, 11,
       "discrete_load returns", true},
      // fread_string.
      {"a name without its \"~\"", kTba, 'r', L({"#1", "A hall", "~ is not last", "0 0 0", "S", "$"}),
       BootRule::kOpenText, 2, "fread_string"},
      {"a text longer than CircleMUD takes", kCircle, 'r', L({"#1", longName + "~", "~", "0 0 0", "S", "$"}),
       BootRule::kLongText, 2, "string too large"},
      // parse_room and setup_dir.
      {"a numbers line of four words", kTba, 'r', L({"#1", "A~", "~", "0 0 0 0", "S", "$"}), BootRule::kRoomNumbers,
       4, "Format error in roomflags/sector type"},
      {"a numbers line of two numbers", kCircle, 'r', L({"#1", "A~", "~", "0 8", "S", "$"}), BootRule::kRoomNumbers,
       4, "sscanf(\" %d %s %d \")"},
      {"a line where D, E or S must stand", kCircle, 'r', L({"#1", "A~", "~", "0 0 0", "X", "S", "$"}),
       BootRule::kRoomBlock, 5, "expecting D/E/S"},
      {"a blank-only line among the blocks", kTba, 'r', L({"#1", "A~", "~", "0 0 0", "  ", "S", "$"}),
       BootRule::kRoomBlock, 5, "expecting D/E/S"},
      {"no \"S\" at the end of the file", kTba, 'r', L({"#1", "A~", "~", "0 0 0"}), BootRule::kRoomEnd, 1,
       "before the location's \"S\""},
      {"an exit of two numbers", kCircle, 'r', L({"#1", "A~", "~", "0 0 0", "D0", "~", "~", "1 2", "S", "$"}),
       BootRule::kExitNumbers, 8, "sscanf(\" %d %d %d \")"},
      {"an exit of a word", kTba, 'r', L({"#1", "A~", "~", "0 0 0", "D0", "~", "~", "1 key 2", "S", "$"}),
       BootRule::kExitNumbers, 8, "Format error, room"},
      {"an exit direction 7", kCircle, 'r', L({"#1", "A~", "~", "0 0 0", "D7", "~", "~", "0 -1 1", "S", "$"}),
       BootRule::kExitDirection, 5, "dir_option[n]"},
      // Its texts are then read as the location's lines, and stop the boot.
      {"a diagonal exit", kTba, 'r', L({"#1", "A~", "~", "0 0 0", "D7", "~", "~", "0 -1 1", "S", "$"}),
       BootRule::kDiagonalExit, 5, "Diagonal direction disabled", false, 1},
      {"a trigger line without its number", kTba, 'r', L({"#1", "A~", "~", "0 0 0", "S", "T x", "$"}),
       BootRule::kTriggerLine, 6, "Error assigning trigger"},
      // parse_mobile and its parts.
      {"a flags line of three words", kCircle, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0", "1 20 9 1d4+2 1d2+0",
                                                       "0 10", "8 8 1", "$"}),
       BootRule::kMobileFlags, 6, "sscanf(\"%s %s %d %c\")"},
      {"a flags line of seven words", kTba, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 0 0 500 S",
                                                    "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "$"}),
       BootRule::kMobileFlags, 6, "4 or 10 words"},
      {"a type of X", kCircle, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 X", "$"}), BootRule::kMobileType, 6,
       "Unsupported mob type"},
      {"dice written 1x4", kTba, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 S", "1 20 9 1x4+2 1d2+0", "0 10",
                                         "8 8 1", "$"}),
       BootRule::kMobileDice, 7, "%dd%d+%d"},
      {"a gold line of one number", kCircle, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0",
                                                     "0", "8 8 1", "$"}),
       BootRule::kMobileGold, 8, "sscanf(\" %d %d \")"},
      {"a position line of two numbers", kTba, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0",
                                                       "0 10", "8 8", "$"}),
       BootRule::kMobilePosition, 9, "sscanf(\" %d %d %d \")"},
      {"the file ends in the numbers", kCircle, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 S", "1 20 9 1d4+2 1d2+0"}),
       BootRule::kMobileEnd, 1, "but file ended"},
      {"named values without \"E\"", kTba, 'm', L(Join({{"#1", "a~", "a~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0",
                                                         "0 10", "8 8 1", "Str: 18"},
                                                        kMobile1, {"$"}})),
       BootRule::kNamedValuesEnd, 11, "Unterminated E section"},
      {"a named value of no name the game knows", kCircle, 'm',
       L({"#1", "a~", "a~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "Strength: 18", "E", "$"}),
       BootRule::kNamedValueName, 10, "unrecognized espec keyword"},
      // parse_object.
      {"an object without keywords", kTba, 'o', L({"#1", "~", "a key~", "~", "~", "18 0 1", "0 0 0 0", "1 1 0", "$"}),
       BootRule::kObjectName, 1, "Null obj name"},
      {"a flags line of two words", kCircle, 'o', L({"#1", "key~", "a key~", "~", "~", "18 0", "0 0 0 0", "1 1 0", "$"}),
       BootRule::kObjectFlags, 6, "first numeric line"},
      {"a flags line of five words", kTba, 'o',
       L({"#1", "key~", "a key~", "~", "~", "18 0 1 0 0", "0 0 0 0", "1 1 0", "$"}), BootRule::kObjectFlags, 6,
       "3, 4 or 13"},
      {"three values", kCircle, 'o', L({"#1", "key~", "a key~", "~", "~", "18 0 1", "0 0 0", "1 1 0", "$"}),
       BootRule::kObjectValues, 7, "second numeric line"},
      {"a weight line of two numbers", kTba, 'o', L({"#1", "key~", "a key~", "~", "~", "18 0 1", "0 0 0 0", "1 1", "$"}),
       BootRule::kObjectWeight, 8, "third numeric line"},
      {"a line where E, A or the next record must stand", kCircle, 'o', L(Join({kObject1, {"X", "$"}})),
       BootRule::kObjectBlock, 9, "Format error in (%c)"},
      {"a trigger line, which CircleMUD does not take", kCircle, 'o', L(Join({kObject1, {"T 3000", "$"}})),
       BootRule::kObjectBlock, 9, "Format error in (%c)"},
      {"seven affects", kTba, 'o',
       L(Join({kObject1, {"A", "1 1", "A", "1 1", "A", "1 1", "A", "1 1", "A", "1 1", "A", "1 1", "A", "1 1", "$"}})),
       BootRule::kObjectAffects, 21, "Too many A fields"},
      {"an affect of one number", kCircle, 'o', L(Join({kObject1, {"A", "1", "$"}})), BootRule::kAffectNumbers, 10,
       "Format error in 'A' field"},
      {"the file ends inside an object", kTba, 'o', L({"#1", "key~", "a key~", "~", "~", "18 0 1"}),
       BootRule::kObjectEnd, 1, "Format error in object"},
      // DikuMUD, whose loader reads with fscanf.
      {"a word where a number must stand", kDiku, 'r', L({"#1", "A~", "~", "0 dark 0", "S", "$~"}),
       BootRule::kDikuNumber, 4, "fscanf(\" %d \") fails"},
      {"words stepped over (an extra without its E)", kDiku, 'r', L({"#1", "A~", "~", "0 0 0", "sign~", "A sign.",
                                                                     "~", "S", "$~"}),
       BootRule::kDikuWords, 5, "until one begins with D, E or S"},
      {"a stray line in front of a head", kDiku, 'r', L(Join({kRoom1, {"junk"}, kRoom2, {"#99999", "$~"}})),
       BootRule::kDikuHead, 11, "the number of the record before stays"},
      {"no \"S\" before the end of the file", kDiku, 'r', L({"#1", "A~", "~", "0 0 0"}), BootRule::kDikuEndless, 1,
       "without end"},
      {"an empty name", kDiku, 'r', L({"#1", "~", "~", "0 0 0", "S", "$~"}), BootRule::kDikuEmptyName, 1,
       "\"~\" alone"},
      {"a mobile of type D", kDiku, 'm', L({"#1", "a~", "a~", "~", "~", "0 0 0 D", "1 20 9 1d4+2 1d2+0"}),
       BootRule::kDikuOldMobile, 6, "other than S", true},
      {"a third affect", kDiku, 'o', L(Join({kObject1, {"A", "1 1", "A", "1 1", "A", "1 1"}})), BootRule::kDikuAffects,
       13, "MAX_OBJ_AFFECT is 2", true},
      {"an extra behind an affect", kDiku, 'o', L(Join({kObject1, {"A", "1 1", "E", "key~", "A key.", "~"}})),
       BootRule::kDikuExtraLate, 11, "in front of the A lines", true},
      {"a mobile file without \"$\"", kDiku, 'm', "", BootRule::kDikuNoDollar, 1, "generate_indices"},
      {"a \"$\" line in a description", kDiku, 'o',
       L({"#1", "coin~", "a coin~", "~", "$5 is its worth.", "~", "20 0 1", "5 0 0 0", "1 5 0"}),
       BootRule::kTableEndsEarly, 5, "discrete_load returns", true},
      // load_zones and reset_zone.
      {"a zone without commands", kCircle, 'z', L({"#30", "Town~", "3000 3099 15 2"}), BootRule::kZoneEmpty, 1,
       "is empty!"},
      {"a zone head without a number", kTba, 'z', L({"#x", "Nobody~", "Town~", "3000 3099 15 2", "S", "$"}),
       BootRule::kZoneHead, 1, "sscanf(\"#%hd\")"},
      {"a zone numbers line of three", kCircle, 'z', L({"#30", "Town~", "3099 15 2", "S", "$"}),
       BootRule::kZoneNumbers, 3, "numeric constant line"},
      {"a zone bottom above its top", kTba, 'z', L({"#30", "Nobody~", "Town~", "3099 3000 15 2", "S", "$"}),
       BootRule::kZoneRange, 4, "bottom (%d) > top (%d)"},
      {"a G of three numbers", kTba, 'z', L({"#30", "Nobody~", "Town~", "3000 3099 15 2", "M 0 3000 1 3001",
                                              "G 1 3010 99", "S", "$"}),
       BootRule::kZoneCommand, 6, "Format error in %s, line %d"},
      {"a reset line that starts with a blank", kCircle, 'z',
       L({"#30", "Town~", "3000 3099 15 2", " M 0 3000 1 3001", "S", "$"}), BootRule::kZoneUncounted, 4,
       "Zone command count mismatch"},
      {"a tab behind the command letter", kTba, 'z',
       L({"#30", "Nobody~", "Town~", "3000 3099 15 2", "M\t0 3000 1 3001", "S", "$"}), BootRule::kZoneUncounted, 5,
       "Zone command count mismatch"},
      {"\"S\" with a blank behind it", kCircle, 'z', L({"#30", "Town~", "3000 3099 15 2", "M 0 3000 1 3001", "S ", "$"}),
       BootRule::kZoneUncounted, 5, "Zone command count mismatch"},
      // The count of commands takes no line of an unknown letter: it stops.
      {"a command the game does not know", kCircle, 'z',
       L({"#30", "Town~", "3000 3099 15 2", "X 0 3000 1", "S", "$"}), BootRule::kZoneUnknown, 4,
       "unknown cmd in reset table", false, 1},
      {"a zone without its \"S\"", kTba, 'z', L({"#30", "Nobody~", "Town~", "3000 3099 15 2", "M 0 3000 1 3001"}),
       BootRule::kZoneEnd, 1, "premature end of file"},
      {"a zone without builders", kTba, 'z', L({"#30", "Town~", "3000 3099 15 2", "M 0 3000 1 3001", "S", "$"}),
       BootRule::kZoneNoBuilders, 1, "attempting to fix"},
      {"DikuMUD's R", kDiku, 'z', L({"#30", "Town~", "3099 15 2", "R 0 3001 3010", "S", "#99", "$~", "0 0 0"}),
       BootRule::kDikuZoneUnknown, 4, "Undefd cmd in reset table"},
      {"DikuMUD's zone without \"S\"", kDiku, 'z', L({"#30", "Town~", "3099 15 2", "M 0 3000 1 3001"}),
       BootRule::kZoneEnd, 1, "premature end of file"},
  };
  for (const RuleCase& c : cases) {
    // A failure inside the loop reports the same source line for every row, so the trace adds the
    // family and the description to tell which fixture it was.
    SCOPED_TRACE(std::string(FamilyName(c.family)) + ": " + c.what);
    const BootRuleRow& row = RuleRow(c.rule);
    // The row's loader text need only contain the fixture's words, so it may say more around them.
    // This ties the fixture to the rule it names even before the loader runs.
    EXPECT_NE(std::string(row.loader).find(c.loader), std::string::npos) << row.loader;
    BootRun run;
    if (c.kind == 'z') {
      run = RunZoneLoader(c.family, c.bytes);
    } else {
      // Letters other than r and m end up as objects; z was taken by the branch above.
      const LoaderKind kind = c.kind == 'r' ? kRoom : c.kind == 'm' ? kMobile : kObject;
      if (c.chunk) {
        // The default mode leaves the run without the settings of a whole file, which fits bytes
        // that more of the file would follow.
        run = RunLoader(c.family, kind, c.bytes, BootMode{});
      } else if (c.family == kDiku && kind != kRoom) {
        BootMode tail;
        tail.tail = tail.fileEnds = true;
        run = RunLoader(c.family, kind, c.bytes, tail);
      } else {
        run = WholeFile(c.family, kind, c.bytes);
      }
    }
    // The run may report other rules as well, since one bad line can upset the reading of the
    // next; those are passed over. Each finding of the expected rule must be on the expected line,
    // though, so a second one elsewhere fails the row.
    bool found = false;
    for (const BootFinding& f : run.findings) {
      if (f.rule != c.rule) continue;
      found = true;
      EXPECT_EQ(f.line + 1, c.line);
      EXPECT_FALSE(BootText(f, c.family, 1).empty());
    }
    // Needed because the loop above checks nothing when the rule is absent. The count printed
    // tells a run that found nothing from one that found something else.
    EXPECT_TRUE(found) << "findings: " << run.findings.size();
    // An explicit stops value wins over the weight. A row left at -1 must stop exactly when its
    // rule weighs kWillNotBoot, so a rule of a lesser weight also fails here if the run stops on
    // it.
    EXPECT_EQ(run.stopped, c.stops >= 0 ? c.stops == 1 : row.weight == Weight::kWillNotBoot);
  }
}

// What looks odd and boots: a comment behind a command, a "*" line and a
// blank line between commands, a tab inside a description, blanks behind
// a "~" of CircleMUD, a "*" line among a location's blocks.
TEST(BootRules, OddLinesThatBoot) {
  // Each text names a list of families, because what one loader passes over another may stop on:
  // blanks behind a name's "~" are tried with CircleMUD alone, a tab in a description with all
  // three.
  const struct {
    const char* what;
    std::vector<WorldFamily> families;
    char kind;
    std::string bytes;
  } cases[] = {
      {"a comment behind a command", {kCircle}, 'z',
       L({"#30", "Town~", "3000 3099 15 2", "M 0 3000 1 3001     (the guard)", "G 1 3010 99 a sword", "S", "$"})},
      {"a \"*\" line and a blank line between commands", {kCircle}, 'z',
       L({"#30", "Town~", "3000 3099 15 2", "* the guard", "M 0 3000 1 3001", "", "O 0 3010 1 3001", "S", "$"})},
      {"the same in tbaMUD's zone", {kTba}, 'z',
       L({"#30", "Nobody~", "Town~", "3000 3099 15 2 d 0 0 0 1 30", "* the guard", "M 0 3000 1 3001 \t(the guard)",
          "", "G 1 3010 99 -1", "S", "$"})},
      {"DikuMUD's zones with comments", {kDiku}, 'z',
       L({"#30", "Town~", "3099 15 2", "*", "M 0 3000 1 3001\t\tThe guard", "", "G 1 3010 99", "S", "#99", "$~"})},
      {"a tab inside a description", {kDiku, kCircle, kTba}, 'r',
       L({"#1", "A hall~", "It is\twide, and\tlong.", "~", "0 0 0", "S", "$~"})},
      {"a \"*\" line and blank lines among the blocks", {kCircle, kTba}, 'r',
       L({"#1", "A hall~", "~", "0 0 0", "", "* the north door", "D0", "~", "~", "0 -1 1", "", "S", "$"})},
      {"blanks behind the \"~\" of a name", {kCircle}, 'r', L({"#1", "A hall~  ", "~", "0 0 0", "S", "$"})},
      {"letter flags", {kCircle, kTba}, 'r', L({"#1", "A hall~", "~", "0 cd 0", "S", "$"})},
      {"tbaMUD's widened lines and triggers", {kTba}, 'r',
       L({"#1", "A hall~", "~", "0 0 0 0 0 1", "S", "T 3000", "T 3001", "$"})},
      {"an E-type mobile", {kCircle, kTba}, 'm',
       L({"#1", "a~", "a~", "~", "~", "0 0 0 E", "1 20 9 1d4+2 1d2+0", "0 10", "8 8 1", "Str: 18", "E", "$"})},
      {"an object of CircleMUD's letters", {kCircle, kTba}, 'o',
       L({"#1", "key~", "a key~", "~", "~", "18 a a", "0 0 0 0", "1 1 0", "E", "key~", "A key.", "~", "$"})},
  };
  for (const auto& c : cases) {
    for (const WorldFamily f : c.families) {
      SCOPED_TRACE(std::string(FamilyName(f)) + ": " + c.what);
      BootRun run;
      if (c.kind == 'z') run = RunZoneLoader(f, c.bytes);
      else run = WholeFile(f, c.kind == 'r' ? kRoom : c.kind == 'm' ? kMobile : kObject, c.bytes);
      // A run may have findings and still pass, as long as none weighs kWillNotBoot. The flag is
      // checked apart from the weights, because a run can stop although the rule found has a
      // lesser weight.
      EXPECT_FALSE(run.stopped);
      for (const BootFinding& b : run.findings)
        EXPECT_NE(RuleRow(b.rule).weight, Weight::kWillNotBoot) << RuleRow(b.rule).key << " at " << b.line + 1;
    }
  }
}

// The rows are in the order of the rules, one each, keys told apart.
TEST(BootRules, OneRowEachRule) {
  const auto& rows = BootRuleRows();
  // Row k must belong to the rule whose value is k, so a rule added in the middle of the enum
  // needs its row at the same place. Comparing each row with those before it covers every pair of
  // keys once.
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(static_cast<size_t>(rows[k].rule), k);
    for (size_t j = 0; j < k; ++j) EXPECT_STRNE(rows[k].key, rows[j].key);
  }
}

// The scanner counts as the C library's sscanf does, format by format, over
// lines of every sort of word.
TEST(BootRules, ScanFormatCountsAsSscanf) {
  // Beside plain numbers and words, the list has dice that break off at different places ("1d8",
  // "1d8+", "4d+2"), signs without digits, numbers with letters behind them, a word beyond ASCII
  // and a number too wide for an int. Only the counts are compared, never the values read.
  const std::vector<std::string> words = {"0",  "12", "-3", "+4", "a",   "bc",   "3x",  "1d8+2", "1d8",  "d4+1",
                                          "~",  "S",  "E",  "-",  "+",   "007",  "x9",  "4d+2",  "1d8+", "2D6+1",
                                          "#3", "$",  "T",  "V",  "é",   "1d-2", "99999999999"};
  // Tabs and runs of blanks must act as one blank does, since any white space in a scanf format
  // matches any amount in the input, none included.
  const std::vector<std::string> gaps = {" ", "  ", "\t", " \t "};
  // The fixed seed gives the same sequence of numbers on each run, so a failing line comes up
  // again.
  std::mt19937 rng(7);
  // The plain %s conversions have no width and write as much as a word holds. The longest word in
  // the list has 11 characters, well within 256; a new word must leave room for its closing null
  // too.
  char s[10][256];
  int d[12];
  short h[2];
  char c = 0;
  auto line = [&] {
    std::string l;
    if (rng() % 4 == 0) l += gaps[rng() % gaps.size()];
    // Gives 0 to 11 words. The longest format below has ten conversions, so lines come out too
    // short, just right and too long for it. With no words the line is empty or only blanks, where
    // sscanf returns EOF and not 0, and the scanner has to make the same difference.
    const int n = static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) l += (k ? gaps[rng() % gaps.size()] : "") + words[rng() % words.size()];
    if (rng() % 4 == 0) l += gaps[rng() % gaps.size()];
    return l;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string in = line();
    SCOPED_TRACE("\"" + in + "\"");
    const char* p = in.c_str();
    EXPECT_EQ(ScanFormat(in, " %d %s %d "), std::sscanf(p, " %d %s %d ", &d[0], s[0], &d[1]));
    EXPECT_EQ(ScanFormat(in, " %d %s %s %s %s %d "),
              std::sscanf(p, " %d %s %s %s %s %d ", &d[0], s[0], s[1], s[2], s[3], &d[1]));
    EXPECT_EQ(ScanFormat(in, "%s %s %d %c"), std::sscanf(p, "%s %s %d %c", s[0], s[1], &d[0], &c));
    EXPECT_EQ(ScanFormat(in, "%s %s %s %s %s %s %s %s %d %c"),
              std::sscanf(p, "%s %s %s %s %s %s %s %s %d %c", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], &d[0], &c));
    // Shows where a count stops inside a word: "12 12 12 1d8+2 1d8" gives 8, as the last dice have
    // no "+" to match. In "12 12 12 4d+2" the second %d of the dice takes "+2" as a signed number,
    // and the count ends at 5 for want of another "+".
    EXPECT_EQ(ScanFormat(in, " %d %d %d %dd%d+%d %dd%d+%d "),
              std::sscanf(p, " %d %d %d %dd%d+%d %dd%d+%d ", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7],
                          &d[8]));
    EXPECT_EQ(ScanFormat(in, " %d %d %d %s"), std::sscanf(p, " %d %d %d %s", &d[0], &d[1], &d[2], s[0]));
    EXPECT_EQ(ScanFormat(in, "%d %d %d %d %d"), std::sscanf(p, "%d %d %d %d %d", &d[0], &d[1], &d[2], &d[3], &d[4]));
    // The width splits a long word: "99999999999" alone counts 2, seven digits going to %7s and
    // the four left over to %d.
    EXPECT_EQ(ScanFormat(in, "%7s %d"), std::sscanf(p, "%7s %d", s[0], &d[0]));
    EXPECT_EQ(ScanFormat(in, " %hd %hd %d %d "), std::sscanf(p, " %hd %hd %d %d ", &h[0], &h[1], &d[0], &d[1]));
    // The bracket set takes blanks but ends at a tab, and it must match at least one character. A
    // line that ends behind its fifth word therefore counts 5, not 6.
    EXPECT_EQ(ScanFormat(in, " %d %d %d %d %79s %79[^\f\n\r\t\v]"),
              std::sscanf(p, " %d %d %d %d %79s %79[^\f\n\r\t\v]", &d[0], &d[1], &d[2], &d[3], s[0], s[1]));
    // The literal "#" must match first, and %d then skips white space, so a head with a gap before
    // its number still counts 1.
    const std::string head = "#" + in;
    EXPECT_EQ(ScanFormat(head, "#%d"), std::sscanf(head.c_str(), "#%d", &d[0]));
  }
}

// Damage of one line or one character, as a hand or a tool makes it.
std::string Damaged(const std::string& record, std::mt19937& rng) {
  std::string r = record;
  // An empty record has no place to damage, and the remainder by a size of 0 below would be
  // undefined.
  if (r.empty()) return r;
  // The place is drawn over all characters, newlines among them, so a character lost can also join
  // two lines.
  const size_t at = rng() % r.size();
  switch (rng() % 6) {
    case 0: r.erase(at, 1); break;                                   // a character lost
    // The 9 is the number of characters in the string and has to change with it. They are chosen
    // to hit what the loaders look for: ends of texts, comments, heads, the end of the table and
    // flags.
    case 1: r.insert(at, 1, "~ \t*#$0aS"[rng() % 9]); break;         // one slipped in
    case 2: {                                                         // a line lost
      // The cut runs from behind the newline before the place up to and including the one after
      // it. In "#1\nA~\n" with the place at 3, from is 2 and to is 5, so three characters from 3
      // on go. Without a newline before it the cut starts at 0. A place on a newline itself makes
      // both the same, the length comes to 0 and the record stays whole, as it does in a last line
      // without a newline.
      const size_t from = r.rfind('\n', at);
      const size_t to = r.find('\n', at);
      if (to != std::string::npos) r.erase(from == std::string::npos ? 0 : from + 1, to - (from == std::string::npos ? 0 : from + 1) + 1);
      break;
    }
    // The note goes in front of the next line, so it never splits one. Where no newline follows
    // the place, it goes to the end of the record and runs on from the last line.
    case 3: r.insert(r.find('\n', at) == std::string::npos ? r.size() : r.find('\n', at) + 1, "* a note\n"); break;
    case 4: r.insert(at, " "); break;
    // One draw in six changes nothing, so undamaged records come up in the later rounds too.
    default: break;  // as it was
  }
  return r;
}

// A family the check spares (because tbaMUD's run read the record as
// written and met nothing the family reads otherwise) reads the record as
// written in a run of its own; a location read plainly has the exits and
// the empty texts that Roomkit's reader of exits reads. Over the fixture worlds, the shared
// ones where present, and damage done to their records.
TEST(BootRules, SparedFamiliesReadAlike) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, LoaderKind>> files;
  auto add = [&files](const fs::path& p) {
    const std::string ext = p.extension().string();
    const std::string lower = [&] {
      std::string e;
      // The cast matters because std::tolower is undefined for negative values other than EOF,
      // which a plain char can hold. Lowering the extension lets files named in capitals, such as
      // .WLD, take part.
      for (char ch : ext) e += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return e;
    }();
    // Files with other extensions, zones among them, are left out; the kind stored here picks the
    // loader later.
    if (lower == ".wld") files.push_back({p.string(), kRoom});
    if (lower == ".mob") files.push_back({p.string(), kMobile});
    if (lower == ".obj") files.push_back({p.string(), kObject});
  };
  for (const auto& e : fs::recursive_directory_iterator(ROOMKIT_TEST_DATA)) add(e.path());
  const fs::path shared = fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
  // The shared worlds are optional, so the test runs on the fixture worlds alone when the
  // directory is absent. The iterator would throw on a missing directory, hence the check.
  if (fs::is_directory(shared))
    for (const auto& e : fs::recursive_directory_iterator(shared)) add(e.path());
  // One generator runs through all files, so the damage a record gets depends on the records
  // before it. Directory order is not specified, so another machine may damage the same record
  // differently; the failure messages print the record itself for that reason of need.
  std::mt19937 rng(33);
  int checked = 0, spared = 0, plain = 0;
  for (const auto& [path, kind] : files) {
    const std::string bytes = test::ReadFile(path);
    for (const test::RecordBytes& rec : test::RecordsOf(bytes, kind == kMobile)) {
      for (int round = 0; round < 8; ++round) {
        // Round 0 takes the record as written. The seven others each start again from the
        // original, so damage does not pile up from round to round.
        const std::string record = round == 0 ? std::string(rec.bytes) : Damaged(std::string(rec.bytes), rng);
        RecordFindings found;
        FamilySigns signs;
        bool death = false;
        BootLinks links;
        const BootPlan plan{kind, {true, true, true}};
        // The callback hands out the first want bytes of the record. Since substr stops at the
        // end, asking for more than there is returns the whole record, as if the file held nothing
        // behind it.
        BootRecord(plan, record, [&record](size_t want) { return std::string_view(record).substr(0, want); }, found,
                   signs, death, &links);
        ++checked;
        for (const WorldFamily f : {kDiku, kCircle}) {
          const BootRun own = RunLoader(f, kind, record, BootMode{});
          // Clean takes all three: no finding, no stop, and no need for bytes beyond the record.
          const bool clean = own.findings.empty() && !own.stopped && !own.wantsMore;
          // Checks one direction only: a family without a finding here must read the record
          // cleanly by itself or be ruled out. A family that was marked although its own run is
          // clean does not fail the test.
          if (!found.boot[FamilySlot(f)] && !clean) {
            // Spared only by the marks of tbaMUD's layout, which rule the
            // family out for the whole world.
            const BootRun tba = RunLoader(kTba, kind, record, BootMode{});
            // Lines of tbaMUD's layout rule out both other families, while CircleMUD's lines rule
            // out DikuMUD alone. A CircleMUD run that is not clean therefore needs the first mark
            // to be excused.
            const bool ruledOut = tba.signs.tbaLines || (f == kDiku && tba.signs.circleLines);
            EXPECT_TRUE(ruledOut) << path << " #" << rec.vnum << " " << FamilyName(f) << ":\n" << record;
          }
          if (!found.boot[FamilySlot(f)] && clean) ++spared;
        }
        // Links are compared only when the run calls them plain; a location read with any doubt
        // makes no promise about its exits. The two readers share no result, so an agreement says
        // something about both.
        if (kind == kRoom && links.plain) {
          ++plain;
          RecordFindings own;
          const RoomLinks read = ReadRoomLinks(record, own);
          // The reader of exits must also have met nothing odd and stepped over nothing, or equal
          // links could come from two different readings of the record.
          EXPECT_TRUE(own.Whole() && own.steppedOver.empty()) << path << ":\n" << record;
          for (size_t d = 0; d < kExitSlots; ++d) {
            EXPECT_EQ(read.to[d], links.to[d]) << path << " #" << rec.vnum << " exit " << d << ":\n" << record;
            EXPECT_EQ(read.doorType[d], links.doorType[d]) << path << " #" << rec.vnum;
            EXPECT_EQ(read.key[d], links.key[d]) << path << " #" << rec.vnum;
          }
          EXPECT_EQ(read.zone, links.zone) << path << " #" << rec.vnum;
          EXPECT_EQ(read.noName, links.noName) << path << " #" << rec.vnum;
          EXPECT_EQ(read.noDescription, links.noDescription) << path << " #" << rec.vnum;
        }
      }
    }
  }
  // The checks above sit behind conditions, so without these floors the test would pass when no
  // file was found, no family was spared or no location was read plainly.
  EXPECT_GT(checked, 1000);
  EXPECT_GT(spared, 100);
  EXPECT_GT(plain, 100);
}

TEST(WorldFamily, FromItsMarks) {
  // The second mark decides for tbaMUD whatever stands beside it: {true, true, false} is still
  // kTba. Without it, either of the others is enough for CircleMUD, and no mark at all leaves
  // DikuMUD.
  const struct {
    FamilySigns signs;
    WorldFamily family;
  } cases[] = {
      {{false, false, false}, kDiku},  {{false, false, true}, kCircle}, {{false, true, false}, kTba},
      {{false, true, true}, kTba},     {{true, false, false}, kCircle}, {{true, false, true}, kCircle},
      {{true, true, false}, kTba},
  };
  for (const auto& c : cases) EXPECT_EQ(FamilyOf(c.signs), c.family) << FamilyName(c.family);
  EXPECT_STREQ(FamilyName(kTba), "tbaMUD");
}

}  // namespace
}  // namespace rk
