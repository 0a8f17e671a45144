#include "formats/mobile_writer.h"

#include <algorithm>

#include "core/text_utils.h"
#include "formats/record_words.h"
#include "formats/text_rules.h"

namespace rk {

namespace {

// Dice are one word; an empty one would let the next word take its place
// when the line is read again, so it is written as no dice at all.
std::string DiceWord(const std::string& dice) { return dice.empty() ? "0d0+0" : dice; }

const char* TypeWord(const Mobile& m) { return m.enhanced ? "E" : "S"; }

// The flags line in the mobile's layout: action flags, affection flags
// (one word each, or tbaMUD's four), alignment and type.
std::string FlagsLine(const Mobile& m) {
  const int words = m.layout == RecordLayout::kTba ? kFlagWords : 1;
  std::string line;
  for (int k = 0; k < words; ++k) line += std::to_string(ActionFlagWord(m, k)) + " ";
  for (int k = 0; k < words; ++k) line += std::to_string(AffectionFlagWord(m, k)) + " ";
  return line + std::to_string(m.alignment) + " " + TypeWord(m);
}

// The four lines of numbers of the mobile format.
void FreshNumbers(RecordOut& out, const Mobile& m) {
  auto n = [](long v) { return std::to_string(v); };
  out.Fresh(FlagsLine(m));
  out.Fresh(n(m.level) + " " + n(m.thac0) + " " + n(m.armorClass) + " " + DiceWord(m.hitDice) + " " +
            DiceWord(m.damageDice));
  out.Fresh(n(m.gold) + " " + n(m.exp));
  out.Fresh(n(m.position) + " " + n(m.defaultPos) + " " + n(m.sex));
}

// An E-type mobile's named values and its line "E", anew.
void FreshValues(RecordOut& out, const Mobile& m) {
  for (const NamedValue& v : m.namedValues) out.Fresh(NamedValueLine(v));
  out.Fresh("E");
}

std::string FreshMobile(const Mobile& m, const std::string& lineEnd) {
  RecordOut out;
  out.eol = lineEnd;
  out.Fresh("#" + std::to_string(m.vnum));
  out.Fresh(LowerCase(m.keywords) + "~");
  out.Fresh(m.shortDesc + "~");
  out.FreshBlock(TextBlockToString(m.longDesc, lineEnd));
  out.FreshBlock(TextBlockToString(m.description, lineEnd));
  FreshNumbers(out, m);
  if (m.enhanced) FreshValues(out, m);
  WriteNewTriggers(out, m.triggers, 0);
  return out.text;
}

// The text of number field f now, and whether it differs from the one read.
bool FieldChanged(const Mobile& a, const Mobile& b, int f) {
  switch (f) {
    case kActionFlags: return a.actionFlags != b.actionFlags;
    case kAffectionFlags: return a.affectionFlags != b.affectionFlags;
    case kAlignment: return a.alignment != b.alignment;
    case kLevel: return a.level != b.level;
    case kThac0: return a.thac0 != b.thac0;
    case kArmorClass: return a.armorClass != b.armorClass;
    case kHitDice: return a.hitDice != b.hitDice;
    case kDamageDice: return a.damageDice != b.damageDice;
    case kGold: return a.gold != b.gold;
    case kExp: return a.exp != b.exp;
    case kPosition: return a.position != b.position;
    case kDefaultPos: return a.defaultPos != b.defaultPos;
    case kSex: return a.sex != b.sex;
    case kAction2:
    case kAction3:
    case kAction4: return ActionFlagWord(a, f - kAction2 + 1) != ActionFlagWord(b, f - kAction2 + 1);
    case kAffection2:
    case kAffection3:
    case kAffection4: return AffectionFlagWord(a, f - kAffection2 + 1) != AffectionFlagWord(b, f - kAffection2 + 1);
  }
  return false;
}

std::string FieldText(const Mobile& m, int f, bool letters) {
  switch (f) {
    case kActionFlags: return letters ? FlagLetters(m.actionFlags) : std::to_string(m.actionFlags);
    case kAffectionFlags: return letters ? FlagLetters(m.affectionFlags) : std::to_string(m.affectionFlags);
    case kAlignment: return std::to_string(m.alignment);
    case kLevel: return std::to_string(m.level);
    case kThac0: return std::to_string(m.thac0);
    case kArmorClass: return std::to_string(m.armorClass);
    case kHitDice: return DiceWord(m.hitDice);
    case kDamageDice: return DiceWord(m.damageDice);
    case kGold: return std::to_string(m.gold);
    case kExp: return std::to_string(m.exp);
    case kPosition: return std::to_string(m.position);
    case kDefaultPos: return std::to_string(m.defaultPos);
    case kSex: return std::to_string(m.sex);
    case kAction2:
    case kAction3:
    case kAction4: {
      const int32_t v = ActionFlagWord(m, f - kAction2 + 1);
      return letters ? FlagLetters(v) : std::to_string(v);
    }
    case kAffection2:
    case kAffection3:
    case kAffection4: {
      const int32_t v = AffectionFlagWord(m, f - kAffection2 + 1);
      return letters ? FlagLetters(v) : std::to_string(v);
    }
  }
  return {};
}

constexpr int kGroupOf[kMobileNumbers] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 0, 0, 0, 0, 0, 0};

bool SameValue(const NamedValue& a, const NamedValue& b) {
  return a.name == b.name && a.value == b.value && a.from == b.from;
}
bool SameValues(const std::vector<NamedValue>& a, const std::vector<NamedValue>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameValue);
}

// Every value the file holds, as read.
bool SameMobile(const Mobile& a, const Mobile& b) {
  for (int f = 0; f < kMobileNumbers; ++f)
    if (f != kMobileType && FieldChanged(a, b, f)) return false;
  return a.vnum == b.vnum && a.keywords == b.keywords && a.shortDesc == b.shortDesc &&
         SameText(a.longDesc, b.longDesc) && SameText(a.description, b.description) && a.layout == b.layout &&
         a.enhanced == b.enhanced && SameValues(a.namedValues, b.namedValues) && a.triggers == b.triggers;
}

// The value now held for value k as read: the first that came from it.
const NamedValue* ValueFrom(const Mobile& m, int k) {
  for (const NamedValue& v : m.namedValues)
    if (v.from == k) return &v;
  return nullptr;
}
// A value added since the record was read (or one whose place is taken).
bool Added(const Mobile& m, const NamedValue& v, size_t readValues) {
  return v.from < 0 || static_cast<size_t>(v.from) >= readValues || ValueFrom(m, v.from) != &v;
}

bool KnownLayout(const MobileSource& src) {
  return src.type.empty() || src.type == "S" || src.type == "E";
}

}  // namespace

std::string MobileWriteProblem(const Mobile& m) {
  // Dice the game cannot read stop its loader at this mobile; dice read so
  // from the file and not changed are written as they were.
  for (int f : {kHitDice, kDamageDice}) {
    const std::string dice = DiceWord(f == kHitDice ? m.hitDice : m.damageDice);
    if ((!m.source || FieldChanged(m, m.source->read, f)) && WritableDice(dice) != dice)
      return std::string("the ") + (f == kHitDice ? "hit" : "damage") +
             " dice do not read as count d sides + bonus";
  }
  if (!m.source) return {};
  const MobileSource& src = *m.source;
  const Mobile& read = src.read;
  // Named values and triggers have their places behind the numbers of the
  // types "S" and "E" only.
  if (src.type != "S" && src.type != "E" &&
      (m.enhanced != read.enhanced || !SameValues(m.namedValues, read.namedValues) || m.triggers != read.triggers ||
       m.layout != read.layout))
    return "mobile " + std::to_string(m.vnum) +
           (src.type.empty() ? std::string(" has no type letter") : " has a layout of type \"" + src.type + "\"") +
           ", whose named values and triggers Roomkit cannot change";
  for (int f = 0; f < kMobileNumbers; ++f) {
    if (f == kMobileType || !FieldChanged(m, src.read, f)) continue;
    if (!KnownLayout(src) && f >= kLevel)
      return "mobile " + std::to_string(m.vnum) + " has a layout of type \"" + src.type +
             "\", whose numbers Roomkit cannot change";
    // A record that ends before a group of its numbers has no place for them.
    if (src.words[static_cast<size_t>(f)].line < 0 && src.groupLines[static_cast<size_t>(kGroupOf[f])] < 0)
      return "mobile " + std::to_string(m.vnum) + " ends before its numbers, which Roomkit cannot change";
  }
  return {};
}

namespace {

// The lines of numbers, each word that changed replaced in its place; in
// another layout than the one read, the flags line anew.
void NumbersOf(RecordOut& out, const RecordPiece& piece, const Mobile& m, const MobileSource& src) {
  const Mobile& read = src.read;
  const bool relaid = m.layout != read.layout;
  std::vector<std::vector<RecordOut::Replacement>> perLine(src.lines.size());
  for (int f = 0; f < kMobileNumbers; ++f) {
    if (relaid && kGroupOf[f] == 0) continue;
    // A classic line has no place for the other flag words (the save's
    // last check refuses them).
    if (f >= kAction2 && m.layout != RecordLayout::kTba) continue;
    const bool type = f == kMobileType && m.enhanced != read.enhanced;
    if (f == kMobileType ? !type : !FieldChanged(m, read, f)) continue;
    const WordPlace& w = src.words[static_cast<size_t>(f)];
    const std::string text = type ? std::string(TypeWord(m)) : FieldText(m, f, w.letters);
    if (w.line >= 0) {
      perLine[static_cast<size_t>(w.line)].push_back({w, text});
    } else {
      // The group's line held no word for it: appended there.
      const int line = src.groupLines[static_cast<size_t>(kGroupOf[f])];
      if (line >= 0) perLine[static_cast<size_t>(line)].push_back({WordPlace{}, type ? text : FieldText(m, f, false)});
    }
  }
  bool flagsWritten = false;
  for (int k = piece.first; k < piece.last; ++k) {
    if (relaid && k <= src.groupLines[0] && !BlankLine(src.lines[static_cast<size_t>(k)].text)) {
      if (!flagsWritten) out.Fresh(FlagsLine(m));
      flagsWritten = true;
      continue;
    }
    if (perLine[static_cast<size_t>(k)].empty()) out.Raw(k, k + 1);
    else out.Replaced(k, std::move(perLine[static_cast<size_t>(k)]));
  }
}

}  // namespace

std::string WriteMobileRecord(const Mobile& m, const std::string& lineEnd) {
  if (!m.source) return FreshMobile(m, lineEnd);
  const MobileSource& src = *m.source;
  // Nothing changed: the record as it stood, whatever its shape.
  if (SameMobile(m, src.read)) return src.bytes;
  const Mobile& read = src.read;
  RecordOut out;
  out.lines = &src.lines;
  out.eol = RecordLineEnd(src.lines, lineEnd);
  const size_t readValues = read.namedValues.size();
  // The named values added go in front of the line "E"; a mobile that
  // becomes of type "E" gets them and its line "E" behind its numbers, and
  // one that no longer is loses them. The triggers added follow the last
  // one read, else the record.
  auto addedValues = [&] {
    for (const NamedValue& v : m.namedValues)
      if (Added(m, v, readValues)) out.Fresh(NamedValueLine(v));
  };
  bool triggersPlaced = false;
  auto newTriggers = [&] {
    if (triggersPlaced) return;
    triggersPlaced = true;
    WriteNewTriggers(out, m.triggers, read.triggers.size());
  };
  for (const RecordPiece& piece : src.pieces) {
    switch (piece.part) {
      case RecordPart::Head:
        if (m.vnum == read.vnum) out.Raw(piece.first, piece.last);
        else out.Fresh("#" + std::to_string(m.vnum));
        break;
      case RecordPart::Keywords:
        if (m.keywords == read.keywords) out.Raw(piece.first, piece.last);
        else out.Fresh(LowerCase(m.keywords) + "~");
        break;
      case RecordPart::ShortDesc:
        if (m.shortDesc == read.shortDesc) out.Raw(piece.first, piece.last);
        else out.Fresh(m.shortDesc + "~");
        break;
      case RecordPart::Text: {
        const TextBlock& now = piece.index == 0 ? m.longDesc : m.description;
        const TextBlock& was = piece.index == 0 ? read.longDesc : read.description;
        if (SameText(now, was)) out.Raw(piece.first, piece.last);
        else out.FreshBlock(TextBlockToString(now, out.eol));
        break;
      }
      case RecordPart::Numbers:
        NumbersOf(out, piece, m, src);
        if (!read.enhanced && m.enhanced) FreshValues(out, m);
        if (!read.enhanced && read.triggers.empty()) newTriggers();
        break;
      case RecordPart::Value: {
        if (!m.enhanced) break;
        const NamedValue* now = ValueFrom(m, piece.index);
        const NamedValue& was = read.namedValues[static_cast<size_t>(piece.index)];
        if (now && now->name == was.name && now->value == was.value) out.Raw(piece.first, piece.last);
        else if (now) out.Fresh(NamedValueLine(*now));
        // Without an "E" line, those added follow the last value read.
        if (src.endLine < 0 && static_cast<size_t>(piece.index) + 1 == readValues) addedValues();
        break;
      }
      case RecordPart::End:
        if (!m.enhanced) break;
        addedValues();
        out.Raw(piece.first, piece.last);
        if (read.triggers.empty()) newTriggers();
        break;
      case RecordPart::Trigger: {
        const size_t k = static_cast<size_t>(piece.index);
        WriteTrigger(out, piece.first, k, m.triggers, read.triggers);
        if (k + 1 == read.triggers.size()) newTriggers();
        break;
      }
      case RecordPart::Lines:
      case RecordPart::Name:
      case RecordPart::Exit:
      case RecordPart::Extra:
        out.Raw(piece.first, piece.last);
        break;
    }
  }
  // A record cut short gets what was added at its end.
  if (read.enhanced && m.enhanced && src.endLine < 0 && readValues == 0) addedValues();
  newTriggers();
  return out.text;
}

}  // namespace rk
