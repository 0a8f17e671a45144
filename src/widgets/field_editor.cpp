#include "widgets/field_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "widgets/screen_kit.h"
#include "platform/console.h"

namespace rk {

namespace {

constexpr int kLineWidth = 78;   // cells of the EditLine
constexpr int kTypingLimit = 77; // typing stops at this position and length

using namespace key;

constexpr int kStatusRow = 25, kStatusColumn = 3, kStatusWidth = 8;

// The console's bell for a refused key; silent while the console has none.
void Bell() {}

// The first 8 cells are not kept, since each status rewrites them; only cells from column 11 on
// are put back. Clearing the list keeps them from being written again later, over newer contents.
void RestoreCovered(KitState& kit) {
  for (size_t i = 0; i < kit.covered.size(); ++i)
    PutCellChar(kStatusColumn + kStatusWidth + static_cast<int>(i), kStatusRow,
                static_cast<uint8_t>(kit.covered[i]));
  kit.covered.clear();
}

// Must follow RestoreCovered: covered is appended to, and the cells read here must be the real
// screen, not an older refusal. A 20-character refusal saves 12 cells, columns 11 to 22.
bool ShowRefusal(KitState& kit) {
  if (kit.refusal.empty()) return false;
  for (size_t i = kStatusWidth; i < kit.refusal.size(); ++i)
    kit.covered.push_back(static_cast<char>(GetCellChar(kStatusColumn + static_cast<int>(i), kStatusRow)));
  std::string s = kit.refusal;
  s.resize(std::max<size_t>(s.size(), kStatusWidth), ' ');
  for (size_t i = 0; i < s.size(); ++i)
    PutCellChar(kStatusColumn + static_cast<int>(i), kStatusRow, static_cast<uint8_t>(s[i]));
  // Emptied once shown, so the next status call restores the cells and shows the numbers again.
  kit.refusal.clear();
  return true;
}

std::string TwoColumns(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? " " + s : s;
}

std::string TrimEnd(std::string s) {
  size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  return s;
}

// The text being edited and the stretch of it the line shows: positions
// count from 1, the cursor from 1 to the length plus 1.
struct LineEdit {
  Rect cells;            // the EditLine on the screen
  std::string text;
  int cursor = 1;
  int first = 0;         // the characters before the line's first column
  int limit = kTypingLimit;  // typing stops at this position and length
  std::string shown;     // what the cells hold (kLineWidth characters)

  int Length() const { return static_cast<int>(text.size()); }
  int Column() const { return cursor - first; }

  // The line follows the cursor, and shows as much of the text as fits.
  void Follow() {
    first = std::clamp(first, cursor - kLineWidth, cursor - 1);
    first = std::max(0, std::min(first, Length() + 1 - kLineWidth));
  }

  // Brings the cells in line with the text, from the first changed column.
  void Draw() {
    Follow();
    std::string want = text.substr(std::min<size_t>(static_cast<size_t>(first), text.size()), kLineWidth);
    want.resize(kLineWidth, ' ');
    size_t from = 0;
    while (from < want.size() && want[from] == shown[from]) ++from;
    if (from < want.size()) {
      size_t to = want.size();
      while (to > from && want[to - 1] == shown[to - 1]) --to;
      GotoXY(static_cast<int>(from) + 1, 1);
      WriteInRow(std::string_view(want).substr(from, to - from));
      shown = want;
    }
    GotoXY(Column(), 1);
  }
};

// The value the EditLine shows: the whole value last shown there when the
// line holds its start, else the line's characters.
std::string ShownValue(const KitState& kit, const std::string& cells) {
  std::string start = kit.editLineValue.substr(0, kLineWidth);
  start.resize(kLineWidth, ' ');
  return start == cells ? kit.editLineValue : cells;
}

}  // namespace

// Does not draw anything itself; the refusal appears when the caller next calls ShowEditStatus.
void RefuseKey(KitState& kit, TextFault fault) {
  kit.refusal = FaultStatusText(fault);
  Bell();
}

void RefuseValue(KitState& kit, const char* why) {
  kit.refusal = why;
  Bell();
  ShowEditStatus(kit, 0, 0, 0);
}

void ShowEditStatus(KitState& kit, int column, int line, int length) {
  RestoreCovered(kit);
  if (ShowRefusal(kit)) return;
  std::string s;
  if (column != 0 || line != 0 || length != 0) {
    s = TwoColumns(column);
    if (line != 0) s += "," + TwoColumns(line);
    s += ":" + TwoColumns(length);
  }
  s.resize(kStatusWidth, ' ');
  for (int i = 0; i < kStatusWidth; ++i)
    PutCellChar(kStatusColumn + i, kStatusRow, static_cast<uint8_t>(s[static_cast<size_t>(i)]));
}

void FieldEditor(KitState& kit, std::string& field, bool upper) {
  LineEdit ed;
  ed.cells = WindowTable[EditLine];
  for (int x = ed.cells.left; x < ed.cells.left + kLineWidth; ++x)
    ed.shown.push_back(static_cast<char>(GetCellChar(x, ed.cells.top)));
  // A value longer than the line is edited whole, the line scrolling over
  // it; typing never makes it longer than it was. Left unchanged, the value
  // stays as it was, blanks at its end too.
  const std::string value = ShownValue(kit, ed.shown);
  ed.text = TrimEnd(value);
  ed.limit = std::max(kTypingLimit, ed.Length());
  ed.Draw();
  ShowEditStatus(kit, ed.cursor, 0, ed.Length());

  for (;;) {
    const std::string before = ed.text;
    const int beforeCursor = ed.cursor;
    const int key = ReadKey();
    if (key >= kExtendedBase) {
      switch (key) {
        case kDel:
          if (ed.cursor <= ed.Length()) ed.text.erase(static_cast<size_t>(ed.cursor - 1), 1);
          break;
        case kLeft:
          ed.cursor = std::max(1, ed.cursor - 1);
          break;
        case kRight:
          ed.cursor = std::min(ed.cursor + 1, ed.Length() + 1);
          break;
        case kCtrlLeft:
        case kHome:
          ed.cursor = 1;
          break;
        case kCtrlRight:
        case kEnd:
          ed.cursor = ed.Length() + 1;
          break;
        default:
          break;
      }
    } else if (key == kEnter || key == kEsc) {
      break;
    } else if (key == kBackspace) {
      if (ed.cursor > 1) {
        --ed.cursor;
        ed.text.erase(static_cast<size_t>(ed.cursor - 1), 1);
      }
    } else if (key == kCtrlY) {
      ed.text.clear();
      ed.cursor = 1;
    } else if (key >= 32 && key <= 165) {
      if (ed.cursor < ed.limit && ed.Length() < ed.limit) {
        char ch = static_cast<char>(key);
        if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        ed.text.insert(static_cast<size_t>(ed.cursor - 1), 1, ch);
        ++ed.cursor;
      }
    }
    const TextFault added = AddedFault(kit.editedKind, std::array{std::string_view(before)},
                                       std::array{std::string_view(ed.text)});
    if (added != TextFault::None) {
      ed.text = before;
      ed.cursor = beforeCursor;
      RefuseKey(kit, added);
    }
    ed.Draw();
    ShowEditStatus(kit, ed.cursor, 0, ed.Length());
  }

  const std::string edited = TrimEnd(ed.text);
  field = edited == TrimEnd(value) ? value : edited;
  // The line shows the value from its start again, as a preview shows it.
  ed.text = field;
  ed.cursor = 1;
  ed.first = 0;
  ed.Draw();
  kit.editLineValue = field;
  ShowEditStatus(kit, 0, 0, 0);
}

}  // namespace rk
