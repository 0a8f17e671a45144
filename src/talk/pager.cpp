#include "talk/pager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "talk/console_utils.h"

namespace rk {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr size_t kSearchCap = 60;
constexpr const char* kKeysHelp = "  Space next screen, Enter next line, B back, / find, Q stop";

ScreenRow RowOf(int y) {
  ScreenRow row;
  for (int x = 1; x <= kScreenWidth; ++x) {
    row[static_cast<size_t>(x - 1)] = ScreenCell{GetCellChar(x, y), GetCellAttr(x, y)};
  }
  return row;
}

// Screen row y (1-based) from a kept row, or blank in the current colours.
void PutRow(int y, const ScreenRow* row) {
  ScreenModel& m = MutableScreen();
  const uint8_t attr = TextAttr();
  for (int x = 0; x < kScreenWidth; ++x) {
    m.cells[y - 1][x] = row ? (*row)[static_cast<size_t>(x)] : ScreenCell{' ', attr};
    m.dirty[y - 1][x] = true;
  }
}

// The rows [top, end) on the page, the rest of it blank.
void DrawPage(const Pager& p, size_t end) {
  const size_t top = end - std::min(end, kPageRows);
  for (size_t r = 0; r < kPageRows; ++r) {
    const size_t at = top + r;
    PutRow(static_cast<int>(r + 1), at < end ? &p.rows[at] : nullptr);
  }
}

// The bottom row: a text in HighColor, the cursor behind it.
void StatusLine(const std::string& text) {
  PutRow(kScreenHeight, nullptr);
  GotoXY(1, kScreenHeight);
  SetColor(HighColor);
  Write(text.substr(0, kScreenWidth - 1));
  SetColor(NormalColor);
}

// The screen as the listing left it: its last rows, and the cursor at the
// start of the row below them, where the listing goes on.
void ShowLive(const Pager& p) {
  const size_t end = p.rows.size();
  DrawPage(p, end);
  PutRow(kScreenHeight, nullptr);
  GotoXY(1, static_cast<int>(std::min(end, kPageRows) + 1));
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The first kept row from `from` on that holds `text` (case ignored).
size_t FindRow(const Pager& p, const std::string& text, size_t from) {
  const std::string wanted = Lowered(text);
  std::string line(kScreenWidth, ' ');
  for (size_t at = from; at < p.rows.size(); ++at) {
    for (size_t x = 0; x < kScreenWidth; ++x) line[x] = static_cast<char>(p.rows[at][x].ch);
    if (Lowered(line).find(wanted) != std::string::npos) return at;
  }
  return kNone;
}

// The text to find, typed on the bottom row after "/": Enter takes it,
// Esc gives it up (empty).
std::string AskText() {
  std::string text;
  for (;;) {
    StatusLine("/" + text);
    const int k = ReadKey();
    if (k == key::kEnter || k == '\n') return text;
    if (k == key::kEsc || k == key::kCtrlC) return {};
    if (k == key::kBackspace || k == 127) {
      if (!text.empty()) text.pop_back();
    } else if (k >= ' ' && k < kExtendedBase && text.size() < kSearchCap) {
      text.push_back(static_cast<char>(k));
    }
  }
}

// A view `n` rows further back, its end no less than a page.
size_t Back(size_t end, size_t n, size_t size) {
  const size_t floor = std::min(size, kPageRows);
  return end > floor + n ? end - n : floor;
}

// Waits at the "-- More --" line until the reader moves past what the
// listing has written (true: it goes on, the screen as it left it) or
// stops it (false). At the end of the listing (`ended`) moving past it
// ends the listing.
bool Pause(Pager& p, bool ended) {
  p.keeping = false;
  const uint8_t attr = TextAttr();
  const size_t size = p.rows.size();
  size_t end = std::max(std::min(size, p.limit), std::min(size, kPageRows));
  std::string note;
  if (ended && !p.wanted.empty()) note = "not found: " + p.wanted;
  p.wanted.clear();
  bool goOn = true;
  for (;;) {
    DrawPage(p, end);
    const std::string head = ended && end >= size ? "-- End --" : "-- More --";
    StatusLine(head + (note.empty() ? std::string(kKeysHelp) : "  (" + note + ")"));
    const int k = ReadKey();
    note.clear();
    size_t target = end;
    if (k == ' ' || k == key::kPgDn) {
      target = end + kPageRows;
    } else if (k == key::kEnter || k == '\n' || k == key::kDown) {
      target = end + 1;
    } else if (k == 'b' || k == 'B' || k == key::kPgUp) {
      end = Back(end, kPageRows, size);
      continue;
    } else if (k == key::kUp) {
      end = Back(end, 1, size);
      continue;
    } else if (k == 'q' || k == 'Q' || k == key::kEsc || k == key::kCtrlC) {
      goOn = false;
      break;
    } else if (k == '/') {
      const std::string text = AskText();
      if (text.empty()) continue;
      const size_t at = FindRow(p, text, end - std::min(end, kPageRows) + 1);
      if (at != kNone) {
        target = at + kPageRows;  // the row found at the top
      } else if (ended) {
        note = "not found: " + text;
        continue;
      } else {
        p.wanted = text;  // in the rows still to come
        p.wantedFrom = size;
        target = kNone;
      }
    } else {
      Beep();
      continue;
    }
    if (target <= size) {
      end = target;
      continue;
    }
    if (!ended) p.limit = target;
    break;
  }
  if (goOn) {
    ShowLive(p);
  } else {
    p.stopped = true;
    PutRow(kScreenHeight, nullptr);
    GotoXY(1, kScreenHeight);
  }
  SetTextAttr(attr);
  p.keeping = goOn;
  return goOn;
}

// Looks for the wanted text in the rows kept since the last look; found,
// the page that starts with it is where the listing waits next.
void LookForWanted(Pager& p) {
  if (p.wanted.empty()) return;
  const size_t at = FindRow(p, p.wanted, p.wantedFrom);
  if (at == kNone) {
    p.wantedFrom = p.rows.size();
    return;
  }
  p.wanted.clear();
  p.limit = at + kPageRows;
}

}  // namespace

bool MoreLines(Pager& p) {
  if (!p.paging) return true;
  if (p.stopped) return false;
  LookForWanted(p);
  if (!p.wanted.empty() || p.rows.size() < p.limit) return true;
  return Pause(p, false);
}

void PagedListing(const std::function<void(Pager&)>& listing) {
  Pager p;
  ConsoleFrontend& fe = CurrentFrontend();
  p.paging = fe.pagesListings;
  if (!p.paging) {
    listing(p);
    return;
  }
  for (int y = 1; y < Screen().cursorY; ++y) p.rows.push_back(RowOf(y));
  p.limit = p.rows.size() + kPageRows;
  // The rows the listing leaves are kept beside whatever the front end
  // does with them; the front end gets its own hook back however the
  // listing ends.
  struct Hook {
    ConsoleFrontend& fe;
    std::function<void(int)> before;
    ~Hook() { fe.rowLeft = std::move(before); }
  } hook{fe, fe.rowLeft};
  p.keeping = true;
  fe.rowLeft = [&p, before = hook.before](int row) {
    if (before) before(row);
    if (p.keeping) p.rows.push_back(RowOf(row));
  };
  listing(p);
  if (p.stopped) return;
  if (WhereX() > 1) WriteLn();  // the last row, kept too
  LookForWanted(p);
  if (!p.wanted.empty() || p.rows.size() > p.limit) Pause(p, true);
}

}  // namespace rk
