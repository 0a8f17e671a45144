// Keys and small builders shared by the editor tests.
#pragma once

#include <string>
#include <vector>

#include "files/records.h"
#include "platform/console.h"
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

}  // namespace rk::test
