/*
 * Edits a zone's reset commands for LOAD, UNLOAD and door starts, saves or gives up the changed
 * zone, and gives the journal its images of that zone. Edits go through ChangeZone;
 * `s.zones.changed` is the index of the one zone with unsaved changes, negative when there is
 * none, and saving, leaving and imaging all depend on it. A successful save is noted in the
 * journal with its file edit. For UNDO and REDO, TakeZoneImage copies the changed zone,
 * ZoneImageReady is asked before files are written, and PutZoneImage restores it. Door states kept
 * in the session are dropped where the commands behind them changed.
 */
#include "walk/zone_changes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/text_utils.h"
#include "files/zone_saving.h"
#include "formats/zone_edit.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "walk/doors.h"
#include "walk/reading.h"
#include "walk/room_contents.h"
#include "walk/saves.h"

namespace rk {

namespace {

std::string Num(int64_t v) { return std::to_string(v); }

// The index is not checked, so callers must hold a valid one; a negative number would turn into a
// huge index.
const Zone& ZoneAt(Session& s, int k) { return Zones(s).file.zones[static_cast<size_t>(k)]; }

// A change of the current zone, its refusal told.
bool Change(Session& s, const std::function<Status(Zone&)>& change) {
  const Status st = ChangeZone(s, change);
  if (!st) WriteLn("Not done: " + st.message + ".");
  return st.ok();
}

// How many copies the boot loaded by the command at `at` of zone `k`.
int LoadedBy(Session& s, int k, int at) {
  const ResetOutcome& o = Zones(s).outcome;
  // Each comparison adds 0 or 1. Both lists can be counted together, because the zone and command
  // index name a single command.
  int n = 0;
  for (const MobileLoad& m : o.mobiles) n += m.by.zone == k && m.by.command == at;
  for (const ObjectLoad& ob : o.objects) n += ob.by.zone == k && ob.by.command == at;
  return n;
}

// MOBILE or OBJECT (any word starting so), or nothing for a number.
enum class LoadKind { kMobile, kObject, kEither, kNone };
LoadKind KindWord(const std::string& w) {
  if (!w.empty() && w[0] == 'M') return LoadKind::kMobile;
  if (!w.empty() && w[0] == 'O') return LoadKind::kObject;
  // A plain number gives kEither, which UNLOAD accepts and LOAD refuses as lacking a kind.
  return ParseNumber32(w) ? LoadKind::kEither : LoadKind::kNone;
}

void LoadSyntax() {
  WriteLn("Syntax: LOAD MOBILE <Mobile#> [<max>]");
  WriteLn("        LOAD OBJECT <Object#> [<max>]");
}

// The loaded record's words, and the copies in the world once it ran
// beside the max.
void TellLoad(Session& s, bool mobile, int32_t vnum, int32_t max, int at) {
  const int k = CurrentZone(s);
  const std::string name = mobile ? MobileName(s, vnum) : ObjectName(s, vnum);
  const int loaded = LoadedBy(s, k, at);
  WriteLn("Ok, zone " + Num(ZoneAt(s, k).number) + " loads " + (mobile ? "mobile " : "object ") + name + " (" +
          Num(vnum) + ") here: " + Num(CopiesAfter(CountBootCopies(Zones(s).outcome), vnum, mobile, {k, at})) + " of max " + Num(max) + " at boot.");
  // The command was added all the same; it just loads nothing at boot while the copies before it
  // fill the max.
  if (loaded == 0) WriteLn("The copies the resets load before it reach the max already.");
}

}  // namespace

void LoadCommand(Session& s, Words& w) {
  const LoadKind kind = KindWord(NextWord(w));
  const std::optional<int32_t> vnum = ParseNumber32(NextWord(w));
  const std::string maxWord = NextWord(w);
  // The group tells whether the third word was there at all, so a missing max becomes 1 while a
  // max that is no number ends in the syntax lines.
  const bool noMax = w.group == kNoWord;
  const std::optional<int32_t> max = noMax ? std::optional<int32_t>(1) : ParseNumber32(maxWord);
  // A fourth word is looked for just when a third was found; finding one refuses the command.
  const bool more = !noMax && (NextWord(w), w.group != kNoWord);
  if ((kind != LoadKind::kMobile && kind != LoadKind::kObject) || !vnum || !max || more) {
    LoadSyntax();
    return;
  }
  if (*max < 0) {
    WriteLn("A max is 0 or more.");
    return;
  }
  const bool mobile = kind == LoadKind::kMobile;
  // The record must exist before the zone is touched, so a mistyped number adds no command.
  if (mobile ? !FindMobile(s, *vnum) : !FindObjectNumber(s, *vnum)) {
    WriteLn(std::string("There is no ") + (mobile ? "mobile " : "object ") + Num(*vnum) + ": make it first.");
    return;
  }
  const int32_t room = s.room.vnum;
  // Filled in by the callback with the place of the new command, and read just when the change
  // succeeded.
  int at = -1;
  const bool done = Change(s, [&](Zone& z) {
    const ZoneEditResult r = mobile ? AddMobile(z, room, *vnum, *max) : AddObject(z, room, *vnum, *max);
    at = r.at;
    return r.status;
  });
  if (done) TellLoad(s, mobile, *vnum, *max, at);
}

namespace {

// The last group of this location that loads `vnum` by `letter`, or -1.
int LoadingHere(const Zone& z, int32_t room, char letter, int32_t vnum) {
  // Later matches overwrite earlier ones, so with heads 4 and 9 both loading the record, 9 is
  // returned. Only the heads of groups are compared, not the commands that depend on them.
  int found = -1;
  for (const ResetGroup& g : RoomGroups(z, room)) {
    const ResetCommand& c = z.commands[static_cast<size_t>(g.head)];
    if (c.command == letter && c.args[0] == vnum) found = g.head;
  }
  return found;
}

}  // namespace

void UnloadCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  LoadKind kind = KindWord(word);
  // Without a kind word the first word is itself the number, so the next word is read just after
  // MOBILE or OBJECT.
  if (kind == LoadKind::kMobile || kind == LoadKind::kObject) word = NextWord(w);
  const std::optional<int32_t> vnum = ParseNumber32(word);
  const bool more = !word.empty() && (NextWord(w), w.group != kNoWord);
  if (kind == LoadKind::kNone || !vnum || more) {
    WriteLn("Syntax: UNLOAD [MOBILE|OBJECT] <Mobile#/Object#>");
    return;
  }
  const int k = CurrentZone(s);
  if (k < 0) {
    WriteLn("Not done: no zone holds location " + Num(s.room.vnum) + ".");
    return;
  }
  const Zone& z = ZoneAt(s, k);
  // A named kind turns off the search for the other one by giving it -1; with a bare number both
  // searches run.
  const int m = kind == LoadKind::kObject ? -1 : LoadingHere(z, s.room.vnum, 'M', *vnum);
  const int o = kind == LoadKind::kMobile ? -1 : LoadingHere(z, s.room.vnum, 'O', *vnum);
  // Can happen just for a bare number, since mobiles and objects are numbered apart.
  if (m >= 0 && o >= 0) {
    WriteLn("Both mobile and object " + Num(*vnum) + " are loaded here: say UNLOAD MOBILE or UNLOAD OBJECT.");
    return;
  }
  const int at = m >= 0 ? m : o;
  if (at < 0) {
    WriteLn("No command of zone " + Num(z.number) + " loads " + Num(*vnum) + " here.");
    return;
  }
  const size_t deps = Dependents(z, at).size();
  // The question defaults to no, because the dependents go together with the command that loads
  // the record.
  if (deps > 0 && !AskYesNo("This also removes the " + Num(static_cast<int64_t>(deps)) +
                                " command(s) that depend on it. Go ahead?",
                            false)) {
    WriteLn("Nothing done.");
    return;
  }
  const std::string what = (m >= 0 ? "mobile " + MobileName(s, *vnum) : "object " + ObjectName(s, *vnum));
  // A count of zero removed commands is turned into a refusal, so the success line is not shown
  // for it.
  if (Change(s, [at](Zone& zone) { return DeleteCommand(zone, at) > 0 ? Status{} : Refused("there is no such command"); }))
    WriteLn("Ok, zone " + Num(z.number) + " no longer loads " + what + " (" + Num(*vnum) + ") here.");
}

bool SetDoorStarts(Session& s, const std::vector<std::pair<int32_t, int>>& sides, int32_t state) {
  const bool done = Change(s, [&](Zone& z) {
    // Both sides or neither: the first side's refusal comes before any change.
    for (const auto& [room, exit] : sides)
      if (Status st = SetDoorState(z, room, exit, state).status; !st) return st;
    return Status{};
  });
  if (!done) return false;
  // The remembered states would otherwise be applied over the new starting state. The match is by
  // location, on either side of the door, so ApplyDoorStates afterwards works from the zone's
  // commands for these locations.
  std::erase_if(s.doors, [&](const DoorState& d) {
    for (const auto& [room, exit] : sides)
      if (d.roomA == room || d.roomB == room) return true;
    return false;
  });
  ApplyDoorStates(s);
  return true;
}

namespace {

// Needs a changed zone: `s.zones.changed` is used as an index without a test, which both callers
// make first.
bool SaveZoneNow(Session& s) {
  const Zone& z = ZoneAt(s, s.zones.changed);
  // Number and file name are copied before the save, so that noting it does not depend on which
  // zone counts as changed afterwards.
  const int32_t number = z.number;
  const std::string shown = ZoneFileOf(s.world, s.zones, z).shown;
  RewriteResult r = SaveChangedZone(s.world, s.zones);
  // The zone's file could not be read: the changes stay, the run goes on.
  ReportSave(s.settings, r);
  // A failed save is not noted, or UNDO would try to take back an edit the file never got.
  if (r.status) NoteSave(s, RecordType::Zone, number, shown, r.edit);
  if (r.reindexed) WriteLn("Answer no to the question to give the changes up and read the zone again.");
  return r.status.ok();
}

}  // namespace

void SaveZoneCommand(Session& s) {
  if (!ZonesFound(s.zones)) {
    WriteLn("The world has no zone file.");
    return;
  }
  if (s.zones.changed < 0) {
    WriteLn("No need to save. You haven't changed this zone.");
    return;
  }
  const Zone& z = ZoneAt(s, s.zones.changed);
  WriteLn("This will rewrite zone " + Num(z.number) + " in " + ZoneFileOf(s.world, s.zones, z).shown + ".");
  if (!AskYesNo("Are you sure you want to do this?", true)) return;
  WriteLabelled({"Saving Zone ", Num(z.number), " to disk."});
  // The result can be ignored here, as SaveZoneNow has told it and the changes stay after a
  // failure.
  SaveZoneNow(s);
}

void OfferZoneSave(Session& s) {
  if (s.zones.changed < 0) return;
  // A failed save comes round to the question again; the loop ends on a successful save or on a
  // "no".
  while (s.zones.changed >= 0) {
    const int32_t number = ZoneAt(s, s.zones.changed).number;
    if (!AskYesNo("Zone " + Num(number) + " not saved. Save it now?", true)) {
      TouchRecord(s.journal, RecordType::Zone, number);  // given up: a step, as a "no" for a location is
      if (Status st = DropZoneChange(s.world, s.zones); !st)
        WriteLn("The zone file cannot be read again: " + FailureText(st.err) + ".");
      WriteLn("Nothing done.");
      break;
    }
    if (SaveZoneNow(s)) break;
  }
  CompactNewline(s.settings);
  // Needed after a "no" as well, since dropping the change brings back the zone's earlier door
  // commands.
  ApplyDoorStates(s);
}

void LeaveZoneFor(Session& s, int32_t to) {
  if (s.zones.changed < 0) return;
  const Zone& z = ZoneAt(s, s.zones.changed);
  // Both bounds belong to the zone: with 3000 to 3099 changed, going to 3099 asks nothing and
  // going to 3100 offers the save.
  if (to >= z.bottom && to <= z.top) return;
  OfferZoneSave(s);
}

namespace {

// The changed zone as a step found or left it; `at` -1 for none.
struct ZoneImage {
  int at = -1;  // its place in the zones
  int32_t number = 0;
  // Compared with the number and place before the image is put back, to notice that another zone
  // now stands there.
  std::string file;
  Zone zone;
  Zone asRead;  // as its file held it when the change began
};

const ZoneImage& ImageOf(const RecordImage& image) { return std::any_cast<const ZoneImage&>(image.record); }

// The locations of the D commands that one of the two lists has and the
// other has not, as the doors are set.
std::vector<int32_t> DoorRoomsChanged(const std::vector<ResetCommand>& a, const std::vector<ResetCommand>& b) {
  auto same = [](const ResetCommand& x, const ResetCommand& y) { return x.args == y.args && x.ifFlag == y.ifFlag; };
  std::vector<int32_t> rooms;
  // Compares in both directions, so added and removed commands both count. A door whose state goes
  // from 0 to 1 differs on both sides and lists its location twice, which is harmless as the list
  // is just searched.
  for (const auto* from : {&a, &b}) {
    const auto* other = from == &a ? &b : &a;
    for (const ResetCommand& c : *from)
      if (std::none_of(other->begin(), other->end(), [&](const ResetCommand& o) { return same(c, o); }))
        rooms.push_back(c.args[0]);
  }
  return rooms;
}

std::vector<ResetCommand> DoorCommands(const WorldZones& zones, int k) {
  std::vector<ResetCommand> doors;
  // No zone, or an index past the end, counts as having no door commands.
  if (k < 0 || static_cast<size_t>(k) >= zones.file.zones.size()) return doors;
  for (const ResetCommand& c : zones.file.zones[static_cast<size_t>(k)].commands)
    if (c.command == 'D') doors.push_back(c);
  return doors;
}

}  // namespace

RecordImage TakeZoneImage(const Session& s) {
  RecordImage image;
  // Stays -1, like the image's place, when no zone is changed; putting such an image back means
  // dropping the change.
  image.vnum = -1;
  ZoneImage zone;
  if (s.zones.changed >= 0) {
    zone.at = s.zones.changed;
    zone.zone = s.zones.file.zones[static_cast<size_t>(zone.at)];
    zone.asRead = s.zones.changedAsRead;
    zone.number = zone.zone.number;
    zone.file = zone.zone.file;
    image.vnum = zone.number;
    // Makes EndStep record the change as unsaved, so that a later save can find it and join its
    // step.
    image.marks.saved = false;
  }
  image.record = std::move(zone);
  return image;
}

Readiness ZoneImageReady(Session& s, const Step& step, const RecordImage& image) {
  const ZoneImage& to = ImageOf(image);
  WorldZones& zones = s.zones;
  // With no changed zone to restore, or with that same zone still the changed one, no new change
  // has to be begun.
  if (to.at < 0 || zones.changed == to.at) return {};
  const size_t k = static_cast<size_t>(to.at);
  if (k >= zones.file.zones.size() || zones.file.zones[k].number != to.number || zones.file.zones[k].file != to.file)
    return {Refused("zone " + Num(to.number) + " is no longer where it was read")};
  // There is room for one changed zone at a time, so restoring this one would lose the other's
  // changes.
  if (zones.changed >= 0) return {Refused("zone " + Num(ZoneAt(s, zones.changed).number) + " is changed and not saved")};
  // A step that rewrote the zone's file gives it back as the change found it.
  const std::string shown = ZoneFileOf(s.world, zones, zones.file.zones[k]).shown;
  for (const FileEdit& e : step.edits)
    if (e.type == RecordType::Zone && e.file == shown) return {};
  // Otherwise the change was made to the zone as read then, not to one read
  // anew from a file that another program changed since.
  if (!SameZoneAsRead(zones.file.zones[k], to.asRead))
    return {Refused("zone " + Num(to.number) + " was read again from its file since")};
  const Status st = CheckZoneAsRead(s.world, zones, to.at);
  // A refusal here means the file differs from what was read; other errors mean it could not be
  // read, and get their own message.
  if (st.err == kRefused) return {Refused(shown + " was changed on disk by another program"), true};
  if (!st) return {Refused(shown + " cannot be read: " + FailureText(st.err))};
  return {};
}

void PutZoneImage(Session& s, const RecordImage& image) {
  const ZoneImage& to = ImageOf(image);
  WorldZones& zones = s.zones;
  // Chosen before anything is dropped: when the image has no zone, the one to compare is the zone
  // that is changed now.
  const int k = to.at >= 0 ? to.at : zones.changed;
  const std::vector<ResetCommand> doorsBefore = DoorCommands(zones, k);
  if (to.at < 0) {
    if (Status st = DropZoneChange(s.world, zones); !st)
      WriteLn("The zone file cannot be read again: " + FailureText(st.err) + ".");
  } else if (BeginZoneChange(s.world, zones, to.at)) {
    zones.file.zones[static_cast<size_t>(to.at)] = to.zone;
  }
  zones.ran = false;
  // Compares the door commands before and after, so door states of locations the step did not
  // alter are kept. UndoStep and RedoStep apply the door states afterwards.
  const std::vector<int32_t> rooms = DoorRoomsChanged(doorsBefore, DoorCommands(zones, k));
  std::erase_if(s.doors, [&rooms](const DoorState& d) {
    return std::find(rooms.begin(), rooms.end(), d.roomA) != rooms.end() ||
           std::find(rooms.begin(), rooms.end(), d.roomB) != rooms.end();
  });
}

}  // namespace rk
