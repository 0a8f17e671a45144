/*
 * Builds long lists as sets of functions bound to a working copy: the widget asks them for the
 * count, the text and the mark of a row, and hands them the keys. They keep references to the
 * record's fields, so a change is in the copy at once, the next drawing shows it, and no step is
 * needed to write it back. The record must therefore outlive its list.
 */
#include "editors/tba_lists.h"

#include <utility>

#include "core/text_utils.h"
#include "editors/number_fields.h"
#include "formats/record_words.h"
#include "widgets/field_editor.h"

namespace rk {

namespace {

constexpr size_t kWordNameWidth = 14;  // "Word 2" and its number (of 11 characters at most) fit the row

// Shifted as unsigned, so that bit 31 reads like the others in a negative word.
bool Marked(int32_t word, int bit) { return (static_cast<uint32_t>(word) >> bit & 1u) != 0; }

// A named value as typed: the line read as the file's reader reads one. A
// name must be there, and begin as a line the reader takes for a value.
bool TypedValue(std::string text, NamedValue& v) {
  TrimBlanks(text);
  // The value's `from` is passed on to the new one. The result replaces v even when the name is
  // then refused, so callers pass a copy.
  v = NamedValueOf(text, v.from);
  std::string name = v.name;
  TrimBlanks(name);
  return !name.empty() && name[0] != '*' && name[0] != '#';
}

constexpr const char* kValueForm = "A named value is typed as Name: value.";

}  // namespace

std::vector<FlagEntry> FlagEntriesOf(std::span<const char* const> names, int words) {
  std::vector<FlagEntry> entries;
  // The place of a name is its bit number, so a skipped name still uses up its bit: "A", "*", "B"
  // give bits 0 and 2. At most 32 names fit, as the bit is later used to shift a 32-bit word.
  for (size_t b = 0; b < names.size(); ++b) {
    const std::string name = names[b];
    if (!name.empty() && name != "*") entries.push_back({name, 0, static_cast<int>(b)});
  }
  // Words are counted from 0 inside and from 1 on the screen: with four words, places 1 to 3
  // appear as "Word 2" to "Word 4".
  for (int k = 1; k < words; ++k) entries.push_back({"Word " + std::to_string(k + 1), k, -1});
  return entries;
}

bool NamedLists(WorldFamily family, RecordLayout layout) {
  return layout == RecordLayout::kTba || family != WorldFamily::kDiku;
}

LongList FlagWordsList(KitState& kit, const std::string& title, std::vector<FlagEntry> entryRows,
                       std::function<int32_t&(int)> word) {
  // The list's functions share the rows, which live as long as the list.
  const auto rows = std::make_shared<const std::vector<FlagEntry>>(std::move(entryRows));
  LongList list;
  list.title = title;
  list.count = [rows] { return static_cast<int>(rows->size()); };
  list.row = [rows, word](int i) {
    const FlagEntry& e = (*rows)[static_cast<size_t>(i)];
    return e.bit < 0 ? PadRight(e.name, kWordNameWidth) + std::to_string(word(e.word)) : e.name;
  };
  list.marked = [rows, word](int i) {
    const FlagEntry& e = (*rows)[static_cast<size_t>(i)];
    // The bit is tested first: a whole-word row has bit -1, which must not reach the shift.
    return e.bit >= 0 && Marked(word(e.word), e.bit);
  };
  list.enter = [&kit, rows, word](int i) {
    const FlagEntry& e = (*rows)[static_cast<size_t>(i)];
    int32_t& w = word(e.word);
    if (e.bit >= 0) {
      // Exclusive or flips this one bit and leaves the rest, including bits without a row.
      w = static_cast<int32_t>(static_cast<uint32_t>(w) ^ (1u << e.bit));
      return;
    }
    ShowNumberField(kit, w);
    EditNumber(kit, NumberField::FlagWord, w);
  };
  return list;
}

LongList SectorLongList(int16_t& sector, std::span<const char* const> names) {
  LongList list;
  list.title = "     Sector Type";
  list.count = [names] { return static_cast<int>(names.size()); };
  list.row = [names](int i) { return std::string(names[static_cast<size_t>(i)]); };
  // A sector beyond the names marks no row and stays until Enter picks one.
  list.marked = [&sector](int i) { return sector == i; };
  list.enter = [&sector](int i) { sector = static_cast<int16_t>(i); };
  return list;
}

LongList NamedValuesList(KitState& kit, Mobile& m) {
  LongList list;
  list.title = "     Named Values";
  const auto values = [&m] { return static_cast<int>(m.namedValues.size()); };
  // Two rows follow the values. With three values, rows 0 to 2 are values, row 3 is "<New value>"
  // and row 4 the type. The number is asked for anew each time, so the rows shift as values come
  // and go.
  list.count = [values] { return values() + 2; };
  list.row = [&m, values](int i) {
    if (i < values()) return NamedValueLine(m.namedValues[static_cast<size_t>(i)]);
    if (i == values()) return std::string("<New value>");
    return "Type: " + MobileTypeLetter(m);
  };
  list.enter = [&kit, &m, values](int i) {
    if (i > values()) {
      // Type E cannot be left while named values remain; they have to be removed first. Changing
      // to E is possible at any time.
      if (m.enhanced && !m.namedValues.empty()) RefuseValue(kit, "A mobile with named values is of type E.");
      else m.enhanced = !m.enhanced;
      return;
    }
    const bool added = i == values();
    // Worked on as a copy, so a refused line leaves the mobile's value untouched.
    NamedValue v = added ? NamedValue{} : m.namedValues[static_cast<size_t>(i)];
    ShowStringField(kit, added ? "" : NamedValueLine(v));
    std::string text;
    EditLineField(kit, text, false);
    std::string trimmed = text;
    TrimBlanks(trimmed);
    if (trimmed.empty()) {
      // An empty line removes an existing value, but on "<New value>" it merely gives up.
      if (!added) RemoveNamedValue(m, static_cast<size_t>(i));
      return;
    }
    if (!TypedValue(text, v)) {
      RefuseValue(kit, kValueForm);
      return;
    }
    if (added) {
      SetNamedValue(m, v.name, v.value);
      return;
    }
    // Retyped as it was, the value keeps its line; otherwise it takes the
    // new name and value in its place.
    NamedValue& was = m.namedValues[static_cast<size_t>(i)];
    if (NamedValueLine(v) != NamedValueLine(was)) {
      was.name = std::move(v.name);
      was.value = std::move(v.value);
    }
  };
  list.other = [&m, values](int i, int key) {
    // Keys other than Del, and Del on the two last rows, are reported as not handled.
    if (key != key::kDel || i >= values()) return false;
    RemoveNamedValue(m, static_cast<size_t>(i));
    return true;
  };
  return list;
}

}  // namespace rk
