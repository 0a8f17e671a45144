// The command line parser, the console utilities and the settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <set>
#include <sstream>

#include "files/indexes.h"
#include "files/room_reader.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "commands/lifecycle.h"
#include "commands/command_table.h"
#include "commands/new_world.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "test_support.h"
#include "files/record_file.h"
#include "platform/files.h"
#include "walk/reading.h"

namespace rk {
namespace {

using test::ResetAll;
using test::ScriptKeys;

// The words NextWord hands on, one after the other, for a typed line.
std::vector<std::pair<std::string, int>> WordsOf(const std::string& typed) {
  Words words;
  words.vocabulary = &CommandVocabulary();
  words.line = Upper(typed);
  words.typed = typed;
  std::vector<std::pair<std::string, int>> out;
  for (;;) {
    std::string w = NextWord(words);
    if (words.group == kNoWord) break;
    out.emplace_back(w, words.group);
  }
  return out;
}

// One line read at the prompt and run, as the main loop does.
void ReadAndRun() {
  std::string line;
  ReadCommand(S(), line);
  ExecuteCommand(S(), line);
}

TEST(Parser, VocabularyWordsAndAbbreviations) {
  ResetAll();
  struct Case {
    const char* typed;
    const char* word;
    int group;
  };
  const Case cases[] = {
      {"LOOK", "LOOK", 1},      {"look", "LOOK", 1},     {"l", "LOOK", 1},
      {"loo", "LOOK", 1},       {"looki", "LOOKI", 0},   {"s", "SOUTH", 5},
      {"sc", "SCORE", 2},       {"rcreate", "RCREATE", 7}, {"recreate", "RCREATE", 7},
      {"qobevorpa", "QZB", 2},  {"typo", "BUG", 2},      {"x", "LOOK", 1},
      {"look.", "LOOK", 1},     {"look;", "LOOK", 1},    {"look.,", "LOOK.", 0},
      {"jump", "GOTO", 1},      {"colour", "COLOR", 2},  {"p", "PICK", 4},
      {"ch", "CHECK", 2},       {"check", "CHECK", 2},   {"c", "COMPACT", 2},
  };
  for (const Case& c : cases) {
    auto w = WordsOf(c.typed);
    ASSERT_EQ(w.size(), 1u) << c.typed;
    EXPECT_EQ(w[0].first, c.word) << c.typed;
    EXPECT_EQ(w[0].second, c.group) << c.typed;
  }
  // Every row of the command table but the leading-word commands is a
  // vocabulary word, and no accepted form stands in two rows (so the order
  // of the rows decides nothing).
  size_t words = 0;
  for (const Command& c : CommandTable) words += c.word.group != kLeadingWordGroup;
  EXPECT_EQ(CommandVocabulary().size(), words);
  std::set<std::string> forms;
  for (const Command& e : CommandTable) {
    std::istringstream in(e.word.words);
    for (std::string form; in >> form;) EXPECT_TRUE(forms.insert(form).second) << form;
  }
}

TEST(Parser, FillerWordsAndPunctuationAreSkipped) {
  ResetAll();
  using W = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(WordsOf("the north"), (W{{"NORTH", 5}}));
  EXPECT_EQ(WordsOf("go to the north"), (W{{"GO", 5}, {"NORTH", 5}}));
  EXPECT_EQ(WordsOf("at"), W{});
  EXPECT_EQ(WordsOf("help l"), (W{{"HELP", 2}, {"LOOK", 1}}));
  EXPECT_EQ(WordsOf("look  .  sign,"), (W{{"LOOK", 1}, {"SIGN", 0}}));
}

TEST(Parser, ReadAndExecuteLines) {
  ResetAll();
  ScriptKeys("xyzzy\n!\n \n   \nat\n");
  ReadAndRun();
  ReadAndRun();
  EXPECT_EQ(S().lastLine, "xyzzy");
  ReadAndRun();  // a single blank
  EXPECT_EQ(S().run, RunState::Running);
  ReadAndRun();  // blanks only: an empty line
  EXPECT_EQ(S().run, RunState::NewCommand);
  ReadAndRun();  // a filler word alone does nothing
  EXPECT_EQ(S().run, RunState::Running);
  const auto& t = test::Transcript();
  // Empty line before the first prompt; the repeat echoes the line first.
  std::vector<std::string> want = {"",           "> xyzzy", "Huh?",    "",
                                   "> !",        "xyzzy",   "Huh?",    "",
                                   "> ",         "You feel spacy.",    "",
                                   ">",          ">  at"};
  // The line of blanks leaves no empty line before the next prompt.
  ASSERT_GE(t.size(), 11u);
  EXPECT_EQ(t[0], "");
  EXPECT_EQ(t[1], "> xyzzy");
  EXPECT_EQ(t[2], "Huh?");
  EXPECT_EQ(t[3], "");
  EXPECT_EQ(t[4], "> !");
  EXPECT_EQ(t[5], "xyzzy");
  EXPECT_EQ(t[6], "Huh?");
  EXPECT_EQ(t[7], "");
  EXPECT_EQ(t[8], ">");
  EXPECT_EQ(t[9], "You feel spacy.");
  EXPECT_EQ(t[10], "");
  EXPECT_EQ(t[11], ">");
  EXPECT_EQ(t[12], "> at");
  (void)want;
}

TEST(Parser, RepeatBeforeAnyLineWritesAnEmptyLine) {
  ResetAll();
  ScriptKeys("!\n");
  ReadAndRun();
  const auto& t = test::Transcript();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], "> !");
  EXPECT_EQ(t[2], "");
}

TEST(Parser, LongLinesAreCutAt255) {
  ResetAll();
  ScriptKeys(std::string(300, 'a') + "\n");
  std::string line;
  ReadCommand(S(), line);
  EXPECT_EQ(line.size(), 255u);
}

TEST(WordInList, ExactPiecesOnly) {
  EXPECT_TRUE(WordInList("l lo loo", "LO"));
  EXPECT_FALSE(WordInList("l lo loo", "LOOK"));
  EXPECT_FALSE(WordInList("", ""));
  EXPECT_TRUE(WordInList("cityguard guard", "GUARD"));
}

TEST(ConsoleUtils, AskYesNoTakesTheFirstLetter) {
  struct Case {
    const char* answers;
    bool def;
    bool result;
    int questions;
  };
  const Case cases[] = {
      {"\n", true, true, 1},     {"\n", false, false, 1},   {"N\n", true, false, 1},
      {"yes\n", false, true, 1}, {"nope\n", true, false, 1}, {"x\n y\nY\n", false, true, 3},
  };
  for (const Case& c : cases) {
    ResetAll();
    ScriptKeys(c.answers);
    EXPECT_EQ(AskYesNo("Sure?", c.def), c.result) << c.answers;
    EXPECT_EQ(static_cast<int>(test::Transcript().size()), c.questions) << c.answers;
  }
  ResetAll();
  ScriptKeys("\n");
  AskYesNo("Do you REALLY want to quit?", false);
  EXPECT_EQ(test::Transcript().at(0), "Do you REALLY want to quit? [y/N]");
}

TEST(ConsoleUtils, AddOffsetOnlyForOneTo999) {
  ResetAll();
  S().settings.offset = 3000;
  const std::pair<int32_t, int32_t> cases[] = {{1, 3001}, {999, 3999}, {0, 0},
                                               {1000, 1000}, {3001, 3001}, {-5, -5}};
  for (auto [in, out] : cases) {
    int32_t v = in;
    AddOffset(S().settings.offset, v);
    EXPECT_EQ(v, out) << in;
  }
  // A hand-edited settings file may hold an offset OFFSET refuses: the typed
  // number then stands, never wrapping or turning into -1 or -2.
  struct Case {
    int32_t offset, typed, result;
  };
  const Case odd[] = {{32000, 999, 32999}, {2147483000, 1, 2147483001}, {2147483000, 999, 999},
                      {-3, 1, 1}, {-3, 2, 2}, {-3, 999, 996}};
  for (const Case& c : odd) {
    S().settings.offset = c.offset;
    int32_t v = c.typed;
    AddOffset(S().settings.offset, v);
    EXPECT_EQ(v, c.result) << c.offset << " " << c.typed;
  }
}

TEST(ConsoleUtils, SetColorOnlyWhileColorsAreShown) {
  ResetAll();
  ShowColors(false);
  uint8_t before = TextAttr();
  SetColor(14);
  EXPECT_EQ(TextAttr(), before);
  ShowColors(true);
  SetColor(14 + 128);
  EXPECT_EQ(TextAttr() & 0x8F, 14 + 128);
}

TEST(ConsoleUtils, ApplyPaletteLoadsSlots) {
  ResetAll();
  ApplyPalette(S().settings, 3);
  EXPECT_EQ(BackColor, 7);
  EXPECT_EQ(NormalColor, 0);
  EXPECT_EQ(HighColor, 4);
  EXPECT_EQ(InputColor, 1);
  EXPECT_EQ(BarColor, 2);
  EXPECT_EQ(test::Transcript().back(), "Palette 3");
  ApplyPalette(S().settings, 9);  // unknown: slots stay
  EXPECT_EQ(BackColor, 7);
}

// --- settings file ---------------------------------------------------------

TEST(Settings, RoundTripIncludingBuffers) {
  ResetAll();
  test::TempDir dir;
  S().settings.brief = true;
  S().settings.colors = false;
  S().settings.compact = true;
  S().settings.exits = false;
  S().settings.track = true;
  S().settings.palette = 3;
  S().settings.offset = -12;
  S().settings.defaultEditor = EditorTarget::Mobile;
  S().buffers.exit.lines[0] = "line one";
  S().buffers.exit.lines[1] = "";
  S().buffers.exit.lines[2] = "line three";
  S().buffers.exit.lines[3] = "@";
  S().buffers.extra.keywords = "";
  for (int i = 0; i < 20; ++i) S().buffers.desc.lines[i] = "full " + std::to_string(i);
  ASSERT_TRUE(WriteSettings(S().settings, S().buffers, "TINY.WLD", "TINY.MOB"));
  std::string text = dir.Read(kSettingsFile);
  EXPECT_EQ(text.substr(0, 23), "V0.50 Definition file\r\n");
  EXPECT_NE(text.find("Defeault: MOBILE\r\nDefWorld: TINY.WLD\r\nDefMob: TINY.MOB\r\n"),
            std::string::npos);

  S().settings = Settings{};
  S().buffers = CopyBuffers{};
  ReadSettings(S().settings, S().buffers);
  EXPECT_TRUE(S().settings.brief);
  EXPECT_FALSE(S().settings.colors);
  EXPECT_TRUE(S().settings.compact);
  EXPECT_FALSE(S().settings.exits);
  EXPECT_TRUE(S().settings.track);
  EXPECT_EQ(S().settings.palette, 3);
  EXPECT_EQ(S().settings.offset, -12);
  EXPECT_EQ(S().settings.defaultEditor, EditorTarget::Mobile);
  EXPECT_EQ(S().settings.defWorld, "TINY.WLD");
  EXPECT_EQ(S().settings.defMob, "TINY.MOB");
  EXPECT_EQ(S().buffers.exit.lines[0], "line one");
  EXPECT_EQ(S().buffers.exit.lines[1], "");
  EXPECT_EQ(S().buffers.exit.lines[2], "line three");
  EXPECT_EQ(S().buffers.exit.lines[3], "@");
  EXPECT_EQ(S().buffers.extra.keywords, "");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.extra.description));
  EXPECT_EQ(S().buffers.desc.lines[19], "full 19");
}

TEST(Settings, BadFilesGiveTheDocumentedValues) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int palette;
    bool brief;
    std::string defWorld;
  };
  const Case cases[] = {
      {"wrong version", {"V0.40 Definition file", "Brief: TRUE"}, 1, false, "WORK.WLD"},
      {"junk values",
       {"V0.50 Definition file", "Brief: yes", "Colors: x", "Compact: ", "Exits: ", "Track: ",
        "Palette: 7", "OffSet: x"},
       1,
       false,
       ""},
      {"lower-case key", {"V0.50 Definition file", "brief: true", "c: f", "c", "e", "t", "Palette: x"}, 1,
       true, ""},
      {"ends early", {"V0.50 Definition file", "Brief: TRUE", "Colors: TRUE", "Compact: FALSE",
                      "Exits: TRUE", "Track: FALSE", "Palette: 2"},
       2, true, ""},
  };
  for (const Case& c : cases) {
    ResetAll();
    test::TempDir dir;
    dir.Write(kSettingsFile, test::Lines(c.lines));
    S().settings = Settings{};
    S().buffers = CopyBuffers{};
    ReadSettings(S().settings, S().buffers);
    EXPECT_EQ(S().settings.palette, c.palette) << c.name;
    EXPECT_EQ(S().settings.brief, c.brief) << c.name;
    EXPECT_EQ(S().settings.defWorld, c.defWorld) << c.name;
  }
  // A file that ends early: each block still to be read is 20 empty lines.
  EXPECT_EQ(S().buffers.desc.lines[0], "");
  EXPECT_EQ(S().buffers.desc.lines[19], "");
}

TEST(Settings, BlockLineWithTildeEndsTheBlock) {
  ResetAll();
  test::TempDir dir;
  dir.Write(kSettingsFile, test::Lines({"V0.50 Definition file", "Brief: FALSE", "Colors: TRUE",
                                        "Compact: FALSE", "Exits: TRUE", "Track: FALSE", "Palette: 1",
                                        "OffSet: 0", "Defeault: ROOM", "DefWorld: A.WLD", "DefMob: A.MOB",
                                        "DefExit:", "end of text~", "DefExtra:", "sign", "~", "DefDesc:",
                                        "~"},
                                       false));
  ReadSettings(S().settings, S().buffers);
  EXPECT_EQ(S().buffers.exit.lines[0], "end of text");
  EXPECT_EQ(S().buffers.exit.lines[1], "@");
  EXPECT_EQ(S().buffers.extra.keywords, "sign");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.desc));
}

TEST(StartUp, FileNameRule) {
  struct Case {
    const char* answer;
    const char* def;
    const char* ext;
    const char* result;
  };
  const Case cases[] = {
      {"work", "X.WLD", ".WLD", "WORK.WLD"},   {"", "WORK.WLD", ".WLD", "WORK.WLD"},
      {"", "tiny", ".WLD", "tiny.WLD"},         {"a", "", ".MOB", "A.MOB"},
      {"my.w", "", ".WLD", "MY.W"},             {"area.wldx", "", ".WLD", "AREA.WLDX.WLD"},
      {"backup", "", ".WLD", "BACKUP.WLD"},     {"dir.d/zone", "", ".WLD", "DIR.D/ZONE.WLD"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyNameRule(c.answer, c.def, c.ext), c.result) << c.answer;
}

// A reset leaves no data file behind: a look-up after it opens nothing, even
// once the directory of the earlier run is gone.
TEST(StartUp, ResetProgramForgetsTheDataFiles) {
  ResetAll();
  {
    test::TempDir dir;
    for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
      test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
    ScriptKeys("\n\n\n");
    StartUp(S());
    ASSERT_FALSE(S().startFailed);
    ASSERT_TRUE(FindRoom(S(), 0));
    EndSession();
    EXPECT_FALSE(FindRoom(S(), 0));
    EXPECT_FALSE(FindMobile(S(), 1));
    EXPECT_EQ(WorldRecords().data.fp, nullptr);
    EXPECT_EQ(MobRecords().data.fp, nullptr);
  }
  EXPECT_NO_THROW(EXPECT_FALSE(FindRoom(S(), 0)));
}

// The backup names are refused however the default is spelled, and a
// location read later has every exit closed and unlocked, also where the
// record has no exit block.
TEST(StartUp, BackupDefaultRefusedAndExitsStartClosed) {
  ResetAll();
  test::TempDir dir;
  for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
    test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
  test::WriteFile("backup.wld", test::ReadFile("WORK.WLD"));
  test::WriteFile(kSettingsFile, test::Lines({"V0.50 Definition file", "Brief: FALSE", "Colors: TRUE",
                                              "Compact: FALSE", "Exits: TRUE", "Track: FALSE",
                                              "Palette: 1", "OffSet: 0", "Defeault: ROOM",
                                              "DefWorld: backup.wld", "DefMob: WORK.MOB", "DefExit:",
                                              "~", "DefExtra:", "", "~", "DefDesc:", "~"}));
  ScriptKeys("\nWORK.WLD\n\n\n");
  StartUp(S());
  ASSERT_FALSE(S().startFailed);
  EXPECT_NE(test::TranscriptText().find("That is NOT a very good idea!!!"), std::string::npos);
  EXPECT_EQ(WorldRecords().name, "WORK.WLD");

  S().room.exits[4].open = S().room.exits[4].locked = true;  // no "up" block in room 1
  ASSERT_TRUE(FindRoom(S(), 1));
  ReadRoom(S(), 1);
  EXPECT_FALSE(S().room.exits[4].open);
  EXPECT_FALSE(S().room.exits[4].locked);
}

// A directory holding the sample world and its help file.
void CopySample() {
  for (const char* name : {"WORK.WLD", "WORK.MOB", "HELP.MUD"})
    test::WriteFile(name, test::ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name));
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Names that a save would destroy are refused at either question: the
// backups of both kinds, however spelled or linked, and the world file again
// as the mobile file. Each case answers once with the bad name, then takes
// the sample's file.
TEST(StartUp, NamesASaveWouldDestroyAreRefused) {
  struct Case {
    const char* keys;
    const char* world;
    const char* mob;
  };
  const Case cases[] = {
      {"backup.mob\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},   // a mobile backup as world
      {"BACKUP.WLD\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},   // its own backup
      {"work\nbackup.wld\nwork\n", "WORK.WLD", "WORK.MOB"},   // a world backup as mobiles
      {"work\nbackup\nwork\n", "WORK.WLD", "WORK.MOB"},       // the extension added
      {"sub/backup.mob\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},  // beside a file elsewhere
      {"alias.wld\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},    // a link to a backup
      {"hard.wld\nwork\nwork\n", "WORK.WLD", "WORK.MOB"},     // a hard link of a backup
      {"work\nwork.wld\nwork\n", "WORK.WLD", "WORK.MOB"},     // the world file by name
      {"work\nWoRk.WlD\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a case variant
      {"work\nsame.mob\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a hard link
      {"work\nlink.mob\nwork\n", "WORK.WLD", "WORK.MOB"},     // ... by a symbolic link
      {"copy\nwork\n", "COPY.WLD", "WORK.MOB"},                // a copy is another file
  };
  for (const Case& c : cases) {
    ResetAll();
    test::TempDir dir;
    CopySample();
    test::WriteFile("BACKUP.MOB", test::ReadFile("WORK.WLD"));
    test::WriteFile("BACKUP.WLD", test::ReadFile("WORK.MOB"));
    test::WriteFile("COPY.WLD", test::ReadFile("WORK.WLD"));
    ASSERT_EQ(::mkdir("sub", 0777), 0);
    test::WriteFile("sub/BACKUP.MOB", test::ReadFile("WORK.WLD"));
    ASSERT_EQ(::symlink("BACKUP.MOB", "alias.wld"), 0);
    ASSERT_EQ(::link("BACKUP.MOB", "hard.wld"), 0);
    ASSERT_EQ(::link("WORK.WLD", "same.mob"), 0);
    ASSERT_EQ(::symlink("WORK.WLD", "link.mob"), 0);
    ScriptKeys(std::string(c.keys) + "\n");
    StartUp(S());
    const std::string t = test::TranscriptText();
    ASSERT_FALSE(S().startFailed) << c.keys << t;
    const bool good = std::string(c.keys).starts_with("copy");
    EXPECT_EQ(Count(t, "That is NOT a very good idea!!!"), good ? 0u : 1u) << c.keys;
    EXPECT_EQ(WorldRecords().name, c.world) << c.keys;
    EXPECT_EQ(MobRecords().name, c.mob) << c.keys;
  }
}

// Ctrl-C at any start-up question, and Ctrl-D on an empty line there, end
// start-up at once.
TEST(StartUp, BreakAtAQuestionEndsStartUp) {
  for (const char* keys : {"\x03", "wor\x03", "\x04", "\n\x03", "\n\x04", "\n\n\x03", "\n\n1\x03"}) {
    ResetAll();
    test::TempDir dir;
    CopySample();
    ScriptKeys(keys);
    EXPECT_THROW(StartUp(S()), StartInterrupted) << keys;
  }
  ResetAll();
  test::TempDir dir;
  CopySample();
  ScriptKeys("\x03");
  EXPECT_EQ(RunProgram(S()), kInterruptedStatus);
  EXPECT_FALSE(FileExists(kSettingsFile));
}

// Ctrl-C at the prompt asks the quit question: answered no, the program
// goes on; answered yes, the changed location is offered for saving.
TEST(MainLoop, BreakAtThePromptAsksToQuit) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  ScriptKeys("\n\n\nrname The Loft\nloo\x03\n\x04y\ny\n");
  EXPECT_EQ(RunProgram(S()), 0);
  const std::string t = test::TranscriptText();
  EXPECT_EQ(Count(t, "Do you REALLY want to quit? [y/N]"), 2u) << t;
  EXPECT_EQ(Count(t, "Location not saved. Save it now?"), 1u) << t;
  EXPECT_EQ(Count(t, "Huh?"), 0u) << t;
  EXPECT_NE(test::ReadFile("WORK.WLD").find("The Loft~"), std::string::npos);
  EXPECT_TRUE(FileExists(kSettingsFile));
}

// A failed start says why on the screen and keeps the lines for standard
// error; the help file's line names the places looked in.
TEST(StartUp, FailedStartKeepsItsLines) {
  ResetAll();
  test::TempDir dir;
  CopySample();
  std::remove("HELP.MUD");
  test::WriteFile("ONE.WLD", "#1\nOnly~\n~\n0 0 0\nS\n");
  ScriptKeys("one\n\n");
  EXPECT_EQ(RunProgram(S()), kFailedStartStatus);
  ASSERT_EQ(S().startLines.size(), 2u);
  EXPECT_EQ(S().startLines[0], "HelpFile: HELP.MUD not found.");
  EXPECT_TRUE(S().startLines[1].starts_with("Looked in: the current directory, ")) << S().startLines[1];
  EXPECT_NE(S().startLines[1].find(DataDirectories().back()), std::string::npos);
  EXPECT_NE(test::TranscriptText().find("HelpFile: HELP.MUD not found."), std::string::npos);

  ResetAll();
  CopySample();
  test::WriteFile("NONE.WLD", "$~\n");
  ScriptKeys("none\n\n");
  EXPECT_EQ(RunProgram(S()), kFailedStartStatus);
  EXPECT_EQ(S().startLines, (std::vector<std::string>{"Too few locations found.", kStarterHint}));
  EXPECT_FALSE(FileExists(kSettingsFile));
}

}  // namespace
}  // namespace rk
