// The pager on the console model: a listing of several screens paged
// forward, a line on, back, searched and stopped, as a reader at a terminal
// sees it at every key; and written straight through in transcript mode.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "talk/pager.h"
#include "platform/console.h"
#include "test_support.h"

namespace rk {
namespace {

using Rows = std::vector<std::string>;

std::string RowName(int n) { return std::string("Row ") + (n < 10 ? "0" : "") + std::to_string(n) + " of the listing"; }

// What the reader saw: the screen at every key the pager read, and at the end.
struct Paging {
  std::vector<Rows> screens;
  Rows last;
  int written = 0;  // rows the listing wrote
  Rows transcript;
};

// A listing of `rows` rows after the command line "> list", paged (or not)
// with `keys` (their bytes; "\n" is Enter); `asks`: it calls MoreLines
// before each row.
Paging Page(int rows, const std::string& keys, bool paged = true, bool asks = true) {
  test::ResetAll();
  Paging out;
  std::deque<int> queue;
  for (size_t i = 0; i < keys.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(keys[i]);
    if (c == 0 && i + 1 < keys.size()) queue.push_back(kExtendedBase + static_cast<unsigned char>(keys[++i]));
    else queue.push_back(c == '\n' ? key::kEnter : c);
  }
  ConsoleFrontend& fe = CurrentFrontend();
  fe.pagesListings = paged;
  fe.nextKey = [&](bool) {
    out.screens.push_back(DumpScreenText());
    if (queue.empty()) return kEndOfInput;
    const int k = queue.front();
    queue.pop_front();
    return k;
  };
  WriteLn("> list");
  test::ClearTranscript();
  PagedListing([&](Pager& p) {
    for (int n = 1; n <= rows; ++n) {
      if (asks && !MoreLines(p)) return;
      WriteLn(RowName(n));
      ++out.written;
    }
  });
  out.last = DumpScreenText();
  out.transcript = test::Transcript();
  EXPECT_TRUE(queue.empty()) << queue.size() << " keys left unread";
  return out;
}

// Rows 1 to 24 of a screen show rows first..first+23 of the listing (0:
// the command line), and row 25 begins with `bottom`.
void ExpectPage(const Rows& screen, int first, const std::string& bottom) {
  ASSERT_EQ(screen.size(), 25u);
  for (int r = 0; r < 24; ++r) {
    const int n = first + r;
    EXPECT_EQ(screen[static_cast<size_t>(r)], n == 0 ? "> list" : RowName(n)) << "screen row " << r + 1;
  }
  EXPECT_EQ(screen[24].substr(0, bottom.size()), bottom);
}

TEST(Pager, PagesForwardALineOnBackAndStops) {
  // Three screens and a half: Space, Enter, B twice (the second shows the
  // command line above the listing), Space back to where the listing
  // waits, Space on, then Q.
  const Paging p = Page(80, " \nbb  q");
  ASSERT_EQ(p.screens.size(), 7u);
  ExpectPage(p.screens[0], 1, "-- More --");   // the first screen
  ExpectPage(p.screens[1], 25, "-- More --");  // Space
  ExpectPage(p.screens[2], 26, "-- More --");  // Enter: one line on
  ExpectPage(p.screens[3], 2, "-- More --");   // B: a screen back
  ExpectPage(p.screens[4], 0, "-- More --");   // B: as far back as the command
  ExpectPage(p.screens[5], 24, "-- More --");  // Space: forward through rows written already
  ExpectPage(p.screens[6], 48, "-- More --");  // Space: on to rows written then
  // Q: nothing more is written, and the bottom row is free for the prompt.
  EXPECT_EQ(p.written, 71);
  ExpectPage(p.last, 48, "");
  EXPECT_EQ(p.last[24], "");
  EXPECT_EQ(WhereY(), 25);
}

TEST(Pager, FindsATextInRowsToComeAndInRowsKept) {
  // "/row 61" is not on the first screen: the listing runs on to it and
  // waits with it at the top. "/ROW 03" is nowhere further: the listing
  // runs to its end and waits there, telling so. B, then "/row 60" finds a
  // row kept; Q stops.
  const Paging p = Page(100, "/row 61\n/ROW 03\nb/row 60\nq");
  ExpectPage(p.screens[0], 1, "-- More --");
  auto shown = [&p](const std::string& bottom, int first) {
    for (const Rows& s : p.screens)
      if (s[24].rfind(bottom, 0) == 0 && s[0] == RowName(first)) return true;
    return false;
  };
  EXPECT_TRUE(shown("/row 61", 1));  // typed on the bottom row
  EXPECT_TRUE(shown("-- More --", 61));
  EXPECT_TRUE(shown("-- End --  (not found: ROW 03)", 77));
  EXPECT_TRUE(shown("-- More --", 53));  // B from the end
  ExpectPage(p.screens.back(), 60, "-- More --");
  EXPECT_EQ(p.written, 100);
}

TEST(Pager, EndsWithTheListingAndSaysWhenASearchRanOut) {
  // Space runs past the end, and the listing ends there with its last rows
  // on the screen.
  Paging p = Page(40, " ");
  ASSERT_EQ(p.screens.size(), 1u);
  EXPECT_EQ(p.written, 40);
  EXPECT_EQ(p.last[23], RowName(40));
  EXPECT_EQ(p.last[24], "");
  // A search for what never comes: the listing runs to its end and waits
  // there, telling so; Space then ends it.
  p = Page(40, "/nowhere\n ");
  ASSERT_GE(p.screens.size(), 2u);
  const Rows& end = p.screens.back();
  EXPECT_EQ(end[23], RowName(40));
  EXPECT_EQ(end[24].substr(0, 30), "-- End --  (not found: nowhere");
  EXPECT_EQ(p.written, 40);
  // A listing that never asks still waits at its end when it ran past the
  // screen, from its first screen on; Space then shows its last rows.
  p = Page(40, " ", true, false);
  ASSERT_EQ(p.screens.size(), 1u);
  ExpectPage(p.screens[0], 1, "-- More --");
  EXPECT_EQ(p.last[23], RowName(40));
  EXPECT_EQ(p.last[24], "");
}

TEST(Pager, ShortListingsAndTranscriptsAreWrittenStraightThrough) {
  // A listing that fits waits for nothing.
  Paging p = Page(23, "");
  EXPECT_TRUE(p.screens.empty());
  EXPECT_EQ(p.last[23], RowName(23));
  // Without a reader (transcript mode) every row is written, nothing read.
  p = Page(80, "", false);
  EXPECT_TRUE(p.screens.empty());
  EXPECT_EQ(p.written, 80);
  ASSERT_EQ(p.transcript.size(), 80u);
  EXPECT_EQ(p.transcript.back(), RowName(80));
}

}  // namespace
}  // namespace rk
