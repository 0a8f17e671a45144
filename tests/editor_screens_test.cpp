// Golden screens of the full-screen editors: the room editor's menu with the
// bar on each item and its preview, the exit and extra editors while they
// run, the mobile editor's menu and previews, and its data and fighting
// sub-menus while they run. Each screen is compared whole, character for
// character and colour for colour, with two files in tests/data/screen/:
//
//   <name>.txt       the 25 rows as UTF-8, trailing blanks dropped
//   <name>.attr.txt  the 25 rows of colours, one letter a cell (kColourCodes)
//
// The record shown comes from lantern.wld and lantern.mob in the same
// folder. After an intended change of a screen, rewrite the files with
//
//   ROOMKIT_UPDATE_GOLDEN=1 ctest --preset default -R EditorScreens
//
// and read the diff of tests/data/screen/ before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "talk/console_utils.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "formats/mobile_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "test_support.h"

namespace rk {
namespace {

using namespace test;  // keys, To(), ResetAll, ScriptKeys

const std::string kDir = ROOMKIT_TEST_DATA "/screen/";

bool UpdatingGolden() {
  const char* v = std::getenv("ROOMKIT_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

// The lines of a fixture file, line ends (LF or CR LF) removed.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = nl + 1;
  }
  return lines;
}

// The first record of a fixture file: from its "#" line up to the next "#"
// line (a mobile) or up to and with its "S" line (a room).
std::vector<std::string> FirstRecord(const std::string& path, bool room) {
  std::vector<std::string> record;
  for (const std::string& line : FileLines(path)) {
    if (!record.empty() && !line.empty() && line[0] == '#') break;
    record.push_back(line);
    if (room && line == "S") break;
  }
  return record;
}

// Room 1204: flags Dark, Indoors and Private; sector City; a door north with
// a key, an exit east that leads nowhere, an open way west, a trapdoor down
// without a key; two extras. Mobile 1250: two affection and three action
// flags set.
void LoadFixtures() {
  const std::vector<std::string> room = FirstRecord(kDir + "lantern.wld", true);
  ASSERT_FALSE(room.empty());
  ASSERT_TRUE(ParseRoom(room, S().room).whole);
  const std::vector<std::string> mobile = FirstRecord(kDir + "lantern.mob", false);
  ASSERT_FALSE(mobile.empty());
  ParseMobile(mobile, S().mobile);
}

// One letter a colour pair the editors use; any other pair is a fault.
struct ColourCode {
  char letter;
  const int16_t* fg;
  const int16_t* bg;
};
const ColourCode kColourCodes[] = {
    {'.', &HighColor, &BackColor},   // labels, entries, values typed or shown
    {'-', &NormalColor, &BackColor}, // frames, titles, marks, placeholders
    {'#', &InputColor, &BarColor},   // the selection bar
    {'+', &InputColor, &BackColor},  // an item while its action runs
};

std::string ScreenText() {
  std::string text;
  for (const std::string& row : DumpScreenText(true)) text += Cp437StringToUtf8(row) + "\n";
  return text;
}

std::string ScreenColours(const std::string& name) {
  const std::vector<std::string> hex = DumpScreenAttrs();
  std::string text;
  for (size_t y = 0; y < hex.size(); ++y) {
    for (size_t x = 0; x * 2 < hex[y].size(); ++x) {
      const int attr = std::stoi(hex[y].substr(x * 2, 2), nullptr, 16);
      char letter = '?';
      for (const ColourCode& c : kColourCodes)
        if (attr == ((*c.bg << 4) | *c.fg)) letter = c.letter;
      if (letter == '?')
        ADD_FAILURE() << name << ": colour " << hex[y].substr(x * 2, 2) << " at " << x + 1 << ","
                      << y + 1;
      text += letter;
    }
    text += "\n";
  }
  return text;
}

void CompareWithGolden(const std::string& file, const std::string& actual) {
  const std::string path = kDir + file;
  if (UpdatingGolden()) WriteFile(path, actual);
  const std::string golden = ReadFile(path);
  ASSERT_FALSE(golden.empty()) << path << " is missing; ROOMKIT_UPDATE_GOLDEN=1 writes it";
  EXPECT_EQ(actual, golden) << "screen differs from " << path;
}

struct GoldenScreen {
  const char* name;
  EditorTarget editor;
  std::string keys;  // the editor waits for the next key when they run out
};
void PrintTo(const GoldenScreen& s, std::ostream* os) { *os << s.name; }

// Every screen starts from a fresh program with the fixtures loaded and an
// offset of 1200 in the headers.
const GoldenScreen kScreens[] = {
    // The room editor's main menu and the preview of each item.
    {"room_menu", EditorTarget::Room, ""},
    {"room_number", EditorTarget::Room, To(1)},
    {"room_zone", EditorTarget::Room, To(2)},
    {"room_name", EditorTarget::Room, To(3)},
    {"room_sector", EditorTarget::Room, To(4)},
    {"room_description", EditorTarget::Room, To(5)},
    {"room_flags", EditorTarget::Room, To(6)},
    {"room_exits", EditorTarget::Room, To(7)},
    {"room_extras", EditorTarget::Room, To(8)},
    // Ctrl+C on the description: the buffer mark at the end of row 25.
    {"room_description_copied", EditorTarget::Room, To(5) + kCtrlC},
    // The exit editor: the cell bar on north's link, then on its door, then
    // on the buffer row after north's description was copied into it.
    {"exits_link", EditorTarget::Room, To(7) + kEnter},
    {"exits_door", EditorTarget::Room, To(7) + kEnter + kRight},
    {"exits_buffer", EditorTarget::Room, To(7) + kEnter + kLeft + kCtrlC + Repeat(kDown, 6)},
    // The extra editor: the bar on the first extra, then on the buffer row
    // after the second extra was copied into it.
    {"extras_first", EditorTarget::Room, To(8) + kEnter},
    {"extras_buffer", EditorTarget::Room, To(8) + kEnter + kDown + kCtrlC + Repeat(kDown, 5)},
    // The mobile editor's main menu and the preview of each item.
    {"mobile_menu", EditorTarget::Mobile, ""},
    {"mobile_number", EditorTarget::Mobile, To(1)},
    {"mobile_data", EditorTarget::Mobile, To(2)},
    {"mobile_level", EditorTarget::Mobile, To(3)},
    {"mobile_affection", EditorTarget::Mobile, To(4)},
    {"mobile_fighting", EditorTarget::Mobile, To(5)},
    {"mobile_actions", EditorTarget::Mobile, To(6)},
    {"mobile_long_name", EditorTarget::Mobile, To(7)},
    {"mobile_short_name", EditorTarget::Mobile, To(8)},
    {"mobile_description", EditorTarget::Mobile, To(9)},
    {"mobile_keywords", EditorTarget::Mobile, To(10)},
    // The sub-menus while they run: data on Gold and on Sex; fighting on
    // Hitpoints and on the reset entry past the separator.
    {"mobile_data_menu", EditorTarget::Mobile, To(2) + kEnter},
    {"mobile_data_menu_sex", EditorTarget::Mobile, To(2) + kEnter + kDown + kDown},
    {"mobile_fighting_menu", EditorTarget::Mobile, To(5) + kEnter},
    {"mobile_fighting_menu_reset", EditorTarget::Mobile, To(5) + kEnter + Repeat(kDown, 5)},
};

class EditorScreens : public ::testing::TestWithParam<GoldenScreen> {};

TEST_P(EditorScreens, MatchGolden) {
  const GoldenScreen& s = GetParam();
  ResetAll();
  S().settings.offset = 1200;
  LoadFixtures();
  ScriptKeys(s.keys);
  // The editor is left waiting for a key; the screen shows that moment.
  EXPECT_THROW(FullScreenEdit(S(), s.editor), InputEnded) << s.name;
  CompareWithGolden(std::string(s.name) + ".txt", ScreenText());
  CompareWithGolden(std::string(s.name) + ".attr.txt", ScreenColours(s.name));
}

INSTANTIATE_TEST_SUITE_P(All, EditorScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<GoldenScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rk
