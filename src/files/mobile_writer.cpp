#include "files/mobile_writer.h"

#include "core/text_utils.h"

namespace rk {

std::string WriteMobileRecord(const Mobile& m, const std::string& lineEnd) {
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

}  // namespace rk
