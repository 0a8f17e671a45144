#include "files/mobile_reader.h"

#include <cctype>
#include <cstdint>

#include "core/text_utils.h"
#include "files/record_words.h"
#include "files/world_check.h"

namespace rk {

namespace {

void Piece(MobileSource& src, RecordPart part, int index, int first, int last) {
  AddPiece(src.pieces, part, index, first, last);
}

void Short(MobileSource& src, Shortfall what, int line) {
  if (src.shortfall.what == Shortfall::None) src.shortfall = {what, line, 0, 0};
}
void EndedText(MobileSource& src, const TextPlace& place) {
  if (place.endLine < 0 && place.first < static_cast<int>(src.lines.size()))
    Short(src, Shortfall::OpenText, place.first);
}

// How many words each group of numbers holds, and the first field of each.
constexpr int kGroupSize[4] = {4, 5, 2, 3};
constexpr int kGroupStart[4] = {kActionFlags, kLevel, kGold, kPosition};

// A word that field f takes: flags may be letters, the type is one letter,
// dice are NdS+B; the others are numbers.
bool Fits(int f, std::string_view w) {
  switch (f) {
    case kActionFlags:
    case kAffectionFlags: return FlagsWord(w).has_value();
    case kMobileType: return w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0]));
    case kHitDice:
    case kDamageDice: return DiceRead(w);
    default: return NumberWord(w).has_value();
  }
}

// A line that can continue a group from `field` on: the words the group
// still takes fit their fields, and the words behind them are numbers.
bool GoesOn(const std::vector<RawLine>& L, int i, int field, int end) {
  const std::vector<WordPlace> words = WordsOf(L, i);
  if (words.empty()) return false;
  for (const WordPlace& w : words) {
    const std::string_view t = WordText(L, w);
    if (field < end ? !Fits(field, t) : !NumberWord(t)) return false;
    ++field;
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
  // and tabs. A group that its line leaves short goes on on the next line
  // when there are more lines of numbers than groups left, as the game
  // reads numbers across line ends. Fields without a word keep their values;
  // a missing dice word leaves the dice empty. Only the types "S" and "E"
  // have these groups after the first; the lines of other layouts are kept
  // as they are.
  m.hitDice.clear();
  m.damageDice.clear();
  std::vector<int> numberLines;  // candidates, in order
  for (int k = i; k < n; ++k)
    if (!BlankLine(text(k))) numberLines.push_back(k);
  size_t next = 0;
  int lastUsed = i - 1;
  int groupsWhole = 0;
  for (int g = 0; g < 4 && next < numberLines.size(); ++g) {
    if (g == 1 && !src->type.empty() && src->type != "S" && src->type != "E") break;
    int field = kGroupStart[g];
    const int end = kGroupStart[g] + kGroupSize[g];
    for (;;) {
      const int line = numberLines[next++];
      lastUsed = line;
      for (const WordPlace& w : WordsOf(L, line)) {
        if (field >= end) break;  // more words than the group takes: kept as they are
        Store(m, L, field, src->words[static_cast<size_t>(field)], w, src->type);
        ++field;
      }
      src->groupLines[static_cast<size_t>(g)] = line;
      const size_t linesLeft = numberLines.size() - next;
      const size_t groupsLeft = static_cast<size_t>(3 - g);
      if (field >= end || next >= numberLines.size() || linesLeft <= groupsLeft ||
          !GoesOn(L, numberLines[next], field, end))
        break;
    }
    if (field >= end) ++groupsWhole;
  }
  // What the layout takes: the four groups of the types "S" and "E" (and
  // for "E" its named values up to a line "E"); of another layout, whose
  // lines are kept as they stand, the first group.
  const bool known = src->type == "S" || src->type == "E";
  if (groupsWhole < (known ? 4 : 1)) {
    Short(*src, Shortfall::ShortNumbers, std::clamp(lastUsed, 0, std::max(n - 1, 0)));
  } else if (src->type == "E") {
    bool ended = false;
    for (int k = lastUsed + 1; k < n && !ended; ++k) {
      const std::string_view t = text(k);
      ended = FirstWord(t) == "E" && WordsOf(L, k).size() == 1;
    }
    if (!ended) Short(*src, Shortfall::NoEnd, std::max(n - 1, 0));
  }
  Piece(*src, RecordPart::Numbers, 0, i, lastUsed + 1);
  Piece(*src, RecordPart::Lines, 0, std::max(i, lastUsed + 1), n);
  // Of the lines behind the numbers (kept as they stand), one that begins
  // with "#" is no head (the index would have ended the record there), and
  // is stepped over.
  for (int k = std::max(i, lastUsed + 1); k < n; ++k)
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
