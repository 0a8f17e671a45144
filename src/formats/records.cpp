/*
 * Serves the code that shows and edits location and mobile records: it turns coded numbers into
 * names, reaches flag words by index, edits a mobile's named values and finds a block in a
 * record's source. The functions keep no state of their own; they work on the record passed in and
 * on constant tables. Where the layout matters, the record's own `layout` picks the table or the
 * number of words shown.
 */
#include "formats/records.h"

#include "core/text_utils.h"

namespace rk {

// In these tables an entry's place is its code, so reordering one renames stored values. A table
// shorter than its declared size would end in null pointers, which NameOr must not turn into a
// string.
const std::array<const char*, 6> DirectionNames = {"north", "east", "south", "west", "up", "down"};
const std::array<const char*, 8> SectorNames = {"Inside", "City",     "Field",       "Forest",
                                                "Hills",  "Mountain", "Water(Swim)", "Water(No Swin)"};
const std::array<const char*, 9> PositionNames = {"Dead",     "MW",      "Incap.",   "Stunned", "Sleeping",
                                                  "Resting", "Sitting", "Fighting", "Standing"};
const std::array<const char*, 3> SexNames = {"Neutral", "Male", "Female"};

const std::array<const char*, 17> TbaRoomFlagNames = {
    "DARK", "DEATH", "NO_MOB", "INDOORS", "PEACEFUL", "SOUNDPROOF", "NO_TRACK", "NO_MAGIC", "TUNNEL", "PRIVATE",
    "GODROOM", "HOUSE", "HCRSH", "ATRIUM", "OLC", "*", "WORLDMAP"};
const std::array<const char*, 20> TbaActionFlagNames = {
    "SPEC", "SENTINEL", "SCAVENGER", "ISNPC", "AWARE", "AGGR", "STAY-ZONE", "WIMPY", "AGGR_EVIL", "AGGR_GOOD",
    "AGGR_NEUTRAL", "MEMORY", "HELPER", "NO_CHARM", "NO_SUMMN", "NO_SLEEP", "NO_BASH", "NO_BLIND", "NO_KILL",
    "DEAD"};
const std::array<const char*, 23> TbaAffectFlagNames = {
    "", "BLIND", "INVIS", "DET-ALIGN", "DET-INVIS", "DET-MAGIC", "SENSE-LIFE", "WATWALK", "SANCT", "GROUP",
    "CURSE", "INFRA", "POISON", "PROT-EVIL", "PROT-GOOD", "SLEEP", "NO_TRACK", "FLY", "SCUBA", "SNEAK", "HIDE",
    "UNUSED", "CHARM"};
const std::array<const char*, 10> TbaSectorNames = {
    "Inside", "City", "Field", "Forest", "Hills", "Mountains", "Water (Swim)", "Water (No Swim)", "In Flight",
    "Underwater"};

namespace {
// The range check comes before the index, so a negative or too large code is shown as its number:
// sector 9 gives "9" from the eight classic names but "Underwater" from tbaMUD's ten.
template <size_t N>
std::string NameOr(const std::array<const char*, N>& table, int v) {
  if (v >= 0 && v < static_cast<int>(N)) return table[v];
  return std::to_string(v);
}
}  // namespace

// Resets field by field, so a field added to Exit needs its line here too.
void BlankExit(Exit& e) {
  e.toRoom = kNoExit;
  ClearText(e.description);
  e.keywords.clear();
  e.doorType = 0;
  e.key = -1;
  e.open = false;
  e.locked = false;
}

// `k` is not checked and must be 0 to kFlagWords - 1. Word 0 lives in its own field, so the array
// is shifted by one: k = 3 is moreRoomFlags[2].
int32_t& RoomFlagWord(Room& r, int k) { return k == 0 ? r.roomFlags : r.moreRoomFlags[static_cast<size_t>(k - 1)]; }
int32_t RoomFlagWord(const Room& r, int k) {
  return k == 0 ? r.roomFlags : r.moreRoomFlags[static_cast<size_t>(k - 1)];
}
int32_t& ActionFlagWord(Mobile& m, int k) {
  return k == 0 ? m.actionFlags : m.moreActionFlags[static_cast<size_t>(k - 1)];
}
int32_t ActionFlagWord(const Mobile& m, int k) {
  return k == 0 ? m.actionFlags : m.moreActionFlags[static_cast<size_t>(k - 1)];
}
int32_t& AffectionFlagWord(Mobile& m, int k) {
  return k == 0 ? m.affectionFlags : m.moreAffectionFlags[static_cast<size_t>(k - 1)];
}
int32_t AffectionFlagWord(const Mobile& m, int k) {
  return k == 0 ? m.affectionFlags : m.moreAffectionFlags[static_cast<size_t>(k - 1)];
}

// The pointer returned points into `namedValues` and holds only until that vector grows or loses
// an entry.
const NamedValue* FindNamedValue(const Mobile& m, std::string_view name) {
  const std::string want = Upper(std::string(name));
  for (const NamedValue& v : m.namedValues)
    if (Upper(v.name) == want) return &v;
  return nullptr;
}

void SetNamedValue(Mobile& m, std::string_view name, std::string value) {
  m.enhanced = true;
  if (const NamedValue* v = FindNamedValue(m, name)) {
    // The find gives a const pointer; its distance from the start of the vector is the index of
    // the entry to write. Name and `from` stay, so the value keeps its place in the file.
    m.namedValues[static_cast<size_t>(v - m.namedValues.data())].value = std::move(value);
    return;
  }
  m.namedValues.push_back({std::string(name), std::move(value), -1});
}

// Later values move down one place, and `enhanced` stays set even when the last value goes.
bool RemoveNamedValue(Mobile& m, size_t k) {
  if (k >= m.namedValues.size()) return false;
  m.namedValues.erase(m.namedValues.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

std::string SectorName(int v) { return NameOr(SectorNames, v); }
std::string SectorName(int v, RecordLayout layout) {
  return layout == RecordLayout::kTba ? NameOr(TbaSectorNames, v) : SectorName(v);
}
std::string PositionName(int v) { return NameOr(PositionNames, v); }
std::string SexName(int v) { return NameOr(SexNames, v); }

namespace {
// `word` is called with a word's index: flags 5 with no others give "5" in the classic layout and
// "5 0 0 0" in tbaMUD's.
template <typename Word>
std::string FlagWordsText(RecordLayout layout, Word word) {
  std::string text = std::to_string(word(0));
  if (layout == RecordLayout::kTba)
    for (int k = 1; k < kFlagWords; ++k) text += " " + std::to_string(word(k));
  return text;
}
}  // namespace

std::string RoomFlagsText(const Room& r) {
  return FlagWordsText(r.layout, [&r](int k) { return RoomFlagWord(r, k); });
}
std::string ActionFlagsText(const Mobile& m) {
  return FlagWordsText(m.layout, [&m](int k) { return ActionFlagWord(m, k); });
}
std::string AffectionFlagsText(const Mobile& m) {
  return FlagWordsText(m.layout, [&m](int k) { return AffectionFlagWord(m, k); });
}

const BlockSource* BlockFor(const RecordSource& source, int row, int slot) {
  const BlockSource* found = nullptr;
  for (const BlockSource& b : source.blocks)
    if (b.row == row && b.slot == slot) found = &b;
  return found;
}

std::string MobileTypeLetter(const Mobile& m) {
  // A mobile read as "S" that gains a named value becomes "E", since `enhanced` then differs from
  // the value read.
  if (m.source && !m.source->type.empty() && m.enhanced == m.source->read.enhanced) return m.source->type;
  return m.enhanced ? "E" : "S";
}

}  // namespace rk
