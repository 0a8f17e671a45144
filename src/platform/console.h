// The DOS-like 80x25 colour text console that the whole program draws on.
//
// The model holds cells (a code page 437 byte and an attribute each), one
// output window, the cursor and its shape. Front ends (terminal, transcript,
// scripted tests) supply keys and show the model; the model itself does no I/O.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

// The scan codes of the extended keys, as the DOS keyboard numbers them.
namespace scan {
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr int kCtrlLeft = 115, kCtrlRight = 116;
constexpr int kDel = 83, kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81, kIns = 82;
constexpr int kF1 = 59, kF10 = 68;
}  // namespace scan

// A key as the front ends deliver it and ReadKey hands it on, one whole
// code: 0..255 an ordinary byte, kExtendedBase + scan code an extended key.
constexpr int kExtendedBase = 256;
constexpr int kNoKey = -1;      // nothing waiting (non-blocking reads)
constexpr int kEndOfInput = -2; // the key source is exhausted

// The keys the line input and the editors act on.
namespace key {
constexpr int kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kBackspace = 8, kEnter = 13, kCtrlP = 16, kCtrlU = 21,
              kCtrlX = 24, kCtrlY = 25, kEsc = 27, kSpace = 32;
constexpr int kUp = kExtendedBase + scan::kUp, kDown = kExtendedBase + scan::kDown,
              kLeft = kExtendedBase + scan::kLeft, kRight = kExtendedBase + scan::kRight,
              kCtrlLeft = kExtendedBase + scan::kCtrlLeft, kCtrlRight = kExtendedBase + scan::kCtrlRight,
              kDel = kExtendedBase + scan::kDel, kHome = kExtendedBase + scan::kHome,
              kEnd = kExtendedBase + scan::kEnd, kPgUp = kExtendedBase + scan::kPgUp,
              kPgDn = kExtendedBase + scan::kPgDn;
}  // namespace key

struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // bits 0-3 text colour, 4-6 background, 7 blink
};

struct Rect {
  int left = 1, top = 1, right = kScreenWidth, bottom = kScreenHeight;
};

enum class CursorShape { Normal, Hidden };

struct ScreenModel {
  ScreenCell cells[kScreenHeight][kScreenWidth];
  bool dirty[kScreenHeight][kScreenWidth];
  Rect window;
  int cursorX = 1;  // absolute screen column, 1-based
  int cursorY = 1;  // absolute screen row, 1-based
  uint8_t textAttr = 0x07;
  CursorShape cursorShape = CursorShape::Normal;
  bool allDirty = true;
  // The last glyph written filled its row to the window's right edge and
  // moved the cursor to the next row: the line end that follows it has
  // nothing more to do. Any other output or cursor move clears it.
  bool wrapped = false;
};

// What a front end provides. Every member may be left empty.
struct ConsoleFrontend {
  // Next decoded key; blocks when wait is true, else returns kNoKey when
  // nothing is waiting. kEndOfInput when the source is exhausted.
  std::function<int(bool wait)> nextKey;
  // True when a key is waiting (without taking it).
  std::function<bool()> keyWaiting;
  // Show the model (terminal front end); called before every wait for input.
  std::function<void()> present;
  // A screen row was left by a line end or a wrap (transcript, tests).
  std::function<void(int row)> rowLeft;
  // Pause; front ends that nobody watches take no time.
  std::function<void(int ms)> delay;
  // Sound the bell; front ends that nobody hears leave it empty.
  std::function<void()> beep;
  // Someone reads the screen as it comes: a listing taller than the screen
  // waits for keys a screen at a time (talk/pager). Front ends that write a
  // transcript leave it off, and a listing is written straight through.
  bool pagesListings = false;
};

// Thrown when the key source is exhausted; the program stops at once.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("end of input") {}
};

// Thrown by the terminal front end, from a key read, a present or a delay,
// when a signal that ends the program (SIGTERM, SIGHUP, SIGINT and the
// others whose default is to end the process without a core) has arrived.
// The program stops at once and exits with 128 + signal.
struct SignalEnded : std::runtime_error {
  explicit SignalEnded(int sig) : std::runtime_error("ended by a signal"), signal(sig) {}
  int signal;
};

// Installs a front end and resets the model to a cleared light-grey screen.
void ConsoleInit(ConsoleFrontend frontend);
ConsoleFrontend& CurrentFrontend();
const ScreenModel& Screen();
ScreenModel& MutableScreen();  // front ends clear dirty marks

// Colours and output window.
void TextColor(int color);      // 0-15, +128 blink
void TextBackground(int color); // 0-7
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);
void Window(int left, int top, int right, int bottom);
Rect CurrentWindow();

// Cursor, relative to the window.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void SetCursorShape(CursorShape shape);

// Window operations.
void ClrScr();
void ClrEol();
void InsLine();
void DelLine();

// Output: '\n' ends the line, '\r' returns to column 1; every other byte is
// shown as its code page 437 glyph. Writing wraps at the window's right edge
// and scrolls the window at its bottom; a line end right after a wrap (a
// line exactly as wide as the window) adds no empty row.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
void WriteInt(long value);

// Direct cell access (absolute coordinates): character only.
void PutCellChar(int x, int y, uint8_t ch);
uint8_t GetCellChar(int x, int y);
uint8_t GetCellAttr(int x, int y);

// The colour slots the program draws with, as its palette sets them, and
// whether colours are shown at all (with colours off, SetColor leaves the
// light grey of a plain console). Display state of the console: ConsoleInit
// sets palette 1 with colours shown.
extern int16_t BackColor;
extern int16_t NormalColor;
extern int16_t HighColor;
extern int16_t InputColor;
extern int16_t BarColor;
void ShowColors(bool shown);
bool ColorsShown();

// Input.
int ReadKey();         // the next key, one whole code
bool KeyPressed();     // a key is waiting
// How a line read ended: Enter, or a break (Ctrl-C at any point, Ctrl-D on
// an empty line). Only a caller that passes `ended` can be left by a break;
// for the others both are keys that do nothing.
enum class LineEnd { Enter, Break };
// Line input with editing and history. A line ended by a break is returned
// as typed and not kept in the history.
std::string ReadLine(size_t maxLen, LineEnd* ended = nullptr);
void ClearLineHistory();

void Delay(int ms);
void Present();
// Sounds the bell (a refused key), where the front end has one.
inline void Beep() {
  if (CurrentFrontend().beep) CurrentFrontend().beep();
}

// Test helpers: the model as 25 lines of text (code page 437 bytes, trailing
// blanks kept), and as 25 lines of attributes (two hex digits a cell).
std::vector<std::string> DumpScreenText(bool trimRight = true);
std::vector<std::string> DumpScreenAttrs();
std::string ScreenRowText(int row, bool trimRight = true);  // 1-based row
// Appends the row's text without its trailing blanks, as UTF-8.
void AppendScreenRowUtf8(int row, std::string& out);

}  // namespace rk
