/*
 * Gives the numbers in object records their names and limits for DikuMUD, CircleMUD 3.0 and
 * tbaMUD. One ObjectTables per family is built at start-up from the lists above it, and callers
 * pick theirs with ObjectTablesOf. What a value means depends on the type: SlotOf finds the slot,
 * and its meaning decides which table ValueText names it from and which limit ValueRefusal holds
 * it to. The refusal functions return nothing for a number that may stand and otherwise the text
 * to show. NumberOrName and SpellNumberOrName go the other way, from typed text to a number, and
 * leave the limits to the refusals.
 */
#include "formats/object_tables.h"

#include <algorithm>

#include "core/text_utils.h"

namespace rk {

namespace {

using M = ValueMeaning;
// A slot without a label or special meaning: SlotLabel calls it "Value 0" to "Value 3" and
// ValueText shows the plain number.
constexpr ValueSlot kRawSlot{};
constexpr std::array<ValueSlot, kObjectValues> kNoValues = {kRawSlot, kRawSlot, kRawSlot, kRawSlot};

// What the values of the types mean; the same in all three families.
constexpr std::array<ValueSlot, kObjectValues> kLight = {kRawSlot, kRawSlot, ValueSlot{"Hours", M::kNumber},
                                                         kRawSlot};
constexpr std::array<ValueSlot, kObjectValues> kSpells = {
    ValueSlot{"Level", M::kLevel}, ValueSlot{"Spell 1", M::kSpell}, ValueSlot{"Spell 2", M::kSpell},
    ValueSlot{"Spell 3", M::kSpell}};
// Values 12 5 3 26 read as level 12, at most 5 charges, 3 of them left, and the spell fireball.
constexpr std::array<ValueSlot, kObjectValues> kCharges = {
    ValueSlot{"Level", M::kLevel}, ValueSlot{"Max charges", M::kNumber}, ValueSlot{"Charges", M::kNumber},
    ValueSlot{"Spell", M::kSpell}};
// Values 0 2 6 3 read as two dice of six sides and attack 3, which is "slash" in the tables of all
// three families.
constexpr std::array<ValueSlot, kObjectValues> kWeapon = {
    kRawSlot, ValueSlot{"Dice count", M::kNumber}, ValueSlot{"Dice sides", M::kNumber},
    ValueSlot{"Attack", M::kAttack}};
constexpr std::array<ValueSlot, kObjectValues> kFurniture = {ValueSlot{"Seats", M::kNumber},
                                                             ValueSlot{"Sitting", M::kNumber}, kRawSlot, kRawSlot};
constexpr std::array<ValueSlot, kObjectValues> kArmor = {ValueSlot{"Armor class", M::kNumber}, kRawSlot, kRawSlot,
                                                         kRawSlot};
// The key has to stay in slot 2, where ObjectRecord documents a container's key in its values.
constexpr std::array<ValueSlot, kObjectValues> kContainer = {
    ValueSlot{"Capacity", M::kNumber}, ValueSlot{"Locks", M::kLockBits}, ValueSlot{"Key", M::kKeyObject},
    ValueSlot{"Corpse", M::kYesNo}};
constexpr std::array<ValueSlot, kObjectValues> kDrink = {
    ValueSlot{"Capacity", M::kNumber}, ValueSlot{"Contents", M::kNumber}, ValueSlot{"Liquid", M::kLiquid},
    ValueSlot{"Poisoned", M::kYesNo}};
constexpr std::array<ValueSlot, kObjectValues> kFood = {ValueSlot{"Hours", M::kNumber}, kRawSlot, kRawSlot,
                                                        ValueSlot{"Poisoned", M::kYesNo}};
constexpr std::array<ValueSlot, kObjectValues> kMoney = {ValueSlot{"Coins", M::kNumber}, kRawSlot, kRawSlot,
                                                         kRawSlot};

// Types 0 to 22 of DikuMUD, kept by CircleMUD 3.0, which added the
// fountain; tbaMUD made 6 furniture and 7 and 14 free slots.
std::vector<ItemType> Types(const char* six, const char* seven, const char* fourteen, bool fountain,
                            bool furniture) {
  // Keep the rows in ascending order with the highest type last: TypeRefusal takes the top of its
  // range from the last row.
  std::vector<ItemType> t = {
      {0, "UNDEFINED", kNoValues, false},
      {1, "LIGHT", kLight, true},
      {2, "SCROLL", kSpells, true},
      {3, "WAND", kCharges, true},
      {4, "STAFF", kCharges, true},
      {5, "WEAPON", kWeapon, true},
      {6, six, furniture ? kFurniture : kNoValues, !furniture},
      {7, seven, kNoValues, !furniture},
      {8, "TREASURE", kNoValues, false},
      {9, "ARMOR", kArmor, true},
      {10, "POTION", kSpells, true},
      {11, "WORN", kNoValues, true},
      {12, "OTHER", kNoValues, false},
      {13, "TRASH", kNoValues, false},
      {14, fourteen, kNoValues, false},
      {15, "CONTAINER", kContainer, false},
      {16, "NOTE", kNoValues, false},
      {17, "LIQ CONTAINER", kDrink, false},
      {18, "KEY", kNoValues, true},
      {19, "FOOD", kFood, true},
      {20, "MONEY", kMoney, true},
      {21, "PEN", kNoValues, true},
      {22, "BOAT", kNoValues, true},
  };
  // Added behind 22, so the last row is 23 where there is a fountain and 22 where there is none.
  // It shares the drink container's slots.
  if (fountain) t.push_back({23, "FOUNTAIN", kDrink, false});
  return t;
}

// The place in the list is the location's number, 0 to 24, so a name can't be taken out without
// shifting those behind it.
const std::vector<const char*> kClassicApplies = {
    "NONE",   "STR",    "DEX",      "INT",        "WIS",         "CON",          "SEX",
    "CLASS",  "LEVEL",  "AGE",      "CHAR_WEIGHT", "CHAR_HEIGHT", "MANA",         "HIT",
    "MOVE",   "GOLD",   "EXP",      "ARMOR",      "HITROLL",     "DAMROLL",      "SAVING_PARA",
    "SAVING_ROD", "SAVING_PETRI", "SAVING_BREATH", "SAVING_SPELL"};
// Same numbers as the classic list, with other names at 6 (CHA for SEX) and at 12 to 14 (MAXMANA,
// MAXHIT, MAXMOVE).
const std::vector<const char*> kCircleApplies = {
    "NONE",   "STR",    "DEX",      "INT",        "WIS",         "CON",          "CHA",
    "CLASS",  "LEVEL",  "AGE",      "CHAR_WEIGHT", "CHAR_HEIGHT", "MAXMANA",      "MAXHIT",
    "MAXMOVE", "GOLD",  "EXP",      "ARMOR",      "HITROLL",     "DAMROLL",      "SAVING_PARA",
    "SAVING_ROD", "SAVING_PETRI", "SAVING_BREATH", "SAVING_SPELL"};

// Sixteen liquids, numbered 0 to 15 by place; the families differ in the last one alone.
std::vector<const char*> Liquids(const char* fifteen) {
  return {"water", "beer",  "wine",  "ale",   "dark ale",   "whisky",    "lemonade", "firebreather",
          "local speciality", "slime mold juice", "milk", "tea", "coffee", "blood", "salt water", fifteen};
}

// Spells 1 to 44 as DikuMUD names them; CircleMUD renamed two.
std::vector<NamedNumber> FirstSpells(bool circle) {
  // Spells carry their number instead of relying on their place, because the families' lists have
  // gaps.
  return {{1, "armor"},
          {2, "teleport"},
          {3, "bless"},
          {4, "blindness"},
          {5, "burning hands"},
          {6, "call lightning"},
          {7, "charm person"},
          {8, "chill touch"},
          {9, "clone"},
          {10, circle ? "color spray" : "colour spray"},
          {11, "control weather"},
          {12, "create food"},
          {13, "create water"},
          {14, "cure blind"},
          {15, "cure critic"},
          {16, "cure light"},
          {17, "curse"},
          {18, circle ? "detect alignment" : "detect evil"},
          {19, "detect invisibility"},
          {20, "detect magic"},
          {21, "detect poison"},
          {22, "dispel evil"},
          {23, "earthquake"},
          {24, "enchant weapon"},
          {25, "energy drain"},
          {26, "fireball"},
          {27, "harm"},
          {28, "heal"},
          {29, "invisibility"},
          {30, "lightning bolt"},
          {31, "locate object"},
          {32, "magic missile"},
          {33, "poison"},
          {34, "protection from evil"},
          {35, "remove curse"},
          {36, "sanctuary"},
          {37, "shocking grasp"},
          {38, "sleep"},
          {39, "strength"},
          {40, "summon"},
          {41, "ventriloquate"},
          {42, "word of recall"},
          {43, "remove poison"},
          {44, "sense life"}};
}

std::vector<NamedNumber> DikuSpells() {
  std::vector<NamedNumber> s = FirstSpells(false);
  // 45 to 52 are skills; identify and the breaths follow them.
  s.insert(s.end(), {{53, "identify"},
                     {54, "fire breath"},
                     {55, "gas breath"},
                     {56, "frost breath"},
                     {57, "acid breath"},
                     {58, "lightning breath"}});
  return s;
}

// Numbers above 44 can't be named without the family: 53 is "identify" in DikuMUD, "fly" in tbaMUD
// and no spell in CircleMUD 3.0, where "identify" is 201.
std::vector<NamedNumber> CircleSpells(bool tba) {
  std::vector<NamedNumber> s = FirstSpells(true);
  s.insert(s.end(), {{45, "animate dead"},
                     {46, "dispel good"},
                     {47, "group armor"},
                     {48, "group heal"},
                     {49, "group recall"},
                     {50, "infravision"},
                     {51, "waterwalk"}});
  if (tba) {
    s.insert(s.end(), {{52, "identify"}, {53, "fly"}, {54, "darkness"}});
  } else {
    // Spells for objects and monsters only, above the skills.
    s.insert(s.end(), {{201, "identify"},
                       {202, "fire breath"},
                       {203, "gas breath"},
                       {204, "frost breath"},
                       {205, "acid breath"},
                       {206, "lightning breath"}});
  }
  return s;
}

const std::vector<const char*> kCircleAttacks = {"hit",   "sting", "whip",  "slash",  "bite",
                                                 "bludgeon", "crush", "pound", "claw", "maul",
                                                 "thrash", "pierce", "blast", "punch", "stab"};

// The place is the bit: GLOW is bit 0 and NO_SELL bit 16, so the name tbaMUD adds behind them
// becomes bit 17.
const std::vector<const char*> kCircleExtra = {
    "GLOW",      "HUM",       "NO_RENT",      "NO_DONATE",   "NO_INVIS",   "INVISIBLE",
    "MAGIC",     "NO_DROP",   "BLESS",        "ANTI_GOOD",   "ANTI_EVIL",  "ANTI_NEUTRAL",
    "ANTI_MAGE", "ANTI_CLERIC", "ANTI_THIEF", "ANTI_WARRIOR", "NO_SELL"};

// Bits 0 to 14. A wear word of 8193 is 1 + 8192, bits 0 and 13, and reads "TAKE WIELD".
const std::vector<const char*> kCircleWear = {"TAKE", "FINGER", "NECK",   "BODY",  "HEAD",
                                              "LEGS", "FEET",   "HANDS",  "ARMS",  "SHIELD",
                                              "ABOUT", "WAIST", "WRIST",  "WIELD", "HOLD"};

// The list is taken by value, so the shared one stays as it is. Added names get the next free
// places: THROW behind the fifteen wear names becomes bit 15.
std::vector<const char*> With(std::vector<const char*> names, std::initializer_list<const char*> more) {
  names.insert(names.end(), more);
  return names;
}

}  // namespace

// Bits 0 to 3, so the four together make 1 + 2 + 4 + 8 = 15, the top of the range ValueRefusal
// names.
const std::vector<const char*> LockBitNames = {"CLOSEABLE", "PICKPROOF", "CLOSED", "LOCKED"};

// The families must stand in the order FamilySlot counts them. The lists used here must stay above
// this table: objects in one source file that are built at start-up are built in the order they
// are defined, and a list moved below would be read before it exists.
const std::array<ObjectTables, kWorldFamilies> kObjectTables = {{
    {"DikuMUD",
     Types("FIRE WEAPON", "MISSILE", "TRAP", false, false),
     {"GLOW", "HUM", "DARK", "LOCK", "EVIL", "INVISIBLE", "MAGIC", "NODROP", "BLESS", "ANTI-GOOD", "ANTI-EVIL",
      "ANTI-NEUTRAL"},
     With(kCircleWear, {"THROW"}),
     {},
     kClassicApplies,
     Liquids("coke"),
     DikuSpells(),
     // The loader's weapon types fold into five attacks (hit for any other).
     {"whip", "whip", "whip", "slash", "crush", "crush", "crush", "bludgeon", "pierce", "pierce", "pierce",
      "pierce"},
     "hit",
     2,
     0,
     false},
    {"CircleMUD 3.0",
     Types("FIRE WEAPON", "MISSILE", "TRAP", true, false),
     kCircleExtra,
     kCircleWear,
     {},
     kCircleApplies,
     Liquids("clear water"),
     CircleSpells(false),
     kCircleAttacks,
     nullptr,
     6,
     34,
     true},
    {"tbaMUD",
     Types("FURNITURE", "FREE", "FREE2", true, true),
     With(kCircleExtra, {"QUEST_ITEM"}),
     kCircleWear,
     std::vector<const char*>(TbaAffectFlagNames.begin(), TbaAffectFlagNames.end()),
     kCircleApplies,
     Liquids("clear water"),
     CircleSpells(true),
     kCircleAttacks,
     nullptr,
     6,
     34,
     true},
}};

const ObjectTables& ObjectTablesOf(WorldFamily family) { return kObjectTables[FamilySlot(family)]; }

WorldFamily ObjectNamesFamily(WorldFamily world, ObjectLayout layout) {
  // The record's own shape wins over the world's family: a record with thirteen flag words is
  // named by tbaMUD's tables even in a CircleMUD world, so its type 6 is FURNITURE and not FIRE
  // WEAPON. A classic record follows the world.
  return layout == ObjectLayout::kTba ? WorldFamily::kTba : world;
}

// The pointer leads into the table's own row and is null for a type the family lacks, such as 23
// in DikuMUD; callers must test it.
const ItemType* FindItemType(const ObjectTables& t, int32_t type) {
  for (const ItemType& row : t.types)
    if (row.type == type) return &row;
  return nullptr;
}

std::string ItemTypeName(const ObjectTables& t, int32_t type) {
  const ItemType* row = FindItemType(t, type);
  return row ? row->name : std::to_string(type);
}

// An unknown type or a k outside 0..3 gives an empty slot instead of failing, so such a value is
// shown as a number and not refused for its meaning.
ValueSlot SlotOf(const ObjectTables& t, int32_t type, int k) {
  const ItemType* row = FindItemType(t, type);
  return row && k >= 0 && k < kObjectValues ? row->values[static_cast<size_t>(k)] : ValueSlot{};
}

std::string SlotLabel(const ObjectTables& t, int32_t type, int k) {
  const ValueSlot slot = SlotOf(t, type, k);
  return slot.label ? slot.label : "Value " + std::to_string(k);
}

std::string TableName(const std::vector<const char*>& names, int32_t v) {
  // The sign is tested before the cast, which would turn a negative number into a huge place. An
  // empty name counts as none, and the number is shown instead.
  if (v >= 0 && static_cast<size_t>(v) < names.size() && names[static_cast<size_t>(v)][0] != '\0')
    return names[static_cast<size_t>(v)];
  return std::to_string(v);
}

std::string SpellName(const ObjectTables& t, int32_t v) {
  // Both -1 and 0 stand for no spell, as in HasSpell; the two must agree, or a value shown as
  // "none" would be refused.
  if (v == -1 || v == 0) return "none";
  for (const NamedNumber& s : t.spells)
    if (s.number == v) return s.name;
  return std::to_string(v);
}

std::string ApplyName(const ObjectTables& t, int32_t location) { return TableName(t.applies, location); }

std::string FlagNames(const std::vector<const char*>& names, int32_t word) {
  std::string out;
  // The word is shifted as unsigned, so bit 31 of a negative word is read like the others. A set
  // bit without a name is still shown, as "bit 20" for example, so no flag is hidden; a word of 0
  // gives "NONE".
  for (int b = 0; b < 32; ++b) {
    if ((static_cast<uint32_t>(word) >> b & 1u) == 0) continue;
    if (!out.empty()) out += ' ';
    const bool named = static_cast<size_t>(b) < names.size() && names[static_cast<size_t>(b)][0] != '\0';
    out += named ? std::string(names[static_cast<size_t>(b)]) : "bit " + std::to_string(b);
  }
  return out.empty() ? "NONE" : out;
}

std::string ValueText(const ObjectTables& t, const ObjectRecord& o, int k) {
  // k must be 0 to 3: the array is read before SlotOf gets to check it.
  const int32_t v = o.values[static_cast<size_t>(k)];
  switch (SlotOf(t, o.type, k).meaning) {
    case M::kSpell: return SpellName(t, v);
    case M::kLiquid: return TableName(t.liquids, v);
    case M::kAttack:
      // Where the family has a name for attacks outside its list, that name is shown: 12 is "hit"
      // in DikuMUD, whose list ends at 11. The other two have none, and TableName shows 15 as
      // "15".
      if (t.attackBeyond && (v < 0 || static_cast<size_t>(v) >= t.attacks.size())) return t.attackBeyond;
      return TableName(t.attacks, v);
    case M::kLockBits: return FlagNames(LockBitNames, v);
    case M::kYesNo: return v != 0 ? "yes" : "no";
    case M::kRaw:
    case M::kNumber:
    case M::kLevel:
    case M::kKeyObject: break;
  }
  return std::to_string(v);
}

namespace {

// count must be at least 1, since 0 - 1 wraps around in size_t. Sixteen liquids give "Liquids:
// 0..15".
std::string Range(const char* what, size_t count) {
  return std::string(what) + ": 0.." + std::to_string(count - 1);
}

bool HasSpell(const ObjectTables& t, int32_t v) {
  return v == -1 || v == 0 ||
         std::any_of(t.spells.begin(), t.spells.end(), [v](const NamedNumber& s) { return s.number == v; });
}

}  // namespace

// The meaning of the slot decides, so the same number may pass for one type and be refused for
// another: 16 is a good number of coins but no liquid. A type or slot without a meaning refuses
// nothing.
std::optional<std::string> ValueRefusal(const ObjectTables& t, int32_t type, int k, int32_t value) {
  switch (SlotOf(t, type, k).meaning) {
    case M::kSpell:
      if (!HasSpell(t, value)) return std::string("No such spell");
      break;
    case M::kLiquid:
      if (value < 0 || static_cast<size_t>(value) >= t.liquids.size()) return Range("Liquids", t.liquids.size());
      break;
    case M::kAttack:
      // A family with a name for attacks beyond its list takes any number here, in step with
      // ValueText.
      if (!t.attackBeyond && (value < 0 || static_cast<size_t>(value) >= t.attacks.size()))
        return Range("Attacks", t.attacks.size());
      break;
    case M::kLockBits:
      if (value < 0 || value > kLockBitsTop) return std::string("Must be 0..15");
      break;
    case M::kLevel: return LevelRefusal(t, value);
    // These meanings have no limit here. Whether a key's number leads to an object can't be told
    // from the tables alone.
    case M::kRaw:
    case M::kNumber:
    case M::kKeyObject:
    case M::kYesNo: break;
  }
  return std::nullopt;
}

std::optional<std::string> TypeRefusal(const ObjectTables& t, int32_t type) {
  if (FindItemType(t, type)) return std::nullopt;
  // The top comes from the last row, so DikuMUD gives "Types: 0..22" and the other two "Types:
  // 0..23".
  return "Types: 0.." + std::to_string(t.types.back().type);
}

std::optional<std::string> AffectRefusal(const ObjectTables& t, int32_t location, int32_t modifier) {
  // The location is tested first, so with both wrong its text is the one returned. Location 25
  // gives "Locations: 0..24"; a modifier has to fit a signed byte.
  if (location < 0 || static_cast<size_t>(location) >= t.applies.size()) return Range("Locations", t.applies.size());
  if (modifier < kModifierLow || modifier > kModifierHigh) return std::string("Must be -128..127");
  return std::nullopt;
}

std::optional<std::string> WeightRefusal(int32_t weight) {
  if (weight < 0) return std::string("Must be 0 or more");
  return std::nullopt;
}

std::optional<std::string> RentRefusal(const ObjectTables& t, int32_t rent) {
  // Unlike a weight, a rent below 0 is refused only for a family whose table asks for the check.
  if (t.rentChecked && rent < 0) return std::string("Must be 0 or more");
  return std::nullopt;
}

std::optional<std::string> LevelRefusal(const ObjectTables& t, int32_t level) {
  // A topLevel of 0 means the family sets no limit, and then even a negative level passes.
  // ValueRefusal uses the same test for the level slots of scrolls, potions, wands and staves.
  if (t.topLevel > 0 && (level < 0 || level > t.topLevel)) return "Must be 0.." + std::to_string(t.topLevel);
  return std::nullopt;
}

std::optional<int32_t> NumberOrName(std::string_view text, const std::vector<const char*>& names) {
  std::string typed(text);
  TrimBlanks(typed);
  // A number is tried first and returned unchecked, so 99 comes back as 99 even for a short list;
  // the caller has to ask the matching refusal.
  if (std::optional<int32_t> n = ParseNumber32(typed)) return n;
  const std::string want = Upper(typed);
  // Case does not matter, and the first match wins where a name stands more than once: "whip"
  // gives 0 in DikuMUD's attacks, though 1 and 2 bear that name too. Empty names are skipped, so
  // blank text can't match an unnamed place.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i][0] != '\0' && Upper(names[i]) == want) return static_cast<int32_t>(i);
  return std::nullopt;
}

std::optional<int32_t> SpellNumberOrName(const ObjectTables& t, std::string_view text) {
  std::string typed(text);
  TrimBlanks(typed);
  if (std::optional<int32_t> n = ParseNumber32(typed)) return n;
  const std::string want = Upper(typed);
  // "none" becomes -1, though SpellName shows 0 as "none" too; a 0 that is shown and typed back in
  // therefore turns into -1.
  if (want == "NONE") return -1;
  // Returns the spell's own number and not its place in the list: "identify" gives 53, 201 or 52,
  // depending on the family.
  for (const NamedNumber& s : t.spells)
    if (Upper(s.name) == want) return s.number;
  return std::nullopt;
}

}  // namespace rk
