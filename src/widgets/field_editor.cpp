/*
 * Edits one line of text in the EditLine window and keeps the status field on row 25. FieldEditor
 * takes its starting text from the screen, applies each key to a LineEdit, takes the key back if
 * it adds a fault, then redraws and updates the status. A refusal is left in the KitState and
 * shown by the next ShowEditStatus, which first puts back the cells an earlier refusal covered.
 */
#include "widgets/field_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "widgets/screen_kit.h"
#include "platform/console.h"

namespace rk {

namespace {

constexpr int kLineWidth = 78;   // cells of the EditLine
constexpr int kTypingLimit = 77; // typing stops at this column and length
constexpr size_t kFieldCap = 80;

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

struct LineEdit {
  Rect cells;            // the EditLine on the screen
  std::string text;      // may be longer than the line shows (79 or 80)
  int column = 1;        // cursor, 1-based within the line
  std::string shown;     // what the cells hold (kLineWidth characters)

  int Length() const { return static_cast<int>(text.size()); }
  // The place after the last character, held inside the window: 5 characters give 6, but 80 give
  // 78.
  int LastColumn() const { return std::min(Length() + 1, kLineWidth); }

  // Brings the cells in line with the text, from the first changed column.
  void Draw() {
    // Both strings must be exactly 78 long for the comparison. Going from "cat" to "cart", from is
    // 2 and to is 4, so only "rt" is written, at column 3.
    std::string want = text.substr(0, kLineWidth);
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
    GotoXY(column, 1);
  }
};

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

// The old content of field is not read: the caller must have the value on the EditLine already.
// Enter and Esc both end the edit and store the text; neither cancels it.
void FieldEditor(KitState& kit, std::string& field, bool upper) {
  LineEdit ed;
  ed.cells = WindowTable[EditLine];
  for (int x = ed.cells.left; x < ed.cells.left + kLineWidth; ++x)
    ed.shown.push_back(static_cast<char>(GetCellChar(x, ed.cells.top)));
  ed.text = TrimEnd(ed.shown);
  // A value longer than the line: the line shows its first 78 characters,
  // and the rest is kept and moves into view as text before it goes.
  const std::string& whole = kit.editLineValue;
  // The value is used only if its first 78 characters are what the line shows, so one that belongs
  // to other contents is not taken up.
  if (whole.size() > static_cast<size_t>(kLineWidth) && whole.compare(0, kLineWidth, ed.shown) == 0)
    ed.text = whole.substr(0, kFieldCap);
  ed.column = 1;
  ed.Draw();
  ShowEditStatus(kit, ed.column, 0, ed.Length());

  for (;;) {
    const std::string before = ed.text;
    const int beforeColumn = ed.column;
    const int key = ReadKey();
    if (key >= kExtendedBase) {
      switch (key) {
        case kDel:
          if (ed.Length() > 0 && ed.column <= ed.Length())
            ed.text.erase(static_cast<size_t>(ed.column - 1), 1);
          break;
        case kLeft:
          ed.column = std::max(1, ed.column - 1);
          break;
        case kRight:
          ed.column = std::min(ed.column + 1, ed.LastColumn());
          break;
        case kCtrlLeft:
          ed.column = 1;
          break;
        case kCtrlRight:
          ed.column = ed.LastColumn();
          break;
        default:
          break;
      }
    } else if (key == kEnter || key == kEsc) {
      break;
    } else if (key == kBackspace) {
      if (ed.column > 1 && ed.Length() > 0) {
        --ed.column;
        // The column was lowered first: from column 4 it becomes 3, and index 2, the character
        // left of the old cursor, goes.
        ed.text.erase(static_cast<size_t>(ed.column - 1), 1);
      }
    } else if (key == kCtrlY) {
      ed.text.clear();
      ed.column = 1;
    } else if (key >= 32 && key <= 165) {
      // Both limits hold, so typing can bring the text to 77 characters at most; a longer value
      // can only be shortened. The column never passes Length() + 1, which keeps the insert
      // position valid.
      if (ed.column < kTypingLimit && ed.Length() < kTypingLimit) {
        char ch = static_cast<char>(key);
        if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        ed.text.insert(static_cast<size_t>(ed.column - 1), 1, ch);
        ++ed.column;
      }
    }
    const TextFault added = AddedFault(kit.editedKind, std::array{std::string_view(before)},
                                       std::array{std::string_view(ed.text)});
    if (added != TextFault::None) {
      // Text and cursor go back together, or the column could point past the restored text.
      ed.text = before;
      ed.column = beforeColumn;
      RefuseKey(kit, added);
    }
    ed.Draw();
    ShowEditStatus(kit, ed.column, 0, ed.Length());
  }

  field = TrimEnd(ed.text);
  // Kept in full so that a later edit can find what lies beyond the 78 cells.
  kit.editLineValue = field;
  ShowEditStatus(kit, 0, 0, 0);
}

}  // namespace rk
