// STAT's part for objects and zones: the keys of doors by name, what the
// resets place in a location or load of a mobile, STAT OBJECT and STAT ZONE.
#include <string>
#include <vector>

#include "commands/reset_tree.h"
#include "commands/reset_words.h"
#include "commands/stat_command.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "files/object_files.h"
#include "formats/object_tables.h"
#include "walk/room_contents.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

// A line of words that may run past the screen's width: broken at the
// last blank that fits, each further line indented by `indent` blanks.
// The head, if any, is highlighted as WriteLabelled does.
void WriteWrapped(const std::string& head, const std::string& text, size_t indent) {
  // Lines hold at most 79 characters, the indent included: with an indent of 2, each further line
  // has room for 77 characters of text. Empty head and text together write nothing, not even an
  // empty line.
  constexpr size_t kWidth = 79;
  std::string rest = head + text;
  bool first = true;
  while (!rest.empty()) {
    size_t cut = rest.size();
    const size_t room = first ? kWidth : kWidth - indent;
    if (cut > room) {
      // The search starts at index `room`, one past the last character that fits, so a word ending
      // exactly at the edge stays whole. With no blank to break at, or only one at the very start,
      // the text is cut hard at the width; a cut of 0 would take nothing off `rest` and the loop
      // would never end.
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    std::string line = rest.substr(0, cut);
    rest.erase(0, cut);
    // The blank at the break is dropped, so the next line starts at its indent and not one further
    // in.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (first && !head.empty()) WriteLabelled({"", head, line.substr(head.size())});
    else WriteLn(first ? line : std::string(indent, ' ') + line);
    first = false;
  }
}

// `k` is an index into the outcome's list of loads, not an object number, and it is not checked
// here. The outcome is read straight from the session, so a caller goes through Zones(s) first, as
// StatRoomContents and HaveZones do.
const ObjectLoad& LoadOf(const Session& s, int k) { return s.zones.outcome.objects[static_cast<size_t>(k)]; }
const MobileLoad& MobileLoadOf(const Session& s, int k) { return s.zones.outcome.mobiles[static_cast<size_t>(k)]; }

// "[3012] a rusty key" behind a label, with the objects inside it below,
// each a step further in.
void WriteObjectTree(Session& s, const std::string& label, int k, size_t indent) {
  // Loads still to be written, each with its indent, kept as a stack instead of recursion. The
  // last entry is written next, so an object's contents come out before its neighbours.
  std::vector<std::pair<int, size_t>> todo = {{k, indent}};
  bool first = true;
  while (!todo.empty()) {
    // Copied, not referenced: the entry is popped on the next line and the pushes below may move
    // the vector's storage.
    const auto [at, in] = todo.back();
    todo.pop_back();
    const ObjectLoad& o = LoadOf(s, at);
    const std::string what = first ? label : "holds";
    first = false;
    std::string tail = "] " + ObjectName(s, o.vnum);
    if (o.place == ObjectPlace::kWorn) tail += ", " + WearPlace(o.wearPosition);
    WriteLabelled({std::string(in, ' ') + what + " [", Num(o.vnum), tail});
    // Pushed in reverse so that they pop in load order: contents 5 and 8 push 8, then 5, and 5 is
    // written with all it holds before 8. A removed object is passed over together with its
    // contents; the object the caller names is written without that test.
    for (auto c = o.contents.rbegin(); c != o.contents.rend(); ++c)
      if (!LoadOf(s, *c).removed) todo.emplace_back(*c, in + 2);
  }
}

void WriteMobileTree(Session& s, int k) {
  const MobileLoad& m = MobileLoadOf(s, k);
  WriteLabelled({"Mobile [", Num(m.vnum), "] " + MobileName(s, m.vnum)});
  for (int c : m.carried) WriteObjectTree(s, "carries", c, 2);
  for (int c : m.worn) WriteObjectTree(s, "wears", c, 2);
}

void StatRoomContents(Session& s) {
  // No loads for this room means no output at all, not even the empty line or the heading.
  const RoomLoads* here = LoadsIn(Zones(s).outcome, s.room.vnum);
  if (!here) return;
  WriteLn();
  WriteLn("Placed here by the resets:");
  for (int k : here->objects) WriteObjectTree(s, "Object", k, 0);
  for (int k : here->mobiles) WriteMobileTree(s, k);
}

// Where an object load lies: "in The Temple Square (3005)", "carried by
// the cityguard (3060) in ...", "inside a bag (3032)".
std::string WhereLoaded(Session& s, const ObjectLoad& o) {
  switch (o.place) {
    case ObjectPlace::kRoom: return "In " + NamedRoom(s, o.room);
    case ObjectPlace::kCarried:
    case ObjectPlace::kWorn: {
      // The holder's meaning depends on the place: for carried and worn loads it indexes the
      // mobile loads, for kInside the object loads. The room comes from the mobile here.
      const MobileLoad& m = MobileLoadOf(s, o.holder);
      return (o.place == ObjectPlace::kWorn ? "Worn " + WearPlace(o.wearPosition) + " by " : "Carried by ") +
             NamedMobile(s, m.vnum) + " in " + NamedRoom(s, m.room);
    }
    // Only the direct container is named, not the room or mobile that has it.
    case ObjectPlace::kInside: return "Inside " + NamedObject(s, LoadOf(s, o.holder).vnum);
    case ObjectPlace::kNowhere: break;
  }
  return "Loaded into no room";
}

// A set of flags by the names of its family; tbaMUD's words 2 to 4 behind
// the names when any is set.
std::string FlagWords(const std::vector<const char*>& names, const std::array<int32_t, kFlagWords>& f,
                      ObjectLayout layout) {
  // A family without names for these flags gets the first word as a plain number.
  std::string text = names.empty() ? Num(f[0]) : FlagNames(names, f[0]);
  // The text closes the caller's bracket and opens another, which the caller's own "]." then
  // closes. Words 0, 4 and 0 after the first end the line as "], Words 2-4 [0 4 0]."
  if (layout == ObjectLayout::kTba && (f[1] != 0 || f[2] != 0 || f[3] != 0))
    text += "], Words 2-4 [" + Num(f[1]) + " " + Num(f[2]) + " " + Num(f[3]);
  return text;
}

// The values the type names, each by name ("Liquid [beer]"); a key with
// its object's short description on a line of its own.
void StatValues(Session& s, const ObjectTables& t, const ObjectRecord& o) {
  const auto& v = o.values;
  WriteLabelled({"Values [", Num(v[0]) + " " + Num(v[1]) + " " + Num(v[2]) + " " + Num(v[3]), "]."});
  // Labels stand at even indexes and values at odd ones, which the colour loop below relies on.
  // The count depends on the type, so the fixed list WriteLabelled takes does not serve here.
  std::vector<std::string> pieces;
  int32_t key = -1;
  for (int k = 0; k < kObjectValues; ++k) {
    const ValueSlot slot = SlotOf(t, o.type, k);
    if (!slot.label) continue;
    // Each label after the first also closes the bracket of the value before it.
    pieces.push_back(std::string(pieces.empty() ? "" : "], ") + slot.label + " [");
    pieces.push_back(ValueText(t, o, k));
    if (slot.meaning == ValueMeaning::kKeyObject) key = v[static_cast<size_t>(k)];
  }
  if (pieces.empty()) return;
  // With two named values this is piece 4, an even index, so the closing bracket gets the normal
  // colour.
  pieces.push_back("].");
  for (size_t i = 0; i < pieces.size(); ++i) {
    SetColor(i % 2 ? HighColor : NormalColor);
    Write(pieces[i]);
  }
  SetColor(NormalColor);
  WriteLn();
  // Neither 0 nor a negative number gets a key line; -1 also stands for a type without a key slot.
  // Were there several key slots, the last would be shown.
  if (key > 0) {
    WriteLabelled({"Key [", Num(key), "] " + ObjectName(s, key)});
  }
}

void StatObject(Session& s, const ObjectRecord& o) {
  const ObjectTables& t = ObjectTablesOf(s, o);
  WriteLabelled({"[", Num(o.vnum), "]"});
  SetColor(HighColor);
  PrintTextBlock(o.longDesc);
  SetColor(NormalColor);
  PrintTextBlock(o.actionDesc);
  CompactNewline(s.settings);
  WriteLabelled({"Short Name: ", o.shortDesc});
  WriteLabelled({"Key Words: ", o.keywords});
  CompactNewline(s.settings);
  WriteLabelled({"Type [", ItemTypeName(t, o.type), "], Weight [", Num(o.weight), "], Cost [", Num(o.cost),
                 "], Rent [", Num(o.rent), "]."});
  if (o.layout == ObjectLayout::kTba) WriteLabelled({"Level [", Num(o.level), "], Timer [", Num(o.timer), "]."});
  WriteLabelled({"Extra [", FlagWords(t.extraFlags, o.extraFlags, o.layout), "]."});
  WriteLabelled({"Wear [", FlagWords(t.wearFlags, o.wearFlags, o.layout), "]."});
  // tbaMUD objects show this line even when no flag is set. Other layouts show it only for a
  // nonzero first word, and as a number, since they pass an empty list of names.
  if (o.layout == ObjectLayout::kTba || o.permFlags[0] != 0)
    WriteLabelled({"Perm Affects [",
                   FlagWords(o.layout == ObjectLayout::kTba ? t.permFlags : std::vector<const char*>{}, o.permFlags,
                             o.layout),
                   "]."});
  StatValues(s, t, o);
  // Num writes the minus sign itself, so only a plus is added: 2 shows as +2, -1 as -1 and 0 as 0.
  for (const ObjectAffect& a : o.affects)
    WriteLabelled({"Affect [", ApplyName(t, a.location), "] by [", (a.modifier > 0 ? "+" : "") + Num(a.modifier),
                   "]."});
  for (const ObjectTrigger& tr : o.triggers) {
    const std::string name = TriggerNameOf(TriggerNames(s), tr.vnum);
    WriteLabelled({"Trigger [", Num(tr.vnum), name.empty() ? "]" : "] " + name});
  }
  if (!o.extras.empty()) WriteLn();
  for (const ExtraDesc& x : o.extras) {
    WriteLabelled({"", x.keywords});
    PrintTextBlock(x.description);
  }
}

// More than a test: the call to Zones(s) comes before its callers read s.zones.outcome directly,
// so it must stay ahead of those reads.
bool HaveZones(Session& s) { return !Zones(s).file.zones.empty(); }

}  // namespace

void StatLocation(Session& s) {
  // Keys are named only in a world with objects; without them a key stays
  // the bare number the door line shows.
  if (FilesOf(s.world, RecordType::Object).empty()) StatRoom(s.room, {}, s.world.family);
  else StatRoom(s.room, [&s](int32_t key) { return ObjectName(s, key); }, s.world.family);
  StatRoomContents(s);
}

void StatMobileLoads(Session& s) {
  // A world without zones prints nothing, while a world with zones whose resets pass this mobile
  // by says so below.
  if (!HaveZones(s)) return;
  const std::vector<int> loads = LoadsOfMobile(s.zones.outcome, s.mobile.vnum);
  CompactNewline(s.settings);
  if (loads.empty()) {
    WriteLn("No reset loads this mobile.");
    return;
  }
  WriteLn("Loaded by the resets:");
  for (int k : loads) {
    const MobileLoad& m = MobileLoadOf(s, k);
    WriteWrapped("", "In " + NamedRoom(s, m.room) + ", " + ResetPlace(s, m.by), 2);
    for (int c : m.carried) WriteObjectTree(s, "carries", c, 2);
    for (int c : m.worn) WriteObjectTree(s, "wears", c, 2);
  }
}

void StatCurrentObject(Session& s) {
  if (FilesOf(s.world, RecordType::Object).empty()) {
    WriteLn("The world has no object file.");
    return;
  }
  StatObject(s, s.object);
  StatObjectLoads(s, s.object.vnum);
}

void StatObjectCommand(Session& s, Words& w) {
  const std::string word = NextWord(w);
  if (w.group == kNoWord) {
    StatCurrentObject(s);
    return;
  }
  const std::optional<Vnum> n = ParseNumber32(word);
  if (!n) {
    WriteLn("Stat which object? (STAT OBJECT [<Object#>])");
    return;
  }
  Vnum v = *n;
  // A number from 1 to 999 is moved by the builder's offset: with an offset of 3000, 12 means
  // object 3012, while 3012 typed in full stays as it is. The loads below are looked up by the
  // moved number too.
  AddOffset(s.settings.offset, v);
  const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, v));
  if (!o) {
    WriteLn("Unknown object.");
    return;
  }
  StatObject(s, *o);
  StatObjectLoads(s, v);
}

void StatObjectLoads(Session& s, Vnum v) {
  if (!HaveZones(s)) return;
  CompactNewline(s.settings);
  bool any = false;
  // Loads that a later reset removed are listed as well and marked, unlike in WriteObjectTree,
  // which leaves removed contents out.
  for (const ObjectLoad& load : s.zones.outcome.objects) {
    if (load.vnum != v) continue;
    if (!any) WriteLn("Loaded by the resets:");
    any = true;
    WriteWrapped("", WhereLoaded(s, load) + ", " + ResetPlace(s, load.by) + (load.removed ? " (removed again)" : ""),
                 2);
  }
  if (!any) WriteLn("No reset loads this object.");
}

namespace {

void StatZone(Session& s, Words& w, Pager& pager) {
  const std::vector<Zone>& zones = Zones(s).file.zones;
  if (zones.empty()) {
    WriteLn("The world has no zone file.");
    return;
  }
  const std::string word = NextWord(w);
  int z = -1;
  if (w.group == kNoWord) {
    // Without a word the zone is found by the current location's number, and a failure has its own
    // message, apart from the one for an unknown zone.
    z = ZoneHolding(zones, s.room.vnum);
    if (z < 0) {
      WriteLn("No zone holds this location.");
      return;
    }
  } else if (const std::optional<Vnum> n = ParseNumber32(word)) {
    // The first zone with the number wins. The number is taken as typed, without the offset that
    // STAT OBJECT adds.
    for (size_t k = 0; k < zones.size() && z < 0; ++k)
      if (zones[k].number == *n) z = static_cast<int>(k);
  }
  // Reached with -1 both by a word that is no number and by a number no zone has.
  if (z < 0) {
    WriteLn("Unknown zone.");
    return;
  }
  const Zone& zone = zones[static_cast<size_t>(z)];
  WriteLabelled({"Zone [", Num(zone.number), "] " + zone.name});
  WriteLabelled({"File [", ZoneFileName(s.zones, zone), "], Line [", Num(zone.line), "]"});
  if (!zone.builders.empty()) WriteLabelled({"Builders: ", zone.builders});
  WriteLabelled({"Rooms [", Num(zone.bottom), "] to [", Num(zone.top), "], Lifespan [", Num(zone.lifespan),
                 "], Reset mode [", Num(zone.resetMode), "]."});
  CompactNewline(s.settings);
  if (zone.commands.empty()) {
    WriteLn("No resets.");
    return;
  }
  WriteZoneTree(s, z, pager);
}

}  // namespace

void StatZoneCommand(Session& s, Words& w) {
  // The words are read inside the listing, so the messages for a wrong zone are written there as
  // well.
  PagedListing([&s, &w](Pager& pager) { StatZone(s, w, pager); });
}

}  // namespace rk
