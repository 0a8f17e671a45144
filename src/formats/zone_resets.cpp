#include "formats/zone_resets.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace rk {

namespace {

// The places of the rooms' numbers in the rooms handed in, the first place
// of each: a table indexed by the number where the numbers lie close
// together (as a world's do), else the (number, place) pairs sorted and
// searched. The D commands look up a room's door types there.
struct NumberPlaces {
  int32_t low = 0;
  std::vector<int> dense;  // number - low -> place, -1 for none
  std::vector<std::pair<int32_t, int>> sorted;
  bool isDense = false;

  explicit NumberPlaces(const std::vector<ResetRoom>& rooms) {
    if (rooms.empty()) return;
    const auto [lo, hi] = std::minmax_element(rooms.begin(), rooms.end(),
                                              [](const ResetRoom& a, const ResetRoom& b) { return a.vnum < b.vnum; });
    low = lo->vnum;
    const int64_t span = int64_t{hi->vnum} - low + 1;
    isDense = span <= 4 * static_cast<int64_t>(rooms.size()) + 1024;
    if (isDense) {
      dense.assign(static_cast<size_t>(span), -1);
      for (size_t k = rooms.size(); k-- > 0;) dense[static_cast<size_t>(rooms[k].vnum - low)] = static_cast<int>(k);
      return;
    }
    sorted.reserve(rooms.size());
    for (size_t k = 0; k < rooms.size(); ++k) sorted.emplace_back(rooms[k].vnum, static_cast<int>(k));
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The first place of `number`, or -1.
  int Find(int32_t number) const {
    if (isDense) {
      const int64_t at = int64_t{number} - low;
      return at >= 0 && at < static_cast<int64_t>(dense.size()) ? dense[static_cast<size_t>(at)] : -1;
    }
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), number,
                                     [](const std::pair<int32_t, int>& e, int32_t v) { return e.first < v; });
    return it != sorted.end() && it->first == number ? it->second : -1;
  }
};

}  // namespace

bool NumberSet::Has(int32_t number) const {
  if (dense) {
    const int64_t at = int64_t{number} - low;
    return at >= 0 && at < static_cast<int64_t>(bits.size()) && bits[static_cast<size_t>(at)];
  }
  return std::binary_search(sorted.begin(), sorted.end(), number);
}

NumberSet NumberSetOf(const std::vector<int32_t>& numbers) {
  return MakeNumberSet([&numbers](const auto& add) {
    for (int32_t n : numbers) add(n);
  });
}

namespace {

// The run of all zones' commands, with what it has loaded so far.
struct ResetRun {
  const std::vector<Zone>& zones;
  ResetOutcome out;
  const ResetWorld& world;
  // Where each number stands in world.rooms.
  NumberPlaces roomAt;
  // By the number of each mobile and object loaded: the copies in the
  // world, and an object's newest load; beside each object load, the load
  // of the same number before it (-1 for none). No table the size of the
  // world: a first display runs a few zones of a large world.
  std::unordered_map<int32_t, int> mobileCount, objectCount, newestCopy;
  std::vector<int> olderCopy;
  // By room number, the rooms with loads: their place in `rooms`.
  std::unordered_map<int32_t, int> roomSlot;
  std::vector<RoomLoads> rooms;
  std::vector<DoorReset> doors;  // every state set, in the order set

  // The state of one zone's run.
  ResetRef ref;
  bool last = false;  // the command before succeeded
  int mob = -1;       // the mobile last loaded in this zone (G, E)
  int tmob = -1;      // the mobile the command before loaded (T, V)
  int tobj = -1;      // the object the command before loaded (T, V)

  ResetRun(const std::vector<Zone>& z, const ResetWorld& w)
      : zones(z), world(w), roomAt(w.rooms) {}

  // The copies of a mobile or an object the world holds: a record of the
  // number exists (the commands look before they load).
  int& MobileCount(int32_t vnum) { return mobileCount[vnum]; }
  int& ObjectCount(int32_t vnum) { return objectCount[vnum]; }

  // What the resets left in an existing room so far; made when `make`, else
  // null when nothing was.
  RoomLoads* LoadsAt(int32_t room, bool make) {
    auto it = roomSlot.find(room);
    if (it == roomSlot.end()) {
      if (!make) return nullptr;
      it = roomSlot.emplace(room, static_cast<int>(rooms.size())).first;
      rooms.emplace_back();
      rooms.back().room = room;
    }
    return &rooms[static_cast<size_t>(it->second)];
  }

  ResetResult Fail(ResetProblem problem, int32_t number) {
    out.findings.push_back({problem, ref, number});
    last = false;
    return ResetResult::kFailed;
  }
  // Fails unless the records the command names exist: each pair is a kind
  // of record (the problem if missing) and its number.
  bool Exist(std::initializer_list<std::pair<ResetProblem, int32_t>> named) {
    for (const auto& [problem, number] : named) {
      const bool there = problem == ResetProblem::kMissingRoom
                             ? (world.rooms.empty() ? world.roomNumbers.Has(number) : roomAt.Find(number) >= 0)
                         : problem == ResetProblem::kMissingMobile ? world.mobiles.Has(number)
                                                                   : world.objects.Has(number);
      if (!there) {
        Fail(problem, number);
        return false;
      }
    }
    return true;
  }

  // As many copies as the max in the world already: the command loads
  // nothing, and the commands flagged behind it do not run.
  bool Full(int copies, int32_t max) {
    if (copies < max) return false;
    last = false;
    return true;
  }

  int NewObject(int32_t vnum, ObjectPlace place) {
    ObjectLoad o;
    o.vnum = vnum;
    o.by = ref;
    o.place = place;
    out.objects.push_back(std::move(o));
    const int k = static_cast<int>(out.objects.size()) - 1;
    ++objectCount[vnum];
    const auto [newest, first] = newestCopy.try_emplace(vnum, k);
    olderCopy.push_back(first ? -1 : newest->second);
    newest->second = k;
    tobj = k;
    return k;
  }

  // The newest copy of an object still in the world (the one the game's
  // lookup by number finds first), or -1.
  int NewestCopy(int32_t vnum) const {
    const auto newest = newestCopy.find(vnum);
    if (newest == newestCopy.end()) return -1;
    for (int k = newest->second; k >= 0; k = olderCopy[static_cast<size_t>(k)])
      if (!out.objects[static_cast<size_t>(k)].removed) return k;
    return -1;
  }

  // Takes an object out of the world with all it holds (a stack, not
  // recursion: a zone may nest objects as deep as it has lines).
  void Remove(int k) {
    std::vector<int> todo = {k};
    while (!todo.empty()) {
      ObjectLoad& o = out.objects[static_cast<size_t>(todo.back())];
      todo.pop_back();
      o.removed = true;
      --ObjectCount(o.vnum);
      todo.insert(todo.end(), o.contents.begin(), o.contents.end());
    }
  }

  ResetResult LoadMobile(const ResetCommand& c) {
    tobj = -1;
    const int32_t vnum = c.args[0], max = c.args[1], room = c.args[2];
    if (!Exist({{ResetProblem::kMissingMobile, vnum}, {ResetProblem::kMissingRoom, room}}))
      return ResetResult::kFailed;
    if (Full(MobileCount(vnum), max)) return ResetResult::kAtMax;
    MobileLoad m;
    m.vnum = vnum;
    m.room = room;
    m.by = ref;
    out.mobiles.push_back(std::move(m));
    mob = tmob = static_cast<int>(out.mobiles.size()) - 1;
    ++MobileCount(vnum);
    LoadsAt(room, true)->mobiles.push_back(mob);
    last = true;
    return ResetResult::kDone;
  }

  ResetResult LoadObject(const ResetCommand& c, bool diku) {
    tmob = -1;
    const int32_t vnum = c.args[0], max = c.args[1], room = c.args[2];
    const bool nowhere = diku ? room < 0 : room == -1;
    if (!Exist({{ResetProblem::kMissingObject, vnum}}) ||
        (!nowhere && !Exist({{ResetProblem::kMissingRoom, room}})))
      return ResetResult::kFailed;
    if (Full(ObjectCount(vnum), max)) return ResetResult::kAtMax;
    if (diku && !nowhere) {
      if (const RoomLoads* there = LoadsAt(room, false))
        for (int k : there->objects)
          if (out.objects[static_cast<size_t>(k)].vnum == vnum && !out.objects[static_cast<size_t>(k)].removed) {
            last = false;
            return ResetResult::kPresent;
          }
    }
    const int k = NewObject(vnum, nowhere ? ObjectPlace::kNowhere : ObjectPlace::kRoom);
    if (!nowhere) {
      out.objects[static_cast<size_t>(k)].room = room;
      LoadsAt(room, true)->objects.push_back(k);
    }
    last = true;
    return ResetResult::kDone;
  }

  ResetResult Put(const ResetCommand& c) {
    tmob = -1;
    const int32_t vnum = c.args[0], max = c.args[1], into = c.args[2];
    if (!Exist({{ResetProblem::kMissingObject, vnum}, {ResetProblem::kMissingObject, into}}))
      return ResetResult::kFailed;
    if (Full(ObjectCount(vnum), max)) return ResetResult::kAtMax;
    const int container = NewestCopy(into);
    if (container < 0) return Fail(ResetProblem::kNoContainer, into);
    const int k = NewObject(vnum, ObjectPlace::kInside);
    out.objects[static_cast<size_t>(k)].holder = container;
    out.objects[static_cast<size_t>(container)].contents.push_back(k);
    last = true;
    return ResetResult::kDone;
  }

  // G and E.
  ResetResult Give(const ResetCommand& c) {
    tmob = -1;
    const bool equip = c.command == 'E';
    const int32_t vnum = c.args[0], max = c.args[1], position = c.args[2];
    if (!Exist({{ResetProblem::kMissingObject, vnum}})) return ResetResult::kFailed;
    if (mob < 0) return Fail(ResetProblem::kNoMobile, vnum);
    if (Full(ObjectCount(vnum), max)) return ResetResult::kAtMax;
    if (equip && (position < 0 || position >= kWearPositions)) return Fail(ResetProblem::kBadWearPosition, position);
    MobileLoad& m = out.mobiles[static_cast<size_t>(mob)];
    bool taken = false;
    if (equip)
      for (int w : m.worn) taken = taken || out.objects[static_cast<size_t>(w)].wearPosition == position;
    const int k = NewObject(vnum, !equip ? ObjectPlace::kCarried : taken ? ObjectPlace::kNowhere : ObjectPlace::kWorn);
    last = true;
    if (taken) {
      out.findings.push_back({ResetProblem::kWearPositionTaken, ref, position});
      return ResetResult::kDone;
    }
    ObjectLoad& o = out.objects[static_cast<size_t>(k)];
    o.holder = mob;
    if (equip) {
      o.wearPosition = position;
      m.worn.push_back(k);
    } else {
      m.carried.push_back(k);
    }
    return ResetResult::kDone;
  }

  ResetResult RemoveFromRoom(const ResetCommand& c) {
    tmob = tobj = -1;
    const int32_t room = c.args[0], vnum = c.args[1];
    if (!Exist({{ResetProblem::kMissingRoom, room}, {ResetProblem::kMissingObject, vnum}}))
      return ResetResult::kFailed;
    if (RoomLoads* there = LoadsAt(room, false)) {
      std::vector<int>& lying = there->objects;
      for (auto k = lying.rbegin(); k != lying.rend(); ++k)
        if (out.objects[static_cast<size_t>(*k)].vnum == vnum) {
          Remove(*k);
          lying.erase(std::next(k).base());
          break;
        }
    }
    last = true;
    return ResetResult::kDone;
  }

  ResetResult Door(const ResetCommand& c) {
    tmob = tobj = -1;
    const int32_t room = c.args[0], exit = c.args[1], state = c.args[2];
    if (!Exist({{ResetProblem::kMissingRoom, room}})) return ResetResult::kFailed;
    if (exit < 0 || exit >= kExitSlots) return Fail(ResetProblem::kBadExit, exit);
    // Rooms given by their numbers alone have every exit, without a door.
    const int16_t door =
        world.rooms.empty() ? int16_t{0}
                            : world.rooms[static_cast<size_t>(roomAt.Find(room))].doorType[static_cast<size_t>(exit)];
    if (door < 0) return Fail(ResetProblem::kNoExit, exit);
    if (door == 0) out.findings.push_back({ResetProblem::kNoDoor, ref, exit});
    if (state < 0 || state > 2) out.findings.push_back({ResetProblem::kBadDoorState, ref, state});
    else doors.push_back(DoorReset{room, exit, state, ref});
    last = true;
    return ResetResult::kDone;
  }

  // T and V: attach to the mobile or object the command before loaded, or
  // to a room.
  ResetResult Attach(const ResetCommand& c) {
    const int32_t type = c.args[0];
    if (type == 2) {
      if (!Exist({{ResetProblem::kMissingRoom, c.args[2]}})) return ResetResult::kFailed;
    } else if (!((type == 0 && tmob >= 0) || (type == 1 && tobj >= 0))) {
      // Nothing happens; the game leaves the success of the command before.
      out.findings.push_back({ResetProblem::kNoTarget, ref, type});
      return ResetResult::kFailed;
    }
    last = true;
    return ResetResult::kDone;
  }

  ResetResult Run(const ResetCommand& c, bool diku) {
    if (!c.whole) return Fail(ResetProblem::kNotWhole, 0);
    if (c.ifFlag != 0 && !last) return ResetResult::kSkipped;
    switch (c.command) {
      case 'M': return LoadMobile(c);
      case 'O': return LoadObject(c, diku);
      case 'P': return Put(c);
      case 'G':
      case 'E': return Give(c);
      case 'R': return RemoveFromRoom(c);
      case 'D': return Door(c);
      default: return Attach(c);
    }
  }

  void RunZone(int z) {
    const Zone& zone = zones[static_cast<size_t>(z)];
    const bool diku = zone.layout == ZoneLayout::kDiku;
    last = diku;  // DikuMUD starts a zone as if a command had succeeded
    mob = tmob = tobj = -1;
    std::vector<ResetResult>& results = out.results[static_cast<size_t>(z)];
    results.reserve(zone.commands.size());
    for (size_t k = 0; k < zone.commands.size(); ++k) {
      ref = {z, static_cast<int>(k)};
      results.push_back(Run(zone.commands[k], diku));
    }
  }
};

}  // namespace

ResetOutcome RunResets(const std::vector<Zone>& zones, const ResetWorld& world, size_t zonesRun) {
  const size_t run = std::min(zonesRun, zones.size());
  // Zones without commands (as a new world's are) load nothing: no table of
  // the world is made for them.
  if (std::all_of(zones.begin(), zones.begin() + static_cast<ptrdiff_t>(run),
                  [](const Zone& z) { return z.commands.empty(); })) {
    ResetOutcome out;
    out.results.resize(run);
    return out;
  }
  ResetRun reset(zones, world);
  reset.out.results.resize(run);
  for (size_t z = 0; z < run; ++z) reset.RunZone(static_cast<int>(z));
  ResetOutcome out = std::move(reset.out);
  for (RoomLoads& loads : reset.rooms)
    if (!loads.mobiles.empty() || !loads.objects.empty()) out.rooms.push_back(std::move(loads));
  std::sort(out.rooms.begin(), out.rooms.end(), [](const RoomLoads& a, const RoomLoads& b) { return a.room < b.room; });
  // The last state set on each exit stands.
  std::vector<DoorReset>& doors = reset.doors;
  std::stable_sort(doors.begin(), doors.end(), [](const DoorReset& a, const DoorReset& b) {
    return a.room != b.room ? a.room < b.room : a.exit < b.exit;
  });
  for (size_t k = 0; k < doors.size(); ++k) {
    const DoorReset& d = doors[k];
    const bool lastOfExit =
        k + 1 == doors.size() || doors[k + 1].room != d.room || doors[k + 1].exit != d.exit;
    if (lastOfExit) out.doors.push_back(d);
  }
  return out;
}

std::vector<int32_t> NotReset(const std::vector<Zone>& zones, const std::vector<int32_t>& all,
                              std::string_view letters) {
  std::unordered_set<int32_t> named;
  for (const Zone& z : zones)
    for (const ResetCommand& c : z.commands)
      if (letters.find(c.command) != std::string_view::npos) named.insert(c.args[0]);
  std::vector<int32_t> left;
  for (int32_t v : all)
    if (!named.count(v)) left.push_back(v);
  return left;
}


namespace {

// The room a command loads into, removes from or sets a door of, or none.
std::optional<int32_t> RoomNamed(const ResetCommand& c) {
  switch (c.command) {
    case 'M':
    case 'O': return c.args[2];
    case 'D':
    case 'R': return c.args[0];
    default: return std::nullopt;
  }
}

}  // namespace

size_t ZonesReaching(const std::vector<Zone>& zones, int32_t room) {
  for (size_t z = zones.size(); z-- > 0;) {
    const std::vector<ResetCommand>& commands = zones[z].commands;
    if (std::any_of(commands.begin(), commands.end(), [room](const ResetCommand& c) { return RoomNamed(c) == room; }))
      return z + 1;
  }
  return 0;
}

const RoomLoads* LoadsIn(const ResetOutcome& outcome, int32_t room) {
  const auto it = std::lower_bound(outcome.rooms.begin(), outcome.rooms.end(), room,
                                   [](const RoomLoads& r, int32_t v) { return r.room < v; });
  return it != outcome.rooms.end() && it->room == room ? &*it : nullptr;
}

const DoorReset* DoorResetOf(const ResetOutcome& outcome, int32_t room, int exit) {
  const auto it = std::lower_bound(outcome.doors.begin(), outcome.doors.end(), std::pair{room, exit},
                                   [](const DoorReset& d, const std::pair<int32_t, int>& v) {
                                     return d.room != v.first ? d.room < v.first : d.exit < v.second;
                                   });
  return it != outcome.doors.end() && it->room == room && it->exit == exit ? &*it : nullptr;
}

std::vector<int> LoadsOfMobile(const ResetOutcome& outcome, int32_t vnum) {
  std::vector<int> loads;
  for (size_t k = 0; k < outcome.mobiles.size(); ++k)
    if (outcome.mobiles[k].vnum == vnum) loads.push_back(static_cast<int>(k));
  return loads;
}

const ResetCommand& CommandOf(const std::vector<Zone>& zones, const ResetRef& ref) {
  return zones[static_cast<size_t>(ref.zone)].commands[static_cast<size_t>(ref.command)];
}

namespace {
bool Before(const ResetRef& a, const ResetRef& b) {
  return a.zone != b.zone ? a.zone < b.zone : a.command < b.command;
}
}  // namespace

BootCopies CountBootCopies(const ResetOutcome& outcome) {
  BootCopies c;
  for (const MobileLoad& m : outcome.mobiles) c.mobiles[m.vnum].push_back(m.by);
  for (const ObjectLoad& o : outcome.objects) c.objects[o.vnum].push_back(o.by);
  return c;
}

int CopiesAfter(const BootCopies& copies, int32_t vnum, bool mobile, const ResetRef& at) {
  const auto& loads = mobile ? copies.mobiles : copies.objects;
  const auto it = loads.find(vnum);
  if (it == loads.end()) return 0;
  // The loads stand in boot order: those up to `at` came first.
  const auto end = std::upper_bound(it->second.begin(), it->second.end(), at, Before);
  return static_cast<int>(end - it->second.begin());
}

}  // namespace rk
