/*
 * Draws and drives a fixed text-mode screen: framed windows, the menu and its bar, check lists,
 * paged lists, field previews and a yes/no question. The current window kept in KitState decides
 * where text lands; SelectWindow changes it and remembers one window back, so that a function can
 * draw elsewhere and return. RunMainMenu is the outer key loop and calls the preview, action and
 * key handlers of the menu's entries. RunList is the loop shared by both kinds of list, which fill
 * it with their own handlers. A check list or a single-line field must be shown before it is run
 * or edited, because that work starts from what the screen holds.
 */
#include "widgets/screen_kit.h"

#include <algorithm>
#include <utility>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "widgets/description_editor.h"
#include "widgets/field_editor.h"

namespace rk {

// Inner areas in screen coordinates, edges included; frames and rules go in the cells just outside
// them. MenuWindow, columns 2 to 46, is 45 cells wide and ListWindow is 31, the lengths given to
// WriteRule below, so a change of width has to be made there too.
const std::array<Rect, 6> WindowTable = {{
    Rect{1, 1, kScreenWidth, kScreenHeight},  // unused
    Rect{2, 2, 46, 11},                       // MenuWindow
    Rect{1, 17, 80, 23},                      // TextWindow
    Rect{49, 2, 79, 11},                      // ListWindow
    Rect{2, 14, 79, 14},                      // EditLine
    Rect{2, 2, 79, 11},                       // ResetsWindow
}};

const FrameStyle EditorFrame = {213, 184, 212, 190, 205, 179};

namespace {

constexpr uint8_t kRuleChar = 196;
constexpr uint8_t kMarkChar = 254;
constexpr uint8_t kDoubleLine = 205;

using namespace key;

// A number outside the table gives entry 0, the whole screen, instead of reading past the end.
const Rect& RectOf(int window) {
  return WindowTable[window >= 1 && window < static_cast<int>(WindowTable.size()) ? window : 0];
}

// The menu's item count: the one the editor set, within the menu's size.
int ItemCount(const KitState& kit, const Menu& menu) {
  // Slot 0 of a menu is no item, so 6 slots mean items 1 to 5. A menuCount of 3 then ends the menu
  // at 3, while 0 or 9 gives 5. An empty menu still gives 1, which keeps the range 1 to count
  // valid for std::clamp.
  int size = static_cast<int>(menu.size()) - 1;
  if (kit.menuCount >= 1 && kit.menuCount <= size) return kit.menuCount;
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
  // Rows 1 and 2 hold the title and the rule, so entry 1 stands on row 3. Columns 1 to 5 belong to
  // the mark, which a repainted entry leaves alone.
  GotoXY(6, i + 2);
  WriteInRow(list[i]);
}

void WriteRule(int count) { Write(std::string(static_cast<size_t>(count), static_cast<char>(kRuleChar))); }

// Makes sure output goes to the MenuWindow (it normally already does).
void EnsureMenuWindow(KitState& kit) {
  if (kit.currentWindow != MenuWindow) SelectWindow(kit, MenuWindow);
}

}  // namespace

// Text is cut at the window's right edge: once the last column is filled the rest is dropped and
// the cursor stays on that row. A "\n" written afterwards therefore goes down exactly one row,
// even after a text that was too long.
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
    // The cell is set without Write, so its colour and its dirty flag have to be set here as well.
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

// Needs a free cell on all four sides of the inner area. TextWindow fills columns 1 to 80 and has
// none at its sides, which is why DrawTextBand draws that one. The new window stays current, and
// previousWindow is not touched.
void DrawFramedWindow(KitState& kit, int window, const FrameStyle& style) {
  const Rect r = RectOf(window);
  kit.currentWindow = window;
  Window(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  TextColor(NormalColor);
  TextBackground(BackColor);
  // This clear covers the frame's cells too, so the frame has to be drawn after it; the second
  // clear below reaches the inside only.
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

void DrawTextBand(KitState& kit) {
  const Rect& r = RectOf(TextWindow);
  kit.currentWindow = TextWindow;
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

// Remembers one window, not a stack. SelectWindow(kit, kit.previousWindow) goes back because the
// argument is copied before the field is overwritten, but a further SelectWindow in between loses
// the way back. The colours are reset too, so a caller sets its own afterwards.
void SelectWindow(KitState& kit, int window) {
  const Rect r = RectOf(window);
  kit.previousWindow = kit.currentWindow;
  kit.currentWindow = window;
  Window(r.left, r.top, r.right, r.bottom);
  TextBackground(BackColor);
  TextColor(HighColor);
}

void ShowNumberField(KitState& kit, int32_t n) { ShowStringField(kit, std::to_string(n)); }

void ShowStringField(KitState& kit, const std::string& s) {
  SelectWindow(kit, EditLine);
  ClrScr();
  WriteInRow(s);
  // The whole value is kept, though the line shows no more than its first 78 characters;
  // FieldEditor compares the two and so can edit the part that was cut off.
  kit.editLineValue = s;
  SelectWindow(kit, kit.previousWindow);
}

void ShowBlockField(KitState& kit, const TextBlock& block) {
  SelectWindow(kit, TextWindow);
  ClrScr();
  for (int i = 0; i < 7; ++i) {
    const std::string& line = block.lines[static_cast<size_t>(i)];
    if (line == kEndOfText) break;
    WriteInRow(line);
    // The line break moves to the next row: the window never scrolls, and
    // a line of 80 characters keeps its row to itself.
    if (i < 6) GotoXY(1, i + 2);
  }
  SelectWindow(kit, kit.previousWindow);
}

// The string is written but not read: FieldEditor starts from the value the EditLine shows, so the
// field must have been put there with ShowStringField or ShowNumberField first.
void EditLineField(KitState& kit, std::string& s, bool upper, TextKind kind) {
  SelectWindow(kit, EditLine);
  NormalCursor();
  TextColor(HighColor);
  // The editor checks each key against editedKind, so the kind is set for this one edit and the
  // former one put back.
  const TextKind was = std::exchange(kit.editedKind, kind);
  FieldEditor(kit, s, upper);
  kit.editedKind = was;
  HideCursor();
  SelectWindow(kit, kit.previousWindow);
}

void EditBlockField(KitState& kit, TextBlock& block, TextKind kind) {
  SelectWindow(kit, TextWindow);
  NormalCursor();
  TextColor(HighColor);
  const TextKind was = std::exchange(kit.editedKind, kind);
  DescriptionEditor(kit, block);
  kit.editedKind = was;
  SelectWindow(kit, kit.previousWindow);
  HideCursor();
}

// Expects ListWindow to be current. Step 0 paints the bar where it stands. With entries "a", "*",
// "b" and the bar on 1, step +1 meets the separator at 2 and lands on 3; where nothing selectable
// follows, the bar does not move.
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

// Entry 0 is the title and must exist; the first empty entry ends the list. An entry beyond the
// end of the marks is shown unmarked.
void ShowCheckList(KitState& kit, const PickList& list, const CheckMarks& marks) {
  SelectWindow(kit, ListWindow);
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
  SelectWindow(kit, kit.previousWindow);
}

// Paints the bar and changed marks but not the list itself, so ShowCheckList has to come first.
// Changes go straight into the caller's marks, and Esc does not undo them. MenuWindow is current
// on return.
void RunCheckList(KitState& kit, const PickList& list, CheckMarks& marks, bool single) {
  int current = 1;
  SelectWindow(kit, ListWindow);
  MoveListBar(list, current, 0);
  // Slot 0 of the marks is unused, as in the list; empty marks give -1, and then no entry can be
  // marked.
  const int markCount = static_cast<int>(marks.size()) - 1;
  auto writeMark = [](int i, bool set) {
    GotoXY(3, i + 2);
    Write(std::string(1, set ? static_cast<char>(kMarkChar) : ' '));
  };
  auto mark = [&] {
    if (current > markCount) return;  // an entry without a mark
    TextColor(HighColor);
    TextBackground(BackColor);
    // With single set, the other marks are cleared first and the chosen one is then set, so
    // choosing a marked entry again keeps it. Otherwise the mark is toggled.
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
  };
  ListLoop loop;
  loop.move = [&](int step, int) { MoveListBar(list, current, step); };
  loop.enter = mark;
  loop.other = [&](int key) {
    if (key == kSpace) mark();
    return false;
  };
  RunList(loop);
  TextColor(HighColor);
  TextBackground(BackColor);
  WriteEntry(list, current);
  SelectWindow(kit, MenuWindow);
}

// Runs until Esc. The move handler must be set; the others may be empty. Without columns, Left and
// Right go to the other handler like any remaining key.
void RunList(const ListLoop& list) {
  for (;;) {
    const int key = ReadKey();
    if (key == kEsc) return;
    int rows = 0, columns = 0;
    if (key == kUp) rows = -1;
    else if (key == kDown) rows = +1;
    else if (list.columns && key == kLeft) columns = -1;
    else if (list.columns && key == kRight) columns = +1;
    if (rows != 0 || columns != 0) {
      list.move(rows, columns);
      if (list.preview) list.preview();
      continue;
    }
    bool taken = false;
    if (key == kEnter) {
      if (list.enter) list.enter();
      taken = true;
    } else if (list.other) {
      taken = list.other(key);
    }
    // Enter, or a key the other handler reports as taken, may have changed the list or the screen,
    // so settle runs after the handler to repair both.
    if (taken && list.settle) list.settle();
  }
}

namespace {

// Rounds up, so a last page that is partly filled counts; an empty list still has one page.
int LongListPages(const LongList& list) { return std::max(1, (list.count() + kLongListPage - 1) / kLongListPage); }

// Entry i's row of its page in the ListWindow (current): the mark, then the
// entry, under the bar or not.
void WriteLongListRow(const LongList& list, int i, bool bar) {
  // Entries of a long list count from 0, unlike those of a PickList: entry 0 of a page stands on
  // row 3.
  GotoXY(1, i % kLongListPage + 3);
  TextColor(NormalColor);
  TextBackground(BackColor);
  ClrEol();
  const bool set = list.marked && list.marked(i);
  Write(set ? std::string("  ") + static_cast<char>(kMarkChar) + "  " : std::string(5, ' '));
  TextColor(bar ? InputColor : HighColor);
  if (bar) TextBackground(BarColor);
  WriteInRow(list.row(i));
  TextBackground(BackColor);
}

// The page that holds entry `current` (-1: the first page, no bar).
void DrawLongListPage(const LongList& list, int current) {
  const int page = std::max(current, 0) / kLongListPage;
  ClrScr();
  TextColor(NormalColor);
  WriteInRow(list.title);
  if (const int pages = LongListPages(list); pages > 1) {
    const std::string of = std::to_string(page + 1) + "/" + std::to_string(pages);
    // Right-aligned in the 31 columns: "2/3" has 3 characters and starts at 79 - 49 + 2 - 3 = 29,
    // so it ends in column 31.
    GotoXY(RectOf(ListWindow).right - RectOf(ListWindow).left + 2 - static_cast<int>(of.size()), 1);
    WriteInRow(of);
  }
  GotoXY(1, 2);
  WriteRule(31);
  const int end = std::min(list.count(), (page + 1) * kLongListPage);
  for (int i = page * kLongListPage; i < end; ++i) WriteLongListRow(list, i, i == current);
}

}  // namespace

void ShowLongList(KitState& kit, const LongList& list) {
  SelectWindow(kit, ListWindow);
  DrawLongListPage(list, -1);
  SelectWindow(kit, kit.previousWindow);
}

// Draws the list itself, so no earlier ShowLongList is needed. The count is asked for again at
// each use, since a handler may change it, and an empty list is guarded wherever a row would be
// read.
void RunLongList(KitState& kit, const LongList& list) {
  SelectWindow(kit, ListWindow);
  int current = 0;
  DrawLongListPage(list, current);
  // To entry `to` (within the list): the bar moves, or the page turns.
  const auto go = [&](int to) {
    to = std::clamp(to, 0, std::max(list.count() - 1, 0));
    // Within a page two rows are repainted, the old one without the bar and the new one with it;
    // another page is drawn whole.
    if (to / kLongListPage != current / kLongListPage) {
      current = to;
      DrawLongListPage(list, current);
      return;
    }
    if (current < list.count()) WriteLongListRow(list, current, false);
    current = to;
    WriteLongListRow(list, current, true);
  };
  ListLoop loop;
  loop.move = [&](int step, int) {
    if (current + step >= 0 && current + step < list.count()) go(current + step);
  };
  loop.enter = [&] {
    if (current < list.count()) list.enter(current);
  };
  loop.other = [&](int key) {
    if (key == kSpace && list.marked) {
      loop.enter();
      return true;
    }
    if (key == kPgDn || key == kPgUp) {
      const int page = current / kLongListPage + (key == kPgDn ? 1 : -1);
      // The bar goes to the first entry of the new page. The result is false because go has
      // already drawn it and nothing is left to settle.
      if (page >= 0 && page < LongListPages(list)) go(page * kLongListPage);
      return false;
    }
    return list.other && list.other(current, key);
  };
  // A handler may have left another window current or shortened the list. With the bar on entry 4
  // of 5 and one entry removed, the clamp takes it to 3 before the page is redrawn.
  loop.settle = [&] {
    SelectWindow(kit, ListWindow);
    current = std::clamp(current, 0, std::max(list.count() - 1, 0));
    DrawLongListPage(list, current);
  };
  RunList(loop);
  if (current < list.count()) WriteLongListRow(list, current, false);
  SelectWindow(kit, MenuWindow);
}

void ClearSideWindows(KitState& kit) {
  SelectWindow(kit, EditLine);
  ClrScr();
  SelectWindow(kit, ListWindow);
  ClrScr();
  SelectWindow(kit, TextWindow);
  ClrScr();
  SelectWindow(kit, MenuWindow);
}

void ClearWindow(KitState& kit, int window) {
  // The window to return to is kept locally; previousWindow names the cleared window afterwards.
  const int keep = kit.currentWindow;
  SelectWindow(kit, window);
  ClrScr();
  SelectWindow(kit, keep);
}

// An item outside the menu is ignored. The colours given stay set, so callers that draw the bar
// reset the background themselves.
void DrawMenuItem(KitState& kit, const Menu& menu, int item, int foreground, int background) {
  if (!ValidItem(menu, item)) return;
  EnsureMenuWindow(kit);
  TextColor(foreground);
  TextBackground(background);
  const MenuEntry& e = menu[static_cast<size_t>(item)];
  GotoXY(e.column, e.row);
  WriteInRow(e.label);
}

// The bar stops at either end instead of wrapping round. Step 0 redraws it in place, and also
// brings an item beyond the count back into range.
void MoveMenuBar(KitState& kit, const Menu& menu, int& item, int step) {
  const int count = ItemCount(kit, menu);
  DrawMenuItem(kit, menu, item, HighColor, BackColor);
  item = std::clamp(item + step, 1, count);
  DrawMenuItem(kit, menu, item, InputColor, BarColor);
  TextBackground(BackColor);
}

// The flag tells a typed "0" (0, true) from text that is no number (0, false).
NumberText ReadNumberText(const std::string& text) {
  auto v = ParseNumber32(text);
  if (!v) return NumberText{0, false};
  return NumberText{*v, true};
}

// Enter and Esc count as no, matching the highlighted N, and keys other than these, y and n are
// ignored. The TextWindow is left empty, so a preview that stood there has to be shown again by
// the caller.
bool AskInTextWindow(KitState& kit, const std::string& what, const std::string& question) {
  SelectWindow(kit, TextWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteInRow(what);
  GotoXY(1, 2);
  WriteInRow(question + " [y/");
  TextColor(HighColor);
  WriteInRow("N");
  TextColor(NormalColor);
  WriteInRow("]");
  bool yes = false;
  for (;;) {
    const int key = ReadKey();
    if (key == 'y' || key == 'Y') yes = true;
    if (yes || key == 'n' || key == 'N' || key == kEnter || key == kEsc) break;
  }
  ClrScr();
  SelectWindow(kit, kit.previousWindow);
  return yes;
}

// The item is a copy: if the bar is clamped here, the caller's own item does not change.
void DrawMenu(KitState& kit, const Menu& menu, const std::string& header, int item) {
  EnsureMenuWindow(kit);
  GotoXY(1, 1);
  TextColor(NormalColor);
  TextBackground(BackColor);
  WriteInRow(header);
  Write("\n");
  WriteRule(45);
  for (int i = 1; i < static_cast<int>(menu.size()); ++i) DrawMenuItem(kit, menu, i, HighColor, BackColor);
  MoveMenuBar(kit, menu, item, 0);
}

// Finds the item that Up (rows -1) or Down (rows +1) leads to: the nearest row that way, and in it
// the item in the same column, else the leftmost. From column 20, a row with items at 2 and 20
// gives the one at 20; a row with 2 and 30 gives the one at 2.
int ItemAcrossRows(const Menu& menu, int count, int item, int rows) {
  const MenuEntry& here = menu[static_cast<size_t>(item)];
  int best = item;
  for (int i = 1; i <= count; ++i) {
    const MenuEntry& e = menu[static_cast<size_t>(i)];
    if ((e.row - here.row) * rows <= 0) continue;  // not that way
    if (best == item) {
      best = i;
      continue;
    }
    const MenuEntry& b = menu[static_cast<size_t>(best)];
    // Multiplying by rows lets one test serve both ways: going up from row 5 with row 2 as best,
    // row 4 gives (4 - 2) * -1 = -2 and is nearer.
    const bool nearer = (e.row - b.row) * rows < 0;
    const bool sameRow = e.row == b.row;
    // Once the best item stands in the starting column, no other item of its row can replace it.
    if (nearer || (sameRow && b.column != here.column &&
                   (e.column == here.column || e.column < b.column)))
      best = i;
  }
  if (best == item) return rows < 0 ? 1 : count;  // past the top row the first item, past the bottom the last
  return best;
}

void RunMainMenu(KitState& kit, const Menu& menu, int& item) {
  HideCursor();
  // The last item is the way out: Enter or Esc on it returns, while Esc elsewhere first moves the
  // bar there.
  const int quit = ItemCount(kit, menu);
  for (;;) {
    const int key = ReadKey();
    if (key >= kExtendedBase) {
      int step = 0;
      switch (key) {
        case kDown: step = ItemAcrossRows(menu, quit, item, +1) - item; break;
        case kUp: step = ItemAcrossRows(menu, quit, item, -1) - item; break;
        case kRight: step = +1; break;
        case kLeft: step = -1; break;
        // Continues the outer loop, so an extended key not listed here does not reach the item's
        // otherKey.
        default: continue;
      }
      MoveMenuBar(kit, menu, item, step);
      // Clears what the former item's preview left before the new one draws. This happens even
      // when the bar could not move, so the preview is then drawn afresh.
      ClearSideWindows(kit);
      if (const auto& preview = menu[static_cast<size_t>(item)].preview) preview();
      continue;
    }
    if (key == kEsc) {
      if (item == quit) return;
      ClearSideWindows(kit);
      MoveMenuBar(kit, menu, item, quit - item);
      continue;
    }
    if (key == kEnter) {
      if (item == quit) return;
      // While the action runs the item stays in InputColor without the bar's background. Drawing
      // it again afterwards also selects MenuWindow, should the action have left another window
      // current.
      DrawMenuItem(kit, menu, item, InputColor, BackColor);
      if (const auto& action = menu[static_cast<size_t>(item)].action) action();
      DrawMenuItem(kit, menu, item, InputColor, BarColor);
      TextBackground(BackColor);
      continue;
    }
    if (const auto& other = menu[static_cast<size_t>(item)].otherKey) other(key);
  }
}

}  // namespace rk
