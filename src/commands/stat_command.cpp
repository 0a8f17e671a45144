#include "commands/stat_command.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/console_utils.h"
#include "core/text_utils.h"
#include "files/records.h"
#include "platform/console.h"
#include "walk/reading.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

}  // namespace

void StatWorld(Session& s) {
  const RecordFile& world = FileOf(s.world, RecordType::Room);
  WriteLabelled({"WorldFile: ", world.name});
  WriteLabelled({"MobFile: ", FileOf(s.world, RecordType::Mobile).name});
  WriteLabelled({"The world has ", Num(world.total), " locations."});
  const bool any = world.total > 0 && static_cast<size_t>(world.total) < world.index.size();
  WriteLabelled({"The locations range from ", Num(any ? world.index[1].vnum : 0), " to ",
                 Num(any ? world.index[static_cast<size_t>(world.total)].vnum : 0)});
  const std::string& path = world.data.path.empty() ? world.name : world.data.path;
  WriteLabelled({"The WorldFile is ", Num(static_cast<long>(FileSize(path))), " bytes long."});
}

void StatRoom(const Room& r) { StatRoom(r, {}); }

void StatRoom(const Room& r, const KeyNamer& keyName) {
  WriteLabelled({"", r.name, " [", Num(r.vnum), "]"});
  PrintTextBlock(r.description);
  WriteLn();
  WriteLabelled({"Room [", Num(r.vnum), "], Zone [", Num(r.zone), "], Flags [", Num(r.roomFlags),
            "], Type [", SectorName(r.sectorType), "]."});
  WriteLn();
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = r.exits[d];
    if (e.toRoom == kNoExit) continue;
    const std::string head = Upper(DirectionNames[d]);
    if (e.doorType <= 0) {
      WriteLabelled({"", head, ": ", Num(e.toRoom) + " "});
    } else {
      WriteLabelled({"", head, ": ", Num(e.toRoom) + " " + e.keywords});
      const char* state = e.open     ? "open."
                          : e.locked ? "closed and locked."
                                     : "closed and unlocked.";
      WriteLabelled({"Door [", Num(e.key), "], Type [", Num(e.doorType),
                std::string("] Door is ") + state});
      if (keyName && e.key >= 0) WriteLabelled({"Key [", Num(e.key), "] " + keyName(e.key)});
    }
    PrintTextBlock(e.description);
  }
  const size_t extras = std::min(static_cast<size_t>(r.ExtraNum > 0 ? r.ExtraNum : 0), r.extras.size());
  if (extras > 0) WriteLn();
  for (size_t n = 0; n < extras; ++n) {
    WriteLabelled({"", r.extras[n].keywords});
    PrintTextBlock(r.extras[n].description);
  }
}

void StatMobile(const Session& s) {
  const Mobile& m = s.mobile;
  WriteLabelled({"[", Num(m.vnum), "]"});
  SetColor(HighColor);
  PrintTextBlock(m.longDesc);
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
  WriteLabelled({"Pos [", PositionName(m.position), "], DefPos [", PositionName(m.defaultPos),
            "], Action [", Num(m.actionFlags), "], Affection [", Num(m.affectionFlags), "]."});
}

void StatCommand(Session& s, Words& w) {
  const std::string word = NextWord(w);
  if (w.group == kNoWord) {
    if (s.settings.defaultEditor == EditorTarget::Room) {
      StatLocation(s);
    } else if (s.settings.defaultEditor == EditorTarget::Mobile) {
      StatMobile(s);
      StatMobileLoads(s);
    }
    return;
  }
  if (auto n = ParseNumber32(word)) {
    Vnum v = *n;
    AddOffset(s.settings.offset, v);
    if (FindRoom(s, v)) {
      ReadRoom(s, v);
      StatLocation(s);
    } else {
      WriteLn("Unknown Location.");
    }
    return;
  }
  switch (word[0]) {
    case 'R':
    case 'L':
      StatLocation(s);
      break;
    case 'W':
      StatWorld(s);
      break;
    case 'M':
    case 'C':
      StatMobile(s);
      StatMobileLoads(s);
      break;
    case 'O':
      StatObjectCommand(s, w);
      break;
    case 'Z':
      StatZoneCommand(s, w);
      break;
    default:
      WriteLn("Stat what???");
  }
}

}  // namespace rk
