#include "formats/mobile_writer.h"

#include <algorithm>

#include "formats/mobile_reader.h"
#include "formats/record_writer.h"
#include "formats/text_rules.h"

namespace rk {

namespace {

// Dice written as no dice at all where they are empty (see the writer).
std::string DiceWord(const std::string& dice) { return dice.empty() ? "0d0+0" : dice; }

bool SameValues(const std::vector<NamedValue>& a, const std::vector<NamedValue>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NamedValue& x, const NamedValue& y) {
    return x.name == y.name && x.value == y.value && x.from == y.from;
  });
}

bool KnownLayout(const MobileSource& src) { return src.type.empty() || src.type == "S" || src.type == "E"; }

std::string Named(const Mobile& m) { return "mobile " + std::to_string(m.vnum); }

}  // namespace

std::string WriteMobileRecord(const Mobile& m, const std::string& lineEnd) {
  return WriteByRows(kMobileRecordRows, kMobileRecordAccess, &m, m.source.get(), m.source ? &m.source->read : nullptr, lineEnd);
}

std::string MobileWriteProblem(const Mobile& m) {
  // Dice the game cannot read stop its loader at this mobile; dice read so
  // from the file and not changed are written as they were.
  for (int f : {kHitDice, kDamageDice}) {
    const std::string dice = DiceWord(f == kHitDice ? m.hitDice : m.damageDice);
    if ((!m.source || WordChanged(kMobileRecordAccess, &m, &m.source->read, f)) && WritableDice(dice) != dice)
      return std::string("the ") + (f == kHitDice ? "hit" : "damage") + " dice do not read as count d sides + bonus";
  }
  if (!m.source) return {};
  const MobileSource& src = *m.source;
  const Mobile& read = src.read;
  // Named values and triggers have their places behind the numbers of the
  // types "S" and "E" only.
  if (src.type != "S" && src.type != "E" &&
      (m.enhanced != read.enhanced || !SameValues(m.namedValues, read.namedValues) || m.triggers != read.triggers ||
       m.layout != read.layout))
    return Named(m) +
           (src.type.empty() ? std::string(" has no type letter") : " has a layout of type \"" + src.type + "\"") +
           ", whose named values and triggers Roomkit cannot change";
  for (int f = 0; f < kMobileNumbers; ++f) {
    if (f == kMobileType || !WordChanged(kMobileRecordAccess, &m, &read, f)) continue;
    if (!KnownLayout(src) && f >= kLevel)
      return Named(m) + " has a layout of type \"" + src.type + "\", whose numbers Roomkit cannot change";
    // A record that ends before a group of its numbers has no place for them.
    if (src.words[static_cast<size_t>(f)].line < 0 &&
        src.groupLines[static_cast<size_t>(GroupOfWord(kMobileRecordRows, f))] < 0)
      return Named(m) + " ends before its numbers, which Roomkit cannot change";
  }
  return {};
}

}  // namespace rk
