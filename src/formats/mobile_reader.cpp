#include "formats/mobile_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>

#include "core/text_utils.h"
#include "formats/record_words.h"
#include "formats/world_check.h"

namespace rk {

namespace {

void Piece(MobileSource& src, RecordPart part, int index, int first, int last) {
  AddPiece(src.pieces, part, index, first, last);
}

void Short(MobileSource& src, Shortfall what, int line, int count = 0, int wanted = 0) {
  if (src.shortfall.what == Shortfall::None) src.shortfall = {what, line, count, wanted};
}
void EndedText(MobileSource& src, const TextPlace& place) {
  if (place.endLine < 0 && place.first < static_cast<int>(src.lines.size()))
    Short(src, Shortfall::OpenText, place.first);
}

// The fields of each group of numbers, in the order they are read: the
// flags line of the classic layout or of tbaMUD's, then the three lines
// both share.
constexpr int kClassicFlags[] = {kActionFlags, kAffectionFlags, kAlignment, kMobileType};
constexpr int kTbaFlags[] = {kActionFlags, kAction2,    kAction3,    kAction4,   kAffectionFlags,
                             kAffection2,  kAffection3, kAffection4, kAlignment, kMobileType};
constexpr int kFighting[] = {kLevel, kThac0, kArmorClass, kHitDice, kDamageDice};
constexpr int kWealth[] = {kGold, kExp};
constexpr int kPositions[] = {kPosition, kDefaultPos, kSex};
using Group = std::span<const int>;

// A word that field f takes: flags may be letters, the type is one letter,
// dice are NdS+B; the others are numbers.
bool Fits(int f, std::string_view w) {
  switch (f) {
    case kActionFlags:
    case kAffectionFlags:
    case kAction2:
    case kAction3:
    case kAction4:
    case kAffection2:
    case kAffection3:
    case kAffection4: return FlagsWord(w).has_value();
    case kMobileType: return w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0]));
    case kHitDice:
    case kDamageDice: return DiceRead(w);
    default: return NumberWord(w).has_value();
  }
}

// A line that can continue a group from its field `at` on: the words the
// group still takes fit their fields, and the words behind them are
// numbers.
bool GoesOn(const std::vector<RawLine>& L, int i, Group group, size_t at) {
  const std::vector<WordPlace> words = WordsOf(L, i);
  if (words.empty()) return false;
  for (const WordPlace& w : words) {
    const std::string_view t = WordText(L, w);
    if (at < group.size() ? !Fits(group[at], t) : !NumberWord(t)) return false;
    ++at;
  }
  return true;
}

void Store(Mobile& m, const std::vector<RawLine>& L, int field, WordPlace& place, const WordPlace& w,
           std::string& type) {
  place = w;
  const std::string_view t = WordText(L, w);
  auto n16 = [&](int16_t& f) {
    auto v = NumberWord(t);
    f = static_cast<int16_t>(v && *v >= INT16_MIN && *v <= INT16_MAX ? *v : 0);
  };
  auto n32 = [&](int32_t& f) { f = NumberWord(t).value_or(0); };
  switch (field) {
    case kActionFlags: m.actionFlags = FlagsWord(t, &place.letters).value_or(0); break;
    case kAffectionFlags: m.affectionFlags = FlagsWord(t, &place.letters).value_or(0); break;
    case kAction2:
    case kAction3:
    case kAction4:
      m.moreActionFlags[static_cast<size_t>(field - kAction2)] = FlagsWord(t, &place.letters).value_or(0);
      break;
    case kAffection2:
    case kAffection3:
    case kAffection4:
      m.moreAffectionFlags[static_cast<size_t>(field - kAffection2)] = FlagsWord(t, &place.letters).value_or(0);
      break;
    case kAlignment: n16(m.alignment); break;
    case kMobileType: type = std::string(t); break;
    case kLevel: n16(m.level); break;
    case kThac0: n16(m.thac0); break;
    case kArmorClass: n16(m.armorClass); break;
    case kHitDice: m.hitDice = Cut(std::string(t), kDiceCap); break;
    case kDamageDice: m.damageDice = Cut(std::string(t), kDiceCap); break;
    case kGold: n32(m.gold); break;
    case kExp: n32(m.exp); break;
    case kPosition: n16(m.position); break;
    case kDefaultPos: n16(m.defaultPos); break;
    case kSex: n16(m.sex); break;
  }
}

// The named values of an E-type mobile from line i on, up to its line "E"
// (a line of that one word): each line "Name: value" or a name alone, in
// order. Blank lines, comments ("*") and lines that begin with "#" (no
// heads) are none. `i` ends behind the "E" line, or at the record's end
// when it has none.
void ReadNamedValues(MobileSource& src, int& i, std::vector<NamedValue>& values) {
  const std::vector<RawLine>& L = src.lines;
  const int n = static_cast<int>(L.size());
  int k = i;
  for (; k < n; ++k) {
    const std::string_view t = L[static_cast<size_t>(k)].text;
    if (BlankLine(t) || t[0] == '*' || t[0] == '#') continue;
    if (FirstWord(t) == "E" && WordsOf(L, k).size() == 1) {
      Piece(src, RecordPart::Lines, 0, i, k);
      Piece(src, RecordPart::End, 0, k, k + 1);
      src.endLine = k;
      i = k + 1;
      return;
    }
    Piece(src, RecordPart::Lines, 0, i, k);
    Piece(src, RecordPart::Value, static_cast<int>(values.size()), k, k + 1);
    values.push_back(NamedValueOf(t, static_cast<int>(values.size())));
    src.valueLines.push_back(k);
    i = k + 1;
  }
}

}  // namespace

void ParseMobile(std::string_view record, Mobile& m) {
  auto src = std::make_shared<MobileSource>();
  src->bytes.assign(record);
  src->lines = SplitRawLines(src->bytes);
  const std::vector<RawLine>& L = src->lines;
  const int n = static_cast<int>(L.size());
  auto text = [&L](int i) { return L[static_cast<size_t>(i)].text; };
  int i = 0;

  if (i < n) {
    m.vnum = HeadVnum(text(i));
    Piece(*src, RecordPart::Head, 0, i, i + 1);
    ++i;
  }
  m.keywords.clear();
  m.shortDesc.clear();
  int from = i;
  if (i < n) {
    src->keywords = ReadTildeField(L, i, m.keywords);
    m.keywords = Cut(Upper(std::move(m.keywords)), kNameCap);
    EndedText(*src, src->keywords);
    Piece(*src, RecordPart::Keywords, 0, from, i);
  }
  from = i;
  if (i < n) {
    src->shortDesc = ReadTildeField(L, i, m.shortDesc);
    m.shortDesc = Cut(std::move(m.shortDesc), kNameCap);
    EndedText(*src, src->shortDesc);
    Piece(*src, RecordPart::ShortDesc, 0, from, i);
  }
  from = i;
  src->longDesc = ReadText(L, i, m.longDesc);
  EndedText(*src, src->longDesc);
  Piece(*src, RecordPart::Text, 0, from, i);
  from = i;
  src->description = ReadText(L, i, m.description);
  EndedText(*src, src->description);
  Piece(*src, RecordPart::Text, 1, from, i);

  // The numbers: four groups, one line each, words split at runs of blanks
  // and tabs. The flags line's words tell the layout (MobileFlagsLayout):
  // classic, or tbaMUD's with four words each of action and affect flags.
  // A group that its line leaves short goes on on the next line when there
  // are more lines of numbers than groups left, as the game reads numbers
  // across line ends. Fields without a word keep their values; a missing
  // dice word leaves the dice empty. Only the types "S" and "E" have these
  // groups after the first; the lines of other layouts are kept as they
  // are.
  m.hitDice.clear();
  m.damageDice.clear();
  m.layout = RecordLayout::kClassic;
  m.moreActionFlags = {};
  m.moreAffectionFlags = {};
  std::vector<int> numberLines;  // candidates, in order
  for (int k = i; k < n; ++k)
    if (!BlankLine(text(k))) numberLines.push_back(k);
  size_t next = 0;
  int lastUsed = i - 1;
  int groupsWhole = 0;
  for (int g = 0; g < 4 && next < numberLines.size(); ++g) {
    if (g == 1 && !src->type.empty() && src->type != "S" && src->type != "E") break;
    Group group = g == 1   ? Group(kFighting)
                  : g == 2 ? Group(kWealth)
                  : g == 3 ? Group(kPositions)
                           : Group(kClassicFlags);
    if (g == 0) {
      const int line = numberLines[next];
      const int count = static_cast<int>(WordsOf(L, line).size());
      const LineLayout layout = MobileFlagsLayout(count);
      m.layout = layout.layout;
      if (layout.layout == RecordLayout::kTba) group = Group(kTbaFlags);
      if (layout.wanted > 0) Short(*src, Shortfall::ShortLine, line, count, layout.wanted);
    }
    size_t at = 0;
    for (;;) {
      const int line = numberLines[next++];
      lastUsed = line;
      for (const WordPlace& w : WordsOf(L, line)) {
        if (at >= group.size()) break;  // more words than the group takes: kept as they are
        const int field = group[at++];
        Store(m, L, field, src->words[static_cast<size_t>(field)], w, src->type);
      }
      src->groupLines[static_cast<size_t>(g)] = line;
      const size_t linesLeft = numberLines.size() - next;
      const size_t groupsLeft = static_cast<size_t>(3 - g);
      if (at >= group.size() || next >= numberLines.size() || linesLeft <= groupsLeft ||
          !GoesOn(L, numberLines[next], group, at))
        break;
    }
    if (at >= group.size()) ++groupsWhole;
  }
  Piece(*src, RecordPart::Numbers, 0, i, lastUsed + 1);
  i = std::max(i, lastUsed + 1);

  // What the layout takes: the four groups of the types "S" and "E" (and
  // for "E" its named values up to a line "E"); of another layout, whose
  // lines are kept as they stand, the first group. Behind the record, the
  // trigger lines.
  const bool known = src->type == "S" || src->type == "E";
  m.enhanced = src->type == "E";
  m.namedValues.clear();
  m.triggers.clear();
  if (groupsWhole < (known ? 4 : 1)) {
    Short(*src, Shortfall::ShortNumbers, std::clamp(lastUsed, 0, std::max(n - 1, 0)));
  } else if (m.enhanced) {
    ReadNamedValues(*src, i, m.namedValues);
    if (src->endLine < 0) Short(*src, Shortfall::NoEnd, std::max(n - 1, 0));
    else ReadTriggers(L, i, src->pieces, m.triggers, src->triggerLines);
  } else if (known) {
    ReadTriggers(L, i, src->pieces, m.triggers, src->triggerLines);
  }
  Piece(*src, RecordPart::Lines, 0, i, n);
  // Of the lines behind the numbers (kept as they stand), one that begins
  // with "#" is no head (the index would have ended the record there), and
  // is stepped over.
  for (int k = lastUsed + 1; k < n; ++k)
    if (!text(k).empty() && text(k)[0] == '#') src->stepped.push_back(k);

  src->read = m;
  src->read.source.reset();
  m.source = std::move(src);
}

void ParseMobile(const std::vector<std::string>& lines, Mobile& mobile) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  ParseMobile(std::string_view(bytes), mobile);
  // Lines without their line ends cannot be written back as they stood.
  mobile.source.reset();
}

}  // namespace rk
