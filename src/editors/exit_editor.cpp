#include "editors/exit_editor.h"

#include "editors/number_fields.h"
#include "files/records.h"
#include "core/console_utils.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList ExitList = {"      Dir     Link  Door  Key", "North", "East", "South", "West", "Up",
                           "Down", "*", "<BUFFER>", ""};

ExitCursor ExitCell;

namespace {

constexpr int kBufferRow = 8;
using namespace key;

bool Present(const Exit& e) { return e.toRoom > kNoExit; }
bool HasDoor(const Exit& e) { return e.doorType > 0; }
bool KeyShown(const Exit& e) { return Present(e) && HasDoor(e) && e.key > 0; }

void Colors(int foreground, int background) {
  TextColor(foreground);
  TextBackground(background);
}

std::string MarkField(bool set) { return set ? std::string("  \xFE  ") : std::string(5, ' '); }

// The link and key columns hold five digits and end where the table puts
// them; a wider number takes the blanks in front of it, as many as leave
// one blank before the column to its left (the rows stay within the
// window). A number wider still shows as stars: the EditLine shows it whole.
constexpr size_t kNumberColumn = 5;
constexpr size_t kWidestLink = 7;  // the blanks behind the longest direction name
constexpr size_t kWidestKey = 6;   // the blanks behind the door label
constexpr int kLinkEnd = 18, kKeyEnd = 30;  // the columns' last columns

// Writes the cell of n that ends at `lastColumn` in the current colours,
// after blanking, in the table's colours, the room to its left that a wider
// number would take.
void WriteNumberCell(int32_t n, size_t widest, int lastColumn, int row) {
  std::string s = std::to_string(n);
  if (s.size() > widest) s.assign(widest, '*');
  s = PadLeft(s, kNumberColumn);
  const uint8_t colours = TextAttr();
  GotoXY(lastColumn + 1 - static_cast<int>(widest), row);
  Colors(HighColor, BackColor);
  Write(std::string(widest - s.size(), ' '));
  SetTextAttr(colours);
  Write(s);
}


Exit& CursorExit() { return CurrentRoom.exits[ExitCell.row - 1]; }

// What the side windows show for the cell under the cursor.
void PreviewExitCell() {
  if (ExitCell.row == kBufferRow) {
    ShowBlockField(DefExit);
    ClearWindow(EditLine);
    return;
  }
  ClearWindow(TextWindow);
  ClearWindow(EditLine);
  const Exit& e = CursorExit();
  if (!Present(e)) return;
  switch (ExitCell.column) {
    case 1:
      ShowBlockField(e.description);
      break;
    case 2:
      ShowNumberField(e.toRoom);
      break;
    case 3:
      if (HasDoor(e)) ShowStringField(e.keywords);
      break;
    case 4:
      if (KeyShown(e)) ShowNumberField(e.key);
      break;
  }
}

// The link typed into the EditLine: not a number or -2 and below removes the
// exit; the offset applies to 1..999.
void EnterLink(Exit& e) {
  std::string text;
  EditLineField(text, false);
  NumberText n = ReadNumberText(text);
  if (!n.valid || n.value <= kNoExit) {
    e.toRoom = kNoExit;
    ClearWindow(EditLine);
  } else {
    Vnum v = n.value;
    AddOffset(v);
    e.toRoom = v;
  }
  DrawExitRow(ExitCell.row);
}

// The key typed into the EditLine: not a number or 0 and below is no key.
// Keys are object numbers of 32 bits; the offset applies to 1..999.
void EnterKey(Exit& e) {
  std::string text;
  EditLineField(text, false);
  NumberText n = ReadNumberText(text);
  if (!n.valid || n.value <= 0) {
    e.key = -1;
    ClearWindow(EditLine);
  } else {
    int32_t v = n.value;
    AddOffset(v);
    e.key = v;
  }
}

void StepDoorType(Exit& e) {
  // Counts up; 3 turns back into "no door" (and so does the top of the range).
  if (e.doorType == 32767) e.doorType = 0;
  else ++e.doorType;
  if (e.doorType == 3) e.doorType = 0;
}

void EnterOnCell() {
  Colors(InputColor, BackColor);
  DrawExitCell();
  if (ExitCell.row == kBufferRow) {
    EditedText kind(TextKind::Text);
    EditBlockField(DefExit);
    DrawExitRow(kBufferRow);
    return;
  }
  Exit& e = CursorExit();
  switch (ExitCell.column) {
    case 1:
      if (Present(e)) {
        EditedText kind(TextKind::Text);
        EditBlockField(e.description);
      }
      break;
    case 2:
      EnterLink(e);
      break;
    case 3:
      if (Present(e) && HasDoor(e)) {
        EditedText kind(TextKind::Keywords);
        EditLineField(e.keywords, true);
      }
      break;
    case 4:
      if (Present(e) && HasDoor(e)) EnterKey(e);
      break;
  }
}

void BufferKey(int key) {
  if (ExitCell.row == kBufferRow) {
    if (key == kCtrlE) {
      ClearText(DefExit);
      ShowBlockField(DefExit);
      DrawExitRow(kBufferRow);
    }
    return;
  }
  Exit& e = CursorExit();
  if (ExitCell.column != 1 || !Present(e)) return;
  switch (key) {
    case kCtrlC:
      DefExit = e.description;
      DrawExitRow(kBufferRow);
      break;
    case kCtrlE:
      ClearText(e.description);
      ShowBlockField(e.description);
      break;
    case kCtrlP:
      e.description = DefExit;
      ShowBlockField(DefExit);
      break;
    case kCtrlX:
      DefExit = e.description;
      ClearText(e.description);
      ShowBlockField(e.description);
      DrawExitRow(kBufferRow);
      break;
  }
}

}  // namespace

std::string DoorLabel(int doorType) {
  if (doorType <= 0) return "";  // a door is a type above 0
  switch (doorType) {
    case 1:
      return "ND";
    case 2:
      return "PP";
  }
  if (doorType <= 99) return std::to_string(doorType);
  return "??";
}

void ShowExitTable() {
  SelectWindow(ListWindow);
  TextColor(NormalColor);
  WriteLn(ExitList[0]);
  Write(std::string(31, '\xC4'));
  TextColor(HighColor);
  for (int row = 1; row <= 6; ++row) DrawExitRow(row);
  SelectWindow(Kit.previousWindow);
}

void DrawExitRow(int row) {
  GotoXY(1, row + 2);
  TextBackground(BackColor);
  if (row == kBufferRow) {
    TextColor(NormalColor);
    Write(MarkField(!TextBlockEmpty(DefExit)));
    TextColor(HighColor);
    Write(ExitList[kBufferRow]);
    ClrEol();
    return;
  }
  const Exit& e = CurrentRoom.exits[row - 1];
  TextColor(NormalColor);
  Write(MarkField(Present(e)));
  TextColor(HighColor);
  Write(PadRight(ExitList[row], 8));
  if (!Present(e)) {
    TextColor(NormalColor);
    Write("   -     -     - ");
  } else {
    WriteNumberCell(e.toRoom, kWidestLink, kLinkEnd, row + 2);
    std::string door = DoorLabel(e.doorType);
    if (door.empty()) {
      TextColor(NormalColor);
      Write("    -     - ");
    } else {
      Write("   " + PadLeft(door, 2) + "  ");
      if (KeyShown(e)) {
        WriteNumberCell(e.key, kWidestKey, kKeyEnd, row + 2);
      } else {
        TextColor(NormalColor);
        Write("   - ");
      }
    }
  }
  TextColor(HighColor);
}

void DrawExitCell() {
  const uint8_t colours = TextAttr();
  const int row = ExitCell.row;
  if (row == kBufferRow) {
    GotoXY(6, row + 2);
    Write(ExitList[kBufferRow]);
    return;
  }
  const Exit& e = CurrentRoom.exits[row - 1];
  auto placeholder = [](const char* text) {
    TextColor(NormalColor);
    Write(text);
  };
  switch (ExitCell.column) {
    case 1:
      GotoXY(6, row + 2);
      Write(ExitList[row]);
      break;
    case 2:
      if (Present(e)) {
        WriteNumberCell(e.toRoom, kWidestLink, kLinkEnd, row + 2);
      } else {
        GotoXY(14, row + 2);
        placeholder("   - ");
      }
      break;
    case 3:
      GotoXY(22, row + 2);
      if (!Present(e) || !HasDoor(e)) placeholder(" -");
      else Write(PadLeft(DoorLabel(e.doorType), 2));
      break;
    case 4:
      if (KeyShown(e)) {
        WriteNumberCell(e.key, kWidestKey, kKeyEnd, row + 2);
      } else {
        GotoXY(26, row + 2);
        placeholder("   - ");
      }
      break;
  }
  SetTextAttr(colours);
}

void MoveExitCell(int rowStep, int columnStep) {
  Colors(HighColor, BackColor);
  DrawExitCell();
  int& row = ExitCell.row;
  int& column = ExitCell.column;
  if (rowStep != 0) {
    if ((rowStep < 0 && row > 1) || (rowStep > 0 && row < kBufferRow)) {
      row += rowStep;
      if (row == 7) row += rowStep;
    }
  } else if ((columnStep < 0 && column > 1) || (columnStep > 0 && column < 4)) {
    column += columnStep;
  }
  Colors(InputColor, BarColor);
  DrawExitCell();
  TextBackground(BackColor);
}

void ExitEditor() {
  ExitCell = ExitCursor{};
  const Exit& north = CurrentRoom.exits[0];
  if (Present(north)) ShowNumberField(north.toRoom);
  SelectWindow(ListWindow);
  DrawExitRow(kBufferRow);
  MoveExitCell(0, 0);
  for (;;) {
    int key = ReadKey();
    if (key == kEsc) break;
    if (key == 0) {
      bool moved = true;
      switch (ReadKey()) {
        case scan::kLeft:
          MoveExitCell(0, -1);
          break;
        case scan::kRight:
          MoveExitCell(0, +1);
          break;
        case scan::kDown:
          MoveExitCell(+1, 0);
          break;
        case scan::kUp:
          MoveExitCell(-1, 0);
          break;
        default:
          moved = false;
      }
      if (moved) PreviewExitCell();
      SelectWindow(ListWindow);
    } else if (key == ' ') {
      if (ExitCell.row != kBufferRow && ExitCell.column == 3 && Present(CursorExit())) {
        Exit& e = CursorExit();
        StepDoorType(e);
        ClearWindow(EditLine);
        if (HasDoor(e)) ShowStringField(e.keywords);
        DrawExitRow(ExitCell.row);
      }
    } else if (key == kEnter) {
      EnterOnCell();
    } else if (key == kCtrlC || key == kCtrlE || key == kCtrlP || key == kCtrlX) {
      BufferKey(key);
    }
    SelectWindow(ListWindow);
    Colors(InputColor, BarColor);
    DrawExitCell();
    TextBackground(BackColor);
  }
  ClearSideWindows();
  ShowExitTable();
  SelectWindow(MenuWindow);
}

}  // namespace rk
