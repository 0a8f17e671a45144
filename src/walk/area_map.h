// MAP: the locations around the current one, drawn on a grid with north up
// and east to the right. The layout and the picture are pure functions over
// a room graph; MapCommand reads the graph from the world file and draws it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "formats/records.h"
#include "files/session.h"

namespace rk {

// A location as the map sees it: where its exits lead, which have doors.
struct MapRoom {
  Vnum vnum = 0;
  std::array<Vnum, kExitSlots> toRoom{kNoExit, kNoExit, kNoExit, kNoExit, kNoExit, kNoExit};
  std::array<bool, kExitSlots> door{};
};
MapRoom MapRoomOf(const Room& room);

// The location with a vnum, or nullptr when the world has none. The
// pointers must stay valid while the layout and the picture are made.
using MapLookup = std::function<const MapRoom*(Vnum vnum)>;

struct PlacedRoom {
  Vnum vnum = 0;
  int x = 0;  // grid cell; x grows to the east, y to the south
  int y = 0;
};

struct AreaLayout {
  std::vector<PlacedRoom> rooms;  // in the order placed; rooms[0] is the start at (0, 0)
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Places the locations reached from `start` through north, east, south and
// west exits, breadth-first, at most maxSteps exits away (-1: no limit),
// so that all of them fit in columns x rows cells. A location whose cell
// another one has taken goes to the first free cell around it (row by row,
// one ring, then two) that still fits; a location beyond the bounds, or
// with no such cell, is left out, and so is everything reached only through
// it. Up and down are not followed.
AreaLayout LayOutArea(Vnum start, const MapLookup& lookup, int maxSteps, int columns, int rows);

// The layout as text: a location every second row, the exits between
// them, trailing blanks cut. A location is one column (its symbol), or
// with `numberWidth` its number right-aligned in that many columns and its
// mark behind it (a vertical exit under its last digit); a column for the
// exits lies between two locations.
// (hereColumn, hereRow), 0-based, is where the start's cell begins, and
// hereWidth its columns.
struct AreaPicture {
  std::vector<std::string> lines;
  int hereColumn = 0;
  int hereRow = 0;
  int hereWidth = 1;
};
AreaPicture DrawArea(const AreaLayout& layout, const MapLookup& lookup, int numberWidth = 0);

// The symbols, as the line under the map; the second with the numbers.
extern const char* const kMapLegend;
extern const char* const kNumberedMapLegend;

// MAP [NUMBERS] [<Steps>], MAP NUMBERS ON|OFF (whether MAP draws the
// numbers, kept in the settings).
void MapCommand(Session& s, Words& w);

}  // namespace rk
