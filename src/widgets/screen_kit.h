// The fixed editor screen: its windows, frames, menus, pick lists and check
// lists, the main-menu loop that both full-screen editors follow, and the
// one loop of the lists they show in the ListWindow. The kit's state is
// that of one editor run, passed in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"
#include "formats/text_rules.h"
#include "platform/console.h"

namespace rk {

// Window numbers of the WindowTable.
constexpr int MenuWindow = 1;
constexpr int TextWindow = 2;
constexpr int ListWindow = 3;
constexpr int EditLine = 4;
// The reset editor's list: the width of the screen over the edit line.
constexpr int ResetsWindow = 5;
extern const std::array<Rect, 6> WindowTable;  // entries 1..5

struct FrameStyle {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
extern const FrameStyle EditorFrame;  // 213 184 212 190 205 179

struct KitState {
  int currentWindow = 1;
  int previousWindow = 1;
  int menuCount = 0;
  // The whole value last shown in the EditLine by ShowStringField (or stored
  // by the field editor). The line shows 78 columns; the field editor takes
  // the value from here when the line shows its start, so that a longer
  // value is edited whole and never cut.
  std::string editLineValue;
  // The kind of text the field being edited holds (Free outside an edit):
  // both text widgets take back a key that would give it a fault.
  TextKind editedKind = TextKind::Free;
  // A refusal waiting for the status field, and the cells its text covered
  // beyond the field while it was shown.
  std::string refusal;
  std::string covered;
};

// One item of a main menu: where its label stands, and what the item does.
struct MenuEntry {
  int column = 0;
  int row = 0;
  std::string label;
  std::function<void()> preview;  // when the bar comes to it (after ClearSideWindows)
  std::function<void()> action;   // Enter (never called for QUIT)
  // Any other ordinary key with the bar on the item; may be empty.
  std::function<void(int key)> otherKey;
};
using Menu = std::vector<MenuEntry>;  // index 0 unused; items 1..n

// Entry 0 is the title; the first empty entry ends the list; "*" separates.
using PickList = std::array<std::string, 10>;
using CheckMarks = std::array<bool, 9>;  // marks 1..8

void ClearWholeScreen();
void DrawFramedWindow(KitState& kit, int window, const FrameStyle& style);
void DrawTextBand(KitState& kit);
void SelectWindow(KitState& kit, int window);
void ShowNumberField(KitState& kit, int32_t n);
void ShowStringField(KitState& kit, const std::string& s);
void ShowBlockField(KitState& kit, const TextBlock& block);
// The field editors on the EditLine and in the TextWindow, for a field that
// holds text of `kind`.
void EditLineField(KitState& kit, std::string& s, bool upper, TextKind kind = TextKind::Free);
void EditBlockField(KitState& kit, TextBlock& block, TextKind kind = TextKind::Free);
void MoveListBar(const PickList& list, int& current, int step);
void ShowCheckList(KitState& kit, const PickList& list, const CheckMarks& marks);
void RunCheckList(KitState& kit, const PickList& list, CheckMarks& marks, bool single);
void ClearSideWindows(KitState& kit);
// Clears one window and goes back to the window that was current.
void ClearWindow(KitState& kit, int window);
void DrawMenuItem(KitState& kit, const Menu& menu, int item, int foreground, int background);
void MoveMenuBar(KitState& kit, const Menu& menu, int& item, int step);
// The item Up (rows -1) or Down (rows +1) goes to from `item` among items
// 1..count, as the screen shows them: the nearest row above or below, there
// the item of the same column, else the row's first; the first item when
// no row lies above, the last when none lies below.
int ItemAcrossRows(const Menu& menu, int count, int item, int rows);

// One list in the ListWindow, as the exit, extra and mobile lists run it:
// Up and Down (and, in a table of cells, Left and Right) move the bar and
// the side windows show what it stands on; Enter and the keys the list adds
// act on it; Esc ends the list.
struct ListLoop {
  bool columns = false;  // Left and Right move the bar too
  std::function<void(int rowStep, int columnStep)> move;
  std::function<void()> preview;  // after the bar moved (may be empty)
  std::function<void()> enter;    // may be empty
  // Any other key: true when the list took it (the list is then brought up
  // to date by `settle`); may be empty.
  std::function<bool(int key)> other;
  std::function<void()> settle;  // after Enter and a key taken (may be empty)
};
void RunList(const ListLoop& list);

// A list longer than the ListWindow holds (tbaMUD's flags and sectors, a
// mobile's named values): eight entries a page under its title, which names
// the page ("2/3") when there is more than one. Up and Down move the bar,
// onto the next or the previous page past a page's ends; PgUp and PgDn turn
// the page; Enter (and Space in a list of marks) acts on the entry under the
// bar, which the list then shows anew; Esc ends it. Entries count from 0.
constexpr int kLongListPage = 8;
struct LongList {
  std::string title;
  std::function<int()> count;           // the entries now (the list may grow or shrink)
  std::function<std::string(int)> row;  // entry i as its row shows it from column 6
  std::function<bool(int)> marked;      // may be empty: a list without marks
  std::function<void(int)> enter;
  std::function<bool(int, int key)> other;  // any other key on entry i: true when taken (may be empty)
};
void ShowLongList(KitState& kit, const LongList& list);  // its first page, no bar
void RunLongList(KitState& kit, const LongList& list);

// The number rule: the EditLine text read by the number syntax as a 32-bit
// value; text that is not a number reads as 0 and is flagged invalid.
struct NumberText {
  int32_t value = 0;
  bool valid = false;
};
NumberText ReadNumberText(const std::string& text);

// Runs the menu from the bar on QUIT until Enter or Esc on QUIT. The header
// line, rule and labels are drawn by the caller (or by DrawMenu below).
void RunMainMenu(KitState& kit, const Menu& menu, int& item);
// Header line, the rule of 45, the labels in HighColor, the bar on `item`.
void DrawMenu(KitState& kit, const Menu& menu, const std::string& header, int item);

// A question in the TextWindow under the line that says what is at stake,
// answered by one key: Y or y yes; N, n, Enter or Esc no, the default; other
// keys are no answer. The window is cleared afterwards.
bool AskInTextWindow(KitState& kit, const std::string& what, const std::string& question);

// Writes text from the cursor in the current colours, stopping at the
// window's right edge: never wraps and never scrolls the window (a text that
// reaches the last column puts that character in with PutCellChar and leaves
// the cursor there). For rows that must not scroll, e.g. the one-row EditLine.
void WriteInRow(std::string_view text);

}  // namespace rk
