// Listings taller than the screen, a screen at a time.
//
// Where the console's front end pages listings (a terminal that someone
// reads), every row a listing leaves is kept, and when the screen is full
// the listing waits at a "-- More --" line on the bottom row:
//   Space, PgDn    the next screen       Enter, Down   the next line
//   B, PgUp        a screen back         Up            a line back
//   /              a text to find (case ignored): the screen from the next
//                  line that holds it, as far as the listing goes
//   Q, Esc         stop the listing
// The screen rows above the listing are kept with it, so paging back shows
// the command that asked for it. Elsewhere (transcript mode) the listing is
// written straight through and nothing waits.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace rk {

using ScreenRow = std::array<ScreenCell, kScreenWidth>;

// The state of one listing; PagedListing makes it, the listing only hands
// it to MoreLines.
struct Pager {
  bool paging = false;          // the front end pages listings
  bool keeping = false;         // rows left now belong to the listing
  std::vector<ScreenRow> rows;  // the screen above the listing, then its rows
  size_t limit = 0;             // rows may run up to here before the listing waits
  bool stopped = false;         // Q: the listing ends at once
  std::string wanted;           // a text looked for in rows still to come
  size_t wantedFrom = 0;        // the first row not yet looked through for it
};

// The rows of a page: the screen less the "-- More --" line.
inline constexpr size_t kPageRows = kScreenHeight - 1;

// Runs `listing`, which writes its lines as usual (Write, WriteLn, colours)
// and calls MoreLines before each line it writes. When the listing has run
// past the screen without asking, it waits once more at its end.
void PagedListing(const std::function<void(Pager&)>& listing);

// Before a line of a listing: waits at "-- More --" when the screen is
// full. False when the reader stopped the listing, which then writes
// nothing more.
bool MoreLines(Pager& p);

}  // namespace rk
