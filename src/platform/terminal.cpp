#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keys.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace rk {

namespace {

// Defined last, with the terminfo calls.
std::string TermName();
std::string TerminalProblem();

constexpr int kEscWaitMs = 25;  // a lone Esc is the Esc key after this long
constexpr const char* kTooSmallNotice =
    "Roomkit needs a terminal of at least 80x25 - please enlarge it.";

// --- State shared with the signal handlers --------------------------------

volatile sig_atomic_t gResizePending = 0;
volatile sig_atomic_t gEndSignal = 0;     // an end signal received
volatile sig_atomic_t gRestoreOnCrash = 0; // the terminal is entered
int gWakeRead = -1, gWakeWrite = -1;       // self-pipe: wakes the input wait
termios gSavedTermios;
bool gHaveSavedTermios = false;
char gResetSeq[256];  // written by the crash handler
size_t gResetLen = 0;

// Every signal whose default action ends the process, in two groups.
// End signals set a flag; the next key read, present or delay throws
// SignalEnded, and the program leaves the terminal in the ordinary way.
// SIGPIPE is one of them: on a terminal it can only come from a write to a
// closed pipe. The real-time signals (default: end) join at run time.
constexpr int kEndSignals[] = {
    SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};
// Signals that dump core, crashes among them: the handler gives the
// terminal back at once with async-signal-safe calls and re-raises.
constexpr int kCoreSignals[] = {
    SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ,
#ifdef SIGEMT
    SIGEMT,
#endif
};
struct sigaction gOldActions[NSIG];
bool gInstalled[NSIG];  // our handler is in place (not for signals ignored on entry)

void Wake() {
  if (gWakeWrite >= 0) {
    int saved = errno;
    char c = 1;
    ssize_t ignored = ::write(gWakeWrite, &c, 1);
    (void)ignored;
    errno = saved;
  }
}

void OnResize(int) {
  gResizePending = 1;
  Wake();
}

void OnEndSignal(int sig) {
  if (!gEndSignal) gEndSignal = sig;  // the first one counts
  Wake();
}

// Only async-signal-safe calls: put the tty modes and the screen back, then
// let the signal take its previous course.
void OnCrash(int sig) {
  if (gRestoreOnCrash) {
    gRestoreOnCrash = 0;
    if (gHaveSavedTermios) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
    ssize_t ignored = ::write(STDOUT_FILENO, gResetSeq, gResetLen);
    (void)ignored;
  }
  ::sigaction(sig, &gOldActions[sig], nullptr);
  ::raise(sig);
}

// A signal ignored when the program started stays ignored. An end signal
// that already has a handler (a profiler's SIGPROF, say) keeps it: only its
// default action would end the program. The crash handler goes in front of
// any, since it passes the signal on to the one before it. SIGWINCH is
// always ours.
enum class Over { DefaultOnly, AnyButIgnore, Always };

void Install(int sig, void (*handler)(int), int flags, Over over) {
  if (sig <= 0 || sig >= NSIG || gInstalled[sig]) return;
  struct sigaction old;
  if (::sigaction(sig, nullptr, &old) != 0) return;
  const bool plain = !(old.sa_flags & SA_SIGINFO);
  if (over != Over::Always && plain && old.sa_handler == SIG_IGN) return;
  if (over == Over::DefaultOnly && !(plain && old.sa_handler == SIG_DFL)) return;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  gOldActions[sig] = old;
  gInstalled[sig] = ::sigaction(sig, &sa, nullptr) == 0;
}

void Restore(int sig) {
  if (sig <= 0 || sig >= NSIG || !gInstalled[sig]) return;
  ::sigaction(sig, &gOldActions[sig], nullptr);
  gInstalled[sig] = false;
}

void InstallHandlers() {
  // SA_RESTART keeps the program's own file I/O from failing with EINTR;
  // the input wait is woken through the self-pipe instead.
  Install(SIGWINCH, OnResize, SA_RESTART, Over::Always);
  for (int sig : kEndSignals) Install(sig, OnEndSignal, SA_RESTART, Over::DefaultOnly);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    Install(sig, OnEndSignal, SA_RESTART, Over::DefaultOnly);
#endif
  for (int sig : kCoreSignals) Install(sig, OnCrash, 0, Over::AnyButIgnore);
}

void RestoreHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) Restore(sig);
}

void AppendReset(const char* s) {
  size_t n = std::strlen(s);
  if (gResetLen + n <= sizeof gResetSeq) {
    std::memcpy(gResetSeq + gResetLen, s, n);
    gResetLen += n;
  }
}

// --- The ncurses side ------------------------------------------------------

struct Terminal {
  SCREEN* screen = nullptr;
  bool active = false;
  bool atexitDone = false;
  bool tooSmall = false;
  int cursorShown = -1;  // curs_set state last set, -1 unknown
  // Colours: foreground colours per pair row (16, 8, or 0 for none), and
  // the number of the pair for light grey on black.
  int fgColours = 0;
  int pairBase = 0;
  wchar_t glyphChars[256];  // what each byte is shown as
  // Input.
  std::string pending;
  timespec lastByte{};
  bool inputEnded = false;
};

Terminal gTerm;

// DOS colour numbers to the terminal's (ANSI order: red is 1, blue is 4).
constexpr short kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

short AnsiColour(int dos) {
  return static_cast<short>(kDosToAnsi[dos & 7] + ((dos & 8) ? 8 : 0));
}

// Pairs are numbered so that light grey on black comes first: with exactly
// as many pairs as needed it is pair 0, which ncurses keeps for the default.
short PairFor(int fg, int bg) {
  return static_cast<short>(gTerm.pairBase + bg * gTerm.fgColours + (fg ^ 7));
}

void SetUpColours() {
  gTerm.fgColours = 0;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
    gTerm.fgColours = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    gTerm.fgColours = 8;
  } else {
    return;
  }
  const int combos = gTerm.fgColours * 8;
  gTerm.pairBase = COLOR_PAIRS > combos ? 1 : 0;
  if (gTerm.pairBase == 0) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    // Pair 0 is never used for a cell: let it be the terminal's default, so
    // that ncurses ends an update without re-sending a colour of its own.
    use_default_colors();
  }
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < gTerm.fgColours; ++fg) {
      short pair = PairFor(fg, bg);
      if (pair != 0) init_pair(pair, AnsiColour(fg), AnsiColour(bg));
    }
  }
}

// A stand-in for a glyph the terminal cannot show (a locale without UTF-8).
wchar_t AsciiStandIn(uint8_t b) {
  switch (b) {
    case 0x00: case 0xFF: return L' ';
    case 0xB3: case 0xBA: return L'|';
    case 0xC4: case 0xCD: return L'-';
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE:
    case 0xDF: case 0xFE: return L'#';
    case 0x10: case 0x1A: return L'>';
    case 0x11: case 0x1B: return L'<';
    case 0x18: case 0x1E: return L'^';
    case 0x19: case 0x1F: return L'v';
    case 0x07: case 0xF9: case 0xFA: return L'.';
    default: break;
  }
  if (b >= 0xB4 && b <= 0xDA) return L'+';
  return L'?';
}

void SetUpGlyphs() {
  for (int b = 0; b < 256; ++b) {
    wchar_t wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(b)));
    if (wc >= 0x80 && ::wcwidth(wc) != 1) wc = AsciiStandIn(static_cast<uint8_t>(b));
    gTerm.glyphChars[b] = wc;
  }
}

void PutCell(int y, int x, const ScreenCell& cell) {
  const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (gTerm.fgColours == 16) {
    pair = PairFor(fg, bg);
  } else if (gTerm.fgColours == 8) {
    pair = PairFor(fg & 7, bg);
    if (fg & 8) attrs |= A_BOLD;
  } else {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
  }
  wchar_t text[2] = {gTerm.glyphChars[cell.ch], L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom right cell reports an error (the cursor cannot move on) but
  // is written all the same.
  mvadd_wch(y, x, &cc);
}

// Hands the changed cells to ncurses, which works out what to send.
void Draw() {
  ScreenModel& m = MutableScreen();
  const bool all = m.allDirty;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (all || m.dirty[y][x]) {
        PutCell(y, x, m.cells[y][x]);
        m.dirty[y][x] = false;
      }
    }
  }
  m.allDirty = false;
  const int want = m.cursorShape == CursorShape::Normal ? 1 : 0;
  if (want != gTerm.cursorShown) {
    curs_set(want);
    gTerm.cursorShown = want;
  }
  int cy = m.cursorY < 1 ? 1 : (m.cursorY > kScreenHeight ? kScreenHeight : m.cursorY);
  int cx = m.cursorX < 1 ? 1 : (m.cursorX > kScreenWidth ? kScreenWidth : m.cursorX);
  move(cy - 1, cx - 1);
  refresh();
}

void ShowTooSmallNotice() {
  erase();
  attrset(A_NORMAL);
  // Broken between words when the terminal is narrower than the notice.
  std::string_view rest = kTooSmallNotice;
  for (int row = 0; row < LINES && !rest.empty(); ++row) {
    size_t take = rest.size();
    if (take > static_cast<size_t>(COLS)) {
      size_t cut = rest.rfind(' ', static_cast<size_t>(COLS));
      take = (cut == std::string_view::npos || cut == 0) ? static_cast<size_t>(COLS) : cut;
    }
    mvaddnstr(row, 0, rest.data(), static_cast<int>(take));
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  curs_set(0);
  gTerm.cursorShown = 0;
  refresh();
}

// Takes the terminal's size after a SIGWINCH (or at entry) and redraws all.
void TakeSize() {
  gResizePending = 0;
  winsize ws;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resize_term(ws.ws_row, ws.ws_col);
  gTerm.tooSmall = LINES < kScreenHeight || COLS < kScreenWidth;
  clearok(curscr, TRUE);
  if (gTerm.tooSmall) {
    ShowTooSmallNotice();
  } else {
    erase();
    MutableScreen().allDirty = true;
    Draw();
  }
}

// An end signal stops the program here: the caller unwinds to main, which
// leaves the terminal. Only key reads, presents and delays come here, so no
// file is being written.
void HandleSignals() {
  if (gEndSignal) {
    int sig = gEndSignal;
    gEndSignal = 0;
    throw SignalEnded(sig);
  }
  if (gResizePending && gTerm.active) TakeSize();
}

// --- Input -----------------------------------------------------------------

long MsSince(const timespec& t) {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - t.tv_sec) * 1000L + (now.tv_nsec - t.tv_nsec) / 1000000L;
}

// Waits up to timeoutMs (-1: no limit) for keyboard bytes or a signal, and
// takes the bytes that are there.
void WaitInput(int timeoutMs) {
  pollfd fds[2] = {{gTerm.inputEnded ? -1 : STDIN_FILENO, POLLIN, 0}, {gWakeRead, POLLIN, 0}};
  int r = ::poll(fds, 2, timeoutMs);
  if (r <= 0) return;  // timed out, or interrupted by a signal
  if (fds[1].revents & POLLIN) {
    char sink[64];
    while (::read(gWakeRead, sink, sizeof sink) > 0) {
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[1024];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      gTerm.pending.append(buf, static_cast<size_t>(n));
      ::clock_gettime(CLOCK_MONOTONIC, &gTerm.lastByte);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      gTerm.inputEnded = true;  // the terminal has gone
    }
  }
}

bool EscWaitOver() { return gTerm.inputEnded || MsSince(gTerm.lastByte) >= kEscWaitMs; }

// Decodes the key at the front of the buffer. Takes it when `take`;
// sequences that are no key are dropped either way. kNoKey when no whole
// key is there yet.
int FrontKey(bool take) {
  while (!gTerm.pending.empty()) {
    KeyDecode d = DecodeKey(gTerm.pending, EscWaitOver(), false);
    if (d.kind == KeyDecode::Incomplete) return kNoKey;
    if (d.kind == KeyDecode::NotASequence || take) gTerm.pending.erase(0, d.used);
    if (d.kind == KeyDecode::Key) return d.key;
  }
  return kNoKey;
}

// Blocks while the terminal is too small; keys typed meanwhile are kept.
void WaitWhileTooSmall() {
  while (gTerm.active && gTerm.tooSmall && !gTerm.inputEnded) {
    WaitInput(-1);
    HandleSignals();
  }
}

int NextKey(bool wait) {
  HandleSignals();
  if (!wait) {
    WaitInput(0);
    HandleSignals();
    return FrontKey(true);
  }
  for (;;) {
    WaitWhileTooSmall();
    int k = FrontKey(true);
    if (k != kNoKey) return k;
    if (gTerm.inputEnded) return kEndOfInput;
    int timeout = -1;
    if (!gTerm.pending.empty()) {
      // Part of a sequence is there: wait out the rest of the Esc delay.
      long left = kEscWaitMs - MsSince(gTerm.lastByte);
      timeout = left < 1 ? 1 : static_cast<int>(left);
    }
    WaitInput(timeout);
    HandleSignals();
  }
}

bool KeyWaiting() {
  HandleSignals();
  WaitInput(0);
  HandleSignals();
  return FrontKey(false) != kNoKey;
}

void PresentScreen() {
  if (!gTerm.active) return;
  HandleSignals();
  WaitWhileTooSmall();
  if (!gTerm.tooSmall) Draw();
}

void Sleep(int ms) {
  timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    long left = ms - MsSince(start);
    if (left <= 0) return;
    pollfd fd = {gWakeRead, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) > 0) {
      char sink[64];
      while (::read(gWakeRead, sink, sizeof sink) > 0) {
      }
    }
    HandleSignals();
  }
}

void LeaveAtExit() { TerminalLeave(); }

bool SetUpWakePipe() {
  if (gWakeRead >= 0) return true;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  for (int fd : fds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  return true;
}

// Keys exactly as typed: no signals from Ctrl-C or Ctrl-Z, no flow control
// on Ctrl-S and Ctrl-Q, CR kept as CR.
void SetRawModes() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);  // input is read here, not by ncurses
  termios t;
  if (::tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();  // ncurses restores these modes when it resumes
  }
}

}  // namespace

Status TerminalEnter() {
  if (gTerm.active) return Status{};
  if (!gTerm.screen) {
    // Checked before anything is drawn or a tty mode is changed.
    if (std::string problem = TerminalProblem(); !problem.empty()) return Refused(std::move(problem));
    std::setlocale(LC_ALL, "");
    gHaveSavedTermios = ::tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
    SetUpWakePipe();
    // Ours come first, so that ncurses leaves these signals alone.
    InstallHandlers();
    gTerm.screen = newterm(nullptr, stdout, stdin);
    if (!gTerm.screen) {
      RestoreHandlers();
      if (gHaveSavedTermios) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
      return Refused("this terminal (TERM=" + TermName() + ") cannot be used");
    }
    set_term(gTerm.screen);
    SetUpColours();
    SetUpGlyphs();
    gResetLen = 0;
    AppendReset("\x1b[0m\x1b[?25h");
    const char* rmcup = tigetstr(const_cast<char*>("rmcup"));
    AppendReset(rmcup && rmcup != reinterpret_cast<char*>(-1) ? rmcup : "\x1b[?1049l");
  } else {
    InstallHandlers();
    reset_prog_mode();
  }
  SetRawModes();
  if (!gTerm.atexitDone) {
    std::atexit(LeaveAtExit);
    gTerm.atexitDone = true;
  }
  gTerm.cursorShown = -1;
  gTerm.active = true;
  gRestoreOnCrash = 1;
  TakeSize();
  return Status{};
}

void TerminalLeave() {
  if (!gTerm.active) return;
  gTerm.active = false;
  gRestoreOnCrash = 0;
  RestoreHandlers();
  curs_set(1);
  endwin();
  if (gHaveSavedTermios) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
  std::fflush(stdout);
}

ConsoleFrontend MakeTerminalFrontend() {
  ConsoleFrontend fe;
  fe.nextKey = NextKey;
  fe.keyWaiting = KeyWaiting;
  fe.present = PresentScreen;
  fe.delay = Sleep;
  fe.beep = [] {
    if (gTerm.active) beep();
  };
  fe.pagesListings = true;
  return fe;
}

}  // namespace rk

// Kept last: term.h defines many short macro names.
#include <term.h>

namespace rk {

bool TerminalFrontendAvailable() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

namespace {

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

// What keeps the terminal from serving: no description of its type, or no
// cursor addressing (a dumb terminal). Empty when it will do.
std::string TerminalProblem() {
  const std::string name = TermName();
  if (name.empty()) return "this terminal cannot be used: TERM is not set";
  const std::string lead = "this terminal (TERM=" + name + ") cannot be used: ";
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
    if (err == 1) return lead + "it is a hard-copy terminal";
    if (err == -1) return lead + "no terminfo database was found";
    return lead + "it has no terminfo entry";
  }
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressing = cup && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressing) return lead + "it has no cursor addressing";
  return {};
}

}  // namespace

}  // namespace rk
