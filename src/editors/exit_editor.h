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

// The door label of a door type: "ND", "PP" (and tbaMUD's hidden doors
// "HD", "HP"), other types as their number (at most two characters), ""
// for no door (0 or less).
std::string DoorLabel(int doorType, WorldFamily family = WorldFamily::kDiku);

void ShowExitTable(EditorRun& run, const Room& room);
void DrawExitRow(const CopyBuffers& buffers, const Room& room, int row, WorldFamily family = WorldFamily::kDiku);
void DrawExitCell(const Room& room, const ExitCursor& cell, WorldFamily family = WorldFamily::kDiku);
void MoveExitCell(const Room& room, ExitCursor& cell, int rowStep, int columnStep,
                  WorldFamily family = WorldFamily::kDiku);
void ExitEditor(EditorRun& run, Room& room);

}  // namespace rk
