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

AreaPicture DrawArea(const AreaLayout& layout, const MapLookup& lookup) {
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
  AreaPicture pic;
  pic.lines.assign(static_cast<size_t>(bottom - top + 1), std::string(static_cast<size_t>(right - left + 1), ' '));
  auto at = [&](int x, int y) -> char& { return pic.lines[static_cast<size_t>(y - top)][static_cast<size_t>(x - left)]; };
  for (const auto& [cell, m] : marks) at(cell.first, cell.second) = MarkChar(m, cell.first % 2 == 0);
  for (const PlacedRoom& p : layout.rooms) {
    const MapRoom* room = lookup(p.vnum);
    at(2 * p.x, 2 * p.y) = room ? RoomChar(*room) : '#';
  }
  if (!layout.rooms.empty()) {
    const PlacedRoom& here = layout.rooms.front();
    at(2 * here.x, 2 * here.y) = '@';
    pic.hereColumn = 2 * here.x - left;
    pic.hereRow = 2 * here.y - top;
  }
  for (std::string& line : pic.lines) line.erase(line.find_last_not_of(' ') + 1);
  return pic;
}

void MapCommand(Session& s, Words& words) {
  int steps = -1;
  const std::string w = NextWord(words);
  if (words.group != kNoWord) {
    const std::optional<int16_t> n = ParseNumber16(w);
    if (!n || *n < 0) {
      WriteLn("Syntax: MAP [<Steps>]");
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
  // A room every second column and row, with room for a mark on each side;
  // below the map the legend, the empty line before the prompt, the prompt.
  const int columns = (kScreenWidth - 1) / 2;
  const int rows = (kScreenHeight - 2 - (s.settings.compact ? 0 : 1) - 1) / 2;
  const AreaPicture pic = DrawArea(LayOutArea(s.room.vnum, lookup, steps, columns, rows), lookup);

  SetColor(NormalColor);
  for (size_t y = 0; y < pic.lines.size(); ++y) {
    const std::string& line = pic.lines[y];
    if (static_cast<int>(y) != pic.hereRow) {
      WriteLn(line);
      continue;
    }
    const size_t x = static_cast<size_t>(pic.hereColumn);
    Write(line.substr(0, x));
    SetColor(HighColor);
    Write(line.substr(x, 1));
    SetColor(NormalColor);
    WriteLn(line.substr(x + 1));
  }
  WriteLn(kMapLegend);
}

}  // namespace rk
