/*
 * Prints the STAT displays. StatCommand picks what to show from the typed word, or from the
 * default editor when there is none. The displays take the session's current location, mobile or
 * object, so a location asked for by number is read into the session first. The world's family,
 * together with the layout of the record, decides which flag, sector and position names appear. A
 * world kept as a directory is listed file by file; another one gets a short summary.
 */
#include "commands/stat_command.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/world_start.h"
#include "talk/console_utils.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "formats/family_names.h"
#include "formats/records.h"
#include "platform/console.h"
#include "walk/reading.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

// "Triggers: 3000, 3001" for a record that has any.
void StatTriggers(const std::vector<Vnum>& triggers) {
  if (triggers.empty()) return;
  std::string list;
  // The comma goes before every number but the first, so the list has none at its end.
  for (const Vnum t : triggers) list += (list.empty() ? "" : ", ") + Num(t);
  WriteLabelled({"Triggers: ", list});
}

// The numbers of a location in its layout (tbaMUD's four flag words and
// its sector names), then its triggers.
// A CircleMUD or tbaMUD world's location also names its flags, as its
// game spells them.
void StatRoomNumbers(const Room& r, WorldFamily family) {
  // The record's layout has a say beside the world's family, and the sector and flag names below
  // both follow this one choice.
  const WorldFamily names = NamesFamily(family, r.layout);
  WriteLabelled({"Room [", Num(r.vnum), "], Zone [", Num(r.zone), "], Flags [", RoomFlagsText(r), "], Type [",
                 FamilySectorName(names, r.sectorType), "]."});
  // The raw flags are in the line above for every family; this line adds their names.
  if (family != WorldFamily::kDiku)
    WriteLabelled({"Room flags [", FlagNames(TablesOf(names).roomFlags, r.roomFlags), "]."});
  StatTriggers(r.triggers);
}

// The positions and flags of a mobile. One of tbaMUD's layout, or of
// another type than "S", shows its type letter, and its flag words on lines
// of their own (four words each do not fit one line); then its named values
// as its file spells them, and its triggers.
void StatMobileFlags(const Mobile& m, WorldFamily family) {
  const std::string type = MobileTypeLetter(m);
  const WorldFamily names = NamesFamily(family, m.layout);
  const auto PositionName = [names](int v) { return FamilyPositionName(names, v); };
  // The one-line form needs both: a layout other than tbaMUD's and type "S". A tbaMUD mobile of
  // type "S" still takes the longer form.
  if (m.layout != RecordLayout::kTba && type == "S") {
    WriteLabelled({"Pos [", PositionName(m.position), "], DefPos [", PositionName(m.defaultPos), "], Action [",
                   ActionFlagsText(m), "], Affection [", AffectionFlagsText(m), "]."});
  } else {
    WriteLabelled({"Pos [", PositionName(m.position), "], DefPos [", PositionName(m.defaultPos), "], Type [", type,
                   "]."});
    WriteLabelled({"Action [", ActionFlagsText(m), "]."});
    WriteLabelled({"Affection [", AffectionFlagsText(m), "]."});
  }
  if (family != WorldFamily::kDiku) {
    WriteLabelled({"Action flags [", FlagNames(TablesOf(names).actionFlags, m.actionFlags), "]."});
    WriteLabelled({"Affect flags [", FlagNames(TablesOf(names).affectFlags, m.affectionFlags), "]."});
  }
  for (const NamedValue& v : m.namedValues) {
    // A name without a value stands alone, with no colon after it.
    if (v.value.empty()) WriteLabelled({v.name});
    else WriteLabelled({v.name + ": ", v.value});
  }
  StatTriggers(m.triggers);
}

}  // namespace

namespace {

// A world directory: its totals, then each file with its count, its range
// of numbers and its size, in the order the indexes list them.
void StatWorldDirectory(Session& s, Pager& pager) {
  WriteLabelled({"World: ", s.world.directory});
  for (const WorldKind& kind : kWorldKinds) {
    const std::vector<RecordFile>& files = FilesOf(s.world, kind.type);
    // A refusal ends the whole listing, not just this kind of file.
    if (!MoreLines(pager)) return;
    WriteLabelled({"The world has ", Num(RecordCount(s.world, kind.type)), std::string(" ") + kind.records +
                   " in ", Num(static_cast<long>(files.size())), std::string(" files of ") + kind.folder + "/."});
    for (const RecordFile& f : files) {
      if (!MoreLines(pager)) return;
      Vnum low = 0, high = 0;
      // Entries run from 1 to `total`; entry 0 is no record. The whole index is searched, so the
      // range does not depend on its order: 3005, 3001, 3010 gives 3001 to 3010.
      for (int e = 1; e <= f.total; ++e) {
        const Vnum v = f.index[static_cast<size_t>(e)].vnum;
        // The first entry sets both ends, otherwise the starting 0 would stay as the lowest
        // number.
        if (e == 1 || v < low) low = v;
        if (e == 1 || v > high) high = v;
      }
      // An empty file shows "none", as its low and high are still 0.
      WriteLabelled({"  " + PadRight(ShownName(s.world, f), 14), PadLeft(Num(f.total), 6),
                     f.total > 0 ? "  " + Num(low) + " to " + Num(high) : std::string("  none"),
                     ", " + Num(static_cast<long>(FileSize(f.data.path))) + " bytes"});
    }
  }
}

}  // namespace

void StatWorld(Session& s) {
  if (IsDirectoryWorld(s.world)) {
    PagedListing([&s](Pager& pager) { StatWorldDirectory(s, pager); });
    return;
  }
  const RecordFile& world = FileOf(s.world, RecordType::Room);
  WriteLabelled({"WorldFile: ", world.name});
  WriteLabelled({"MobFile: ", FileOf(s.world, RecordType::Mobile).name});
  WriteLabelled({"The world has ", Num(world.total), " locations."});
  // Entry `total` is read below, so the index must hold more than `total` entries: 100 locations
  // need at least 101. Otherwise the range is shown as 0 to 0.
  const bool any = world.total > 0 && static_cast<size_t>(world.total) < world.index.size();
  // The ends of the range are simply the first and last entries; no search is made as in the
  // directory listing.
  WriteLabelled({"The locations range from ", Num(any ? world.index[1].vnum : 0), " to ",
                 Num(any ? world.index[static_cast<size_t>(world.total)].vnum : 0)});
  // The size is asked of the data's path where one is set, else of the world's name.
  const std::string& path = world.data.path.empty() ? world.name : world.data.path;
  WriteLabelled({"The WorldFile is ", Num(static_cast<long>(FileSize(path))), " bytes long."});
}

// An empty KeyNamer leaves out the lines that name the keys.
void StatRoom(const Room& r) { StatRoom(r, {}); }

void StatRoom(const Room& r, const KeyNamer& keyName, WorldFamily family) {
  WriteLabelled({"", r.name, " [", Num(r.vnum), "]"});
  PrintTextBlock(r.description);
  WriteLn();
  StatRoomNumbers(r, family);
  WriteLn();
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = r.exits[d];
    if (e.toRoom == kNoExit) continue;
    const std::string head = Upper(DirectionNames[d]);
    // A door type of 0 or less means no door: only the target is shown, without keywords, state or
    // key.
    if (e.doorType <= 0) {
      WriteLabelled({"", head, ": ", Num(e.toRoom) + " "});
    } else {
      WriteLabelled({"", head, ": ", Num(e.toRoom) + " " + e.keywords});
      // Open is tested first, so a door marked both open and locked reads "open."
      const char* state = e.open     ? "open."
                          : e.locked ? "closed and locked."
                                     : "closed and unlocked.";
      // tbaMUD's hidden doors (types 3 and 4) by name.
      const std::string type = family == WorldFamily::kTba && (e.doorType == 3 || e.doorType == 4)
                                   ? Num(e.doorType) + ", " + FamilyDoorTypeName(family, e.doorType)
                                   : Num(e.doorType);
      WriteLabelled({"Door [", Num(e.key), "], Type [", type, std::string("] Door is ") + state});
      // The namer is tested before it is called, as it may be empty; a negative key number gets no
      // name line.
      if (keyName && e.key >= 0) WriteLabelled({"Key [", Num(e.key), "] " + keyName(e.key)});
    }
    PrintTextBlock(e.description);
  }
  // The smaller of the count and the list is taken: a count of 3 with 2 entries shows 2. A
  // negative count becomes 0 before the cast, which would turn it into a huge number.
  const size_t extras = std::min(static_cast<size_t>(r.ExtraNum > 0 ? r.ExtraNum : 0), r.extras.size());
  if (extras > 0) WriteLn();
  for (size_t n = 0; n < extras; ++n) {
    WriteLabelled({"", r.extras[n].keywords});
    PrintTextBlock(r.extras[n].description);
  }
}

void StatMobile(const Session& s) {
  // This is the mobile the session holds now; nothing is looked up or read here.
  const Mobile& m = s.mobile;
  WriteLabelled({"[", Num(m.vnum), "]"});
  SetColor(HighColor);
  PrintTextBlock(m.longDesc);
  // The colour is set back at once, so that only the long description stands out.
  SetColor(NormalColor);
  PrintTextBlock(m.description);
  CompactNewline(s.settings);
  WriteLabelled({"Short Name: ", m.shortDesc});
  WriteLabelled({"Key Words: ", m.keywords});
  CompactNewline(s.settings);
  WriteLabelled({"Level [", Num(m.level), "], Sex [", SexName(m.sex), "], Gold [", Num(m.gold),
            "], Alignment [", Num(m.alignment), "]."});
  WriteLabelled({"HP [", m.hitDice, "], Exp [", Num(m.exp), "], Thac0 [", Num(m.thac0), "], AC [",
            Num(m.armorClass), "], Dam [", m.damageDice, "]."});
  StatMobileFlags(m, s.world.family);
}

namespace {

// A record's display, paged when it runs taller than the screen.
void Paged(const std::function<void()>& show) {
  // The pager handed over is not used: displays such as StatMobile write their lines without
  // asking MoreLines.
  PagedListing([&show](Pager&) { show(); });
}

void StatMobileAndLoads(Session& s) {
  // Both parts share one listing, so the mobile and its loads are paged as one display.
  Paged([&s] {
    StatMobile(s);
    StatMobileLoads(s);
  });
}

}  // namespace

void StatCommand(Session& s, Words& w) {
  const std::string word = NextWord(w);
  // NextWord must run first, as it sets the group. With no word and none of these three default
  // editors, nothing is printed.
  if (w.group == kNoWord) {
    if (s.settings.defaultEditor == EditorTarget::Room) {
      Paged([&s] { StatLocation(s); });
    } else if (s.settings.defaultEditor == EditorTarget::Mobile) {
      StatMobileAndLoads(s);
    } else if (s.settings.defaultEditor == EditorTarget::Object) {
      Paged([&s] { StatCurrentObject(s); });
    }
    return;
  }
  // A bare number means a location, never a mobile or an object.
  if (auto n = ParseNumber32(word)) {
    Vnum v = *n;
    AddOffset(s.settings.offset, v);
    if (FindRoom(s, v)) {
      // StatLocation takes no number, so the location must be read into the session before it is
      // shown. An unknown number reads nothing.
      ReadRoom(s, v);
      Paged([&s] { StatLocation(s); });
    } else {
      WriteLn("Unknown Location.");
    }
    return;
  }
  // Only the first letter counts, so M, MOB and MOBILE do the same.
  switch (word[0]) {
    case 'R':
    case 'L':
      Paged([&s] { StatLocation(s); });
      break;
    case 'W':
      // It is not wrapped in Paged, because StatWorld opens a listing of its own for a directory
      // world.
      StatWorld(s);
      break;
    case 'M':
    case 'C':
      StatMobileAndLoads(s);
      break;
    case 'O':
      // The remaining words go along, so that the object's command can read what follows.
      Paged([&s, &w] { StatObjectCommand(s, w); });
      break;
    case 'Z':
      StatZoneCommand(s, w);
      break;
    default:
      WriteLn("Stat what???");
  }
}

}  // namespace rk
