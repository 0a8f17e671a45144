/*
 * Turns a mobile back into the text of its record. A mobile without a source is written fresh, in
 * the layout of type "S". One with a source is compared with the values read from the file: pieces
 * that did not change are copied from the lines read, and the others are written anew.
 * MobileWriteProblem belongs before WriteMobileRecord, since the writer passes over a changed
 * number that has no line to go to and reports nothing.
 */
#include "files/mobile_writer.h"

#include "core/text_utils.h"
#include "files/record_words.h"
#include "files/text_rules.h"

namespace rk {

namespace {

// Dice are one word; an empty one would let the next word take its place
// when the line is read again, so it is written as no dice at all.
std::string DiceWord(const std::string& dice) { return dice.empty() ? "0d0+0" : dice; }

// The four lines of numbers of the mobile format.
void FreshNumbers(RecordOut& out, const Mobile& m) {
  auto n = [](long v) { return std::to_string(v); };
  out.Fresh(n(m.actionFlags) + " " + n(m.affectionFlags) + " " + n(m.alignment) + " S");
  out.Fresh(n(m.level) + " " + n(m.thac0) + " " + n(m.armorClass) + " " + DiceWord(m.hitDice) + " " +
            DiceWord(m.damageDice));
  out.Fresh(n(m.gold) + " " + n(m.exp));
  out.Fresh(n(m.position) + " " + n(m.defaultPos) + " " + n(m.sex));
}

std::string FreshMobile(const Mobile& m, const std::string& lineEnd) {
  RecordOut out;
  out.eol = lineEnd;
  out.Fresh("#" + std::to_string(m.vnum));
  // The reader turns keywords to upper case, so they go back in lower case: GUARD DOG becomes
  // "guard dog~".
  out.Fresh(LowerCase(m.keywords) + "~");
  out.Fresh(m.shortDesc + "~");
  out.FreshBlock(TextBlockToString(m.longDesc, lineEnd));
  out.FreshBlock(TextBlockToString(m.description, lineEnd));
  FreshNumbers(out, m);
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
  }
  // The type letter has no case above, so it counts as unchanged.
  return false;
}

// With letters set, flags are written in letters again, so a line that held them so keeps its
// notation after a change.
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
  }
  return {};
}

// The group of numbers each field belongs to. The runs of 4, 5, 2 and 3 must agree with the
// reader's kGroupSize, or a field without a word would be looked for on another group's line.
constexpr int kGroupOf[kMobileNumbers] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3};

// Every value the file holds, as read.
bool SameMobile(const Mobile& a, const Mobile& b) {
  for (int f = 0; f < kMobileNumbers; ++f)
    if (f != kMobileType && FieldChanged(a, b, f)) return false;
  return a.vnum == b.vnum && a.keywords == b.keywords && a.shortDesc == b.shortDesc &&
         SameText(a.longDesc, b.longDesc) && SameText(a.description, b.description);
}

// The type is empty when the record held no word for it. The reader goes on to the later groups
// then too, so such a record counts as known.
bool KnownLayout(const MobileSource& src) {
  return src.type.empty() || src.type == "S" || src.type == "E";
}

}  // namespace

std::string MobileWriteProblem(const Mobile& m) {
  // Dice the game cannot read stop its loader at this mobile; dice read so
  // from the file and not changed are written as they were.
  for (int f : {kHitDice, kDamageDice}) {
    // The check sees the word that would be written, so empty dice are judged as 0d0+0.
    const std::string dice = DiceWord(f == kHitDice ? m.hitDice : m.damageDice);
    if ((!m.source || FieldChanged(m, m.source->read, f)) && WritableDice(dice) != dice)
      return std::string("the ") + (f == kHitDice ? "hit" : "damage") +
             " dice do not read as count d sides + bonus";
  }
  // A fresh record has a place for each number, so the checks below concern only records read from
  // a file.
  if (!m.source) return {};
  const MobileSource& src = *m.source;
  for (int f = 0; f < kMobileNumbers; ++f) {
    if (f == kMobileType || !FieldChanged(m, src.read, f)) continue;
    // The first group is read in any layout, so flags and alignment may change even here; from the
    // level on, the reader took nothing from the file.
    if (!KnownLayout(src) && f >= kLevel)
      return "mobile " + std::to_string(m.vnum) + " has a layout of type \"" + src.type +
             "\", whose numbers Roomkit cannot change";
    // A record that ends before a group of its numbers has no place for them.
    if (src.words[static_cast<size_t>(f)].line < 0 && src.groupLines[static_cast<size_t>(kGroupOf[f])] < 0)
      return "mobile " + std::to_string(m.vnum) + " ends before its numbers, which Roomkit cannot change";
  }
  return {};
}

std::string WriteMobileRecord(const Mobile& m, const std::string& lineEnd) {
  if (!m.source) return FreshMobile(m, lineEnd);
  // The reference lives as long as m.source, and the record is built from the lines it holds.
  const MobileSource& src = *m.source;
  // Nothing changed: the record as it stood, whatever its shape.
  if (SameMobile(m, src.read)) return src.bytes;
  const Mobile& read = src.read;
  RecordOut out;
  out.lines = &src.lines;
  out.eol = RecordLineEnd(src.lines, lineEnd);
  // The reader's pieces follow one another from the "#" line to the last line, so taking them in
  // order rebuilds the whole record.
  for (const RecordPiece& piece : src.pieces) {
    switch (piece.part) {
      case RecordPart::Head:
        if (m.vnum == read.vnum) out.Raw(piece.first, piece.last);
        else out.Fresh("#" + std::to_string(m.vnum));
        break;
      case RecordPart::Keywords:
        // Both sides were cut to the same length when read. Comparing them, and not the file's
        // line, lets a longer line stay whole until the keywords are changed.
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
      case RecordPart::Numbers: {
        std::vector<std::vector<RecordOut::Replacement>> perLine(src.lines.size());
        for (int f = 0; f < kMobileNumbers; ++f) {
          if (f == kMobileType || !FieldChanged(m, read, f)) continue;
          const WordPlace& w = src.words[static_cast<size_t>(f)];
          if (w.line >= 0) {
            perLine[static_cast<size_t>(w.line)].push_back({w, FieldText(m, f, w.letters)});
          } else {
            // The group's line held no word for it: appended there.
            const int line = src.groupLines[static_cast<size_t>(kGroupOf[f])];
            // The group's line is the last one it took words from. If the last group was read as
            // "8 8" and the sex is now 1, the "1" goes to that line with an empty WordPlace. No
            // word was read, so there is no letter notation to follow.
            if (line >= 0) perLine[static_cast<size_t>(line)].push_back({WordPlace{}, FieldText(m, f, false)});
          }
        }
        for (int k = piece.first; k < piece.last; ++k) {
          // Lines without a change are copied as they stand, which keeps their spacing, blank
          // lines between groups and words beyond the group's size.
          if (perLine[static_cast<size_t>(k)].empty()) out.Raw(k, k + 1);
          else out.Replaced(k, std::move(perLine[static_cast<size_t>(k)]));
        }
        break;
      }
      // Of these parts the mobile reader makes only Lines: what stands behind the numbers, such as
      // the named values of type "E".
      case RecordPart::Lines:
      case RecordPart::Name:
      case RecordPart::Exit:
      case RecordPart::Extra:
      case RecordPart::End:
        out.Raw(piece.first, piece.last);
        break;
    }
  }
  return out.text;
}

}  // namespace rk
