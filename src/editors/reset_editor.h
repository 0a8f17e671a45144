// EDIT RESETS: the reset commands that act on one location, in a list
// over the screen's width, nested as the game runs them and changed in a
// working copy of their zone (formats/zone_edit): a mobile or an object
// added here, an object given, equipped or put into another, a door's
// starting state, an object removed, a max, a delete, a move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/editor_run.h"
#include "formats/zone_reader.h"

namespace rk {

// A record typed by number or by words: its number, or why none is.
struct RecordPick {
  int32_t vnum = 0;
  std::string refusal;  // not empty: no record
};

// What the editor asks of the world; the commands layer answers.
struct ResetEditorWorld {
  int32_t room = 0;   // the location whose commands are edited
  std::string title;  // the list's title
  // The rows of the commands at `rows` (places in the zone's commands) in
  // words, each indented by its depth in the tree.
  std::function<std::vector<std::string>(const Zone&, const std::vector<int>& rows)> rowTexts;
  std::function<RecordPick(const std::string& typed, bool mobile)> pick;
  // Why object `vnum` cannot be worn at `position`, or why it holds
  // nothing; empty when it can.
  std::function<std::string(int32_t vnum, int32_t position)> wearRefusal;
  std::function<std::string(int32_t vnum)> notContainer;
  // The location's exit: -1 none, 0 without a door, above 0 a door.
  std::function<int(int exit)> door;
};

// The editor's screen: the list over the width of the screen, the edit
// line and the text window, and the credit line.
void DrawResetScreen(EditorRun& run);
// Runs the list on `zone` until Esc.
void ResetEditor(EditorRun& run, Zone& zone, const ResetEditorWorld& world);

// The keys the list takes, as its text window shows them.
extern const char* const kResetKeys[2];

}  // namespace rk
