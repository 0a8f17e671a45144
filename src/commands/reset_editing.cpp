#include "commands/reset_editing.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/reset_tree.h"
#include "commands/reset_words.h"
#include "core/text_utils.h"
#include "editors/full_screen.h"
#include "editors/reset_editor.h"
#include "editors/zone_editor.h"
#include "files/object_files.h"
#include "files/world_zones.h"
#include "formats/zone_edit.h"
#include "formats/zone_tree.h"
#include "formats/zone_writer.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "walk/doors.h"
#include "walk/reading.h"
#include "walk/room_contents.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

// The place in the zones of the one that holds the current location, its
// change begun (an editor's use counts as a change, as the other editors'
// do), or -1 after saying why it cannot be changed.
int ZoneToEdit(Session& s) {
  if (Zones(s).file.zones.empty()) {
    WriteLn("The world has no zone file.");
    return -1;
  }
  const int z = CurrentZone(s);
  if (z < 0) {
    WriteLn("No zone holds this location.");
    return -1;
  }
  if (const Status st = ChangeZone(s, [](Zone&) { return Status{}; }); !st.ok()) {
    WriteLn("The zone cannot be edited: " + st.message + ".");
    return -1;
  }
  return z;
}

// Whether every typed word is a whole word of the index name.
bool NameHolds(const std::string& name, const std::vector<std::string>& words) {
  std::istringstream in(name);
  std::vector<std::string> own;
  for (std::string w; in >> w;) own.push_back(w);
  for (const std::string& w : words)
    if (std::find(own.begin(), own.end(), w) == own.end()) return false;
  return true;
}

// The first record of the kind (in file order) whose index name holds the
// words, or -1.
int32_t RecordByWords(Session& s, RecordType type, const std::string& typed) {
  std::string upper = typed;
  UpperCase(upper);
  std::istringstream in(upper);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  for (RecordFile& f : FilesOf(s.world, type)) {
    if (type == RecordType::Object && !ReadObjectNames(f).ok()) continue;
    for (int e = 1; e <= f.total && static_cast<size_t>(e) < NameCount(f.names); ++e)
      if (NameHolds(IndexName(f, e), words)) return f.index[static_cast<size_t>(e)].vnum;
  }
  return -1;
}

RecordPick PickRecord(Session& s, const std::string& typed, bool mobile) {
  const char* kind = mobile ? "mobile" : "object";
  RecordPick p;
  if (const std::optional<Vnum> n = ParseNumber32(typed)) {
    p.vnum = *n;
    AddOffset(s.settings.offset, p.vnum);
    const bool there = mobile ? FindMobile(s, p.vnum) : FindObjectNumber(s, p.vnum);
    if (!there) p.refusal = std::string("No ") + kind + " has the number " + Num(p.vnum) + ".";
    return p;
  }
  p.vnum = RecordByWords(s, mobile ? RecordType::Mobile : RecordType::Object, typed);
  if (p.vnum < 0) p.refusal = std::string("No ") + kind + " is called \"" + typed + "\".";
  return p;
}

std::string WearRefusalOf(Session& s, int32_t vnum, int32_t position) {
  const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, vnum));
  if (!o) return "there is no object " + Num(vnum) + ".";
  const std::string why = WearRefusal(o->type, o->wearFlags[0], position);
  return why.empty() ? why : NamedObject(s, vnum) + ": " + why;
}

std::string NotContainer(Session& s, int32_t vnum) {
  const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, vnum));
  if (!o) return "there is no object " + Num(vnum) + " to put things into.";
  if (o->type == kItemContainer) return "";
  return NamedObject(s, vnum) + " is no container (its type is " + ItemTypeName(ObjectTablesOf(s, *o), o->type) + ").";
}

// The rows of the list in words: the working copy run with the other
// zones as a boot runs them, for the copies beside each max.
std::vector<std::string> RowTexts(Session& s, int z, const ResetWorld& world, const Zone& draft,
                                  const std::vector<int>& rows) {
  std::vector<Zone> zones = Zones(s).file.zones;
  zones[static_cast<size_t>(z)] = draft;
  const ResetOutcome outcome = RunResets(zones, world);
  const BootCopies copies = CountBootCopies(outcome);
  const std::vector<ResetNode> tree = NestResets(draft);
  const std::vector<ResetResult>& results = outcome.results[static_cast<size_t>(z)];
  std::vector<std::string> texts;
  for (int k : rows) {
    const ResetCommand& c = draft.commands[static_cast<size_t>(k)];
    ResetNode n = tree[static_cast<size_t>(k)];
    if (!HeadsGroup(c.command) && n.depth == 0) n.depth = 1;
    texts.push_back(TreeLineText(s, c, n, copies, {z, k}, false, &results[static_cast<size_t>(k)]));
  }
  return texts;
}

ResetEditorWorld EditorWorld(Session& s, int z, const ResetWorld& world) {
  ResetEditorWorld w;
  w.room = s.room.vnum;
  w.title = "Resets of " + NamedRoom(s, s.room.vnum) + ", zone " + Num(Zones(s).file.zones[static_cast<size_t>(z)].number);
  w.rowTexts = [&s, z, &world](const Zone& draft, const std::vector<int>& rows) {
    return RowTexts(s, z, world, draft, rows);
  };
  w.pick = [&s](const std::string& typed, bool mobile) { return PickRecord(s, typed, mobile); };
  w.wearRefusal = [&s](int32_t vnum, int32_t position) { return WearRefusalOf(s, vnum, position); };
  w.notContainer = [&s](int32_t vnum) { return NotContainer(s, vnum); };
  w.door = [&s](int exit) {
    const Exit& e = s.room.exits[static_cast<size_t>(exit)];
    return e.toRoom <= kNoExit ? -1 : static_cast<int>(e.doorType);
  };
  return w;
}

// The D commands of a location, for telling whether its doors start anew.
std::vector<ResetCommand> DoorsOf(const Zone& z, int32_t room) {
  std::vector<ResetCommand> doors;
  for (const ResetCommand& c : z.commands)
    if (c.command == 'D' && c.args[0] == room) doors.push_back(c);
  return doors;
}
bool SameDoors(const std::vector<ResetCommand>& a, const std::vector<ResetCommand>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ResetCommand& x, const ResetCommand& y) {
    return x.args == y.args && x.ifFlag == y.ifFlag;
  });
}

// The working copy becomes the zone through the one place of change: what
// the resets leave is run anew, and where this location's D commands
// changed, its doors forget how they were left and start as they now do.
void HandOverZone(Session& s, int z, Zone&& draft) {
  const bool doorsChanged = !SameDoors(DoorsOf(Zones(s).file.zones[static_cast<size_t>(z)], s.room.vnum),
                                       DoorsOf(draft, s.room.vnum));
  const Status st = ChangeZone(s, [&draft](Zone& zone) {
    zone = std::move(draft);
    return Status{};
  });
  if (!st.ok()) return;  // not refused: the change was begun before the editor ran
  if (doorsChanged)
    std::erase_if(s.doors, [&s](const DoorState& d) { return d.roomA == s.room.vnum || d.roomB == s.room.vnum; });
  ApplyDoorStates(s);
}

// Runs an editor of the zone's working copy on a screen of its own, and
// hands the copy over when it ends, also when the input ends inside it.
template <typename Edit>
void EditZoneCopy(Session& s, int z, Edit edit) {
  Zone draft = Zones(s).file.zones[static_cast<size_t>(z)];
  EditorRun run{KitState{}, s.buffers, s.settings.offset, ExitCursor{}, {}};
  run.family = s.world.family;
  try {
    edit(run, draft);
  } catch (...) {
    HandOverZone(s, z, std::move(draft));
    throw;
  }
  HandOverZone(s, z, std::move(draft));
  ClearWholeScreen();
  NormalCursor();
  if (!ColorsShown()) {
    TextBackground(0);
    TextColor(7);
    ClrScr();
  }
}

// The header's fields as edited; the writer writes the header anew.
void TakeHeader(Zone& z, const ZoneHeader& h, const ZoneHeader& was) {
  z.name = h.name;
  z.builders = h.builders;
  z.bottom = h.bottom;
  z.top = h.top;
  z.lifespan = h.lifespan;
  z.resetMode = h.resetMode;
  if (h.flags != was.flags || h.minLevel != was.minLevel || h.maxLevel != was.maxLevel)
    SetTbaFlags(z, h.flags, h.minLevel, h.maxLevel);
  (void)MarkHeaderEdited(z);  // the editor refuses a lowest above the highest
}

}  // namespace

bool EditResets(Session& s) {
  const int z = ZoneToEdit(s);
  if (z < 0) return false;
  const ResetWorld world = ResetWorldOf(s.world);
  EditZoneCopy(s, z, [&s, z, &world](EditorRun& run, Zone& draft) {
    const ResetEditorWorld w = EditorWorld(s, z, world);
    DrawResetScreen(run);
    ResetEditor(run, draft, w);
  });
  return true;
}

bool EditZone(Session& s) {
  const int z = ZoneToEdit(s);
  if (z < 0) return false;
  EditZoneCopy(s, z, [](EditorRun& run, Zone& draft) {
    DrawEditorScreen(run);
    ZoneHeader h = HeaderOf(draft);
    const auto apply = [&draft, &h, was = h] {
      if (!SameHeader(h, was)) TakeHeader(draft, h, was);
    };
    try {
      ZoneEditor(run, h, draft.number, draft.layout, !draft.bottomRead);
    } catch (...) {
      apply();
      throw;
    }
    apply();
  });
  return true;
}

}  // namespace rk
