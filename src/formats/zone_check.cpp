#include "formats/zone_check.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "formats/records.h"
#include "formats/table_lines.h"
#include "formats/zone_edit.h"
#include "formats/zone_resets.h"

namespace rk {

namespace {

constexpr Weight kStop = Weight::kWillNotBoot;
constexpr Weight kDrop = Weight::kDisabledAtBoot;
constexpr Weight kPlay = Weight::kWrongInPlay;
constexpr Weight kInfo = Weight::kInformation;

// In the order of ZoneCheckKind. DikuMUD's reset_zone checks nothing: a
// command naming a record that does not exist looks it up as record -1, a
// door or a mobile that is not there is read through an empty pointer, and
// the boot fails where CircleMUD and tbaMUD disable the command with a log
// line.
constexpr std::array<CheckKindRow, kZoneCheckKinds> kZoneKinds = {{
    {"reset-missing-record", "Resets naming records that do not exist", {kStop, kDrop, kDrop},
     "renum_zone_table: \"Invalid vnum %d, cmd disabled\"; DikuMUD's reset_zone takes record -1 and fails"},
    {"reset-no-exit", "D resets of exits that do not exist", {kStop, kDrop, kDrop},
     "reset_zone: \"door does not exist, command disabled\"; DikuMUD's D reads an exit that is not there"},
    {"reset-no-mobile", "G and E resets with no mobile loaded before them", {kStop, kDrop, kDrop},
     "reset_zone: \"attempt to give obj to non-existant mob\" / \"trying to equip non-existant mob\", "
     "command disabled; DikuMUD's G and E give to no mobile"},
    {"reset-no-container", "P resets whose container is not in the world", {kStop, kDrop, kDrop},
     "reset_zone: \"target obj not found, command disabled\"; DikuMUD's P puts into no object"},
    {"reset-wear-position", "E resets to a position outside 0 to 17", {kStop, kDrop, kDrop},
     "reset_zone: \"invalid equipment pos number\"; DikuMUD's equip_char indexes past the equipment"},
    {"reset-wear-taken", "E resets to a position already worn", {kDrop, kDrop, kDrop},
     "equip_char: \"Char is already equipped\", the object stays nowhere"},
    {"reset-no-target", "T and V resets with nothing to attach to", {kDrop, kDrop, kDrop},
     "reset_zone: T and V attach to the mobile or object loaded before (tmob, tobj) or to a room that exists"},
    {"reset-no-door", "D resets of exits without a door", {kPlay, kPlay, kPlay},
     "reset_zone: D sets EX_CLOSED and EX_LOCKED on an exit whether or not it is a door"},
    {"reset-door-state", "D resets of a state other than 0, 1 or 2", {kPlay, kPlay, kPlay},
     "reset_zone: D takes the states 0, 1 and 2 and does nothing for others"},
    {"reset-wrong-wear", "Mobiles equipped where the object cannot be worn", {kPlay, kPlay, kPlay}},
    {"reset-if-never", "Resets whose \"if\" never holds", {kPlay, kPlay, kPlay},
     "reset_zone: a command whose if_flag is set runs only when last_cmd is 1; last_cmd starts at 0 "
     "(DikuMUD: 1) and a disabled or failing command leaves 0"},
    {"reset-max-never", "Resets whose max the commands before them always fill", {kPlay, kPlay, kPlay},
     "reset_zone: M, O, G, E and P load only while the copies in the world are fewer than the max"},
    {"reset-container-elsewhere", "P resets whose container no command before them in their zone loads",
     {kPlay, kPlay, kPlay},
     "reset_zone: P puts into get_obj_num(container), the newest copy anywhere in the world; with none, "
     "\"target obj not found, command disabled\" (DikuMUD: an empty pointer)"},
    {"locked-no-key", "Doors the resets lock that no key opens", {kPlay, kPlay, kPlay}},
    {"locked-key-not-reset", "Doors the resets lock whose key no reset loads", {kPlay, kPlay, kPlay},
     "reset_zone: D 2 sets EX_LOCKED; only a player holding the key object unlocks it"},
    {"key-no-object", "Door keys that name no object", {kInfo, kInfo, kInfo}},
    {"outside-zone", "Locations whose zone number names a zone that does not hold them", {kInfo, kInfo, kInfo}},
    {"not-reset", "Mobiles and objects no reset loads", {kInfo, kInfo, kInfo}},
    {"reset-unread", "Reset lines Roomkit does not read whole", {kInfo, kInfo, kInfo}},
    {"object-values", "Objects whose values the game reads wrongly", {kPlay, kPlay, kPlay}},
    // The loaders' check_object logs them and keeps the object.
    {"object-weight", "Objects of a weight or rent the loader refuses", {kPlay, kPlay, kPlay},
     "check_object: \"has negative weight\" (and its rent), logged; the object is kept"},
    {"not-takeable", "Objects to be carried that cannot be taken", {kInfo, kInfo, kInfo}},
    {"key-not-key", "Keys that are no KEY object", {kPlay, kPlay, kPlay}},
}};

std::string Num(long v) { return std::to_string(v); }

std::string Dir(int32_t d) {
  return d >= 0 && d < kExitSlots ? DirectionNames[static_cast<size_t>(d)] : "direction " + Num(d);
}

std::string FileOf(const ZoneCheckInput& in, const RoomLinks& links) {
  if (!in.files || links.file < 0 || static_cast<size_t>(links.file) >= in.files->size()) return {};
  return (*in.files)[static_cast<size_t>(links.file)];
}

const std::vector<RoomLinks>& RoomsOf(const ZoneCheckInput& in) {
  static const std::vector<RoomLinks> kNone;
  return in.rooms ? *in.rooms : kNone;
}
const std::vector<ObjectFacts>& ObjectsOf(const ZoneCheckInput& in) {
  static const std::vector<ObjectFacts> kNone;
  return in.objects ? *in.objects : kNone;
}

// The file a zone stands in: its own, or the one zone file of the world.
std::string FileOf(const ZoneCheckInput& in, const Zone& z) {
  if (!z.file.empty()) return z.file;
  return in.zoneFiles.empty() ? std::string() : in.zoneFiles.front().file;
}

std::string ZoneOf(const std::vector<Zone>& zones, const ZoneFinder& finder, int32_t vnum) {
  const int z = finder.Holding(vnum);
  return z < 0 ? "no zone" : "zone " + Num(zones[static_cast<size_t>(z)].number);
}

struct Builder {
  const ZoneCheckInput& in;
  ZoneCheckReport& r;

  void Add(ZoneCheckKind kind, std::string file, int line, std::string record, std::string text) {
    r.findings.push_back({kind, std::move(file), line, std::move(record), std::move(text)});
  }
  void AtCommand(ZoneCheckKind kind, const ResetRef& by, std::string text) {
    const Zone& z = in.zones[static_cast<size_t>(by.zone)];
    const ResetCommand& c = z.commands[static_cast<size_t>(by.command)];
    Add(kind, FileOf(in, z), c.line, "zone " + Num(z.number), std::string(1, c.command) + " " + text);
  }
  void AtRoom(ZoneCheckKind kind, const RoomLinks& links, std::string text) {
    Add(kind, FileOf(in, links), links.line, "location " + Num(links.vnum), std::move(text));
  }
};

ZoneCheckKind KindOf(ResetProblem p) {
  switch (p) {
    case ResetProblem::kMissingRoom:
    case ResetProblem::kMissingMobile:
    case ResetProblem::kMissingObject: return ZoneCheckKind::MissingRecord;
    case ResetProblem::kNoExit:
    case ResetProblem::kBadExit: return ZoneCheckKind::NoExitReset;
    case ResetProblem::kNoDoor: return ZoneCheckKind::NoDoorReset;
    case ResetProblem::kBadDoorState: return ZoneCheckKind::BadDoorState;
    case ResetProblem::kNoMobile: return ZoneCheckKind::NoMobileReset;
    case ResetProblem::kNoContainer: return ZoneCheckKind::NoContainer;
    case ResetProblem::kBadWearPosition: return ZoneCheckKind::BadWearPosition;
    case ResetProblem::kWearPositionTaken: return ZoneCheckKind::WearTaken;
    case ResetProblem::kNoTarget: return ZoneCheckKind::NoTarget;
    case ResetProblem::kNotWhole: return ZoneCheckKind::UnreadReset;
  }
  return ZoneCheckKind::UnreadReset;
}

std::string ProblemText(const ResetFinding& f, const ResetCommand& c) {
  switch (f.problem) {
    case ResetProblem::kMissingRoom: return "names location " + Num(f.number) + ", which does not exist.";
    case ResetProblem::kMissingMobile: return "names mobile " + Num(f.number) + ", which does not exist.";
    case ResetProblem::kMissingObject: return "names object " + Num(f.number) + ", which does not exist.";
    case ResetProblem::kNoExit: return "location " + Num(c.args[0]) + " has no exit " + Dir(f.number) + ".";
    case ResetProblem::kNoDoor:
      return "location " + Num(c.args[0]) + " " + Dir(f.number) + " has no door: the exit is closed for good.";
    case ResetProblem::kBadExit: return "location " + Num(c.args[0]) + ": " + Num(f.number) + " is no direction.";
    case ResetProblem::kBadDoorState: return "state " + Num(f.number) + " is not 0, 1 or 2; it sets nothing.";
    case ResetProblem::kNoMobile: return "object " + Num(f.number) + ": no mobile loaded before it in its zone.";
    case ResetProblem::kNoContainer: return "no copy of container " + Num(f.number) + " is in the world.";
    case ResetProblem::kBadWearPosition: return "wear position " + Num(f.number) + " is outside 0 to 17.";
    case ResetProblem::kWearPositionTaken:
      return "the mobile wears something at position " + Num(f.number) + " already; the object is lost.";
    case ResetProblem::kNoTarget: return "nothing loaded before it to attach to.";
    case ResetProblem::kNotWhole: return "its line lacks numbers; Roomkit does not run it.";
  }
  return {};
}

// A key the game takes for none: -1 (and 0, which worlds write for none);
// tbaMUD reads 65535 as none too.
bool NoKey(int32_t key, WorldFamily f) { return key == -1 || key == 0 || (f == WorldFamily::kTba && key == 65535); }

// The objects the resets equip where they cannot be worn.
void CheckWear(const ResetOutcome& outcome, const std::unordered_map<int32_t, const ObjectFacts*>& objectAt,
               Builder& b) {
  for (const ObjectLoad& o : outcome.objects) {
    if (o.place != ObjectPlace::kWorn || o.wearPosition < 0 || o.wearPosition >= kWearPositions) continue;
    const auto it = objectAt.find(o.vnum);
    if (it == objectAt.end() || WornAt(it->second->type, it->second->wear, o.wearPosition)) continue;
    b.AtCommand(ZoneCheckKind::WrongWear, o.by,
                "object " + Num(o.vnum) + " is worn at " + WearPositionName(o.wearPosition) + " (" +
                    Num(o.wearPosition) + "), which its wear flags do not allow.");
  }
}

// What holds of a command in every reset of its zone, not only the first:
// the game disables it at its first run and it stays so (a record, mobile,
// exit or container missing), it fails each time (a wear position outside
// 0 to 17), or nothing lasting is known.
enum class Lasting : uint8_t { kNone, kDisabled, kFails, kUnknown, kNoTarget };

Lasting LastingOf(ResetProblem p, const ZoneCheckInput& in) {
  switch (p) {
    case ResetProblem::kMissingRoom:
    case ResetProblem::kNoExit:
    case ResetProblem::kBadExit:
    case ResetProblem::kNoContainer: return Lasting::kDisabled;
    // Without the file the records are not known; nor, then, whether a
    // mobile stood before it.
    case ResetProblem::kMissingMobile:
    case ResetProblem::kNoMobile: return in.mobilesRead ? Lasting::kDisabled : Lasting::kUnknown;
    case ResetProblem::kMissingObject: return in.objectsRead ? Lasting::kDisabled : Lasting::kUnknown;
    case ResetProblem::kBadWearPosition: return Lasting::kFails;
    case ResetProblem::kNotWhole: return Lasting::kUnknown;
    case ResetProblem::kNoTarget: return Lasting::kNoTarget;
    default: return Lasting::kNone;  // the command succeeds all the same
  }
}

bool LoadsObject(const ResetCommand& c) { return std::string_view("OGEP").find(c.command) != std::string_view::npos; }

// The command after which no "if" holds: its place and why (no letter: the
// start of the zone, where the game has no command succeeded yet, DikuMUD
// aside).
struct NeverHead {
  int line = 0;
  char letter = 0;
  Lasting why = Lasting::kNone;
  bool max = false;  // its max is always reached
};

std::string HeadText(const NeverHead& h) {
  if (h.letter == 0) return "its \"if\" flag is set, and no command before it in its zone succeeds: it never runs.";
  const char* why = h.max                          ? "its max is always reached"
                    : h.why == Lasting::kDisabled ? "disabled at boot"
                                                  : "its wear position is outside 0 to 17";
  return "its \"if\" flag is set, and the " + std::string(1, h.letter) + " at line " + Num(h.line) +
         " before it never succeeds (" + why + "): it never runs.";
}

// One zone's commands run as every reset runs them, from the zone alone:
// whether last_cmd can be 1 in front of each command, and the fewest copies
// of each record that the commands before it leave in the world during the
// reset (copies other zones or earlier resets left only add to them). A
// command that always runs (no "if" flag) and is not disabled loads a copy
// while the copies are fewer than its max, so it leaves one more than the
// fewest before it; an R takes at most one away. G, E and P are not
// counted: a mobile or a container they need may be missing. The boot
// model's counts are no guide here: they hold copies of every zone.
struct ZoneFlow {
  const ZoneCheckInput& in;
  Builder& b;
  std::unordered_set<int32_t>& objectsLoaded;  // the objects some command of the world may load
  std::unordered_map<int32_t, int> mobiles, objects;  // the fewest copies so far
  std::unordered_set<int32_t> namedBefore;           // the objects this zone's commands named so far
  std::set<std::pair<int32_t, int32_t>> dikuLying;   // DikuMUD: (object, room) its counted O left lying
  bool never = false;  // last_cmd is 0 in front of the next command in every reset
  NeverHead head;

  // A loading command whose max the commands before it always fill.
  bool MaxNever(const ResetRef& ref, const ResetCommand& c, int copies, const char* kind) {
    const int32_t max = c.args[1];
    if (copies < max) return false;
    std::string text = "never loads " + std::string(kind) + " " + Num(c.args[0]) + ": ";
    if (max <= 0) text += "its max is " + Num(max) + ".";
    else
      text += "the commands before it in its zone always leave " + Num(copies) + (copies == 1 ? " copy" : " copies") +
              " in the world, and its max is " + Num(max) + ".";
    b.AtCommand(ZoneCheckKind::MaxNever, ref, text);
    return true;
  }

  // What a command that may run leaves: whether last_cmd is 0 behind it in
  // every reset.
  bool Runs(const ResetRef& ref, const ResetCommand& c, ResetResult boot, bool diku) {
    const int32_t v = c.args[0];
    switch (c.command) {
      case 'M': {
        int& copies = mobiles[v];
        if (MaxNever(ref, c, copies, "mobile")) return true;
        if (c.ifFlag == 0) ++copies;
        return false;
      }
      case 'O': {
        int& copies = objects[v];
        if (MaxNever(ref, c, copies, "object")) return true;
        objectsLoaded.insert(v);
        // DikuMUD's O loads nothing where a copy lies in the room already.
        const bool counted = c.ifFlag == 0 && (!diku || c.args[2] < 0 || dikuLying.insert({v, c.args[2]}).second);
        if (counted) ++copies;
        return false;
      }
      case 'G':
      case 'E':
      case 'P': {
        if (c.command == 'P' && !namedBefore.count(c.args[2]) && boot != ResetResult::kFailed)
          b.AtCommand(ZoneCheckKind::ContainerElsewhere, ref,
                      "object " + Num(v) + " goes into container " + Num(c.args[2]) +
                          ", which no command before it in its zone loads: into whichever copy is newest in the "
                          "world, and none left disables it.");
        const bool full = MaxNever(ref, c, objects[v], "object");
        if (!full) objectsLoaded.insert(v);
        return full;
      }
      case 'R': {
        int& copies = objects[c.args[1]];
        copies = std::max(0, copies - 1);
        return false;
      }
      default: return false;  // D, and a T or V that acts
    }
  }

  // One command: whether last_cmd is 0 behind it in every reset.
  void Step(const ResetRef& ref, const ResetCommand& c, Lasting l, ResetResult boot, bool diku) {
    const Zone& zone = in.zones[static_cast<size_t>(ref.zone)];
    if (c.ifFlag != 0 && never) {
      // Skipped each time: last_cmd stays 0.
      b.Add(ZoneCheckKind::IfNever, FileOf(in, zone), c.line, "zone " + Num(zone.number), HeadText(head));
    } else if (l == Lasting::kDisabled || l == Lasting::kFails) {
      never = true;
      head = {c.line, c.command, l, false};
    } else if (l == Lasting::kUnknown) {
      never = false;
      if (LoadsObject(c)) objectsLoaded.insert(c.args[0]);
    } else if (l != Lasting::kNoTarget) {  // a T or V that finds nothing leaves last_cmd as it was
      never = Runs(ref, c, boot, diku);
      if (never) head = {c.line, c.command, Lasting::kNone, true};
    }
    if (LoadsObject(c)) namedBefore.insert(c.args[0]);
  }

  void Run(int z, const std::vector<Lasting>& lasting, const std::vector<ResetResult>& boot) {
    const Zone& zone = in.zones[static_cast<size_t>(z)];
    const bool diku = zone.layout == ZoneLayout::kDiku;
    never = !diku;  // a reset starts with last_cmd 0 (DikuMUD's with 1)
    head = {};
    for (size_t k = 0; k < zone.commands.size(); ++k)
      Step({z, static_cast<int>(k)}, zone.commands[k], lasting[k], boot[k], diku);
  }
};

// Runs each zone's flow; returns the objects some command may load.
std::unordered_set<int32_t> CheckFlow(const ZoneCheckInput& in, const ResetOutcome& outcome, Builder& b) {
  std::vector<std::vector<Lasting>> lasting(in.zones.size());
  for (size_t z = 0; z < in.zones.size(); ++z) lasting[z].assign(in.zones[z].commands.size(), Lasting::kNone);
  for (const ResetFinding& f : outcome.findings) {
    Lasting& l = lasting[static_cast<size_t>(f.by.zone)][static_cast<size_t>(f.by.command)];
    const Lasting now = LastingOf(f.problem, in);
    if (now != Lasting::kNone && l == Lasting::kNone) l = now;
  }
  std::unordered_set<int32_t> loaded;
  for (size_t z = 0; z < in.zones.size(); ++z) {
    ZoneFlow flow{in, b, loaded, {}, {}, {}, {}, false, {}};
    flow.Run(static_cast<int>(z), lasting[z], outcome.results[z]);
  }
  return loaded;
}

// Returns the doors the resets lock, as room * 8 + exit.
// `loaderDone` waits for the zone loader's findings, which the resets' need
// only behind the boot model's run.
std::unordered_set<int64_t> CheckResets(const ZoneCheckInput& in, ZoneCheckReport& r,
                                        const std::function<void()>& loaderDone) {
  Builder b{in, r};
  ResetWorld world;
  const std::vector<RoomLinks>& rooms = RoomsOf(in);
  world.rooms.reserve(rooms.size());
  std::unordered_map<int32_t, size_t> roomAt;
  for (const RoomLinks& links : rooms) {
    ResetRoom room;
    room.vnum = links.vnum;
    for (int d = 0; d < kExitSlots; ++d)
      room.doorType[static_cast<size_t>(d)] = links.to[d] == kNoExit ? int16_t{-1} : links.doorType[d];
    roomAt.emplace(links.vnum, world.rooms.size());
    world.rooms.push_back(room);
  }
  if (in.mobiles) world.mobiles = NumberSetOf(*in.mobiles);
  std::unordered_map<int32_t, const ObjectFacts*> objectAt;
  for (const ObjectFacts& o : ObjectsOf(in)) objectAt.emplace(o.vnum, &o);
  world.objects = MakeNumberSet([&in](const auto& add) {
    for (const ObjectFacts& o : ObjectsOf(in)) add(o.vnum);
  });
  const ResetOutcome outcome = RunResets(in.zones, world);
  // The reset lines the zone loader finds at fault are told by it.
  loaderDone();
  std::unordered_set<std::string> loaderLines;
  for (const ZoneBootItem& item : r.boot) loaderLines.insert(item.file + ":" + Num(item.finding.line + 1));
  for (const ResetFinding& f : outcome.findings) {
    // What is not read cannot be missing.
    if (f.problem == ResetProblem::kMissingMobile && !in.mobilesRead) continue;
    if (f.problem == ResetProblem::kMissingObject && !in.objectsRead) continue;
    // Nor, then, whether a mobile stood before a G or E.
    if (f.problem == ResetProblem::kNoMobile && !in.mobilesRead) continue;
    const ResetCommand& c = CommandOf(in.zones, f.by);
    if (f.problem == ResetProblem::kNotWhole &&
        loaderLines.count(FileOf(in, in.zones[static_cast<size_t>(f.by.zone)]) + ":" + Num(c.line)))
      continue;
    b.AtCommand(KindOf(f.problem), f.by, ProblemText(f, c));
  }
  if (in.objectsRead) CheckWear(outcome, objectAt, b);
  const std::unordered_set<int32_t> loaded = CheckFlow(in, outcome, b);
  // The doors the resets lock, and whether a key opens them.
  std::unordered_set<int64_t> locked;
  for (const DoorReset& d : outcome.doors) {
    if (d.state != 2) continue;
    locked.insert(static_cast<int64_t>(d.room) * 8 + d.exit);
    const auto at = roomAt.find(d.room);
    if (at == roomAt.end() || !in.objectsRead) continue;
    const RoomLinks& links = rooms[at->second];
    const int32_t key = links.key[static_cast<size_t>(d.exit)];
    if (links.to[static_cast<size_t>(d.exit)] == kNoExit || links.doorType[static_cast<size_t>(d.exit)] <= 0) continue;
    if (!NoKey(key, in.family) && objectAt.count(key)) {
      if (!loaded.count(key))
        b.AtCommand(ZoneCheckKind::KeyNotReset, d.by,
                    "locks location " + Num(d.room) + " " + Dir(d.exit) + ", whose key " + Num(key) +
                        " no reset loads: no player can open it.");
      continue;
    }
    b.AtCommand(ZoneCheckKind::LockedNoKey, d.by,
                "locks location " + Num(d.room) + " " + Dir(d.exit) + ", " +
                    (NoKey(key, in.family) ? "which has no key." : "whose key " + Num(key) + " names no object."));
  }
  // A location whose zone number names a zone of the file that does not
  // hold it: the game reads no zone from the record (it takes the zone the
  // number falls in), so only the file is wrong.
  std::unordered_map<int32_t, size_t> zoneNumbered;  // the first zone of each number
  for (size_t k = 0; k < in.zones.size(); ++k) zoneNumbered.emplace(in.zones[k].number, k);
  for (const RoomLinks& links : rooms) {
    const auto at = zoneNumbered.find(links.zone);
    if (at == zoneNumbered.end()) continue;
    const Zone& z = in.zones[at->second];
    if (links.vnum < z.bottom || links.vnum > z.top)
      b.AtRoom(ZoneCheckKind::OutsideZone, links,
               "its zone number " + Num(z.number) + " names a zone of " + Num(z.bottom) + " to " + Num(z.top) + ".");
  }
  const ZoneFinder finder(in.zones);
  auto notReset = [&](LoaderKind kind, int32_t v) {
    const RecordRef at = in.checker ? in.checker->FirstOf(kind, v) : RecordRef{kind, v, 0, -1};
    const bool named = in.files && at.file >= 0 && static_cast<size_t>(at.file) < in.files->size();
    b.Add(ZoneCheckKind::NotReset, named ? (*in.files)[static_cast<size_t>(at.file)] : std::string(), at.line,
          RecordName(at), "no reset loads it (" + ZoneOf(in.zones, finder, v) + ").");
  };
  if (in.mobilesRead && in.mobiles)
    for (int32_t v : NotReset(in.zones, *in.mobiles, kMobileLoads)) notReset(LoaderKind::kMobile, v);
  if (in.objectsRead) {
    std::vector<int32_t> objects;
    for (const ObjectFacts& o : ObjectsOf(in)) objects.push_back(o.vnum);
    for (int32_t v : NotReset(in.zones, objects, kObjectLoads)) notReset(LoaderKind::kObject, v);
  }
  return locked;
}

// The zone loader over each zone file: one zone a file for CircleMUD and
// tbaMUD (a file of many zones, as DikuMUD keeps, is read zone by zone),
// the whole file for DikuMUD.
void CheckLoader(const ZoneCheckInput& in, ZoneCheckReport& r) {
  // The zones of each file, in their order: those of the file's name and
  // those of no file.
  std::unordered_map<std::string_view, std::vector<size_t>> zonesOf;
  std::vector<size_t> noFile;
  for (size_t k = 0; k < in.zones.size(); ++k) {
    if (in.zones[k].file.empty()) noFile.push_back(k);
    else zonesOf[in.zones[k].file].push_back(k);
  }
  for (const ZoneBytes& file : in.zoneFiles) {
    std::vector<size_t> zones;
    const auto own = zonesOf.find(file.file);
    if (own != zonesOf.end()) zones = own->second;
    zones.insert(zones.end(), noFile.begin(), noFile.end());
    std::sort(zones.begin(), zones.end());
    std::vector<std::pair<std::string_view, int>> runs;
    if (in.family == WorldFamily::kDiku) {
      runs.push_back({file.bytes, 0});
    } else {
      const TableSplit split = SplitTable(file.bytes);
      if (split.records.size() <= 1) runs.push_back({file.bytes, 0});
      else
        for (const RecordSpan& span : split.records) runs.push_back({span.bytes, span.firstLine - 1});
    }
    for (const auto& [bytes, base] : runs) {
      const BootRun run = RunZoneLoader(in.family, bytes);
      for (const BootFinding& f : run.findings) {
        ZoneBootItem item{file.file, 0, false, f};
        item.finding.line += base;
        for (const size_t k : zones)
          if (const Zone& z = in.zones[k]; z.line <= item.finding.line + 1) {
            item.zone = z.number;
            item.zoneKnown = true;
          }
        r.boot.push_back(std::move(item));
      }
    }
  }
}

}  // namespace

const CheckKindRow& ZoneKindRow(ZoneCheckKind kind) { return kZoneKinds[static_cast<size_t>(kind)]; }

size_t ZoneCheckReport::Count(ZoneCheckKind kind) const {
  return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                           [kind](const ZoneFinding& f) { return f.kind == kind; }));
}

std::array<size_t, kZoneCheckKinds> ZoneCheckReport::Counts() const {
  std::array<size_t, kZoneCheckKinds> n{};
  for (const ZoneFinding& f : findings) ++n[static_cast<size_t>(f.kind)];
  return n;
}

bool ZoneCheckReport::Checked(ZoneCheckKind kind) const {
  switch (kind) {
    case ZoneCheckKind::KeyNoObject: return objectsChecked;
    case ZoneCheckKind::ObjectValues:
    case ZoneCheckKind::ObjectWeight:
    case ZoneCheckKind::NotTakeable:
    case ZoneCheckKind::KeyNotKey: return objectRecordsChecked;
    case ZoneCheckKind::WrongWear:
    case ZoneCheckKind::LockedNoKey:
    case ZoneCheckKind::KeyNotReset: return objectsChecked && zonesChecked;
    default: return zonesChecked;
  }
}

bool ZoneCheckReport::Boots() const {
  for (const ZoneBootItem& item : boot)
    if (RuleRow(item.finding.rule).weight == Weight::kWillNotBoot) return false;
  return true;
}

ZoneCheckReport CheckZones(const ZoneCheckInput& in) {
  ZoneCheckReport r;
  r.zonesChecked = in.zonesRead;
  r.objectsChecked = in.objectsRead;
  std::unordered_set<int64_t> locked;
  if (in.zonesRead) {
    // The zone loader runs beside the boot model, into r.boot alone.
    std::exception_ptr fault;
    std::thread loader([&] {
      try {
        CheckLoader(in, r);
      } catch (...) {
        fault = std::current_exception();
      }
    });
    auto join = [&] {
      if (loader.joinable()) loader.join();
      if (fault) std::rethrow_exception(fault);
    };
    try {
      locked = CheckResets(in, r, join);
    } catch (...) {
      if (loader.joinable()) loader.join();
      throw;
    }
  }
  if (in.objectsRead) {
    std::unordered_set<int32_t> objects;
    for (const ObjectFacts& o : ObjectsOf(in)) objects.insert(o.vnum);
    Builder b{in, r};
    for (const RoomLinks& links : RoomsOf(in)) {
      for (int d = 0; d < kExitSlots; ++d) {
        const int32_t key = links.key[static_cast<size_t>(d)];
        if (links.to[d] == kNoExit || links.doorType[d] <= 0 || NoKey(key, in.family) || objects.count(key)) continue;
        // A door the resets lock is told with the reset that locks it.
        if (locked.count(static_cast<int64_t>(links.vnum) * 8 + d)) continue;
        b.AtRoom(ZoneCheckKind::KeyNoObject, links, Dir(d) + ": key " + Num(key) + " names no object.");
      }
    }
  }
  SortByKind(r.findings);
  return r;
}

void SortByKind(std::vector<ZoneFinding>& findings) {
  std::array<size_t, kZoneCheckKinds + 1> at{};
  for (const ZoneFinding& f : findings) ++at[static_cast<size_t>(f.kind) + 1];
  for (size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
  std::vector<ZoneFinding> sorted(findings.size());
  for (ZoneFinding& f : findings) sorted[at[static_cast<size_t>(f.kind)]++] = std::move(f);
  findings = std::move(sorted);
}

}  // namespace rk
