#include "formats/zone_resets.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace rk {

namespace {

// The run of all zones' commands, with what it has loaded so far.
struct ResetRun {
  const std::vector<Zone>& zones;
  ResetOutcome out;
  // (vnum, place in world.rooms), and the mobile and object vnums, sorted:
  // searched, not hashed, as a world of 100,000 locations is cheaper so.
  std::vector<std::pair<int32_t, size_t>> roomAt;
  const ResetWorld& world;
  std::vector<int32_t> mobiles, objects;
  // Beside each of the sorted mobiles and objects (the first of a number):
  // the copies in the world, and an object's loads.
  std::vector<int> mobileCount, objectCount;
  std::vector<std::vector<int>> copies;
  // Beside each place of roomAt: its place in `rooms`, or -1.
  std::vector<int> roomSlot;
  std::vector<RoomLoads> rooms;
  std::vector<DoorReset> doors;  // every state set, in the order set

  // The state of one zone's run.
  ResetRef ref;
  bool last = false;  // the command before succeeded
  int mob = -1;       // the mobile last loaded in this zone (G, E)
  int tmob = -1;      // the mobile the command before loaded (T, V)
  int tobj = -1;      // the object the command before loaded (T, V)

  ResetRun(const std::vector<Zone>& z, const ResetWorld& w)
      : zones(z), world(w), mobiles(w.mobiles), objects(w.objects) {
    roomAt.reserve(w.rooms.size());
    for (size_t k = 0; k < w.rooms.size(); ++k) roomAt.emplace_back(w.rooms[k].vnum, k);
    // The first of a number is the one found, as a map's emplace kept it.
    if (!std::is_sorted(roomAt.begin(), roomAt.end()))
      std::stable_sort(roomAt.begin(), roomAt.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!std::is_sorted(mobiles.begin(), mobiles.end())) std::sort(mobiles.begin(), mobiles.end());
    if (!std::is_sorted(objects.begin(), objects.end())) std::sort(objects.begin(), objects.end());
    mobileCount.assign(mobiles.size(), 0);
    objectCount.assign(objects.size(), 0);
    copies.resize(objects.size());
    roomSlot.assign(roomAt.size(), -1);
  }

  static size_t Slot(const std::vector<int32_t>& sorted, int32_t vnum) {
    return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), vnum) - sorted.begin());
  }
  // The copies of a mobile or an object the world holds: a record of the
  // number exists (the commands look before they load).
  int& MobileCount(int32_t vnum) { return mobileCount[Slot(mobiles, vnum)]; }
  int& ObjectCount(int32_t vnum) { return objectCount[Slot(objects, vnum)]; }

  // What the resets left in an existing room so far; made when `make`, else
  // null when nothing was.
  RoomLoads* LoadsAt(int32_t room, bool make) {
    const auto it = std::lower_bound(roomAt.begin(), roomAt.end(), room,
                                     [](const std::pair<int32_t, size_t>& e, int32_t v) { return e.first < v; });
    int& slot = roomSlot[static_cast<size_t>(it - roomAt.begin())];
    if (slot < 0) {
      if (!make) return nullptr;
      slot = static_cast<int>(rooms.size());
      rooms.emplace_back();
      rooms.back().room = room;
    }
    return &rooms[static_cast<size_t>(slot)];
  }

  // The place in world.rooms of the room `vnum` (the first of the number), or null.
  const size_t* RoomAt(int32_t vnum) const {
    const auto it = std::lower_bound(roomAt.begin(), roomAt.end(), vnum,
                                     [](const std::pair<int32_t, size_t>& e, int32_t v) { return e.first < v; });
    return it != roomAt.end() && it->first == vnum ? &it->second : nullptr;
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
      const bool there = problem == ResetProblem::kMissingRoom ? RoomAt(number) != nullptr
                         : problem == ResetProblem::kMissingMobile
                             ? std::binary_search(mobiles.begin(), mobiles.end(), number)
                             : std::binary_search(objects.begin(), objects.end(), number);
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
    const size_t slot = Slot(objects, vnum);
    ++objectCount[slot];
    copies[slot].push_back(k);
    tobj = k;
    return k;
  }

  // The newest copy of an object still in the world (the one the game's
  // lookup by number finds first), or -1.
  int NewestCopy(int32_t vnum) const {
    const std::vector<int>& loads = copies[Slot(objects, vnum)];
    for (auto k = loads.rbegin(); k != loads.rend(); ++k)
      if (!out.objects[static_cast<size_t>(*k)].removed) return *k;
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
    const int16_t door = world.rooms[*RoomAt(room)].doorType[static_cast<size_t>(exit)];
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

// The records of `all` that no command of the letters loads (its first
// argument), in the order of `all`.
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

}  // namespace

ResetOutcome RunResets(const std::vector<Zone>& zones, const ResetWorld& world) {
  // Zones without commands (as a new world's are) load nothing: no table of
  // the world is made for them.
  if (std::all_of(zones.begin(), zones.end(), [](const Zone& z) { return z.commands.empty(); })) {
    ResetOutcome out;
    out.results.resize(zones.size());
    out.mobilesNotReset = world.mobiles;
    out.objectsNotReset = world.objects;
    return out;
  }
  ResetRun run(zones, world);
  run.out.results.resize(zones.size());
  for (size_t z = 0; z < zones.size(); ++z) run.RunZone(static_cast<int>(z));
  ResetOutcome out = std::move(run.out);
  for (RoomLoads& loads : run.rooms)
    if (!loads.mobiles.empty() || !loads.objects.empty()) out.rooms.push_back(std::move(loads));
  std::sort(out.rooms.begin(), out.rooms.end(), [](const RoomLoads& a, const RoomLoads& b) { return a.room < b.room; });
  // The last state set on each exit stands.
  std::stable_sort(run.doors.begin(), run.doors.end(), [](const DoorReset& a, const DoorReset& b) {
    return a.room != b.room ? a.room < b.room : a.exit < b.exit;
  });
  for (size_t k = 0; k < run.doors.size(); ++k) {
    const DoorReset& d = run.doors[k];
    const bool lastOfExit =
        k + 1 == run.doors.size() || run.doors[k + 1].room != d.room || run.doors[k + 1].exit != d.exit;
    if (lastOfExit) out.doors.push_back(d);
  }
  out.mobilesNotReset = NotReset(zones, world.mobiles, "M");
  out.objectsNotReset = NotReset(zones, world.objects, "OGEP");
  return out;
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

}  // namespace rk
