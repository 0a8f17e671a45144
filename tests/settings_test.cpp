// The settings file MUDDEFS.MUD: the settings and the copy buffers written
// and read back, and what damaged files give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/text_block.h"
#include "test_support.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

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
  S().settings.mapNumbers = true;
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
  // Settings beyond the original file's come after the buffers, where a
  // reader of that file stops.
  EXPECT_EQ(text.substr(text.size() - 18), "MapNumbers: TRUE\r\n");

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
  EXPECT_TRUE(S().settings.mapNumbers);
  EXPECT_EQ(S().settings.defWorld, "TINY.WLD");
  EXPECT_EQ(S().settings.defMob, "TINY.MOB");
  EXPECT_EQ(S().buffers.exit.lines[0], "line one");
  EXPECT_EQ(S().buffers.exit.lines[1], "");
  EXPECT_EQ(S().buffers.exit.lines[2], "line three");
  EXPECT_EQ(S().buffers.exit.lines[3], "@");
  EXPECT_EQ(S().buffers.extra.keywords, "");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.extra.description));
  EXPECT_EQ(S().buffers.desc.lines[19], "full 19");

  // The object as the default target, written and read back.
  S().settings.defaultEditor = EditorTarget::Object;
  ASSERT_TRUE(WriteSettings(S().settings, S().buffers, "TINY.WLD", "TINY.MOB"));
  EXPECT_NE(dir.Read(kSettingsFile).find("Defeault: OBJECT\r\n"), std::string::npos);
  S().settings = Settings{};
  ReadSettings(S().settings, S().buffers);
  EXPECT_EQ(S().settings.defaultEditor, EditorTarget::Object);
}

// The start locations CHECK follows reach from go on a line of their own
// behind the buffers and the settings there, which older versions read
// past or never reach: the file is the one without them and that line,
// whose lines before it read the same.
TEST(Settings, StartLocationsGoBehindTheBlocks) {
  ResetAll();
  test::TempDir dir;
  for (int i = 0; i < 20; ++i) S().buffers.desc.lines[i] = "full " + std::to_string(i);  // a full last block
  ASSERT_TRUE(WriteSettings(S().settings, S().buffers, "TINY.WLD", "TINY.MOB"));
  const std::string without = dir.Read(kSettingsFile);
  S().settings.startRooms = {3001, -1, 70000};
  ASSERT_TRUE(WriteSettings(S().settings, S().buffers, "TINY.WLD", "TINY.MOB"));
  EXPECT_EQ(dir.Read(kSettingsFile), without + "StartRooms: 3001 -1 70000\r\n");

  Settings settings;
  CopyBuffers buffers;
  ReadSettings(settings, buffers);
  EXPECT_EQ(settings.startRooms, (std::vector<int32_t>{3001, -1, 70000}));
  EXPECT_EQ(buffers.desc.lines[19], "full 19");
  // Without the line, and with words that are no numbers among them.
  dir.Write(kSettingsFile, without);
  Settings none;
  ReadSettings(none, buffers);
  EXPECT_TRUE(none.startRooms.empty());
  dir.Write(kSettingsFile, without + "StartRooms: 12 x  1204\r\n");
  ReadSettings(settings, buffers);
  EXPECT_EQ(settings.startRooms, (std::vector<int32_t>{12, 1204}));
}

// One damaged file: lines is its content, and palette, brief and defWorld are what reading it must
// give.
struct BadSettingsCase {
  const char* name;
  std::vector<std::string> lines;
  int palette;
  bool brief;
  std::string defWorld;
};

class BadSettingsFile : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadSettingsFile, GivesTheDocumentedValues) {
  const BadSettingsCase& c = GetParam();
  ResetAll();
  test::TempDir dir;
  dir.Write(kSettingsFile, test::Lines(c.lines));
  // Fresh objects show the defaults wherever the reader stores nothing.
  Settings settings;
  CopyBuffers buffers;
  ReadSettings(settings, buffers);
  EXPECT_EQ(settings.palette, c.palette) << c.name;
  EXPECT_EQ(settings.brief, c.brief) << c.name;
  EXPECT_EQ(settings.defWorld, c.defWorld) << c.name;
}

// With a wrong version line the "Brief: TRUE" behind it is not taken, and defWorld stays WORK.WLD.
// Under the right version a file without a DefWorld line gives an empty name instead. Palette 7
// and palette x both end as 1, while "brief: true" counts despite its case.
INSTANTIATE_TEST_SUITE_P(Settings, BadSettingsFile, ::testing::ValuesIn(std::vector<BadSettingsCase>{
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
}));

// A file that ends early: each block still to be read is 20 empty lines.
TEST(Settings, AFileThatEndsEarlyLeavesTheBlocksEmpty) {
  ResetAll();
  test::TempDir dir;
  dir.Write(kSettingsFile, test::Lines({"V0.50 Definition file", "Brief: TRUE", "Colors: TRUE", "Compact: FALSE",
                                        "Exits: TRUE", "Track: FALSE", "Palette: 2"}));
  Settings settings;
  CopyBuffers buffers;
  ReadSettings(settings, buffers);
  // The first and last of the 20 lines stand for the block; the first is empty too, not "@".
  EXPECT_EQ(buffers.desc.lines[0], "");
  EXPECT_EQ(buffers.desc.lines[19], "");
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
  EXPECT_FALSE(S().settings.mapNumbers);  // a file of the original shape
  EXPECT_EQ(S().buffers.exit.lines[0], "end of text");
  EXPECT_EQ(S().buffers.exit.lines[1], "@");
  EXPECT_EQ(S().buffers.extra.keywords, "sign");
  EXPECT_TRUE(TextBlockEmpty(S().buffers.desc));
}

}  // namespace
}  // namespace rk
