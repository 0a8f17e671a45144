#include "files/mobile_writer.h"

#include "files/indexes.h"
#include "files/record_rewrite.h"
#include "files/records.h"
#include "platform/console.h"
#include "shell/console_utils.h"
#include "shell/lifecycle.h"
#include "shell/text_utils.h"

namespace rk {

std::string WriteMobileRecord(const std::string& lineEnd) {
  const Mobile& m = CurrentMobile;
  std::string out;
  auto line = [&](const std::string& text) { out += text + lineEnd; };
  auto n = [](long v) { return std::to_string(v); };
  line("#" + n(m.vnum));
  line(LowerCase(m.keywords) + "~");
  line(m.shortDesc + "~");
  out += TextBlockToString(m.longDesc, lineEnd);
  out += TextBlockToString(m.description, lineEnd);
  line(n(m.actionFlags) + " " + n(m.affectionFlags) + " " + n(m.alignment) + " S");
  line(n(m.level) + " " + n(m.thac0) + " " + n(m.armorClass) + " " + m.hitDice + " " +
       m.damageDice);
  line(n(m.gold) + " " + n(m.exp));
  line(n(m.position) + " " + n(m.defaultPos) + " " + n(m.sex));
  return out;
}

bool SaveMobile() {
  const int16_t v = CurrentMobile.vnum;
  if (v == -1) {
    // A "#-1" head ends the table of a mobile file: nothing behind it is read.
    CompactNewline();
    WriteLn("Save failed: a mobile numbered -1 would end the mobilefile.");
    return false;
  }
  int i = SaveRecord(MobData, "BACKUP.MOB", MobIndex, TotalMobs, v,
                     [](const std::string& lineEnd) { return WriteMobileRecord(lineEnd); });
  if (i == 0) return false;
  MobIndex[i].name = Cut(Upper(CurrentMobile.keywords), kMobIndexNameCap);
  return true;
}

}  // namespace rk
