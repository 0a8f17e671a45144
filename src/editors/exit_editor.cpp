#include "editors/exit_editor.h"

#include "formats/family_names.h"

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "editors/number_fields.h"
#include "formats/records.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList ExitList = {"      Dir     Link  Door  Key", "North", "East", "South", "West", "Up",
                           "Down", "*", "<BUFFER>", ""};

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


// The table being edited: the run (whose exit cell is the cursor) and the
// location.
struct ExitTable {
  EditorRun& run;
  Room& room;
  ExitCursor& cell;
  Exit& CursorExit() { return room.exits[cell.row - 1]; }
};

// What the side windows show for the cell under the cursor.
void PreviewExitCell(ExitTable& t) {
  KitState& kit = t.run.kit;
  if (t.cell.row == kBufferRow) {
    ShowBlockField(kit, t.run.buffers.exit);
    ClearWindow(kit, EditLine);
    return;
  }
  ClearWindow(kit, TextWindow);
  ClearWindow(kit, EditLine);
  const Exit& e = t.CursorExit();
  if (!Present(e)) return;
  switch (t.cell.column) {
    case 1:
      ShowBlockField(kit, e.description);
      break;
    case 2:
      ShowNumberField(kit, e.toRoom);
      break;
    case 3:
      if (HasDoor(e)) ShowStringField(kit, e.keywords);
      break;
    case 4:
      if (KeyShown(e)) ShowNumberField(kit, e.key);
      break;
  }
}

// Nothing but blanks typed: the field emptied.
bool Emptied(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The link typed into the EditLine: emptied, or -2 and below, it removes the
// exit; the offset applies to 1..999. A link the field does not take leaves
// the exit as it was.
void EnterLink(ExitTable& t, Exit& e) {
  std::string text;
  EditLineField(t.run.kit, text, false);
  const NumberText n = ReadNumberText(text);
  if (Emptied(text) || (n.valid && n.value <= kNoExit)) {
    e.toRoom = kNoExit;
    ClearWindow(t.run.kit, EditLine);
  } else if (const std::optional<int32_t> v = TypedNumber(t.run.kit, NumberField::Link, text, t.run.offset)) {
    e.toRoom = *v;
  } else if (Present(e)) {
    ShowNumberField(t.run.kit, e.toRoom);
  } else {
    ClearWindow(t.run.kit, EditLine);
  }
  DrawExitRow(t.run.buffers, t.room, t.cell.row, t.run.family);
}

// The key typed into the EditLine: emptied, or 0 and below, it is no key;
// the offset applies to 1..999. A key the field does not take leaves the
// key as it was.
void EnterKey(ExitTable& t, Exit& e) {
  std::string text;
  EditLineField(t.run.kit, text, false);
  const NumberText n = ReadNumberText(text);
  if (Emptied(text) || (n.valid && n.value <= 0)) {
    e.key = -1;
    ClearWindow(t.run.kit, EditLine);
  } else if (const std::optional<int32_t> v = TypedNumber(t.run.kit, NumberField::Key, text, t.run.offset)) {
    e.key = *v;
  } else if (KeyShown(e)) {
    ShowNumberField(t.run.kit, e.key);
  } else {
    ClearWindow(t.run.kit, EditLine);
  }
}

void StepDoorType(Exit& e, WorldFamily family) {
  // Counts up through the family's door types, then back to "no door" (and
  // so does the top of the range).
  const auto types = static_cast<int>(TablesOf(family).doorTypes.size());
  if (e.doorType == 32767) e.doorType = 0;
  else ++e.doorType;
  if (e.doorType == types) e.doorType = 0;
}

void EnterOnCell(ExitTable& t) {
  KitState& kit = t.run.kit;
  TextBlock& buffer = t.run.buffers.exit;
  Colors(InputColor, BackColor);
  DrawExitCell(t.room, t.cell, t.run.family);
  if (t.cell.row == kBufferRow) {
    EditBlockField(kit, buffer, TextKind::Text);
    DrawExitRow(t.run.buffers, t.room, kBufferRow, t.run.family);
    return;
  }
  Exit& e = t.CursorExit();
  switch (t.cell.column) {
    case 1:
      if (Present(e)) EditBlockField(kit, e.description, TextKind::Text);
      break;
    case 2:
      EnterLink(t, e);
      break;
    case 3:
      if (Present(e) && HasDoor(e)) EditLineField(kit, e.keywords, true, TextKind::Keywords);
      break;
    case 4:
      if (Present(e) && HasDoor(e)) EnterKey(t, e);
      break;
  }
}

void BufferKey(ExitTable& t, int key) {
  KitState& kit = t.run.kit;
  TextBlock& buffer = t.run.buffers.exit;
  if (t.cell.row == kBufferRow) {
    if (key == kCtrlE) {
      ClearText(buffer);
      ShowBlockField(kit, buffer);
      DrawExitRow(t.run.buffers, t.room, kBufferRow, t.run.family);
    }
    return;
  }
  Exit& e = t.CursorExit();
  if (t.cell.column != 1 || !Present(e)) return;
  switch (key) {
    case kCtrlC:
      buffer = e.description;
      DrawExitRow(t.run.buffers, t.room, kBufferRow, t.run.family);
      break;
    case kCtrlE:
      ClearText(e.description);
      ShowBlockField(kit, e.description);
      break;
    case kCtrlP:
      e.description = buffer;
      ShowBlockField(kit, buffer);
      break;
    case kCtrlX:
      buffer = e.description;
      ClearText(e.description);
      ShowBlockField(kit, e.description);
      DrawExitRow(t.run.buffers, t.room, kBufferRow, t.run.family);
      break;
  }
}

// The cell under the cursor drawn in the bar's colours, in the ListWindow.
void DrawBar(ExitTable& t) {
  SelectWindow(t.run.kit, ListWindow);
  Colors(InputColor, BarColor);
  DrawExitCell(t.room, t.cell, t.run.family);
  TextBackground(BackColor);
}

// A key of the table besides the arrows and Enter: Space steps the door
// type of a door cell, the Ctrl keys work the exit buffer.
void OtherKey(ExitTable& t, int key) {
  if (key == ' ') {
    if (t.cell.row != kBufferRow && t.cell.column == 3 && Present(t.CursorExit())) {
      Exit& e = t.CursorExit();
      StepDoorType(e, t.run.family);
      ClearWindow(t.run.kit, EditLine);
      if (HasDoor(e)) ShowStringField(t.run.kit, e.keywords);
      DrawExitRow(t.run.buffers, t.room, t.cell.row, t.run.family);
    }
  } else if (key == kCtrlC || key == kCtrlE || key == kCtrlP || key == kCtrlX) {
    BufferKey(t, key);
  }
}

}  // namespace

std::string DoorLabel(int doorType, WorldFamily family) {
  if (doorType <= 0) return "";  // a door is a type above 0
  switch (doorType) {
    case 1:
      return "ND";
    case 2:
      return "PP";
    case 3:
    case 4:
      if (family == WorldFamily::kTba) return doorType == 3 ? "HD" : "HP";
      break;
  }
  if (doorType <= 99) return std::to_string(doorType);
  return "??";
}

void ShowExitTable(EditorRun& run, const Room& room) {
  SelectWindow(run.kit, ListWindow);
  TextColor(NormalColor);
  WriteLn(ExitList[0]);
  Write(std::string(31, '\xC4'));
  TextColor(HighColor);
  for (int row = 1; row <= 6; ++row) DrawExitRow(run.buffers, room, row, run.family);
  SelectWindow(run.kit, run.kit.previousWindow);
}

void DrawExitRow(const CopyBuffers& buffers, const Room& room, int row, WorldFamily family) {
  GotoXY(1, row + 2);
  TextBackground(BackColor);
  if (row == kBufferRow) {
    TextColor(NormalColor);
    Write(MarkField(!TextBlockEmpty(buffers.exit)));
    TextColor(HighColor);
    Write(ExitList[kBufferRow]);
    ClrEol();
    return;
  }
  const Exit& e = room.exits[row - 1];
  TextColor(NormalColor);
  Write(MarkField(Present(e)));
  TextColor(HighColor);
  Write(PadRight(ExitList[row], 8));
  if (!Present(e)) {
    TextColor(NormalColor);
    Write("   -     -     - ");
  } else {
    WriteNumberCell(e.toRoom, kWidestLink, kLinkEnd, row + 2);
    std::string door = DoorLabel(e.doorType, family);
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

void DrawExitCell(const Room& room, const ExitCursor& cell, WorldFamily family) {
  const uint8_t colours = TextAttr();
  const int row = cell.row;
  if (row == kBufferRow) {
    GotoXY(6, row + 2);
    Write(ExitList[kBufferRow]);
    return;
  }
  const Exit& e = room.exits[row - 1];
  auto placeholder = [](const char* text) {
    TextColor(NormalColor);
    Write(text);
  };
  switch (cell.column) {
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
      else Write(PadLeft(DoorLabel(e.doorType, family), 2));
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

void MoveExitCell(const Room& room, ExitCursor& cell, int rowStep, int columnStep, WorldFamily family) {
  Colors(HighColor, BackColor);
  DrawExitCell(room, cell, family);
  int& row = cell.row;
  int& column = cell.column;
  if (rowStep != 0) {
    if ((rowStep < 0 && row > 1) || (rowStep > 0 && row < kBufferRow)) {
      row += rowStep;
      if (row == 7) row += rowStep;
    }
  } else if ((columnStep < 0 && column > 1) || (columnStep > 0 && column < 4)) {
    column += columnStep;
  }
  Colors(InputColor, BarColor);
  DrawExitCell(room, cell, family);
  TextBackground(BackColor);
}

void ExitEditor(EditorRun& run, Room& room) {
  run.exitCell = ExitCursor{};
  ExitTable t{run, room, run.exitCell};
  const Exit& north = room.exits[0];
  if (Present(north)) ShowNumberField(run.kit, north.toRoom);
  SelectWindow(run.kit, ListWindow);
  DrawExitRow(run.buffers, room, kBufferRow, run.family);
  MoveExitCell(room, t.cell, 0, 0, t.run.family);
  ListLoop loop;
  loop.columns = true;
  loop.move = [&t](int rows, int columns) { MoveExitCell(t.room, t.cell, rows, columns, t.run.family); };
  loop.preview = [&t] {
    PreviewExitCell(t);
    SelectWindow(t.run.kit, ListWindow);
    DrawBar(t);
  };
  loop.enter = [&t] { EnterOnCell(t); };
  loop.other = [&t](int key) {
    OtherKey(t, key);
    return true;
  };
  loop.settle = [&t] { DrawBar(t); };
  RunList(loop);
  ClearSideWindows(run.kit);
  ShowExitTable(run, room);
  SelectWindow(run.kit, MenuWindow);
}

}  // namespace rk
