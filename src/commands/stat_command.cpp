#include "commands/stat_command.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "files/indexes.h"
#include "files/records.h"
#include "walk/reading.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "files/data_files.h"
#include "core/word_reader.h"
#include "core/settings.h"
#include "core/text_utils.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

}  // namespace

void StatWorld() {
  WriteLabelled({"WorldFile: ", WorldFile});
  WriteLabelled({"MobFile: ", MobFile});
  WriteLabelled({"The world has ", Num(TotalLocs), " locations."});
  const bool any = TotalLocs > 0 && static_cast<size_t>(TotalLocs) < RoomIndex.size();
  WriteLabelled({"The locations range from ", Num(any ? RoomIndex[1].vnum : 0), " to ",
            Num(any ? RoomIndex[TotalLocs].vnum : 0)});
  const std::string& path = WorldData.path.empty() ? WorldFile : WorldData.path;
  WriteLabelled({"The WorldFile is ", Num(static_cast<long>(FileSize(path))), " bytes long."});
}

void StatRoom() {
  const Room& r = CurrentRoom;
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

void StatMobile() {
  const Mobile& m = CurrentMobile;
  WriteLabelled({"[", Num(m.vnum), "]"});
  SetColor(HighColor);
  PrintTextBlock(m.longDesc);
  SetColor(NormalColor);
  PrintTextBlock(m.description);
  CompactNewline();
  WriteLabelled({"Short Name: ", m.shortDesc});
  WriteLabelled({"Key Words: ", m.keywords});
  CompactNewline();
  WriteLabelled({"Level [", Num(m.level), "], Sex [", SexName(m.sex), "], Gold [", Num(m.gold),
            "], Alignment [", Num(m.alignment), "]."});
  WriteLabelled({"HP [", m.hitDice, "], Exp [", Num(m.exp), "], Thac0 [", Num(m.thac0), "], AC [",
            Num(m.armorClass), "], Dam [", m.damageDice, "]."});
  WriteLabelled({"Pos [", PositionName(m.position), "], DefPos [", PositionName(m.defaultPos),
            "], Action [", Num(m.actionFlags), "], Affection [", Num(m.affectionFlags), "]."});
}

void StatCommand() {
  const std::string word = NextWord();
  if (LastGroup == kNoWord) {
    if (DefaultEditor == EditorTarget::Room) StatRoom();
    else if (DefaultEditor == EditorTarget::Mobile) StatMobile();
    return;
  }
  if (auto n = ParseNumber32(word)) {
    Vnum v = *n;
    AddOffset(v);
    if (FindRoom(v)) {
      ReadRoom();
      StatRoom();
    } else {
      WriteLn("Unknown Location.");
    }
    return;
  }
  switch (word[0]) {
    case 'R':
    case 'L':
      StatRoom();
      break;
    case 'W':
      StatWorld();
      break;
    case 'M':
    case 'C':
      StatMobile();
      break;
    default:
      WriteLn("Stat what???");
  }
}

}  // namespace rk
