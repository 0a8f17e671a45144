#include "platform/console.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/cp437.h"

namespace rk {

namespace {

ScreenModel gScreen;
ConsoleFrontend gFrontend;
std::deque<int> gPushedBack;  // keys taken by KeyPressed's look-ahead
std::vector<std::string> gHistory;
bool gColorsShown = true;

// Takes 1-based coordinates, so (1, 1) is dirty[0][0]; neither this nor CellAt checks the range,
// which callers must keep.
void MarkDirty(int x, int y) { gScreen.dirty[y - 1][x - 1] = true; }

ScreenCell& CellAt(int x, int y) { return gScreen.cells[y - 1][x - 1]; }

void BlankRow(int y, int left, int right) {
  for (int x = left; x <= right; ++x) {
    CellAt(x, y) = ScreenCell{' ', gScreen.textAttr};
    MarkDirty(x, y);
  }
}

void CopyRow(int fromY, int toY, int left, int right) {
  for (int x = left; x <= right; ++x) {
    CellAt(x, toY) = CellAt(x, fromY);
    MarkDirty(x, toY);
  }
}

// Loses the window's top row and blanks its bottom one. The cursor stays put, so callers adjust
// their own row numbers afterwards.
void ScrollUp() {
  const Rect& w = gScreen.window;
  if (w.left == 1 && w.right == kScreenWidth && w.bottom > w.top) {
    // Whole rows: one move of the cells, and the rows marked at once.
    const size_t rows = static_cast<size_t>(w.bottom - w.top);
    std::memmove(&gScreen.cells[w.top - 1][0], &gScreen.cells[w.top][0], rows * sizeof gScreen.cells[0]);
    std::memset(&gScreen.dirty[w.top - 1][0], 1, rows * sizeof gScreen.dirty[0]);
  } else {
    for (int y = w.top; y < w.bottom; ++y) CopyRow(y + 1, y, w.left, w.right);
  }
  BlankRow(w.bottom, w.left, w.right);
}

void RowLeft(int row) {
  if (gFrontend.rowLeft) gFrontend.rowLeft(row);
}

// Line end: the row is left, the cursor goes to column 1 of the next row.
void NewLine() {
  gScreen.wrapped = false;
  RowLeft(gScreen.cursorY);
  gScreen.cursorX = gScreen.window.left;
  if (gScreen.cursorY >= gScreen.window.bottom) {
    ScrollUp();
    gScreen.cursorY = gScreen.window.bottom;
  } else {
    ++gScreen.cursorY;
  }
}

void PutGlyph(uint8_t ch) {
  CellAt(gScreen.cursorX, gScreen.cursorY) = ScreenCell{ch, gScreen.textAttr};
  MarkDirty(gScreen.cursorX, gScreen.cursorY);
  if (gScreen.cursorX >= gScreen.window.right) {
    NewLine();
    gScreen.wrapped = true;
  } else {
    gScreen.wrapped = false;
    ++gScreen.cursorX;
  }
}

// A line end as output asks for it: after a wrap the row is left already.
void EndLine() {
  if (gScreen.wrapped) gScreen.wrapped = false;
  else NewLine();
}

// Keys held in gPushedBack go first. With no key source, a waiting call reports the end of input
// and a polling one reports no key.
int NextDecodedKey(bool wait) {
  if (!gPushedBack.empty()) {
    int k = gPushedBack.front();
    gPushedBack.pop_front();
    return k;
  }
  if (!gFrontend.nextKey) return wait ? kEndOfInput : kNoKey;
  if (wait) Present();
  return gFrontend.nextKey(wait);
}

// Turns the end of input into an exception, so ReadKey and the loop in ReadLine never see
// kEndOfInput as a key.
int WaitKey() {
  int k = NextDecodedKey(true);
  if (k == kEndOfInput) throw InputEnded();
  return k;
}

}  // namespace

// Palette 1.
int16_t BackColor = 3;
int16_t NormalColor = 15;
int16_t HighColor = 14;
int16_t InputColor = 1;
int16_t BarColor = 7;

void ConsoleInit(ConsoleFrontend frontend) {
  gFrontend = std::move(frontend);
  gScreen = ScreenModel{};
  for (auto& row : gScreen.dirty) std::fill(std::begin(row), std::end(row), true);
  gPushedBack.clear();
  gHistory.clear();
  BackColor = 3;
  NormalColor = 15;
  HighColor = 14;
  InputColor = 1;
  BarColor = 7;
  gColorsShown = true;
}

void ShowColors(bool shown) { gColorsShown = shown; }
bool ColorsShown() { return gColorsShown; }

ConsoleFrontend& CurrentFrontend() { return gFrontend; }
const ScreenModel& Screen() { return gScreen; }
ScreenModel& MutableScreen() { return gScreen; }

// Bits 0-3 of the attribute are the foreground, 4-6 the background and 7 blinking. Only the
// background survives: on 0x1F, TextColor(0x8E) gives 0x9E, and a later TextColor(14) gives 0x1E,
// without the blink.
void TextColor(int color) {
  uint8_t fg = static_cast<uint8_t>(color & 0x0F);
  uint8_t blink = (color & 0x80) ? 0x80 : 0;
  gScreen.textAttr = static_cast<uint8_t>((gScreen.textAttr & 0x70) | fg | blink);
}

// Keeps foreground and blink; just three bits of the colour count, so 9 acts as 1 and turns 0x0F
// into 0x1F.
void TextBackground(int color) {
  gScreen.textAttr = static_cast<uint8_t>((gScreen.textAttr & 0x8F) | ((color & 0x07) << 4));
}

uint8_t TextAttr() { return gScreen.textAttr; }
void SetTextAttr(uint8_t attr) { gScreen.textAttr = attr; }

void Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenWidth || bottom > kScreenHeight || left > right ||
      top > bottom)
    return;
  gScreen.window = Rect{left, top, right, bottom};
  gScreen.wrapped = false;
  gScreen.cursorX = left;
  gScreen.cursorY = top;
}

Rect CurrentWindow() { return gScreen.window; }

void GotoXY(int x, int y) {
  const Rect& w = gScreen.window;
  int ax = w.left + x - 1, ay = w.top + y - 1;
  if (x < 1 || y < 1 || ax > w.right || ay > w.bottom) return;
  gScreen.wrapped = false;
  gScreen.cursorX = ax;
  gScreen.cursorY = ay;
}

int WhereX() { return gScreen.cursorX - gScreen.window.left + 1; }
int WhereY() { return gScreen.cursorY - gScreen.window.top + 1; }

void SetCursorShape(CursorShape shape) { gScreen.cursorShape = shape; }

void ClrScr() {
  const Rect& w = gScreen.window;
  for (int y = w.top; y <= w.bottom; ++y) BlankRow(y, w.left, w.right);
  gScreen.wrapped = false;
  gScreen.cursorX = w.left;
  gScreen.cursorY = w.top;
}

void ClrEol() { BlankRow(gScreen.cursorY, gScreen.cursorX, gScreen.window.right); }

// Copies from the bottom upwards, so each row is read before it is overwritten; DelLine goes the
// other way for the same reason. The bottom row is lost.
void InsLine() {
  const Rect& w = gScreen.window;
  for (int y = w.bottom; y > gScreen.cursorY; --y) CopyRow(y - 1, y, w.left, w.right);
  BlankRow(gScreen.cursorY, w.left, w.right);
}

void DelLine() {
  const Rect& w = gScreen.window;
  for (int y = gScreen.cursorY; y < w.bottom; ++y) CopyRow(y + 1, y, w.left, w.right);
  BlankRow(w.bottom, w.left, w.right);
}

void Write(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t ch = static_cast<uint8_t>(text[i]);
    if (ch == '\n') {
      EndLine();
      ++i;
    } else if (ch == '\r') {
      gScreen.wrapped = false;
      gScreen.cursorX = gScreen.window.left;
      ++i;
    } else {
      // The glyphs that fit before the window's right edge go in as one run;
      // the last column is left to PutGlyph, which moves to the next line.
      const int room = gScreen.window.right - gScreen.cursorX;
      size_t run = 0;
      if (room > 0 && gScreen.cursorY >= 1 && gScreen.cursorY <= kScreenHeight && gScreen.cursorX >= 1) {
        ScreenCell* cell = &CellAt(gScreen.cursorX, gScreen.cursorY);
        bool* dirty = &gScreen.dirty[gScreen.cursorY - 1][gScreen.cursorX - 1];
        const uint8_t attr = gScreen.textAttr;
        while (run < static_cast<size_t>(room) && i + run < text.size()) {
          const uint8_t c = static_cast<uint8_t>(text[i + run]);
          if (c == '\n' || c == '\r') break;
          cell[run] = ScreenCell{c, attr};
          dirty[run] = true;
          ++run;
        }
        gScreen.cursorX += static_cast<int>(run);
        if (run > 0) gScreen.wrapped = false;
      }
      if (run == 0) {
        PutGlyph(ch);
        ++i;
      }
      i += run;
    }
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  EndLine();
}

void WriteInt(long value) { Write(std::to_string(value)); }

// Uses screen coordinates regardless of the window, and keeps the cell's colours and the cursor.
void PutCellChar(int x, int y, uint8_t ch) {
  if (x < 1 || y < 1 || x > kScreenWidth || y > kScreenHeight) return;
  CellAt(x, y).ch = ch;
  MarkDirty(x, y);
}

uint8_t GetCellChar(int x, int y) {
  if (x < 1 || y < 1 || x > kScreenWidth || y > kScreenHeight) return ' ';
  return CellAt(x, y).ch;
}

uint8_t GetCellAttr(int x, int y) {
  if (x < 1 || y < 1 || x > kScreenWidth || y > kScreenHeight) return 0;
  return CellAt(x, y).attr;
}

int ReadKey() { return WaitKey(); }

bool KeyPressed() {
  if (!gPushedBack.empty()) return true;
  if (gFrontend.keyWaiting) return gFrontend.keyWaiting();
  return false;
}

void Delay(int ms) {
  Present();
  if (gFrontend.delay) gFrontend.delay(ms);
}

void Present() {
  if (gFrontend.present) gFrontend.present();
}

void ClearLineHistory() { gHistory.clear(); }

namespace {

// A line being typed: its text, the cursor's place in it, how much of it is
// drawn, the cell it starts at, and the place in the lines typed before.
struct LineInput {
  std::string text;
  size_t maxLen = 0;
  size_t pos = 0;
  size_t shown = 0;  // characters currently drawn
  int startX = 0, startY = 0;
  size_t historyIndex = 0;
};

// The cell of the line's character i, the text wrapping at the window's edge.
void CellOf(const LineInput& in, size_t i, int& x, int& y) {
  const Rect& w = gScreen.window;
  const int width = w.right - w.left + 1;
  long off = static_cast<long>(in.startX - w.left) + static_cast<long>(i);
  x = w.left + static_cast<int>(off % width);
  y = in.startY + static_cast<int>(off / width);
}

// Draws the text from index `from`, blanks what was drawn beyond its end,
// and leaves the cursor at pos. Scrolls the window when the text needs a
// row below the bottom.
void Redraw(LineInput& in, size_t from) {
  const Rect& w = gScreen.window;
  size_t extent = std::max(in.text.size(), in.shown);
  for (size_t i = from; i <= extent; ++i) {
    int x, y;
    CellOf(in, i, x, y);
    while (y > w.bottom) {
      ScrollUp();
      --in.startY;
      --y;
    }
    if (i < extent) {
      uint8_t ch = i < in.text.size() ? static_cast<uint8_t>(in.text[i]) : ' ';
      CellAt(x, y) = ScreenCell{ch, gScreen.textAttr};
      MarkDirty(x, y);
    }
  }
  in.shown = in.text.size();
  int x, y;
  CellOf(in, in.pos, x, y);
  gScreen.cursorX = x;
  gScreen.cursorY = std::min(y, static_cast<int>(w.bottom));
}

void ReplaceText(LineInput& in, const std::string& s) {
  in.text = s.substr(0, in.maxLen);
  in.pos = in.text.size();
  Redraw(in, 0);
}

// A cursor key, Del, or Up and Down through the lines typed before.
void ExtendedKey(LineInput& in, int code) {
  switch (code) {
    case scan::kLeft:
      if (in.pos > 0) --in.pos;
      break;
    case scan::kRight:
      if (in.pos < in.text.size()) ++in.pos;
      break;
    case scan::kHome:
      in.pos = 0;
      break;
    case scan::kEnd:
      in.pos = in.text.size();
      break;
    case scan::kDel:
      if (in.pos < in.text.size()) in.text.erase(in.pos, 1);
      break;
    case scan::kUp:
      if (in.historyIndex > 0) ReplaceText(in, gHistory[--in.historyIndex]);
      return;
    case scan::kDown:
      if (in.historyIndex < gHistory.size()) ++in.historyIndex;
      ReplaceText(in, in.historyIndex < gHistory.size() ? gHistory[in.historyIndex] : std::string());
      return;
    default:
      return;
  }
  Redraw(in, in.pos > 0 ? in.pos - 1 : 0);
}

// Any other key: Backspace, or a character typed into the line.
void PlainKey(LineInput& in, int k) {
  if (k == 8 || k == 127) {
    if (in.pos > 0) {
      in.text.erase(--in.pos, 1);
      Redraw(in, in.pos);
    }
    return;
  }
  if (k < 32 || k > 255 || in.text.size() >= in.maxLen) return;
  in.text.insert(in.pos, 1, static_cast<char>(k));
  ++in.pos;
  Redraw(in, in.pos - 1);
}

}  // namespace

// Line input. The text is echoed from the cursor position on; editing redraws
// the part after the cursor. Up and Down step through the lines typed before.
std::string ReadLine(size_t maxLen, LineEnd* ended) {
  LineInput in;
  in.maxLen = maxLen;
  in.startX = gScreen.cursorX;
  in.startY = gScreen.cursorY;
  in.historyIndex = gHistory.size();
  bool broken = false;
  for (;;) {
    int k = WaitKey();
    if (k == '\r' || k == '\n') break;
    if (ended && (k == key::kCtrlC || (k == key::kCtrlD && in.text.empty()))) {
      broken = true;
      break;
    }
    if (k >= kExtendedBase) ExtendedKey(in, k - kExtendedBase);
    else PlainKey(in, k);
  }
  // Enter or a break: the cursor goes past the end of the text and the line ends. Every
  // row the input covers is left now, so a wrapped line is written whole.
  in.pos = in.text.size();
  Redraw(in, in.text.size());
  for (int y = std::max(in.startY, static_cast<int>(gScreen.window.top)); y < gScreen.cursorY; ++y) RowLeft(y);
  NewLine();
  if (ended) *ended = broken ? LineEnd::Break : LineEnd::Enter;
  if (broken) return in.text;
  if (!in.text.empty() && (gHistory.empty() || gHistory.back() != in.text)) gHistory.push_back(in.text);
  return in.text;
}

std::string ScreenRowText(int row, bool trimRight) {
  std::string s;
  if (row < 1 || row > kScreenHeight) return s;
  s.resize(kScreenWidth);
  for (int x = 1; x <= kScreenWidth; ++x) s[static_cast<size_t>(x - 1)] = static_cast<char>(CellAt(x, row).ch);
  if (trimRight) {
    size_t end = s.find_last_not_of(' ');
    s.resize(end == std::string::npos ? 0 : end + 1);
  }
  return s;
}

// Adds to `out` without clearing it, and drops trailing spaces whatever their colours.
void AppendScreenRowUtf8(int row, std::string& out) {
  if (row < 1 || row > kScreenHeight) return;
  const ScreenCell* cells = gScreen.cells[row - 1];
  int end = kScreenWidth;
  while (end > 0 && cells[end - 1].ch == ' ') --end;
  // Printable ASCII is its own character; the rest goes through the table.
  char ascii[kScreenWidth];
  int n = 0;
  for (int x = 0; x < end; ++x) {
    const uint8_t b = cells[x].ch;
    if (b >= 0x20 && b < 0x7F) {
      ascii[n++] = static_cast<char>(b);
      continue;
    }
    // Flushes the pending ASCII first, or the characters would come out in the wrong order.
    out.append(ascii, static_cast<size_t>(n));
    n = 0;
    AppendUtf8(out, Cp437ToUnicode(b));
  }
  out.append(ascii, static_cast<size_t>(n));
}

std::vector<std::string> DumpScreenText(bool trimRight) {
  std::vector<std::string> rows;
  for (int y = 1; y <= kScreenHeight; ++y) rows.push_back(ScreenRowText(y, trimRight));
  return rows;
}

// Two hex digits per cell, background and blink first: 0x1F becomes "1F".
std::vector<std::string> DumpScreenAttrs() {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::vector<std::string> rows;
  for (int y = 1; y <= kScreenHeight; ++y) {
    std::string s;
    for (int x = 1; x <= kScreenWidth; ++x) {
      uint8_t a = CellAt(x, y).attr;
      s.push_back(hex[a >> 4]);
      s.push_back(hex[a & 15]);
    }
    rows.push_back(s);
  }
  return rows;
}

}  // namespace rk
