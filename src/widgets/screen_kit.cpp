#include "widgets/screen_kit.h"

#include <algorithm>

#include "core/console_utils.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "widgets/description_editor.h"
#include "widgets/field_editor.h"

namespace rk {

const std::array<Rect, 5> WindowTable = {{
    Rect{1, 1, kScreenWidth, kScreenHeight},  // unused
    Rect{2, 2, 46, 11},                       // MenuWindow
    Rect{1, 17, 80, 23},                      // TextWindow
    Rect{49, 2, 79, 11},                      // ListWindow
    Rect{2, 14, 79, 14},                      // EditLine
}};

const FrameStyle EditorFrame = {213, 184, 212, 190, 205, 179};

KitState Kit;

namespace {

constexpr uint8_t kRuleChar = 196;
constexpr uint8_t kMarkChar = 254;
constexpr uint8_t kDoubleLine = 205;

using namespace key;

const Rect& RectOf(int window) {
  return WindowTable[window >= 1 && window <= 4 ? window : 0];
}

// The menu's item count: the one the editor set, within the menu's size.
int ItemCount(const Menu& menu) {
  int size = static_cast<int>(menu.size()) - 1;
  if (Kit.menuCount >= 1 && Kit.menuCount <= size) return Kit.menuCount;
  return std::max(size, 1);
}

bool ValidItem(const Menu& menu, int item) {
  return item >= 1 && item < static_cast<int>(menu.size());
}

// A PickList entry the bar may stand on.
bool Selectable(const PickList& list, int i) {
  return i >= 1 && i < static_cast<int>(list.size()) && !list[i].empty() && list[i] != "*";
}

bool EntryPresent(const PickList& list, int i) {
  return i >= 1 && i < static_cast<int>(list.size()) && !list[i].empty();
}

// Writes entry i of a list in the ListWindow (current) at column 6 of row i+2.
void WriteEntry(const PickList& list, int i) {
  if (!EntryPresent(list, i) || list[i] == "*") return;
  GotoXY(6, i + 2);
  WriteInRow(list[i]);
}

void WriteRule(int count) { Write(std::string(static_cast<size_t>(count), static_cast<char>(kRuleChar))); }

// Makes sure output goes to the MenuWindow (it normally already does).
void EnsureMenuWindow() {
  if (Kit.currentWindow != MenuWindow) SelectWindow(MenuWindow);
}

}  // namespace

void ResetScreenKit() { Kit = KitState{}; }

void WriteInRow(std::string_view text) {
  const Rect w = CurrentWindow();
  for (char c : text) {
    const ScreenModel& screen = Screen();
    if (screen.cursorX < w.right) {
      Write(std::string_view(&c, 1));
      continue;
    }
    // The last column: the character goes in without the wrap (and, in a
    // window's bottom row, without the scroll) that writing it would cause.
    ScreenModel& m = MutableScreen();
    m.cells[m.cursorY - 1][m.cursorX - 1] = ScreenCell{static_cast<uint8_t>(c), TextAttr()};
    m.dirty[m.cursorY - 1][m.cursorX - 1] = true;
    break;
  }
}

void ClearWholeScreen() {
  TextColor(NormalColor);
  TextBackground(BackColor);
  Window(1, 1, kScreenWidth, kScreenHeight);
  ClrScr();
}

void DrawFramedWindow(int window, const FrameStyle& style) {
  const Rect r = RectOf(window);
  Kit.currentWindow = window;
  Window(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  TextColor(NormalColor);
  TextBackground(BackColor);
  ClrScr();
  PutCellChar(r.left - 1, r.top - 1, style.topLeft);
  PutCellChar(r.right + 1, r.top - 1, style.topRight);
  PutCellChar(r.left - 1, r.bottom + 1, style.bottomLeft);
  PutCellChar(r.right + 1, r.bottom + 1, style.bottomRight);
  for (int x = r.left; x <= r.right; ++x) {
    PutCellChar(x, r.top - 1, style.horizontal);
    PutCellChar(x, r.bottom + 1, style.horizontal);
  }
  for (int y = r.top; y <= r.bottom; ++y) {
    PutCellChar(r.left - 1, y, style.vertical);
    PutCellChar(r.right + 1, y, style.vertical);
  }
  Window(r.left, r.top, r.right, r.bottom);
  TextColor(HighColor);
  ClrScr();
}

void DrawTextBand() {
  const Rect& r = RectOf(TextWindow);
  Kit.currentWindow = TextWindow;
  Window(1, r.top - 1, kScreenWidth, r.bottom + 1);
  TextColor(NormalColor);
  TextBackground(BackColor);
  ClrScr();
  for (int x = 1; x <= kScreenWidth; ++x) {
    PutCellChar(x, r.top - 1, kDoubleLine);
    PutCellChar(x, r.bottom + 1, kDoubleLine);
  }
  Window(r.left, r.top, r.right, r.bottom);
  TextColor(HighColor);
  ClrScr();
}

void SelectWindow(int window) {
  const Rect r = RectOf(window);
  Kit.previousWindow = Kit.currentWindow;
  Kit.currentWindow = window;
  Window(r.left, r.top, r.right, r.bottom);
  TextBackground(BackColor);
  TextColor(HighColor);
}

void ShowNumberField(int32_t n) { ShowStringField(std::to_string(n)); }

void ShowStringField(const std::string& s) {
  SelectWindow(EditLine);
  ClrScr();
  WriteInRow(s);
  Kit.editLineValue = s;
  SelectWindow(Kit.previousWindow);
}

void ShowBlockField(const TextBlock& block) {
  SelectWindow(TextWindow);
  ClrScr();
  for (int i = 0; i < 7; ++i) {
    const std::string& line = block.lines[static_cast<size_t>(i)];
    if (line == kEndOfText) break;
    WriteInRow(line);
    // The line break moves to the next row: the window never scrolls, and
    // a line of 80 characters keeps its row to itself.
    if (i < 6) GotoXY(1, i + 2);
  }
  SelectWindow(Kit.previousWindow);
}

void EditLineField(std::string& s, bool upper) {
  SelectWindow(EditLine);
  NormalCursor();
  TextColor(HighColor);
  FieldEditor(s, upper);
  HideCursor();
  SelectWindow(Kit.previousWindow);
}

void EditBlockField(TextBlock& block) {
  SelectWindow(TextWindow);
  NormalCursor();
  TextColor(HighColor);
  DescriptionEditor(block);
  SelectWindow(Kit.previousWindow);
  HideCursor();
}

void MoveListBar(const PickList& list, int& current, int step) {
  int n = current + step;
  if (!EntryPresent(list, n)) return;
  // A separator is stepped over; a list that ends in one keeps the bar.
  if (list[n] == "*") {
    if (step == 0) return;
    n += step;
    if (!Selectable(list, n)) return;
  }
  TextColor(HighColor);
  TextBackground(BackColor);
  WriteEntry(list, current);
  current = n;
  TextColor(InputColor);
  TextBackground(BarColor);
  WriteEntry(list, current);
  TextBackground(BackColor);
}

void ShowCheckList(const PickList& list, const CheckMarks& marks) {
  SelectWindow(ListWindow);
  TextColor(NormalColor);
  WriteInRow(list[0]);
  Write("\n");
  WriteRule(31);
  for (int i = 1; i < static_cast<int>(list.size()) && !list[i].empty(); ++i) {
    if (list[i] == "*") continue;  // a separator takes its row, blank
    GotoXY(1, i + 2);
    TextColor(NormalColor);
    const bool set = i < static_cast<int>(marks.size()) && marks[static_cast<size_t>(i)];
    Write(set ? std::string("  ") + static_cast<char>(kMarkChar) + "  " : std::string(5, ' '));
    TextColor(HighColor);
    WriteInRow(list[i]);
  }
  SelectWindow(Kit.previousWindow);
}

void RunCheckList(const PickList& list, CheckMarks& marks, bool single) {
  int current = 1;
  SelectWindow(ListWindow);
  MoveListBar(list, current, 0);
  const int markCount = static_cast<int>(marks.size()) - 1;
  auto writeMark = [](int i, bool set) {
    GotoXY(3, i + 2);
    Write(std::string(1, set ? static_cast<char>(kMarkChar) : ' '));
  };
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      int scanCode = ReadKey();
      if (scanCode == scan::kDown) MoveListBar(list, current, +1);
      else if (scanCode == scan::kUp) MoveListBar(list, current, -1);
      continue;
    }
    if (key == kEnter || key == kSpace) {
      if (current > markCount) continue;  // an entry without a mark
      TextColor(HighColor);
      TextBackground(BackColor);
      if (single) {
        for (int i = 1; i <= markCount && EntryPresent(list, i); ++i) {
          marks[static_cast<size_t>(i)] = false;
          if (list[i] != "*") writeMark(i, false);
        }
        TextColor(NormalColor);
        marks[static_cast<size_t>(current)] = true;
        writeMark(current, true);
      } else {
        marks[static_cast<size_t>(current)] = !marks[static_cast<size_t>(current)];
        TextColor(NormalColor);
        writeMark(current, marks[static_cast<size_t>(current)]);
      }
      continue;
    }
    if (key == kEsc) break;
  }
  TextColor(HighColor);
  TextBackground(BackColor);
  WriteEntry(list, current);
  SelectWindow(MenuWindow);
}

void ClearSideWindows() {
  SelectWindow(EditLine);
  ClrScr();
  SelectWindow(ListWindow);
  ClrScr();
  SelectWindow(TextWindow);
  ClrScr();
  SelectWindow(MenuWindow);
}

void ClearWindow(int window) {
  const int keep = Kit.currentWindow;
  SelectWindow(window);
  ClrScr();
  SelectWindow(keep);
}

void DrawMenuItem(const Menu& menu, int item, int foreground, int background) {
  if (!ValidItem(menu, item)) return;
  EnsureMenuWindow();
  TextColor(foreground);
  TextBackground(background);
  const MenuEntry& e = menu[static_cast<size_t>(item)];
  GotoXY(e.column, e.row);
  WriteInRow(e.label);
}

void MoveMenuBar(const Menu& menu, int& item, int step) {
  const int count = ItemCount(menu);
  DrawMenuItem(menu, item, HighColor, BackColor);
  item = std::clamp(item + step, 1, count);
  DrawMenuItem(menu, item, InputColor, BarColor);
  TextBackground(BackColor);
}

NumberText ReadNumberText(const std::string& text) {
  auto v = ParseNumber32(text);
  if (!v) return NumberText{0, false};
  return NumberText{*v, true};
}

void DrawMenu(const Menu& menu, const std::string& header, int item) {
  EnsureMenuWindow();
  GotoXY(1, 1);
  TextColor(NormalColor);
  TextBackground(BackColor);
  WriteInRow(header);
  Write("\n");
  WriteRule(45);
  for (int i = 1; i < static_cast<int>(menu.size()); ++i) DrawMenuItem(menu, i, HighColor, BackColor);
  MoveMenuBar(menu, item, 0);
}

void RunMainMenu(const Menu& menu, int& item) {
  HideCursor();
  const int quit = ItemCount(menu);
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      int step = 0;
      switch (ReadKey()) {
        case scan::kDown: step = +2; break;
        case scan::kUp: step = -2; break;
        case scan::kRight: step = +1; break;
        case scan::kLeft: step = -1; break;
        default: continue;
      }
      MoveMenuBar(menu, item, step);
      ClearSideWindows();
      if (const auto& preview = menu[static_cast<size_t>(item)].preview) preview();
      continue;
    }
    if (key == kEsc) {
      if (item == quit) return;
      ClearSideWindows();
      MoveMenuBar(menu, item, quit - item);
      continue;
    }
    if (key == kEnter) {
      if (item == quit) return;
      DrawMenuItem(menu, item, InputColor, BackColor);
      if (const auto& action = menu[static_cast<size_t>(item)].action) action();
      DrawMenuItem(menu, item, InputColor, BarColor);
      TextBackground(BackColor);
      continue;
    }
    if (const auto& other = menu[static_cast<size_t>(item)].otherKey) other(key);
  }
}

}  // namespace rk
