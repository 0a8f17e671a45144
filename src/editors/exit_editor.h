// The exit table of the room editor: six exits and the exit buffer DefExit,
// edited cell by cell in the ListWindow.
#pragma once

#include <string>

#include "widgets/screen_kit.h"

namespace rk {

extern const PickList ExitList;

// The cell cursor of a running ExitEditor: row 1..6 or 8, column 1..4.
struct ExitCursor {
  int row = 1;
  int column = 2;
};
extern ExitCursor ExitCell;

// The door label of a door type: "ND", "PP", other types above 2 as their
// number (at most two characters), "" for no door (0 or less).
std::string DoorLabel(int doorType);

void ShowExitTable();
void DrawExitRow(int row);
void DrawExitCell();
void MoveExitCell(int rowStep, int columnStep);
void ExitEditor();

}  // namespace rk
