#include "formats/record_check.h"

#include <algorithm>
#include <vector>

#include "core/text_utils.h"
#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/record_words.h"
#include "formats/room_reader.h"

namespace rk {

namespace {

bool HasTilde(const std::string& s) { return s.find('~') != std::string::npos; }
bool StartsWith(const std::string& s, char c) { return !s.empty() && s[0] == c; }

// The field each line of a record belongs to, walking the lines as the
// format lays them out. Lines the walk cannot place belong to "the record".
struct Labels {
  const std::vector<std::string>& lines;
  std::vector<std::string> of;
  size_t at = 0;

  explicit Labels(const std::vector<std::string>& l) : lines(l), of(l.size(), "the record") {}
  bool More() const { return at < lines.size(); }
  void One(const std::string& label) {
    if (More()) of[at++] = label;
  }
  // A text field: its lines up to the first one holding a "~".
  void Block(const std::string& label) {
    while (More()) {
      const bool last = HasTilde(lines[at]);
      of[at++] = label;
      if (last) break;
    }
  }
  // An extra description's text: up to a line that begins with "~".
  void ExtraText(const std::string& label) {
    while (More()) {
      const bool last = StartsWith(lines[at], '~');
      of[at++] = label;
      if (last) break;
    }
  }
  // The first line of a field, for a field whose value did not read back.
  int FirstLine(const std::string& label) const {
    for (size_t i = 0; i < of.size(); ++i)
      if (of[i] == label) return static_cast<int>(i) + 1;
    return 0;
  }
};

std::string ExitLabel(int d, const char* part) {
  return std::string("the ") + DirectionNames[static_cast<size_t>(d)] + " exit's " + part;
}
std::string ExtraLabel(size_t n, const char* part) {
  return "extra description " + std::to_string(n + 1) + "'s " + part;
}

Labels RoomLabels(const std::vector<std::string>& lines) {
  Labels l(lines);
  l.One("the head");
  l.One("the name");
  l.Block("the description");
  l.One("the numbers line");
  while (l.More() && StartsWith(lines[l.at], 'D')) {
    int d = lines[l.at].size() == 2 ? lines[l.at][1] - '0' : -1;
    if (d < 0 || d >= kExitSlots) break;
    l.One(ExitLabel(d, "head"));
    l.Block(ExitLabel(d, "description"));
    l.One(ExitLabel(d, "keywords"));
    l.One(ExitLabel(d, "numbers"));
  }
  for (size_t n = 0; l.More() && StartsWith(lines[l.at], 'E'); ++n) {
    l.One(ExtraLabel(n, "head"));
    l.One(ExtraLabel(n, "keywords"));
    l.ExtraText(ExtraLabel(n, "text"));
  }
  return l;
}

Labels MobileLabels(const std::vector<std::string>& lines) {
  Labels l(lines);
  l.One("the head");
  l.One("the keywords");
  l.One("the short description");
  l.Block("the long description");
  l.Block("the description");
  return l;
}

Labels ObjectLabels(const std::vector<std::string>& lines) {
  Labels l(lines);
  l.One("the head");
  l.Block("the keywords");
  l.Block("the short description");
  l.Block("the long description");
  l.Block("the action description");
  return l;
}

std::string At(const std::string& label, int line) {
  return line > 0 ? label + " (line " + std::to_string(line) + ")" : label;
}

// The lines the indexer reads as structure: a head ("#" and a number)
// anywhere but on the first line, and an end marker ("$" or "$~") on the
// line after the head. Other lines that begin with "#" or "$" are text.
std::string StructureFault(const Labels& l) {
  for (size_t i = 1; i < l.lines.size(); ++i)
    if (HeadNumber(l.lines[i])) return At(l.of[i], static_cast<int>(i) + 1) + " starts with \"#\"";
  if (l.lines.size() > 1 && EndMarkerLine(l.lines[1])) return At(l.of[1], 2) + " starts with \"$\"";
  return {};
}

// Empty dice are written as no dice at all ("0d0+0").
std::string DiceAsWritten(const std::string& dice) { return dice.empty() ? "0d0+0" : dice; }

std::string Differs(const Labels& l, const std::string& label) {
  return At(label, l.FirstLine(label)) + " would read back changed";
}

}  // namespace

std::string RoomRecordFault(const Room& room, const std::string& record) {
  const std::vector<std::string> lines = SplitLines(record);
  const Labels l = RoomLabels(lines);
  if (std::string f = StructureFault(l); !f.empty()) return f;
  // Read back over a copy: numbers a line does not hold keep their values,
  // as they did when the record was read.
  // A record read without its "S" line keeps its shape: only changed fields
  // are written anew.
  Room back = room;
  if (!ParseRoom(lines, back).whole && (!room.source || room.source->whole))
    return "the record would not read back whole";
  if (back.vnum != room.vnum) return Differs(l, "the head");
  if (back.name != room.name) return Differs(l, "the name");
  if (!SameText(back.description, room.description)) return Differs(l, "the description");
  if (back.zone != room.zone || back.roomFlags != room.roomFlags || back.sectorType != room.sectorType ||
      back.layout != room.layout || back.moreRoomFlags != room.moreRoomFlags)
    return Differs(l, "the numbers line");
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& a = room.exits[static_cast<size_t>(d)];
    const Exit& b = back.exits[static_cast<size_t>(d)];
    if ((a.toRoom <= kNoExit) != (b.toRoom <= kNoExit)) return "the record would read back with other exits";
    if (a.toRoom <= kNoExit) continue;
    if (!SameText(a.description, b.description)) return Differs(l, ExitLabel(d, "description"));
    if (Upper(a.keywords) != b.keywords) return Differs(l, ExitLabel(d, "keywords"));
    if (a.doorType != b.doorType || a.key != b.key || a.toRoom != b.toRoom)
      return Differs(l, ExitLabel(d, "numbers"));
  }
  const size_t extras = static_cast<size_t>(std::max<int16_t>(room.ExtraNum, 0));
  if (back.ExtraNum != room.ExtraNum) return "the record would read back with other extra descriptions";
  for (size_t n = 0; n < extras && n < room.extras.size(); ++n) {
    if (Upper(room.extras[n].keywords) != back.extras[n].keywords) return Differs(l, ExtraLabel(n, "keywords"));
    if (!SameText(room.extras[n].description, back.extras[n].description))
      return Differs(l, ExtraLabel(n, "text"));
  }
  if (back.triggers != room.triggers) return "the triggers would read back changed";
  return {};
}

std::string MobileRecordFault(const Mobile& m, const std::string& record) {
  const std::vector<std::string> lines = SplitLines(record);
  const Labels l = MobileLabels(lines);
  if (std::string f = StructureFault(l); !f.empty()) return f;
  Mobile back = m;
  ParseMobile(lines, back);
  if (back.vnum != m.vnum) return Differs(l, "the head");
  if (back.keywords != Upper(m.keywords)) return Differs(l, "the keywords");
  if (back.shortDesc != m.shortDesc) return Differs(l, "the short description");
  if (!SameText(back.longDesc, m.longDesc)) return Differs(l, "the long description");
  if (!SameText(back.description, m.description)) return Differs(l, "the description");
  if (DiceAsWritten(back.hitDice) != DiceAsWritten(m.hitDice) ||
      DiceAsWritten(back.damageDice) != DiceAsWritten(m.damageDice))
    return "the dice would read back changed";
  if (back.actionFlags != m.actionFlags || back.affectionFlags != m.affectionFlags ||
      back.alignment != m.alignment || back.level != m.level || back.thac0 != m.thac0 ||
      back.armorClass != m.armorClass || back.gold != m.gold || back.exp != m.exp ||
      back.position != m.position || back.defaultPos != m.defaultPos || back.sex != m.sex ||
      back.layout != m.layout || back.moreActionFlags != m.moreActionFlags ||
      back.moreAffectionFlags != m.moreAffectionFlags)
    return "the numbers would read back changed";
  auto sameValue = [](const NamedValue& a, const NamedValue& b) { return a.name == b.name && a.value == b.value; };
  if (back.enhanced != m.enhanced || !std::equal(back.namedValues.begin(), back.namedValues.end(),
                                                 m.namedValues.begin(), m.namedValues.end(), sameValue))
    return "the named values would read back changed";
  if (back.triggers != m.triggers) return "the triggers would read back changed";
  return {};
}

std::string ObjectRecordFault(const ObjectRecord& o, const std::string& record) {
  const std::vector<std::string> lines = SplitLines(record);
  const Labels l = ObjectLabels(lines);
  if (std::string f = StructureFault(l); !f.empty()) return f;
  ObjectRecord back;
  const RecordReading read = ParseObject(record, back);
  // A record read short keeps its shape: only changed fields are written anew.
  if (!read.whole && (!o.source || o.source->whole)) return "the record would not read back whole";
  // An end marker in the record's bytes is the file's own ("$" behind the
  // last record), which the record keeps as it stood.
  if (back.vnum != o.vnum) return Differs(l, "the head");
  if (back.keywords != Upper(o.keywords)) return Differs(l, "the keywords");
  if (back.shortDesc != o.shortDesc) return Differs(l, "the short description");
  if (!SameText(back.longDesc, o.longDesc)) return Differs(l, "the long description");
  if (!SameText(back.actionDesc, o.actionDesc)) return Differs(l, "the action description");
  if (back.type != o.type || back.layout != o.layout || back.extraFlags != o.extraFlags ||
      back.wearFlags != o.wearFlags || back.permFlags != o.permFlags || back.values != o.values ||
      back.weight != o.weight || back.cost != o.cost || back.rent != o.rent ||
      (o.layout == ObjectLayout::kTba && (back.level != o.level || back.timer != o.timer)))
    return "the numbers would read back changed";
  if (back.extras.size() != o.extras.size()) return "the record would read back with other extra descriptions";
  for (size_t n = 0; n < o.extras.size(); ++n) {
    if (Upper(o.extras[n].keywords) != back.extras[n].keywords) return Differs(l, ExtraLabel(n, "keywords"));
    if (!SameText(o.extras[n].description, back.extras[n].description)) return Differs(l, ExtraLabel(n, "text"));
  }
  auto sameAffect = [](const ObjectAffect& a, const ObjectAffect& b) {
    return a.location == b.location && a.modifier == b.modifier;
  };
  if (!std::equal(o.affects.begin(), o.affects.end(), back.affects.begin(), back.affects.end(), sameAffect))
    return "the affects would read back changed";
  auto sameTrigger = [](const ObjectTrigger& a, const ObjectTrigger& b) { return a.vnum == b.vnum; };
  if (!std::equal(o.triggers.begin(), o.triggers.end(), back.triggers.begin(), back.triggers.end(), sameTrigger))
    return "the triggers would read back changed";
  return {};
}

}  // namespace rk
