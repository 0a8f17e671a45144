// Keys and screen readers shared by the tests of the two text widgets: the
// field editor on the EditLine and the description editor in the TextWindow.
#pragma once

#include <string>
#include <vector>

#include "editor_test_support.h"
#include "platform/console.h"
#include "test_support.h"
#include "widgets/screen_kit.h"

namespace rk::test {

inline const std::string U = Ext(scan::kUp), D = Ext(scan::kDown), L = Ext(scan::kLeft),
                         R = Ext(scan::kRight), CL = Ext(scan::kCtrlLeft), CR = Ext(scan::kCtrlRight),
                         DEL = Ext(scan::kDel);
inline const std::string BS = "\b", EN = "\n", ESC = "\x1b", CE = "\x05", CY = "\x19", CU = "\x15";

inline std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
inline std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

inline std::string TrimEnd(std::string s) {
  size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  return s;
}

inline std::string StatusField() { return ScreenRowText(25, false).substr(2, 8); }

// What the screen showed when the widget waited for its last key.
struct Moment {
  std::vector<std::string> rows;  // the widget's window rows, trailing blanks dropped
  int x = 0, y = 0;               // cursor, window-relative
  std::string status;
  std::string statusRow;  // row 25 from the status field to the credit line, trailing blanks dropped
};

inline void WatchEveryKey(Moment& m, int window) {
  CurrentFrontend().present = [&m, window] {
    const Rect& r = WindowTable[window];
    m.rows.clear();
    for (int y = r.top; y <= r.bottom; ++y)
      m.rows.push_back(TrimEnd(ScreenRowText(y, false).substr(r.left - 1, r.right - r.left + 1)));
    m.x = WhereX();
    m.y = WhereY();
    m.status = StatusField();
    m.statusRow = TrimEnd(ScreenRowText(25, false).substr(2, 20));
  };
}

}  // namespace rk::test
