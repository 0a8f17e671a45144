// The room editor's fixture shared by its tests and those of the exit table
// and the extra descriptions: a sample room in the session under test, the
// editor run on scripted keys, and readers of the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/editor_run.h"
#include "editors/full_screen.h"
#include "editors/room_editor.h"
#include "formats/records.h"
#include "platform/console.h"
#include "test_support.h"
#include "widgets/screen_kit.h"

namespace rk::test {

// The menu's layout (places and labels), for reading the screen.
inline CopyBuffers gLayoutBuffers;

inline EditorRun gLayoutRun{KitState{}, gLayoutBuffers, 0, ExitCursor{}, {}};

inline Room gLayoutRoom;

inline RoomEditorState gLayoutState{gLayoutRun, gLayoutRoom, {}, {}};

inline const Menu kRoomMenu = RoomMenu(gLayoutState);

inline Exit MakeExit(int16_t to, int16_t door = 0, int16_t key = -1, const std::string& words = "",
                     const std::vector<std::string>& desc = {}) {
  Exit e;
  e.toRoom = to;
  e.doorType = door;
  e.key = key;
  e.keywords = words;
  e.description = Block(desc);
  return e;
}

inline ExtraDesc MakeExtra(const std::string& words, const std::vector<std::string>& desc) {
  ExtraDesc x;
  x.keywords = words;
  x.description = Block(desc);
  return x;
}

// Room 5 of zone 1: flags Dark, DeathTrap and the unlisted 16; a Forest; a
// door north to 7 with key 7002, an exit east that leads nowhere, a removed
// exit up that still carries a door; extras in slots 0, 2 and 3.
inline void LoadSampleRoom() {
  Room r;
  r.vnum = 5;
  r.zone = 1;
  r.name = "The Hall";
  r.description = Block({"A long hall.", "Dust everywhere."});
  r.roomFlags = 1 | 2 | 16;
  r.sectorType = 3;
  r.exits[0] = MakeExit(7, 1, 7002, "DOOR OAK", {"An oak door."});
  r.exits[1] = MakeExit(-1);
  r.exits[4] = MakeExit(-2, 2, 9, "GHOST", {"stale"});
  r.extras[0] = MakeExtra("LAMP BRASS", {"A brass lamp."});
  r.extras[2] = MakeExtra("RUG", {"A red rug."});
  r.extras[3] = MakeExtra("PAINTING OLD FADED", {"A faded painting."});
  r.ExitNum = 2;
  r.ExtraNum = 3;
  S().room = r;
}

inline bool EditRoom(const std::string& keys) { return RunEditor(EditorTarget::Room, keys); }

inline bool SideWindowsEmpty() {
  for (int r = 1; r <= 10; ++r)
    if (!ListRow(r).empty()) return false;
  for (int r = 1; r <= 7; ++r)
    if (!TextRow(r).empty()) return false;
  return EditLineText().empty();
}

// The item of kRoomMenu under the bar, 0 when none shows it.
inline int BarItem(const Menu& menu) {
  int found = 0;
  for (size_t i = 1; i < menu.size(); ++i)
    if (GetCellAttr(menu[i].column + 1, menu[i].row + 1) == BarAttr()) found = static_cast<int>(i);
  return found;
}

// A ListWindow cell (window coordinates).
inline uint8_t ListChar(int x, int r) { return GetCellChar(48 + x, r + 1); }

inline uint8_t ListAttr(int x, int r) { return GetCellAttr(48 + x, r + 1); }

class RoomEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    LoadSampleRoom();
  }
};

}  // namespace rk::test
