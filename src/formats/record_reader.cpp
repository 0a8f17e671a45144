/*
 * The parts of the row reader that do not depend on a kind's access, kept out of the template:
 * testing words, and resetting or copying what a read fills.
 */
#include "formats/record_reader.h"

#include <cctype>

#include "formats/world_check.h"

namespace rk {

namespace reading {

bool Fits(WordKind kind, std::string_view w) {
  switch (kind) {
    case WordKind::kFlags: return FlagsWord(w).has_value();
    case WordKind::kLetter: return w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0]));
    case WordKind::kDice: return DiceRead(w);
    // Range is not tested here: 40000 fits a 16-bit field, and Store then puts 0 there.
    case WordKind::kNumber16:
    case WordKind::kNumber32: return NumberWord(w).has_value();
  }
  return false;
}

void ResetSource(RecordSource& s) {
  s.pieces.clear();
  s.texts = {};
  s.words = {};
  // -1 means no line was read, since 0 is a real line.
  s.groupLines = {-1, -1, -1, -1};
  s.blocks.clear();
  s.triggerLines.clear();
  s.valueLines.clear();
  s.endLine = -1;
  s.type.clear();
  s.whole = false;
}

void CopyUsedText(const TextBlock& from, TextBlock& to) {
  const int n = TextBlockLength(from);
  for (int i = 0; i < n; ++i) to.lines[static_cast<size_t>(i)] = from.lines[static_cast<size_t>(i)];
  // Three used lines put the mark at index 3, hiding older lines behind it; a full block has no
  // slot for one.
  if (n < kBlockLines) to.lines[static_cast<size_t>(n)] = kEndOfText;
  to.more = from.more;
}

}  // namespace reading

}  // namespace rk
