// What a field cannot hold in its file, refused at every door: the field
// and description editors take the key back and say why, RNAME changes
// nothing, and the save's last check refuses a record that would not read
// back. A property test feeds the save random bytes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "files/record_file.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "files/saving.h"
#include "formats/text_rules.h"
#include "save_support.h"
#include "test_support.h"
#include "walk/saves.h"
#include "walk/movement.h"

namespace rk {
namespace {

using namespace test;  // the editor keys and builders
using test::Command;

bool Edit(EditorTarget target, const std::string& keys) { return RunEditor(target, keys); }

// The status field and the cells after it that a refusal runs on into.
std::string StatusText() {
  std::string s = ScreenRowText(25, false).substr(2, 20);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// A room whose north exit has a door and whose extras are empty, so that
// every field has a fixed path in the editor.
void PrepareRecords() {
  Exit& e = S().room.exits[0];
  e.toRoom = 1;
  e.doorType = 1;
  e.keywords = "DOOR";
  RecountExits(S().room);
  e.description = TextBlock{};
  S().room.description = TextBlock{};
  S().room.extras.assign(kExtraSlots, ExtraDesc{});
  S().room.extras[0].keywords = "LAMP";
  S().room.ExtraNum = 1;
  S().mobile.longDesc = TextBlock{};
  S().mobile.description = TextBlock{};
}

// A record's values as the writer lays out a record made anew.
std::string FreshRecord(Room r) {
  r.source.reset();
  return WriteRoomRecord(r, "\n");
}
std::string FreshRecord(Mobile m) {
  m.source.reset();
  return WriteMobileRecord(m, "\n");
}

struct Case {
  const char* field;
  EditorTarget editor;
  std::string path;    // from the editor's start into the field
  std::string typed;   // ends with the key that is refused
  std::string end;     // the key that stores the field
  std::function<std::string&()> value;
  std::string stored;  // the field after typed + end
  TextFault fault;
  std::string bad;       // the value put in directly, past the editor
  std::string saveSays;  // the last line of a SAVE of it (empty: saved)
};

Room& R() { return S().room; }
Mobile& M() { return S().mobile; }

const std::string kNameIn = To(3) + kEnter + kCtrlY, kRoomText = To(5) + kEnter,
                  kExitText = To(7) + kEnter + kLeft + kEnter,
                  kExitWords = To(7) + kEnter + kRight + kEnter + kCtrlY,
                  kExtraWords = To(8) + kEnter + kEnter + kCtrlY,
                  kExtraText = To(8) + kEnter + kEnter + kEnter,
                  kShort = To(8) + kEnter + kCtrlY, kMobWords = To(10) + kEnter + kCtrlY,
                  kLong = To(7) + kEnter, kMobText = To(9) + kEnter,
                  kHit = To(5) + kEnter + kEnter + kCtrlY, kDamage = To(5) + kEnter + kDown + kEnter + kCtrlY;
const std::string kDel = Ext(scan::kDel), kHome = Ext(scan::kCtrlLeft);

std::string& RoomText() { return R().description.lines[0]; }

const Case kCases[] = {
    {"room name ~", EditorTarget::Room, kNameIn, "Hall~", kEnter, []() -> std::string& { return R().name; },
     "Hall", TextFault::Tilde, "Hall~", "Save failed: the name (line 2) would read back changed."},
    {"room name #", EditorTarget::Room, kNameIn, "#", kEnter, []() -> std::string& { return R().name; },
     "", TextFault::HashFirst, "#1", ""},  // its line "#1~" is no head
    {"room name #, brought first by Del", EditorTarget::Room, kNameIn, "x#y" + kHome + kDel, kEnter,
     []() -> std::string& { return R().name; }, "x#y", TextFault::HashFirst, "# 12 ", ""},
    {"room name $", EditorTarget::Room, kNameIn, "$", kEnter, []() -> std::string& { return R().name; },
     "", TextFault::DollarFirst, "$", "Save failed: the name (line 2) starts with \"$\"."},
    {"room description ~", EditorTarget::Room, kRoomText, "a~", kEsc, RoomText, "a", TextFault::Tilde, "a~", "Save failed: the description (line 3) would read back changed."},
    {"room description #", EditorTarget::Room, kRoomText, "#", kEsc, RoomText, "@", TextFault::HashFirst, "#-5", "Save failed: the description (line 3) starts with \"#\"."},
    // A line that begins with "#" and is no head ("#", a number, blanks) is text.
    {"room description #, no head", EditorTarget::Room, kRoomText, "#", kEsc, RoomText, "@", TextFault::HashFirst, "##00 to ##99", ""},
    {"room description $", EditorTarget::Room, kRoomText, "$", kEsc, RoomText, "@", TextFault::DollarFirst, "$", ""},
    {"exit description ~", EditorTarget::Room, kExitText, "a~", kEsc,
     []() -> std::string& { return R().exits[0].description.lines[0]; }, "a", TextFault::Tilde, "a~", "Save failed: the record would read back with other exits."},
    {"exit keywords ~", EditorTarget::Room, kExitWords, "door~", kEnter,
     []() -> std::string& { return R().exits[0].keywords; }, "DOOR", TextFault::Tilde, "DOOR~", "Save failed: the north exit's keywords (line 7) would read back changed."},
    {"exit keywords #", EditorTarget::Room, kExitWords, "#", kEnter,
     []() -> std::string& { return R().exits[0].keywords; }, "", TextFault::HashFirst, "#7", ""},
    {"extra keywords ~", EditorTarget::Room, kExtraWords, "lamp~", kEnter,
     []() -> std::string& { return R().extras[0].keywords; }, "LAMP", TextFault::Tilde, "LAMP~", "Save failed: extra description 1's keywords (line 15) would read back changed."},
    {"extra text ~ first", EditorTarget::Room, kExtraText, "~", kEsc,
     []() -> std::string& { return R().extras[0].description.lines[0]; }, "@", TextFault::TildeFirst, "~", "Save failed: extra description 1's text (line 16) would read back changed."},
    {"extra text ~ inside", EditorTarget::Room, kExtraText, "a~", kEsc,
     []() -> std::string& { return R().extras[0].description.lines[0]; }, "a", TextFault::Tilde, "a~b", "Save failed: extra description 1's text (line 16) would read back changed."},
    {"short description ~", EditorTarget::Mobile, kShort, "a guard~", kEnter,
     []() -> std::string& { return M().shortDesc; }, "a guard", TextFault::Tilde, "a guard~", "Save failed: the short description (line 3) would read back changed."},
    {"mobile keywords $", EditorTarget::Mobile, kMobWords, "$", kEnter,
     []() -> std::string& { return M().keywords; }, "", TextFault::DollarFirst, "$", "Save failed: the keywords (line 2) starts with \"$\"."},
    {"long description ~", EditorTarget::Mobile, kLong, "a~", kEsc,
     []() -> std::string& { return M().longDesc.lines[0]; }, "a", TextFault::Tilde, "a~", "Save failed: the long description (line 4) would read back changed."},
    {"mobile description #", EditorTarget::Mobile, kMobText, "#", kEsc,
     []() -> std::string& { return M().description.lines[0]; }, "@", TextFault::HashFirst, "#5\t", "Save failed: the description (line 5) starts with \"#\"."},
    {"hit dice blank", EditorTarget::Mobile, kHit, "1d4 ", "+2" + kEnter, []() -> std::string& { return M().hitDice; },
     "1d4+2", TextFault::Blank, "1d4 +2", "Save failed: the hit dice do not read as count d sides + bonus."},
    {"damage dice blank", EditorTarget::Mobile, kDamage, "1d4 ", "+2" + kEnter,
     []() -> std::string& { return M().damageDice; }, "1d4+2", TextFault::Blank, "1d4 +2", "Save failed: the damage dice do not read as count d sides + bonus."},
};

class TextRefusals : public ::testing::Test {
 protected:
  TempDir dir;
  void SetUp() override {
    ResetAll();
    StartExamples();
    PrepareRecords();
  }
};

TEST_F(TextRefusals, EditorsQuickEditsAndTheSavesLastCheck) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    // The refused key: the status field says why.
    SetUp();
    EXPECT_FALSE(Edit(c.editor, c.path + c.typed));
    if (c.fault != TextFault::None) {
      EXPECT_EQ(StatusText(), FaultStatusText(c.fault));
    }
    // Stored without it.
    SetUp();
    EXPECT_FALSE(Edit(c.editor, c.path + c.typed + c.end));
    EXPECT_EQ(c.value(), c.stored);
  }
}

TEST_F(TextRefusals, TheSavesLastCheckRefusesWhatWouldNotReadBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    SetUp();
    const std::string world = ReadFile("WORK.WLD"), mobiles = ReadFile("WORK.MOB");
    c.value() = c.bad;
    bool room = c.editor == EditorTarget::Room;
    (room ? RoomMarks().saved : MobileMarks().saved) = false;
    auto said = Command(room ? "SAVE R" : "SAVE M", "y\n");
    if (c.saveSays.empty()) {
      EXPECT_TRUE(room ? RoomMarks().saved : MobileMarks().saved) << Joined(said);
      continue;
    }
    EXPECT_EQ(said.back(), c.saveSays) << Joined(said);
    EXPECT_FALSE(room ? RoomMarks().saved : MobileMarks().saved);
    EXPECT_EQ(ReadFile("WORK.WLD"), world);
    EXPECT_EQ(ReadFile("WORK.MOB"), mobiles);
  }
}

TEST_F(TextRefusals, RnameSaysWhyAndChangesNothing) {
  struct {
    std::string line, says;
  } cases[] = {
      {"RNAME Hall ~ of tests", "Name not changed: a \"~\" ends the text in the file."},
      {"RNAME #1 hall", "Name not changed: a line that starts with \"#\" starts a record in the file."},
      {"RNAME $ hall", "Name not changed: a line that starts with \"$\" ends the file's records."},
  };
  for (const auto& c : cases) {
    SetUp();
    const std::string name = S().room.name;
    S().lastLine = c.line;
    EXPECT_EQ(Command(c.line), std::vector<std::string>{c.says}) << c.line;
    EXPECT_EQ(S().room.name, name);
    EXPECT_TRUE(RoomMarks().saved);
  }
}

// Any bytes in the text fields: a save either refuses or writes a record
// that reads back to the same values, and the file keeps its records.
TEST_F(TextRefusals, RandomBytesReadBackOrAreRefused) {
  std::mt19937 rng(7741);
  const std::string alphabet = std::string("~#$@ \r\n\tSDE-0aZ") + std::string(1, '\0') + "\xEF\xFF";
  auto bytes = [&](int most) {
    std::string v = "plain";
    if (Pick(rng, 0, 2) == 0) return v;  // most fields stay clean, so that some records save
    v.clear();
    for (int n = Pick(rng, 0, most); n > 0; --n)
      v += Pick(rng, 0, 3) ? alphabet[static_cast<size_t>(Pick(rng, 0, static_cast<int>(alphabet.size()) - 1))]
                           : static_cast<char>(Pick(rng, 0, 255));
    return v;
  };
  auto spoil = [&](TextBlock& b) {
    if (Pick(rng, 0, 2) == 0) b.lines[static_cast<size_t>(Pick(rng, 0, 2))] = bytes(12);
  };
  int refused = 0, saved = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool room = round % 2 == 0;
    const int before = room ? WorldRecords().total : MobRecords().total;
    if (room) {
      S().room.vnum = static_cast<int16_t>(Pick(rng, 0, 3) ? WorldRecords().index[1].vnum : 500 + round);
      RandomRoom(rng, S().room);
      S().room.name = bytes(10);
      spoil(S().room.description);
      S().room.exits[2].toRoom = 1;
      S().room.exits[2].keywords = bytes(8);
      spoil(S().room.exits[2].description);
      RecountExits(S().room);
      if (S().room.ExtraNum > 0) {
        S().room.extras[0].keywords = bytes(8);
        spoil(S().room.extras[0].description);
      }
    } else {
      S().mobile.vnum = static_cast<int16_t>(Pick(rng, 0, 3) ? MobRecords().index[1].vnum : 500 + round);
      RandomMobile(rng, S().mobile);
      S().mobile.keywords = bytes(8);
      S().mobile.shortDesc = bytes(10);
      // Dice in the form the game reads half the time, so that mobiles save too.
      S().mobile.hitDice = Pick(rng, 0, 1) ? std::string("2d6+1") : bytes(5);
      spoil(S().mobile.longDesc);
      spoil(S().mobile.description);
    }
    const Room wroteRoom = S().room;
    const Mobile wroteMobile = S().mobile;
    ClearTranscript();
    if (!(room ? SaveCurrent(S(), RecordType::Room) : SaveCurrent(S(), RecordType::Mobile))) {
      ++refused;
      EXPECT_EQ(Transcript().back().rfind("Save failed: ", 0), 0u) << Joined(Transcript());
      continue;
    }
    ++saved;
    // Indexed again from the disk and read back.
    const bool added = (room ? WorldRecords().total : MobRecords().total) != before;
    ClearTranscript();
    if (room) IndexFileWithRow(WorldRecords()); else IndexFileWithRow(MobRecords());
    EXPECT_EQ(room ? WorldRecords().total : MobRecords().total, before + (added ? 1 : 0));
    RoomMarks().saved = MobileMarks().saved = true;
    if (room) {
      ASSERT_TRUE(FindRoom(S(), wroteRoom.vnum));
      ReadRoom(S(), wroteRoom.vnum);
      EXPECT_EQ(FreshRecord(S().room), FreshRecord(wroteRoom));
    } else {
      ASSERT_TRUE(FindMobile(S(), wroteMobile.vnum));
      ReadMobile(S(), wroteMobile.vnum);
      EXPECT_EQ(FreshRecord(S().mobile), FreshRecord(wroteMobile));
    }
    for (const std::string& row : Transcript()) EXPECT_EQ(row.find("Ged - "), std::string::npos);
  }
  EXPECT_GT(refused, 10);
  EXPECT_GT(saved, 10);
}

}  // namespace
}  // namespace rk
