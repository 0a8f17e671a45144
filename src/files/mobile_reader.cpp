#include "files/mobile_reader.h"

#include "core/text_utils.h"

namespace rk {

void ParseMobile(const std::vector<std::string>& lines, Mobile& m) {
  LineCursor in{lines};
  LineSource source = in.Source();

  std::string line = in.Line();
  m.vnum = NumberOr0_16(line.substr(line.empty() ? 0 : 1));
  int pos;
  FieldStatus st;
  std::string field;

  line = in.Line();
  pos = 1;
  ExtractField(line, field, pos, '~', st);
  m.keywords = Cut(Upper(field), kNameCap);
  line = in.Line();
  pos = 1;
  ExtractField(line, field, pos, '~', st);
  m.shortDesc = Cut(field, kNameCap);

  ReadTextBlock(source, m.longDesc);
  ReadTextBlock(source, m.description);

  // Words end at a single blank; missing numbers keep their values, a
  // missing dice word leaves its field empty.
  line = in.Line();
  pos = 1;
  LongField(line, m.actionFlags, pos, ' ', st);
  LongField(line, m.affectionFlags, pos, ' ', st);
  IntField(line, m.alignment, pos, ' ', st);

  line = in.Line();
  pos = 1;
  IntField(line, m.level, pos, ' ', st);
  IntField(line, m.thac0, pos, ' ', st);
  IntField(line, m.armorClass, pos, ' ', st);
  ExtractField(line, field, pos, ' ', st);
  m.hitDice = Cut(field, kDiceCap);
  ExtractField(line, field, pos, ' ', st);
  m.damageDice = Cut(field, kDiceCap);

  line = in.Line();
  pos = 1;
  LongField(line, m.gold, pos, ' ', st);
  LongField(line, m.exp, pos, ' ', st);

  line = in.Line();
  pos = 1;
  IntField(line, m.position, pos, ' ', st);
  IntField(line, m.defaultPos, pos, ' ', st);
  IntField(line, m.sex, pos, ' ', st);
}

}  // namespace rk
