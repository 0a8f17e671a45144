#include "walk/area_map.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "formats/room_reader.h"
#include "platform/console.h"
#include "walk/reading.h"

namespace rk {

const char* const kMapLegend =
    "@ you  # room  ^ up  v down  X both  -| exit  + door  .: elsewhere  ? nowhere";
const char* const kNumberedMapLegend =
    "12 room 12@ you 12^ up v down X both  -| exit  + door  .: elsewhere  ? nowhere";

namespace {

// North, east, south and west: the directions that lie on the grid.
constexpr int kFlatDirections = 4;
constexpr int kDx[kFlatDirections] = {0, 1, 0, -1};
constexpr int kDy[kFlatDirections] = {-1, 0, 1, 0};
constexpr int kBack[kFlatDirections] = {2, 3, 0, 1};
constexpr int kUp = 4;
constexpr int kDown = 5;

using Cell = std::pair<int, int>;

struct Grid {
  std::map<Cell, Vnum> occupant;
  std::map<Vnum, Cell> place;
  AreaLayout* layout;
  int columns;
  int rows;

  bool Fits(int x, int y) const {
    const AreaLayout& l = *layout;
    return std::max(l.maxX, x) - std::min(l.minX, x) < columns &&
           std::max(l.maxY, y) - std::min(l.minY, y) < rows;
  }
  bool Free(int x, int y) const { return !occupant.count({x, y}) && Fits(x, y); }
  void Put(Vnum vnum, int x, int y) {
    AreaLayout& l = *layout;
    l.rooms.push_back(PlacedRoom{vnum, x, y});
    l.minX = std::min(l.minX, x);
    l.maxX = std::max(l.maxX, x);
    l.minY = std::min(l.minY, y);
    l.maxY = std::max(l.maxY, y);
    occupant[{x, y}] = vnum;
    place[vnum] = {x, y};
  }
  // The cell itself when it is free; when another location stands there,
  // the first free cell of the rings around it. A free cell outside the
  // bounds is the map's edge: nothing is drawn there.
  std::optional<Cell> Spot(int x, int y) const {
    if (!occupant.count({x, y})) return Fits(x, y) ? std::optional<Cell>(Cell{x, y}) : std::nullopt;
    for (int r = 1; r <= 2; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (std::max(std::abs(dx), std::abs(dy)) == r && Free(x + dx, y + dy)) return Cell{x + dx, y + dy};
    return std::nullopt;
  }
};

// What stands between two cells; a stronger mark wins over a weaker one.
enum Mark { kNone, kUnknown, kElsewhere, kLine, kDoor };

char MarkChar(Mark m, bool vertical) {
  switch (m) {
    case kUnknown: return '?';
    case kElsewhere: return vertical ? ':' : '.';
    case kLine: return vertical ? '|' : '-';
    case kDoor: return '+';
    case kNone: break;
  }
  return ' ';
}

char RoomChar(const MapRoom& r) {
  const bool up = r.toRoom[kUp] != kNoExit;
  const bool down = r.toRoom[kDown] != kNoExit;
  return up && down ? 'X' : up ? '^' : down ? 'v' : '#';
}

}  // namespace

MapRoom MapRoomOf(const Room& room) {
  MapRoom m;
  m.vnum = room.vnum;
  for (int d = 0; d < kExitSlots; ++d) {
    m.toRoom[d] = room.exits[d].toRoom;
    m.door[d] = room.exits[d].doorType > 0;
  }
  return m;
}

AreaLayout LayOutArea(Vnum start, const MapLookup& lookup, int maxSteps, int columns, int rows) {
  AreaLayout layout;
  Grid grid{{}, {}, &layout, std::max(columns, 1), std::max(rows, 1)};
  grid.Put(start, 0, 0);
  std::deque<std::pair<Vnum, int>> queue{{start, 0}};
  while (!queue.empty()) {
    const auto [vnum, steps] = queue.front();
    queue.pop_front();
    if (maxSteps >= 0 && steps >= maxSteps) continue;
    const MapRoom* room = lookup(vnum);
    if (!room) continue;
    const Cell from = grid.place[vnum];
    for (int d = 0; d < kFlatDirections; ++d) {
      const Vnum to = room->toRoom[d];
      if (to < 0 || grid.place.count(to) || !lookup(to)) continue;
      const std::optional<Cell> spot = grid.Spot(from.first + kDx[d], from.second + kDy[d]);
      if (!spot) continue;
      grid.Put(to, spot->first, spot->second);
      queue.emplace_back(to, steps + 1);
    }
  }
  return layout;
}

namespace {

int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// Where a doubled coordinate's column starts: a location's cell is `cell`
// columns wide, the exits' column between two cells one.
int ColumnOf(int x, int cell) { return FloorHalf(x) * (cell + 1) + (x % 2 != 0 ? cell : 0); }

int Digits(Vnum v) { return static_cast<int>(std::to_string(v).size()); }

}  // namespace

AreaPicture DrawArea(const AreaLayout& layout, const MapLookup& lookup, int numberWidth) {
  std::map<Cell, Vnum> occupant;
  std::map<Vnum, Cell> place;
  for (const PlacedRoom& p : layout.rooms) {
    occupant[{p.x, p.y}] = p.vnum;
    place[p.vnum] = {p.x, p.y};
  }
  // Marks between cells, keyed by doubled coordinates (rooms on even ones).
  std::map<Cell, Mark> marks;
  for (const PlacedRoom& p : layout.rooms) {
    const MapRoom* room = lookup(p.vnum);
    if (!room) continue;
    for (int d = 0; d < kFlatDirections; ++d) {
      const Vnum to = room->toRoom[d];
      if (to == kNoExit) continue;
      const Cell next{p.x + kDx[d], p.y + kDy[d]};
      const auto there = occupant.find(next);
      const MapRoom* target = to == kNowhere ? nullptr : lookup(to);
      Mark m;
      if (!target) {
        m = kUnknown;
      } else if (there != occupant.end() && there->second == to) {
        const bool doorBack = target->toRoom[kBack[d]] == p.vnum && target->door[kBack[d]];
        m = room->door[d] || doorBack ? kDoor : kLine;
      } else if (place.count(to) || there != occupant.end()) {
        m = kElsewhere;  // drawn in another cell, or another location stands in the way
      } else {
        m = room->door[d] ? kDoor : kLine;  // leads off the map
      }
      Mark& slot = marks[{2 * p.x + kDx[d], 2 * p.y + kDy[d]}];
      slot = std::max(slot, m);
    }
  }
  // The picture spans the rooms and any mark that stands outside them.
  int left = 2 * layout.minX, right = 2 * layout.maxX, top = 2 * layout.minY, bottom = 2 * layout.maxY;
  for (const auto& [cell, m] : marks) {
    left = std::min(left, cell.first);
    right = std::max(right, cell.first);
    top = std::min(top, cell.second);
    bottom = std::max(bottom, cell.second);
  }
  const int cell = numberWidth > 0 ? numberWidth + 1 : 1;
  const int origin = ColumnOf(left, cell);
  const int width = ColumnOf(right, cell) + (right % 2 != 0 ? 1 : cell) - origin;
  AreaPicture pic;
  pic.lines.assign(static_cast<size_t>(bottom - top + 1), std::string(static_cast<size_t>(width), ' '));
  // A doubled coordinate's column in the picture: a vertical mark stands
  // under the last digit of its location's number.
  auto at = [&](int x, int y, int offset) -> char& {
    return pic.lines[static_cast<size_t>(y - top)][static_cast<size_t>(ColumnOf(x, cell) - origin + offset)];
  };
  for (const auto& [c, m] : marks) {
    const bool vertical = c.first % 2 == 0;
    at(c.first, c.second, vertical ? std::max(numberWidth - 1, 0) : 0) = MarkChar(m, vertical);
  }
  for (const PlacedRoom& p : layout.rooms) {
    const MapRoom* room = lookup(p.vnum);
    const char symbol = room ? RoomChar(*room) : '#';
    if (numberWidth > 0) {
      const std::string number = std::to_string(p.vnum);
      const int pad = std::max(numberWidth - static_cast<int>(number.size()), 0);
      for (size_t k = 0; k < number.size() && pad + static_cast<int>(k) < numberWidth; ++k)
        at(2 * p.x, 2 * p.y, pad + static_cast<int>(k)) = number[k];
      at(2 * p.x, 2 * p.y, numberWidth) = symbol == '#' ? ' ' : symbol;
    } else {
      at(2 * p.x, 2 * p.y, 0) = symbol;
    }
  }
  if (!layout.rooms.empty()) {
    const PlacedRoom& here = layout.rooms.front();
    at(2 * here.x, 2 * here.y, numberWidth) = '@';
    pic.hereColumn = ColumnOf(2 * here.x, cell) - origin;
    pic.hereRow = 2 * here.y - top;
    pic.hereWidth = cell;
  }
  for (std::string& line : pic.lines) line.erase(line.find_last_not_of(' ') + 1);
  return pic;
}

namespace {

void MapSyntax() {
  WriteLn("Syntax: MAP [NUMBERS] [<Steps>]");
  WriteLn("        MAP NUMBERS ON|OFF");
}

}  // namespace

void MapCommand(Session& s, Words& words) {
  int steps = -1;
  bool numbers = s.settings.mapNumbers;
  std::string w = NextWord(words);
  if (words.group != kNoWord && w == "NUMBERS") {
    numbers = true;
    w = NextWord(words);
    // "off" is also a form of OFFSET, which the word reader hands on.
    if (w == "ON" || w == "OFF" || w == "OFFSET") {
      s.settings.mapNumbers = w == "ON";
      WriteLn(s.settings.mapNumbers ? "Ok, MAP draws the numbers of the locations."
                                    : "Ok, MAP draws the locations as symbols.");
      return;
    }
  }
  if (words.group != kNoWord) {
    const std::optional<int16_t> n = ParseNumber16(w);
    if (!n || *n < 0) {
      MapSyntax();
      return;
    }
    steps = *n;
  }
  // The current location as it is in memory; the others parsed from their
  // records into this table, each once, without touching the current one.
  std::map<Vnum, std::optional<MapRoom>> known;
  known[s.room.vnum] = MapRoomOf(s.room);
  const MapLookup lookup = [&known, &s](Vnum vnum) -> const MapRoom* {
    auto it = known.find(vnum);
    if (it == known.end()) {
      std::optional<MapRoom> m;
      if (const RecordAt at = FindRecord(s.world, RecordType::Room, vnum)) {
        Room r;
        ParseRoom(std::string_view(RecordText(at)), r);
        m = MapRoomOf(r);
      }
      it = known.emplace(vnum, m).first;
    }
    return it->second ? &*it->second : nullptr;
  };
  // A room every second row, a column for the exits between two rooms, and
  // room for a mark on each side; below the map the legend, the empty line
  // before the prompt, the prompt. With numbers a room is as wide as the
  // widest number drawn, and its mark: laid out for the current one's
  // first, then again if a wider one came in.
  const int rows = (kScreenHeight - 2 - (s.settings.compact ? 0 : 1) - 1) / 2;
  int width = numbers ? Digits(s.room.vnum) : 0;
  AreaLayout layout;
  for (int pass = 0; pass < 2; ++pass) {
    const int columns = (kScreenWidth - 1 - 1) / (width > 0 ? width + 2 : 2);
    layout = LayOutArea(s.room.vnum, lookup, steps, numbers ? columns : (kScreenWidth - 1) / 2, rows);
    if (!numbers) break;
    int widest = width;
    for (const PlacedRoom& p : layout.rooms) widest = std::max(widest, Digits(p.vnum));
    if (widest == width) break;
    width = widest;
  }
  const AreaPicture pic = DrawArea(layout, lookup, width);

  SetColor(NormalColor);
  for (size_t y = 0; y < pic.lines.size(); ++y) {
    const std::string& line = pic.lines[y];
    if (static_cast<int>(y) != pic.hereRow) {
      WriteLn(line);
      continue;
    }
    const size_t x = static_cast<size_t>(pic.hereColumn);
    const size_t n = static_cast<size_t>(pic.hereWidth);
    Write(line.substr(0, x));
    SetColor(HighColor);
    Write(line.substr(x, n));
    SetColor(NormalColor);
    WriteLn(x + n < line.size() ? line.substr(x + n) : std::string());
  }
  WriteLn(numbers ? kNumberedMapLegend : kMapLegend);
}

}  // namespace rk
