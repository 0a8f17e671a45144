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

TextKind gEditedKind = TextKind::Free;
// A refusal waiting for the status field, and the cells its text covered
// beyond the field while it was shown.
std::string gRefusal;
std::string gCovered;

// The console's bell for a refused key; silent while the console has none.
void Bell() {}

void RestoreCovered() {
  for (size_t i = 0; i < gCovered.size(); ++i)
    PutCellChar(kStatusColumn + kStatusWidth + static_cast<int>(i), kStatusRow,
                static_cast<uint8_t>(gCovered[i]));
  gCovered.clear();
}

bool ShowRefusal() {
  if (gRefusal.empty()) return false;
  for (size_t i = kStatusWidth; i < gRefusal.size(); ++i)
    gCovered.push_back(static_cast<char>(GetCellChar(kStatusColumn + static_cast<int>(i), kStatusRow)));
  std::string s = gRefusal;
  s.resize(std::max<size_t>(s.size(), kStatusWidth), ' ');
  for (size_t i = 0; i < s.size(); ++i)
    PutCellChar(kStatusColumn + static_cast<int>(i), kStatusRow, static_cast<uint8_t>(s[i]));
  gRefusal.clear();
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
  int LastColumn() const { return std::min(Length() + 1, kLineWidth); }

  // Brings the cells in line with the text, from the first changed column.
  void Draw() {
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

EditedText::EditedText(TextKind kind) : saved_(gEditedKind) { gEditedKind = kind; }
EditedText::~EditedText() { gEditedKind = saved_; }
TextKind EditedTextKind() { return gEditedKind; }

void RefuseKey(TextFault fault) {
  gRefusal = FaultStatusText(fault);
  Bell();
}

void RefuseValue(const char* why) {
  gRefusal = why;
  Bell();
  ShowEditStatus(0, 0, 0);
}

void ShowEditStatus(int column, int line, int length) {
  RestoreCovered();
  if (ShowRefusal()) return;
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

void FieldEditor(std::string& field, bool upper) {
  LineEdit ed;
  ed.cells = WindowTable[EditLine];
  for (int x = ed.cells.left; x < ed.cells.left + kLineWidth; ++x)
    ed.shown.push_back(static_cast<char>(GetCellChar(x, ed.cells.top)));
  ed.text = TrimEnd(ed.shown);
  // A value longer than the line: the line shows its first 78 characters,
  // and the rest is kept and moves into view as text before it goes.
  const std::string& whole = Kit.editLineValue;
  if (whole.size() > static_cast<size_t>(kLineWidth) && whole.compare(0, kLineWidth, ed.shown) == 0)
    ed.text = whole.substr(0, kFieldCap);
  ed.column = 1;
  ed.Draw();
  ShowEditStatus(ed.column, 0, ed.Length());

  for (;;) {
    const std::string before = ed.text;
    const int beforeColumn = ed.column;
    int key = ReadKey();
    if (key == 0) {
      switch (ReadKey()) {
        case scan::kDel:
          if (ed.Length() > 0 && ed.column <= ed.Length())
            ed.text.erase(static_cast<size_t>(ed.column - 1), 1);
          break;
        case scan::kLeft:
          ed.column = std::max(1, ed.column - 1);
          break;
        case scan::kRight:
          ed.column = std::min(ed.column + 1, ed.LastColumn());
          break;
        case scan::kCtrlLeft:
          ed.column = 1;
          break;
        case scan::kCtrlRight:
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
        ed.text.erase(static_cast<size_t>(ed.column - 1), 1);
      }
    } else if (key == kCtrlY) {
      ed.text.clear();
      ed.column = 1;
    } else if (key >= 32 && key <= 165) {
      if (ed.column < kTypingLimit && ed.Length() < kTypingLimit) {
        char ch = static_cast<char>(key);
        if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        ed.text.insert(static_cast<size_t>(ed.column - 1), 1, ch);
        ++ed.column;
      }
    }
    const TextFault added = AddedFault(EditedTextKind(), std::array{std::string_view(before)},
                                       std::array{std::string_view(ed.text)});
    if (added != TextFault::None) {
      ed.text = before;
      ed.column = beforeColumn;
      RefuseKey(added);
    }
    ed.Draw();
    ShowEditStatus(ed.column, 0, ed.Length());
  }

  field = TrimEnd(ed.text);
  Kit.editLineValue = field;
  ShowEditStatus(0, 0, 0);
}

}  // namespace rk
