// The exit table of the room editor: six exits and the exit buffer, edited
// cell by cell in the ListWindow.
#pragma once

#include <string>

#include "core/settings.h"
#include "editors/editor_run.h"
#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

extern const PickList ExitList;

// The door label of a door type: "ND", "PP", other types above 2 as their
// number (at most two characters), "" for no door (0 or less).
std::string DoorLabel(int doorType);

void ShowExitTable(EditorRun& run, const Room& room);
void DrawExitRow(const CopyBuffers& buffers, const Room& room, int row);
void DrawExitCell(const Room& room, const ExitCursor& cell);
void MoveExitCell(const Room& room, ExitCursor& cell, int rowStep, int columnStep);
void ExitEditor(EditorRun& run, Room& room);

}  // namespace rk
