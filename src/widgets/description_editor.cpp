#include "widgets/description_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "widgets/screen_kit.h"
#include "platform/console.h"
#include "widgets/field_editor.h"

namespace rk {

namespace {

constexpr int kLines = kBlockLines;  // 20
constexpr int kRows = 7;
constexpr int kWidth = 80;
constexpr int kLastView = kLines - kRows + 1;  // 14

using namespace key;

// The text being edited. Each line holds exactly its length: the characters
// up to and including its last one (blanks typed just after the end count).
// A line is at most 80 long, 81 only inside a keystroke, before it wraps.
struct DescText {
  std::array<std::string, kLines + 1> ln;  // lines 1..20
  int view = 1;  // text line on window row 1
  int cur = 1;   // current line
  int col = 1;   // cursor column, 1..80; may lie beyond the end of the line
  std::string cut;
  bool full = false;  // the last key wanted a line more than the text holds

  int Len(int i) const { return static_cast<int>(ln[static_cast<size_t>(i)].size()); }
  std::string& Line(int i) { return ln[static_cast<size_t>(i)]; }
  int Row() const { return cur - view + 1; }
};

char At(const std::string& s, int c) {
  return c >= 1 && c <= static_cast<int>(s.size()) ? s[static_cast<size_t>(c - 1)] : ' ';
}

bool HoldsText(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

std::string TrimEnd(std::string s) {
  size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  return s;
}

void FollowCursor(DescText& d) {
  if (d.cur < d.view) d.view = d.cur;
  if (d.cur > d.view + kRows - 1) d.view = d.cur - kRows + 1;
}

void LineUp(DescText& d) {
  if (d.cur > 1) {
    --d.cur;
    FollowCursor(d);
  }
}

void LineDown(DescText& d) {
  if (d.cur < kLines) {
    ++d.cur;
    FollowCursor(d);
  }
}

// Wrap and join first bring the next line into view when the cursor is on
// the window's last row.
void ViewDownOnLastRow(DescText& d) {
  if (d.Row() == kRows && d.view < kLastView) ++d.view;
}

// On a line of 80 characters, column 80 also stands for the place after the
// end, which the 80-column window cannot show.
bool PastEnd(const DescText& d) { return d.col > d.Len(d.cur) || (d.Len(d.cur) >= kWidth && d.col >= kWidth); }
bool JustAfterEnd(const DescText& d) {
  return d.col == d.Len(d.cur) + 1 || (d.Len(d.cur) >= kWidth && d.col == kWidth);
}
int EndColumn(const DescText& d) { return std::min(d.Len(d.cur) + 1, kWidth); }

void Left(DescText& d) {
  if (d.col == 1 && d.cur > 1) {
    LineUp(d);
    d.col = EndColumn(d);
  } else {
    d.col = std::max(1, d.col - 1);
  }
}

void Right(DescText& d) {
  if (PastEnd(d)) {
    if (d.cur < kLines) {
      LineDown(d);
      d.col = 1;
    }
  } else {
    ++d.col;
  }
}

void CtrlLeft(DescText& d) {
  if (d.col == 1 && d.cur > 1) Left(d);
  else if (d.col > d.Len(d.cur) + 1) d.col = EndColumn(d);
  else d.col = 1;
}

void CtrlRight(DescText& d) {
  if (JustAfterEnd(d) && d.cur < kLines) {
    LineDown(d);
    d.col = 1;
  } else {
    d.col = EndColumn(d);
  }
}

// Lines below move up; line 20 becomes empty.
void DeleteLine(DescText& d, int i) {
  for (int j = i; j < kLines; ++j) d.Line(j) = std::move(d.Line(j + 1));
  d.Line(kLines).clear();
}

// A new line i; the lines from i on move down. Refused (false) while line 20
// holds text, which would otherwise fall off the end.
bool InsertLine(DescText& d, int i, std::string text) {
  if (HoldsText(d.Line(kLines))) return false;
  for (int j = kLines; j > i; --j) d.Line(j) = std::move(d.Line(j - 1));
  d.Line(i) = std::move(text);
  return true;
}

// One blank between two texts put together, unless either side has one.
bool NeedsGap(const std::string& before, const std::string& after) {
  return !before.empty() && before.back() != ' ' && !after.empty() && after.front() != ' ';
}

// Joins the next line into the current one: whole words only, with one blank
// between (none added when either side has one), never beyond column 80.
void JoinNext(DescText& d) {
  if (d.cur >= kLines) return;
  const int L = d.Len(d.cur), M = d.Len(d.cur + 1);
  if (M == 0) {
    DeleteLine(d, d.cur + 1);
    return;
  }
  ViewDownOnLastRow(d);
  std::string& next = d.Line(d.cur + 1);
  std::string& line = d.Line(d.cur);
  const int gap = NeedsGap(line, next) ? 1 : 0;
  // Positions 1 to n move, n being a blank that is dropped; the joined line
  // ends by column 79.
  int n = 0;
  for (int p = std::min(M + 2, 80 - L - gap); p >= 1; --p) {
    if (At(next, p) == ' ') {
      n = p;
      break;
    }
  }
  if (n == 0) return;
  if (gap) line.push_back(' ');
  for (int p = 1; p <= n; ++p) line.push_back(At(next, p));
  line.resize(static_cast<size_t>(L + gap + n - 1));
  next = n < M ? next.substr(static_cast<size_t>(n)) : std::string();
}

// Wraps the current line at its last blank or full stop before column 80
// (column 79 when there is none). The words that leave go in front of the
// next line's text, one blank between as a join leaves it, when that line
// stays within 79 columns; else they become a new line. False when the wrap
// would need a new line and line 20 holds text: the caller then takes the
// keystroke back.
bool Wrap(DescText& d) {
  if (d.cur >= kLines) return false;
  ViewDownOnLastRow(d);
  std::string& line = d.Line(d.cur);
  int k = 79;
  for (int p = 79; p >= 1; --p) {
    if (At(line, p) == ' ' || At(line, p) == '.') {
      k = p;
      break;
    }
  }
  // Columns k+1 to 80 leave the line (to 81 when a full line was typed into).
  const int end = std::max(kWidth, d.Len(d.cur));
  std::string moved;
  for (int p = k + 1; p <= end; ++p) moved.push_back(At(line, p));
  std::string& next = d.Line(d.cur + 1);
  const bool gap = NeedsGap(moved, next);
  if (d.Len(d.cur + 1) + static_cast<int>(moved.size()) + (gap ? 1 : 0) <= 79) {
    next = moved + (gap ? " " : "") + next;
  } else {
    std::string piece = k < d.Len(d.cur) ? line.substr(static_cast<size_t>(k)) : std::string();
    if (!InsertLine(d, d.cur + 1, std::move(piece))) return false;
  }
  d.Line(d.cur).resize(static_cast<size_t>(k), ' ');
  if (k < d.col) {
    d.col -= k;
    LineDown(d);
  }
  return true;
}

void Type(DescText& d, char ch) {
  const int c = d.col, L = d.Len(d.cur);
  if (d.cur == kLines && (c >= 79 || L >= 79)) return;
  const DescText before = d;
  const int typed = d.cur;
  std::string& line = d.Line(d.cur);
  if (c <= L + 1) {
    line.insert(static_cast<size_t>(c - 1), 1, ch);
  } else if (ch != ' ') {
    line.resize(static_cast<size_t>(c - 1), ' ');
    line.push_back(ch);
  }
  // The cursor moves as Right does; inside a keystroke it may stand in
  // column 81 of a full line until the wrap takes it to the next line.
  if (c <= d.Len(d.cur)) ++d.col;
  else Right(d);
  if (d.cur == typed && (d.col >= kWidth || d.Len(d.cur) >= kWidth)) {
    if (!Wrap(d)) {
      d = before;
      d.full = true;
    }
  }
}

void Delete(DescText& d) {
  const int L = d.Len(d.cur);
  if (L == 0) DeleteLine(d, d.cur);
  else if (d.col <= L) d.Line(d.cur).erase(static_cast<size_t>(d.col - 1), 1);
  else if (d.col == L + 1 && d.cur < kLines) JoinNext(d);
}

void Backspace(DescText& d) {
  if (d.col == 1) {
    if (d.cur == 1) return;
    Left(d);
    if (d.Len(d.cur) == 0) {
      DeleteLine(d, d.cur);  // the line the cursor came from moves up here
      d.col = 1;
    } else {
      JoinNext(d);
    }
    return;
  }
  const int L = d.Len(d.cur);
  if (L > 0 && d.col <= L + 1) d.Line(d.cur).erase(static_cast<size_t>(d.col - 2), 1);
  --d.col;
}

void Enter(DescText& d) {
  const int L = d.Len(d.cur);
  std::string rest = d.col <= L ? d.Line(d.cur).substr(static_cast<size_t>(d.col - 1)) : std::string();
  if (d.cur >= kLines || !InsertLine(d, d.cur + 1, std::move(rest))) {
    d.full = true;
    return;
  }
  if (d.col <= L) d.Line(d.cur).resize(static_cast<size_t>(d.col - 1));
  LineDown(d);
  d.col = 1;
}

void ApplyKey(DescText& d, int key) {
  switch (key) {
    case kUp: LineUp(d); break;
    case kDown: LineDown(d); break;
    case kLeft: Left(d); break;
    case kRight: Right(d); break;
    case kCtrlLeft: CtrlLeft(d); break;
    case kCtrlRight: CtrlRight(d); break;
    case kDel: Delete(d); break;
    case kBackspace: Backspace(d); break;
    case kEnter: Enter(d); break;
    case kCtrlE:
      if (d.col <= d.Len(d.cur)) d.Line(d.cur).resize(static_cast<size_t>(d.col - 1));
      break;
    case kCtrlY:
      d.cut = d.Line(d.cur);
      DeleteLine(d, d.cur);
      break;
    case kCtrlU:
      if (!d.cut.empty() && (d.cur >= kLines || !InsertLine(d, d.cur, d.cut))) d.full = true;
      break;
    default:
      if (key >= 32 && key <= 165) Type(d, static_cast<char>(key));
      break;
  }
}

// A key that would give the text a fault of the kind being edited (a
// typed "~", a line that comes to start with "#") is taken back.
void Act(KitState& kit, DescText& d, int key) {
  const DescText before = d;
  ApplyKey(d, key);
  const TextFault added = AddedFault(kit.editedKind, before.ln, d.ln);
  if (added == TextFault::None) return;
  d = before;
  RefuseKey(kit, added);
}

// What the TextWindow shows, kept so that only changed cells are written and
// a moved view scrolls the window with DelLine or InsLine.
struct View {
  Rect area;
  std::array<std::string, kRows + 1> rows;  // rows 1..7, 80 characters each
  int first = 1;                            // the text line on row 1

  void ReadCells() {
    for (int r = 1; r <= kRows; ++r) {
      std::string& s = rows[static_cast<size_t>(r)];
      s.clear();
      for (int x = area.left; x <= area.right; ++x)
        s.push_back(static_cast<char>(GetCellChar(x, area.top + r - 1)));
    }
  }

  void Scroll(int delta) {
    std::string blank(static_cast<size_t>(kWidth), ' ');
    GotoXY(1, 1);
    for (; delta > 0; --delta) {
      DelLine();
      std::rotate(rows.begin() + 1, rows.begin() + 2, rows.end());
      rows[kRows] = blank;
    }
    for (; delta < 0; ++delta) {
      InsLine();
      std::rotate(rows.begin() + 1, rows.end() - 1, rows.end());
      rows[1] = blank;
    }
  }

  void Show(const DescText& d) {
    const int delta = d.view - first;
    if (delta != 0 && delta > -kRows && delta < kRows) Scroll(delta);
    first = d.view;
    for (int r = 1; r <= kRows; ++r) {
      std::string want = d.ln[static_cast<size_t>(d.view + r - 1)].substr(0, kWidth);
      want.resize(kWidth, ' ');
      std::string& have = rows[static_cast<size_t>(r)];
      size_t from = 0;
      while (from < want.size() && want[from] == have[from]) ++from;
      if (from == want.size()) continue;
      size_t to = want.size();
      while (to > from && want[to - 1] == have[to - 1]) --to;
      GotoXY(static_cast<int>(from) + 1, r);
      WriteInRow(std::string_view(want).substr(from, to - from));
      have = want;
    }
  }
};

// After a key that wanted one line more than the text holds, the status
// field says so, running on into the blank cells after it, and the bell
// rings; the next key's status puts back what the notice covered.
class FullNotice {
 public:
  void Show() {
    if (!shown_) {
      under_.clear();
      for (int i = 0; i < Width(); ++i)
        under_.push_back(static_cast<char>(GetCellChar(kColumn + i, kRow)));
      shown_ = true;
    }
    for (int i = 0; i < Width(); ++i)
      PutCellChar(kColumn + i, kRow, static_cast<uint8_t>(text_[static_cast<size_t>(i)]));
    Beep();
  }
  void Clear() {
    if (!shown_) return;
    for (int i = 0; i < Width(); ++i)
      PutCellChar(kColumn + i, kRow, static_cast<uint8_t>(under_[static_cast<size_t>(i)]));
    shown_ = false;
  }

 private:
  static constexpr int kRow = kScreenHeight, kColumn = 3;  // where ShowEditStatus writes
  int Width() const { return static_cast<int>(text_.size()); }
  std::string text_ = "Text full: " + std::to_string(kLines) + " lines";
  std::string under_;
  bool shown_ = false;
};

void ShowStatus(KitState& kit, DescText& d, FullNotice& notice) {
  notice.Clear();
  if (d.full) notice.Show();
  else ShowEditStatus(kit, d.col, d.cur, d.Len(d.cur));
  d.full = false;
}

// A line the builder left as it was goes back as it came, with what the
// window could not show (past column 80) and its blanks at the end: the
// first line of the text as it was whose shown part matches, the same line
// number first.
std::string AsItWas(std::string t, int i, const std::vector<std::string>& was, std::vector<bool>& used) {
  auto matches = [&t](const std::string& o) {
    return o.size() != TrimEnd(o).size() || o.size() > static_cast<size_t>(kWidth)
               ? TrimEnd(o.substr(0, std::min(o.size(), static_cast<size_t>(kWidth)))) == t
               : false;
  };
  const size_t at = static_cast<size_t>(i - 1);
  if (at < was.size() && !used[at] && matches(was[at])) {
    used[at] = true;
    return was[at];
  }
  for (size_t k = 0; k < was.size(); ++k)
    if (!used[k] && matches(was[k])) {
      used[k] = true;
      return was[k];
    }
  return t;
}

void Store(const DescText& d, TextBlock& block) {
  std::vector<std::string> was;
  for (int i = 0; i < TextBlockLength(block); ++i) was.push_back(block.lines[static_cast<size_t>(i)]);
  std::vector<bool> used(was.size(), false);
  int last = 0;  // the last line among 1..19 that holds text
  for (int i = 1; i <= kLines; ++i) {
    std::string t = TrimEnd(d.ln[static_cast<size_t>(i)]);
    if (!t.empty()) t = AsItWas(std::move(t), i, was, used);
    // A line of just "@" would end the text there; one trailing blank keeps
    // it a line of text.
    if (t == kEndOfText) t = kEndOfText + " ";
    if (!t.empty() && i < kLines) last = i;
    block.lines[static_cast<size_t>(i - 1)] = std::move(t);
  }
  if (!HoldsText(d.ln[kLines])) block.lines[static_cast<size_t>(last)] = kEndOfText;
  // Lines past the twentieth, which the editor does not show, follow the
  // text; where it now has room for them they move up into it.
  int n = TextBlockLength(block);
  size_t k = 0;
  for (; k < block.more.size() && n < kLines; ++k, ++n) block.lines[static_cast<size_t>(n)] = block.more[k];
  block.more.erase(block.more.begin(), block.more.begin() + static_cast<std::ptrdiff_t>(k));
  if (n < kLines) block.lines[static_cast<size_t>(n)] = kEndOfText;
}

}  // namespace

void DescriptionEditor(KitState& kit, TextBlock& block) {
  DescText d;
  for (int i = 1; i <= kLines; ++i) {
    const std::string& line = block.lines[static_cast<size_t>(i - 1)];
    if (line == kEndOfText) break;
    // The window shows 80 columns; what stands past them is kept aside and
    // comes back when the line is left as it was.
    d.Line(i) = line.substr(0, std::min(line.size(), static_cast<size_t>(kWidth)));
  }
  View view;
  view.area = WindowTable[TextWindow];
  view.ReadCells();
  view.Show(d);
  GotoXY(d.col, d.Row());
  FullNotice notice;
  ShowStatus(kit, d, notice);
  for (;;) {
    const int key = ReadKey();
    if (key == kEsc) break;
    Act(kit, d, key);
    view.Show(d);
    GotoXY(d.col, d.Row());
    ShowStatus(kit, d, notice);
  }
  Store(d, block);
  notice.Clear();
  ShowEditStatus(kit, 0, 0, 0);
}

}  // namespace rk
