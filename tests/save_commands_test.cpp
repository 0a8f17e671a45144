// SAVE, RESTORE and PURGE through the command line: the state table of the
// record in memory, the target word, the questions asked before a record is
// replaced or the program ends, and a failed save or purge.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/index_scanner.h"
#include "formats/records.h"
#include "commands/save_commands.h"
#include "editor_test_support.h"
#include "save_support.h"
#include "commands/lifecycle.h"
#include "commands/command_table.h"
#include "core/settings.h"
#include "test_support.h"
#include "walk/saves.h"
#include "files/record_file.h"
#include "files/saving.h"
#include "talk/errors.h"

namespace rk {
namespace {

using test::ReadFile;
using test::Command;
using test::SaysInOrder;
using test::TempDir;

// Drives the commands by typed lines against a session started in a temporary directory, then
// compares three things: the rows written, the saved and purged marks, and the bytes of the data
// files. The session behind S(), the marks and the current directory are shared by the whole
// process, so a test resets and starts the program before it relies on them. Records are changed
// by writing the field directly, which sets no mark, so the saved mark is cleared by hand beside
// it. File contents are read just before the command under test, because preparation may itself
// rewrite a file. Some tests are tables of cases; others follow one story through several
// commands.
enum class State { InFile, Changed, Purged };

// One cell of the state table. The command comes without its target word, which RunTable appends.
// The texts in `says` must match whole rows in this order, but other rows may stand between them.
// `answers` holds one line for each question expected, so "" stands for a command that should ask
// nothing.
struct Row {
  State state;
  const char* command;
  const char* answers;
  std::vector<std::string> says;
  bool saved, purged;  // afterwards
  bool fileChanges;
};

// What differs between the location and the mobile table, so that one runner serves both. `name`
// is a plain function returning a reference: Prepare writes through it and RunTable reads through
// it, and each call looks the field up in S() again.
struct Texts {
  const char* letter;    // the target word
  const char* file;      // its data file
  RecordType type;       // whose marks
  std::string& (*name)();  // a field to change, in the session under test
};

// Brings the freshly started session into state `s`. InFile needs nothing. Changed clears the mark
// itself, since a direct write to the field doesn't. Purged goes through the real command, so the
// file and index are those a purge leaves behind; the saved mark stays true there, as the Purged
// rows for RESTORE expect.
void Prepare(State s, const Texts& t) {
  if (s == State::Changed) {
    t.name() = "CHANGED";
    MarksOf(S(), t.type).saved = false;
  } else if (s == State::Purged) {
    Command(std::string("PURGE ") + t.letter, "y\n");
    ASSERT_TRUE(MarksOf(S(), t.type).purged);
  }
}

void RunTable(const Texts& t, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.command) + " " + t.letter + " in state " +
                 std::to_string(static_cast<int>(r.state)) + " answering '" + r.answers + "'");
    test::ResetAll();
    // A new directory and a new start for each row, so a save or purge in one row can't change
    // what the next one finds.
    TempDir dir;
    test::StartExamples();
    Prepare(r.state, t);
    // Read after Prepare, so the rewrite made by a preparing purge isn't counted against the
    // command. RESTORE in state Purged thus expects no file change, although the file already
    // differs from the example.
    const std::string before = ReadFile(t.file);
    const std::string nameBefore = t.name();
    auto said = Command(std::string(r.command) + " " + t.letter, r.answers);
    EXPECT_TRUE(SaysInOrder(said, r.says)) << test::Joined(said);
    EXPECT_EQ(MarksOf(S(), t.type).saved, r.saved);
    EXPECT_EQ(MarksOf(S(), t.type).purged, r.purged);
    // Both sides are bools: the row says whether the file must differ, so an unexpected write
    // fails just as a missing one does.
    EXPECT_EQ(ReadFile(t.file) != before, r.fileChanges);
    if (std::string(r.command) == "PURGE") {
      EXPECT_EQ(t.name(), nameBefore);  // the changes stay in memory
    }
  }
}

TEST(SaveCommands, LocationStateTable) {
  // Saving the changed location shrinks it from 614 to 599 bytes: the 15 bytes are the difference
  // in length between the old name and "CHANGED". A purged record is saved again without a
  // question and with an old size of 0, as nothing of it is left in the file. PURGE is declined
  // here with an empty line, which takes the "N" of its [y/N].
  const std::vector<Row> rows = {
      {State::InFile, "SAVE", "", {"No need to save. You haven't changed this location."}, true, false, false},
      {State::Changed, "SAVE", "y\n",
       {"This will ERASE the old location.", "Are you sure you want to do this? [Y/n] y",
        "Saving Location 0 to disk.", "New size: 599 bytes.", "Old Size: 614 bytes."},
       true, false, true},
      {State::Changed, "SAVE", "n\n", {"This will ERASE the old location."}, false, false, false},
      {State::Purged, "SAVE", "",
       {"Re-saving location. Be careful next time! :)", "Old Size: 0 bytes."}, true, false, true},
      {State::InFile, "RESTORE", "", {"Loaction hasn't been modified.", "Nothing done."}, true, false, false},
      {State::Changed, "RESTORE", "y\n",
       {"This will discard any modifications. Go ahead? [Y/n] y", "Loaction restored."}, true, false, false},
      {State::Changed, "RESTORE", "n\n", {"Nothing done."}, false, false, false},
      {State::Purged, "RESTORE", "", {"Loaction hasn't been modified.", "Nothing done."}, true, true, false},
      {State::InFile, "PURGE", "y\n",
       {"You are about to purge location 0 completely from the worldfile.",
        "Are you sure you want to do this? [y/N] y", "Room purged."},
       true, true, true},
      {State::InFile, "PURGE", "\n", {"Nothing Done."}, true, false, false},
      {State::Changed, "PURGE", "y\n", {"Room purged."}, true, true, true},
      {State::Purged, "PURGE", "", {"Location is purged already. Type SAVE to Re-save it."}, true, true, false},
  };
  RunTable({"R", "WORK.WLD", RecordType::Room, [] () -> std::string& { return S().room.name; }}, rows);
}

TEST(SaveCommands, MobileStateTable) {
  // The same twelve combinations as for locations, with the mobile's own texts and sizes. PURGE is
  // declined with a typed "n" here, where the location table uses the empty line, so both ways of
  // saying no are covered.
  const std::vector<Row> rows = {
      {State::InFile, "SAVE", "", {"No need to save. You haven't changed this mobile."}, true, false, false},
      {State::Changed, "SAVE", "y\n",
       {"This will ERASE the old mobile.", "Saving Mobile 1 to disk.", "New size: 231 bytes.",
        "Old Size: 248 bytes."},
       true, false, true},
      {State::Changed, "SAVE", "n\n", {"This will ERASE the old mobile."}, false, false, false},
      {State::Purged, "SAVE", "", {"Re-saving mobile. Be careful next time! :)", "Old Size: 0 bytes."}, true, false, true},
      {State::InFile, "RESTORE", "", {"Mobile hasn't been modified.", "Nothing done."}, true, false, false},
      {State::Changed, "RESTORE", "y\n", {"Mobile restored."}, true, false, false},
      {State::Changed, "RESTORE", "n\n", {"Nothing done."}, false, false, false},
      {State::Purged, "RESTORE", "", {"Mobile hasn't been modified.", "Nothing done."}, true, true, false},
      {State::InFile, "PURGE", "y\n",
       {"You are about to purge mobile 1 completely from the mobilefile.", "Mobile purged."}, true, true, true},
      {State::InFile, "PURGE", "n\n", {"Nothing Done."}, true, false, false},
      {State::Changed, "PURGE", "y\n", {"Mobile purged."}, true, true, true},
      {State::Purged, "PURGE", "", {"Mobile is purged already. Type SAVE to Re-save it."}, true, true, false},
  };
  // The field changed for a mobile is its short description; the marks and the file compared are
  // the mobile's too.
  RunTable({"M", "WORK.MOB", RecordType::Mobile, [] () -> std::string& { return S().mobile.shortDesc; }}, rows);
}

// After RESTORE the record is the one in the file again.
TEST(SaveCommands, RestoreRereadsAndPurgeThenSaveBringsTheRecordBack) {
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  const std::string world = ReadFile("WORK.WLD");
  const std::string name = S().room.name;
  S().room.name = "CHANGED";
  RoomMarks().saved = false;
  // The empty line takes the default yes of the [Y/n] question. No target word is given, so the
  // default editor picks the location.
  Command("RESTORE", "\n");
  EXPECT_EQ(S().room.name, name);

  Command("PURGE", "y\n");
  // The purge takes location 0 out of the index as well as the file, from 12 records to 11, while
  // the record itself stays in memory. That copy is what the SAVE below writes back.
  EXPECT_EQ(WorldRecords().total, 11);
  EXPECT_FALSE(FindRoom(S(), 0));
  auto said = Command("SAVE");
  EXPECT_TRUE(SaysInOrder(said, {"Re-saving location. Be careful next time! :)"}));
  // Equality of the whole file shows that the record returns to its old place and that writing an
  // unchanged record reproduces its bytes.
  EXPECT_EQ(ReadFile("WORK.WLD"), world);
  EXPECT_EQ(WorldRecords().total, 12);
}

// One command line under one default editor. Just the first row of `says` is compared; an empty
// list means that the command must write nothing at all.
struct TargetWordCase {
  const char* line;
  int defaultEditor;
  std::vector<std::string> says;
  const char* savedFile;  // the file the line saves, or ""
};

class TargetWord : public ::testing::TestWithParam<TargetWordCase> {};

TEST_P(TargetWord, Each) {
  const TargetWordCase& c = GetParam();
  SCOPED_TRACE(c.line + std::string(" with default editor ") + std::to_string(c.defaultEditor));
  test::ResetAll();
  TempDir dir;
  test::StartExamples();
  // As the cases show, 1 selects the location, 2 the mobile and 0 neither, so that a bare SAVE is
  // silent.
  S().settings.defaultEditor = static_cast<EditorTarget>(c.defaultEditor);
  S().room.name = "CHANGED";
  RoomMarks().saved = false;
  // Both records are changed and unsaved, so a save aimed at the wrong one would really alter its
  // file and be noticed below.
  S().mobile.shortDesc = "CHANGED";
  MobileMarks().saved = false;
  const std::string wld = ReadFile("WORK.WLD"), mob = ReadFile("WORK.MOB");
  auto said = Command(c.line, "y\n");
  if (c.says.empty()) {
    EXPECT_TRUE(said.empty()) << test::Joined(said);
  } else {
    EXPECT_EQ(said.front(), c.says.front()) << test::Joined(said);
  }
  // A file must change exactly when the case names it. For SAVE with default editor 2, WORK.MOB
  // has to differ and WORK.WLD has to stay the same; with "" both have to stay.
  EXPECT_EQ(ReadFile("WORK.WLD") != wld, std::string(c.savedFile) == "WORK.WLD");
  EXPECT_EQ(ReadFile("WORK.MOB") != mob, std::string(c.savedFile) == "WORK.MOB");
}

// A target word wins over the default editor, and "THE" before it is passed over. LOCATION is not
// a target word, although the messages say "location"; an unknown word is answered with a question
// and doesn't fall back to the default editor.
INSTANTIATE_TEST_SUITE_P(SaveCommands, TargetWord, ::testing::ValuesIn(std::vector<TargetWordCase>{
    {"SAVE", 1, {"This will ERASE the old location."}, "WORK.WLD"},
    {"SAVE", 2, {"This will ERASE the old mobile."}, "WORK.MOB"},
    {"SAVE", 0, {}, ""},
    {"SAVE MOBILE", 1, {"This will ERASE the old mobile."}, "WORK.MOB"},
    {"SAVE ROOM", 2, {"This will ERASE the old location."}, "WORK.WLD"},
    {"SAVE THE R", 2, {"This will ERASE the old location."}, "WORK.WLD"},
    {"SAVE LOCATION", 1, {"Save what???"}, ""},
    {"RESTORE X", 1, {"Restore what???"}, ""},
    {"PURGE LOCATION", 1, {"Purge what??"}, ""},
}));

// A record that was never saved has nothing in its file to purge.
TEST(SaveCommands, NewRecordsSaveAsNewAndCannotBePurged) {
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  const std::string wld = ReadFile("WORK.WLD"), mob = ReadFile("WORK.MOB");
  // The example world has no location 77, so the record in memory now has no counterpart in the
  // file or the index.
  S().room.vnum = 77;
  RoomMarks().saved = false;
  // The whole transcript is compared, so a further question or a size report would fail the test.
  EXPECT_EQ(Command("SAVE R", "n\n"), (std::vector<std::string>{
                                      "This will create a NEW location in the worldfile.",
                                      "Are you sure you want to do this? [Y/n] n"}));
  EXPECT_FALSE(RoomMarks().saved);
  // No answers are scripted: PURGE looks the number up first and gives up before it asks anything.
  EXPECT_EQ(Command("PURGE R"), (std::vector<std::string>{"Location NOT found!", "Nothing done."}));
  S().mobile.vnum = 77;
  MobileMarks().saved = false;
  EXPECT_EQ(Command("PURGE M"), (std::vector<std::string>{"Mobile NOT found!", "Nothing done."}));
  EXPECT_FALSE(RoomMarks().saved);
  EXPECT_FALSE(RoomMarks().purged);
  EXPECT_FALSE(MobileMarks().saved);
  EXPECT_EQ(ReadFile("WORK.WLD"), wld);
  EXPECT_EQ(ReadFile("WORK.MOB"), mob);
  // There is no record 77 to read back, so even a yes leaves the record as it is, still unsaved.
  EXPECT_EQ(Command("RESTORE R", "y\n").back(), "Nothing done.");
  EXPECT_FALSE(RoomMarks().saved);
}

// A world needs one room to stand in: the last location stays, the last
// mobile may go.
TEST(SaveCommands, PurgeTellsWhatStillNamesTheRecord) {
  test::ResetAll();
  TempDir dir;
  for (const char* f : {"WORK.OBJ", "WORK.ZON"}) test::WriteFile(f, ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + f));
  test::StartExamples("1");
  // The square: four exits lead to it, a reset places the cityguard there
  // and one closes its garden gate.
  EXPECT_EQ(Command("purge", "n\n"),
            (std::vector<std::string>{"Still named by:", "  Exit north of location 0", "  Exit south of location 2",
                                      "  Exit west of location 3", "  Exit east of location 5",
                                      "  Zone 30 line 7: load the cityguard (2) in The Village Square (1), at most 1",
                                      "  Zone 30 line 21: set the door east of The Village Square (1) closed",
                                      "You are about to purge location 1 completely from the worldfile.",
                                      "Are you sure you want to do this? [y/N] n", "Nothing Done."}));
  // A mobile: the resets that load it.
  Command("switch 5");
  const std::vector<std::string> out = Command("purge mobile", "n\n");
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], "Still named by:");
  EXPECT_EQ(out[1], "  Zone 30 line 13: load the old priest (5) in The Village Chapel (10), at most 1");
  // A location's exits to itself do not count: the question comes alone.
  test::ResetAll();
  TempDir other;  // no zone file
  test::StartWith(test::Lines({"#1", "Loop~", "~", "0 0 0", "D0", "~", "~", "0 -1 1", "S",
                               "#2", "Other~", "~", "0 0 0", "S"}, false),
                  test::ExampleMobiles(), "1");
  EXPECT_EQ(Command("purge", "n\n")[0], "You are about to purge location 1 completely from the worldfile.");
}

TEST(SaveCommands, PurgeKeepsTheLastLocation) {
  TempDir dir;
  test::ResetAll();
  test::StartWith("#1\nOne~\n~\n0 0 0\nS\n#2\nTwo~\n~\n0 0 0\nS\n$~\n",
                  "#1\ncat~\na cat~\nA cat.\n~\n~\n0 0 0 S\n1 20 9 1d2+0 1d2+0\n0 0\n8 8 0\n$~\n", "1");
  EXPECT_EQ(Command("PURGE R", "y\n").back(), "Room purged.");
  EXPECT_EQ(WorldRecords().total, 1);
  test::Command("GOTO 2", "n\n");  // not saved again
  const std::string left = ReadFile("WORK.WLD");
  EXPECT_EQ(Command("PURGE R", "y\n"),
            std::vector<std::string>{"This is the last location of the worldfile: a world needs one room to stand in."});
  EXPECT_FALSE(RoomMarks().purged);
  EXPECT_EQ(ReadFile("WORK.WLD"), left);
  EXPECT_EQ(WorldRecords().total, 1);
  EXPECT_EQ(Command("PURGE M", "y\n").back(), "Mobile purged.");
  EXPECT_EQ(ReadFile("WORK.MOB"), "$~\n");
  // The world opens again, with its one room.
  test::ResetAll();
  EXPECT_FALSE(test::StartOn("WORK.WLD", "WORK.MOB", "2").failed);
  EXPECT_EQ(S().room.name, "Two");
}

// The state the current location is left in and what the offer to save it must then say and do.
// `fileChanges` is measured from after the preparation, so a preparing purge doesn't count.
struct QuestionsBeforeARecordIsReplacedCase {
  bool changed, purged;
  const char* answers;
  std::vector<std::string> says;
  bool fileChanges;
};

class QuestionsBeforeARecordIsReplaced : public ::testing::TestWithParam<QuestionsBeforeARecordIsReplacedCase> {};

TEST_P(QuestionsBeforeARecordIsReplaced, Each) {
  const QuestionsBeforeARecordIsReplacedCase& c = GetParam();
  SCOPED_TRACE(c.answers);
  test::ResetAll();
  TempDir dir;
  test::StartExamples();
  if (c.purged) Command("PURGE", "y\n");
  if (c.changed) {
    S().room.name = "CHANGED";
    RoomMarks().saved = false;
  }
  const std::string before = ReadFile("WORK.WLD");
  // OfferSave is called directly here, not through a command line, so the keys are scripted and
  // the transcript emptied by hand. This follows the preparation, whose PURGE leaves rows of its
  // own.
  test::ScriptKeys(c.answers);
  test::ClearTranscript();
  OfferSave(S(), RecordType::Room);
  WriteLn();
  EXPECT_TRUE(SaysInOrder(test::Transcript(), c.says)) << test::TranscriptText();
  // Whatever the answer was, the record ends as saved and not purged: a "no" gives the changes or
  // the purge up for good, which leaves the record free to be replaced.
  EXPECT_TRUE(RoomMarks().saved);
  EXPECT_FALSE(RoomMarks().purged);
  EXPECT_EQ(ReadFile("WORK.WLD") != before, c.fileChanges);
}

// The defaults differ: an empty line saves a changed location, but leaves a purged one out of the
// file.
INSTANTIATE_TEST_SUITE_P(SaveCommands, QuestionsBeforeARecordIsReplaced,
                         ::testing::ValuesIn(std::vector<QuestionsBeforeARecordIsReplacedCase>{
    {true, false, "\n", {"Location not saved. Save it now? [Y/n]", "New size: 599 bytes."}, true},
    {true, false, "n\n", {"Location not saved. Save it now? [Y/n] n", "Nothing done."}, false},
    {false, true, "\n", {"Location has been purged. Re-save it now? [y/N]", "Nothing done."}, false},
    {false, true, "y\n", {"Location has been purged. Re-save it now? [y/N] y", "Old Size: 0 bytes."}, true},
    {false, false, "", {}, false},
}));

// A save under the number of another record replaces that record: every
// way to such a save asks the question SAVE asks, and the other record stays
// unless the answer is yes. Declined at a question before leaving, the save
// question comes again, so the changes go only on a "no".
TEST(SaveCommands, ReplacingAnotherRecordAsksFirst) {
  using namespace test;  // the editor keys
  // The editor asks first, and is told yes.
  const std::string renumber = To(1) + kEnter + kCtrlY + "3" + kEnter + "y" + kLeave;
  struct Case {
    const char* name;
    std::string make, makeKeys;  // the command that gives the record the number 3, and its keys
    std::string save;            // the command that saves it
    bool mobile;
  } cases[] = {
      {"room renumbered, QUIT", "EDIT ROOM", renumber, "QUIT", false},
      {"room renumbered, moving away", "EDIT ROOM", renumber, "GOTO 5", false},
      {"room renumbered, SAVE", "EDIT ROOM", renumber, "SAVE ROOM", false},
      {"RCOPY into a number, QUIT", "RCOPY 7", "y\n", "QUIT", false},
      {"mobile renumbered, QUIT", "EDIT MOBILE", renumber, "QUIT", true},
      {"mobile renumbered, SAVE", "EDIT MOBILE", renumber, "SAVE MOBILE", true},
  };
  for (const Case& c : cases) {
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", replaced" : ", kept"));
      TempDir dir;
      ResetAll();
      StartExamples("3");  // location 3 is where RCOPY copies into
      if (!c.mobile && c.make == "EDIT ROOM") Command("GOTO 0");
      const char* file = c.mobile ? "WORK.MOB" : "WORK.WLD";
      Command(c.make, c.makeKeys);
      ASSERT_EQ(c.mobile ? S().mobile.vnum : S().room.vnum, 3);
      const std::string before = ReadFile(file);
      const bool quit = c.save == "QUIT", asked = c.save.starts_with("SAVE");
      std::string answers = quit ? "y\n" : "";
      if (!asked) answers += "y\n";                  // save it now
      answers += replace ? "y\n" : "\n";              // the ERASE question, default no
      if (!asked && !replace) answers += "n\n";      // asked again: the changes go
      const auto said = Command(c.save, answers);
      const std::string erase = c.mobile ? "This will ERASE the old mobile." : "This will ERASE the old location.";
      EXPECT_TRUE(SaysInOrder(said, {erase, std::string("Are you sure you want to do this? [y/N]") +
                                                (replace ? " y" : "")}))
          << Joined(said);
      std::string now = ReadFile(file);
      const auto record3 = [&](const std::string& bytes) {
        for (const RecordBytes& r : RecordsOf(bytes, c.mobile))
          if (r.vnum == 3) return std::string(r.bytes);
        return std::string();
      };
      if (replace) {
        EXPECT_NE(record3(now), record3(before));
      } else {
        EXPECT_EQ(now, before);
      }
      if (!asked && !replace) {
        EXPECT_TRUE(SaysInOrder(said, {"Nothing done."})) << Joined(said);
      }
    }
  }
  // Its own record, changed, or saved again after the replacement, is
  // written without that question.
  TempDir dir;
  ResetAll();
  StartExamples("3");
  Command("RNAME Changed");
  auto said = Command("GOTO 5", "\n");
  EXPECT_TRUE(SaysInOrder(said, {"Location not saved. Save it now? [Y/n]", "New size: 424 bytes."})) << Joined(said);
  Command("EDIT ROOM", renumber);
  Command("SAVE ROOM", "y\n");
  Command("RNAME Again");
  said = Command("QUIT", "y\n\n");
  EXPECT_FALSE(SaysInOrder(said, {"This will ERASE the old location."})) << Joined(said);
  EXPECT_NE(ReadFile("WORK.WLD").find("#3\r\nAgain~"), std::string::npos);

  // Saved again after a purge, over a second record of the same number.
  ResetAll();
  StartWith("#1\nOne~\n~\n0 0 0\nS\n#5\nFirst~\n~\n0 0 0\nS\n#5\nSecond~\n~\n0 0 0\nS\n$~\n",
            ExampleMobiles(), "5");
  Command("PURGE R", "y\n");
  const std::string purged = ReadFile("WORK.WLD");
  said = Command("SAVE R", "\n");
  EXPECT_TRUE(SaysInOrder(said, {"Re-saving location. Be careful next time! :)", "This will ERASE the old location.",
                                 "Are you sure you want to do this? [y/N]"}))
      << Joined(said);
  EXPECT_EQ(ReadFile("WORK.WLD"), purged);
  EXPECT_TRUE(RoomMarks().purged);
}

TEST(SaveCommands, QuitAsksForBothRecords) {
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  const std::string wld = ReadFile("WORK.WLD"), mob = ReadFile("WORK.MOB");
  S().room.name = "CHANGED";
  RoomMarks().saved = false;
  S().mobile.shortDesc = "CHANGED";
  MobileMarks().saved = false;
  test::ClearTranscript();
  test::ScriptKeys("y\n\n\n");
  EXPECT_EQ(ExecuteCommand(S(), "QUIT"), RunState::Quit);
  const std::vector<std::string> said = test::Transcript();
  EXPECT_TRUE(SaysInOrder(said, {"Do you REALLY want to quit? [y/N] y", "Location not saved. Save it now? [Y/n]",
                                 "Mobile not saved. Save it now? [Y/n]"}))
      << test::Joined(said);
  EXPECT_NE(ReadFile("WORK.WLD"), wld);
  EXPECT_NE(ReadFile("WORK.MOB"), mob);
  EXPECT_NE(ReadFile("WORK.WLD").find("CHANGED~\r\n"), std::string::npos);
}

// A save or purge that fails reports the system's words, changes nothing,
// and the program goes on; the record stays unsaved. (The backup name taken
// by a directory makes the backup step fail; other faults: save_faults_test.)
TEST(SaveCommands, FailedSaveAndPurgeChangeNothing) {
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  ASSERT_EQ(::mkdir("BACKUP.WLD", 0755), 0);
  const std::string wld = ReadFile("WORK.WLD");
  const auto index = WorldRecords().index;
  // Taken after the mkdir, so the directory BACKUP.WLD belongs to the expected entries and a
  // leftover temporary file would show up as an extra one.
  const auto entries = test::DirectoryEntries();
  S().room.name = "CHANGED";
  RoomMarks().saved = false;

  auto said = Command("SAVE R", "y\n");
  EXPECT_EQ(said.back(), "Save failed: Is a directory (error 21).") << test::Joined(said);
  EXPECT_FALSE(RoomMarks().saved);
  EXPECT_EQ(S().room.name, "CHANGED");
  EXPECT_EQ(ReadFile("WORK.WLD"), wld);
  EXPECT_EQ(test::DirectoryEntries(), entries);
  ASSERT_EQ(WorldRecords().index.size(), index.size());
  // The positions must still fit the untouched file, or later reads through the index would start
  // in the wrong place.
  for (size_t i = 0; i < index.size(); ++i) EXPECT_EQ(WorldRecords().index[i].filePos, index[i].filePos);

  said = Command("PURGE R", "y\n");
  EXPECT_EQ(said.back(), "Purge failed: Is a directory (error 21).");
  EXPECT_FALSE(RoomMarks().purged);
  // The failed purge leaves the unsaved change pending too, so the offer below still has something
  // to ask about.
  EXPECT_FALSE(RoomMarks().saved);
  EXPECT_EQ(WorldRecords().total, 12);

  // Before a move: the question comes again until the builder gives up.
  test::ScriptKeys("y\nn\n");
  test::ClearTranscript();
  OfferSave(S(), RecordType::Room);
  WriteLn();
  EXPECT_TRUE(SaysInOrder(test::Transcript(), {"Location not saved. Save it now? [Y/n] y",
                                               "Save failed: Is a directory (error 21).",
                                               "Location not saved. Save it now? [Y/n] n", "Nothing done."}))
      << test::TranscriptText();
  EXPECT_EQ(ReadFile("WORK.WLD"), wld);

  // The way cleared, the program saves as usual.
  ASSERT_EQ(::rmdir("BACKUP.WLD"), 0);
  // The "n" above marked the record as saved, so it has to be changed and marked again before SAVE
  // has anything to do.
  S().room.name = "CHANGED";
  RoomMarks().saved = false;
  said = Command("SAVE R", "y\n");
  EXPECT_TRUE(SaysInOrder(said, {"Saving Location 0 to disk.", "New size: 599 bytes."})) << test::Joined(said);
  EXPECT_TRUE(RoomMarks().saved);
  // The backup holds the whole data file as it was before this save, and can be written now that
  // the directory no longer occupies its name.
  EXPECT_EQ(ReadFile("BACKUP.WLD"), wld);
}

// A data file that can no longer be read ends the run where a command
// meets it, in the file's name and the system's words, the error number
// its status (main.cpp prints and returns them); below, it is only told.
TEST(SaveCommands, ADataFileLostToTheRunEndsIt) {
  struct Case {
    const char* what;
    const char* line;
    const char* answers;
    bool closeFirst;  // the data file closed, as a world directory's zone files are
  };
  const Case cases[] = {
      {"a record read from a file no longer there", "GOTO 2", "", true},
      {"a save into a file changed on disk and no longer readable", "SAVE R", "y\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    test::ResetAll();
    test::StartExamples();
    S().room.name = "CHANGED";
    RoomMarks().saved = false;
    if (c.closeFirst) {
      RoomMarks().saved = true;
      CloseDataFile(WorldRecords().data);
    }
    ASSERT_EQ(::rename("WORK.WLD", "OLD.WLD"), 0);
    ASSERT_EQ(::mkdir("WORK.WLD", 0755), 0);
    try {
      Command(c.line, c.answers);
      ADD_FAILURE() << "the run went on";
    } catch (const FatalError& e) {
      EXPECT_STREQ(e.what(), "WORK.WLD: Not a regular file (error 200)");
      EXPECT_EQ(e.code, kNotRegularFile);
    }
  }
  // The rewrite itself reports the loss and leaves the decision above it.
  TempDir dir;
  test::ResetAll();
  test::StartExamples();
  ASSERT_EQ(::rename("WORK.WLD", "OLD.WLD"), 0);
  ASSERT_EQ(::mkdir("WORK.WLD", 0755), 0);
  Room room = S().room;
  const RewriteResult r = SaveRoom(WorldRecords(), FindEntry(WorldRecords(), room.vnum), room);
  EXPECT_EQ(r.status.err, kRefused);
  EXPECT_TRUE(r.reindexed);
  EXPECT_EQ(r.lost.file, "WORK.WLD");
  EXPECT_EQ(r.lost.status.err, kNotRegularFile);
}

}  // namespace
}  // namespace rk
