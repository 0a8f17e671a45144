/*
 * Holds the name tables of the three world families and turns record numbers into text through
 * them. Each lookup takes a family's row from kTables; single values then go through NameOr, while
 * FlagNames walks a 32-bit word over whichever table the caller passes. The other way round,
 * FamilyNamed finds a family from its written name, and SignsOfRecords gathers from one room and
 * one mobile the hints that tell families apart.
 */
#include "formats/family_names.h"

#include <array>


namespace rk {

namespace {

// DikuMUD's: the names the classic editors' lists and STAT have always used.
constexpr std::array<const char*, 10> kDikuRoomFlags = {"DARK",    "DEATH",   "NO_MOB",  "INDOORS",  "LAWFULL",
                                                        "NEUTRAL", "CHAOTIC", "NO_MAGIC", "TUNNEL", "PRIVATE"};
// In these tables the position is the bit or value itself, so an entry may not be moved. The array
// size must match the list: a larger one would leave null pointers at the end, which NameOr and
// FlagNames would read as strings.
constexpr std::array<const char*, 8> kDikuActionFlags = {"SPEC",       "SENTINEL",  "SCAVENGER", "ISNPC",
                                                         "NICE_THIEF", "AGGRESSIVE", "STAY_ZONE", "WIMPY"};
// The "" at bit 9 keeps the later names in place: without it CURSE would be shown for bit 9
// instead of 10.
constexpr std::array<const char*, 23> kDikuAffectFlags = {
    "BLIND",  "INVISIBLE", "DETECT_EVIL", "DETECT_INVISIBLE", "DETECT_MAGIC", "SENCE_LIFE", "HOLD",  "SANCTUARY",
    "GROUP",  "",          "CURSE",       "FLAMING",          "POISON",       "PROTECT_EVIL", "PARALYSIS", "MORDEN_SWORD",
    "FLAMING_SWORD", "SLEEP", "DODGE",    "SNEAK",            "HIDE",         "FEAR",       "CHARM"};
// Shared by the first two rows of kTables, so a change here shows in both families.
constexpr std::array<const char*, 3> kClassicDoors = {"none", "door", "pick-proof door"};

// CircleMUD 3.0's constants.
constexpr std::array<const char*, 16> kCircleRoomFlags = {
    "DARK",    "DEATH",   "!MOB",  "INDOORS", "PEACEFUL", "SOUNDPROOF", "!TRACK", "!MAGIC",
    "TUNNEL",  "PRIVATE", "GODROOM", "HOUSE", "HCRSH",    "ATRIUM",     "OLC",    "*"};
constexpr std::array<const char*, 10> kCircleSectors = {"Inside",       "City",           "Field",      "Forest",
                                                        "Hills",        "Mountains",      "Water (Swim)",
                                                        "Water (No Swim)", "Underwater", "In Flight"};
constexpr std::array<const char*, 18> kCircleActionFlags = {
    "SPEC",      "SENTINEL",  "SCAVENGER",    "ISNPC",  "AWARE",  "AGGR",   "STAY-ZONE", "WIMPY",  "AGGR_EVIL",
    "AGGR_GOOD", "AGGR_NEUTRAL", "MEMORY",    "HELPER", "!CHARM", "!SUMMN", "!SLEEP",    "!BASH",  "!BLIND"};
constexpr std::array<const char*, 22> kCircleAffectFlags = {
    "BLIND", "INVIS", "DET-ALIGN", "DET-INVIS", "DET-MAGIC", "SENSE-LIFE", "WATWALK", "SANCT",
    "GROUP", "CURSE", "INFRA",     "POISON",    "PROT-EVIL", "PROT-GOOD",  "SLEEP",   "!TRACK",
    "",      "",      "SNEAK",     "HIDE",      "",          "CHARM"};
constexpr std::array<const char*, 9> kCirclePositions = {"Dead",     "Mortally wounded", "Incapacitated",
                                                         "Stunned",  "Sleeping",         "Resting",
                                                         "Sitting",  "Fighting",         "Standing"};
// tbaMUD's door types 3 and 4 are doors hidden from sight.
constexpr std::array<const char*, 5> kTbaDoors = {"none", "door", "pick-proof door", "hidden door",
                                                  "hidden pick-proof door"};

template <size_t N>
constexpr std::span<const char* const> Rows(const std::array<const char*, N>& table) {
  return {table.data(), table.size()};
}

// Rows stand in the order of FamilySlot and columns in the order of FamilyTables' fields. Every
// column has the same span type, so two swapped by mistake would still compile.
const std::array<FamilyTables, kWorldFamilies> kTables = {{
    {Rows(kDikuRoomFlags), Rows(SectorNames), Rows(kDikuActionFlags), Rows(kDikuAffectFlags), Rows(PositionNames),
     Rows(kClassicDoors)},
    {Rows(kCircleRoomFlags), Rows(kCircleSectors), Rows(kCircleActionFlags), Rows(kCircleAffectFlags),
     Rows(kCirclePositions), Rows(kClassicDoors)},
    {Rows(TbaRoomFlagNames), Rows(TbaSectorNames), Rows(TbaActionFlagNames), Rows(TbaAffectFlagNames),
     Rows(kCirclePositions), Rows(kTbaDoors)},
}};

// Value 6 in kCircleSectors gives "Water (Swim)"; 10 is past its ten entries and gives "10", and
// -1 gives "-1". The sign is tested first, as the cast would turn a negative value into a huge
// index.
std::string NameOr(std::span<const char* const> table, int v) {
  if (v >= 0 && static_cast<size_t>(v) < table.size()) return table[static_cast<size_t>(v)];
  return std::to_string(v);
}

}  // namespace

const FamilyTables& TablesOf(WorldFamily family) { return kTables[FamilySlot(family)]; }

// Only a DikuMUD world gives way to the record's layout; any other family keeps its own names
// whatever the layout.
WorldFamily NamesFamily(WorldFamily family, RecordLayout layout) {
  return family == WorldFamily::kDiku && layout == RecordLayout::kTba ? WorldFamily::kTba : family;
}

std::string FamilySectorName(WorldFamily family, int v) { return NameOr(TablesOf(family).sectors, v); }
std::string FamilyPositionName(WorldFamily family, int v) { return NameOr(TablesOf(family).positions, v); }
std::string FamilyDoorTypeName(WorldFamily family, int v) { return NameOr(TablesOf(family).doorTypes, v); }

std::string FlagNames(std::span<const char* const> names, int32_t word) {
  std::string text;
  for (int b = 0; b < 32; ++b) {
    // Shifted as unsigned, so that bit 31, the sign bit, is handled like the others.
    if ((static_cast<uint32_t>(word) >> b & 1u) == 0) continue;
    // The size test comes first because a table may have fewer than 32 entries. With
    // kDikuRoomFlags the word 1025 (bits 0 and 10) gives "DARK BIT 10".
    const bool named = static_cast<size_t>(b) < names.size() && names[static_cast<size_t>(b)][0] != '\0';
    if (!text.empty()) text += ' ';
    text += named ? std::string(names[static_cast<size_t>(b)]) : "BIT " + std::to_string(b);
  }
  return text.empty() ? "NOBITS" : text;
}

std::optional<WorldFamily> FamilyNamed(std::string_view name) {
  for (int f = 0; f < kWorldFamilies; ++f) {
    const auto family = static_cast<WorldFamily>(f);
    const std::string_view known = FamilyName(family);
    // Equal lengths keep the loop below within both names, and a mere beginning of a name doesn't
    // match.
    if (known.size() != name.size()) continue;
    bool same = true;
    // Setting bit 0x20 makes an ASCII capital equal to its small letter.
    for (size_t i = 0; i < known.size() && same; ++i) same = (known[i] | 0x20) == (name[i] | 0x20);
    if (same) return family;
  }
  return std::nullopt;
}

FamilySigns SignsOfRecords(bool directory, const Room& room, const Mobile& mobile) {
  FamilySigns signs;
  signs.directory = directory;
  // One sign from either record is enough. This is decided apart from circleLines, so both can be
  // set at once.
  signs.tbaLines = room.layout == RecordLayout::kTba || mobile.layout == RecordLayout::kTba ||
                   !room.triggers.empty() || !mobile.triggers.empty();
  // A record may have no source, so that is tested before its words are read; without one, no
  // letters are reported.
  const bool roomLetters = room.source && room.source->words[kRoomFlagsWord].letters;
  const bool mobileLetters = mobile.source && (mobile.source->words[kActionFlags].letters ||
                                               mobile.source->words[kAffectionFlags].letters);
  signs.circleLines = roomLetters || mobileLetters || mobile.enhanced;
  return signs;
}

}  // namespace rk
