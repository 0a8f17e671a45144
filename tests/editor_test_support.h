// Keys, small builders and screen readers shared by the editor tests.
#pragma once

#include <string>
#include <vector>

#include "formats/records.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "editors/full_screen.h"
#include "widgets/screen_kit.h"
#include "test_support.h"

namespace rk::test {

inline const std::string kUp = Ext(scan::kUp), kDown = Ext(scan::kDown),
                         kLeft = Ext(scan::kLeft), kRight = Ext(scan::kRight);
inline const std::string kEnter = "\n", kEsc = "\x1b", kCtrlC = "\x03", kCtrlE = "\x05",
                         kCtrlP = "\x10", kCtrlX = "\x18", kCtrlY = "\x19";
inline const std::string kMark = "\xFE";  // a set check mark

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// From the bar on QUIT to a main-menu item: to item 1, then right along the items.
inline std::string To(int item) { return Repeat(kUp, 6) + Repeat(kRight, item - 1); }
// Back to the main menu's QUIT and out.
inline const std::string kLeave = kEsc + kEsc;

inline TextBlock Block(const std::vector<std::string>& lines) {
  TextBlock b;
  for (size_t i = 0; i < lines.size(); ++i) b.lines[i] = lines[i];
  if (lines.size() < kBlockLines) b.lines[lines.size()] = "@";
  return b;
}

// Screen readers: the EditLine, a ListWindow row, a TextWindow row, the
// MenuWindow's first row, and the attribute of the selection bar.
inline std::string EditLineText() {
  std::string row = ScreenRowText(14, false).substr(1, 78);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}
inline std::string ListRow(int r) {
  std::string row = ScreenRowText(r + 1, false).substr(48, 31);
  size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? "" : row.substr(0, end + 1);
}
inline std::string TextRow(int r) { return ScreenRowText(16 + r); }
inline std::string HeaderText() { return ScreenRowText(2, false).substr(1, 45); }
inline uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>((bg << 4) | fg); }
inline uint8_t BarAttr() { return Attr(InputColor, BarColor); }

// An empty layout to try the primitives on, as FullScreenEdit draws it,
// with the kit of a fresh editor run.
inline void DrawLayout(KitState& kit) {
  kit = KitState{};
  ClearWholeScreen();
  DrawFramedWindow(kit, MenuWindow, EditorFrame);
  DrawTextBand(kit);
  DrawFramedWindow(kit, ListWindow, EditorFrame);
  DrawFramedWindow(kit, EditLine, EditorFrame);
  kit.currentWindow = kit.previousWindow = MenuWindow;
  SelectWindow(kit, MenuWindow);
}

// True when the console's output window is the kit's window `window`.
inline bool InWindow(int window) {
  const Rect a = CurrentWindow(), b = WindowTable[window];
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Runs an editor on the keys, on the session under test. True when the keys
// left the editor; false when they ran out inside it (the screen then shows
// that moment, and the session's record what the editor had made of it).
inline bool RunEditor(EditorTarget target, const std::string& keys) {
  ScriptKeys(keys);
  try {
    FullScreenEdit(S(), target);
    return true;
  } catch (const InputEnded&) {
    return false;
  }
}

}  // namespace rk::test
