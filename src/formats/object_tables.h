// The name tables of objects, one row for each family of games whose files
// a world follows (DikuMUD, CircleMUD 3.0, tbaMUD): item types and what
// their four values mean, extra, wear and permanent-affect flags, apply
// locations, liquids, spells and weapon attacks, how many affects the
// loader takes and which numbers it accepts. Pure rows and lookups.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/object_reader.h"
#include "formats/world_family.h"

namespace rk {


// What one of an object's four values means for its type.
enum class ValueMeaning : uint8_t {
  kRaw,        // the type gives it no meaning: the number as it stands
  kNumber,     // an amount: hours, charges, capacity, coins, armour, dice
  kLevel,      // the level of the spells it holds
  kSpell,      // a spell of the family's table (-1 and 0: none)
  kLiquid,     // a liquid of the family's table
  kAttack,     // a weapon's attack type
  kLockBits,   // a container's lock bits (CLOSEABLE, PICKPROOF, CLOSED, LOCKED)
  kKeyObject,  // the number of the object that opens it (below 0: none)
  kYesNo,      // 0 no, anything else yes (poisoned, a corpse)
};

struct ValueSlot {
  const char* label = nullptr;  // nullptr: unnamed ("Value 2")
  ValueMeaning meaning = ValueMeaning::kRaw;
};

struct ItemType {
  int32_t type;
  const char* name;
  std::array<ValueSlot, kObjectValues> values;
  bool carried;  // the game means it to be picked up: its wear flags want TAKE
};

struct NamedNumber {
  int32_t number;
  const char* name;
};

struct ObjectTables {
  const char* family;  // as the report and the help name it
  std::vector<ItemType> types;
  std::vector<const char*> extraFlags;  // bit 0 up, of the first word
  std::vector<const char*> wearFlags;
  std::vector<const char*> permFlags;   // tbaMUD's permanent affects (bit 0 unused: "")
  std::vector<const char*> applies;     // apply locations 0 up
  std::vector<const char*> liquids;     // 0 up
  std::vector<NamedNumber> spells;      // the spells an item may hold
  std::vector<const char*> attacks;     // a weapon's attack types, 0 up
  const char* attackBeyond;             // the attack of a type beyond them (nullptr: none is taken)
  int maxAffects;       // "A" blocks the loader takes
  int32_t topLevel;     // levels of spells and objects are 0 to this; 0: not checked
  bool rentChecked;     // the loader logs a negative rent
};

extern const std::array<ObjectTables, kWorldFamilies> kObjectTables;
const ObjectTables& ObjectTablesOf(WorldFamily family);

// The family a record is read by: one of tbaMUD's layout always by
// tbaMUD's tables, a classic one by the world's.
WorldFamily ObjectNamesFamily(WorldFamily world, ObjectLayout layout);

constexpr int32_t kLockBitsTop = 15;  // the four lock bits
constexpr int32_t kModifierLow = -128, kModifierHigh = 127;  // an affect's modifier (a signed byte)
extern const std::vector<const char*> LockBitNames;

const ItemType* FindItemType(const ObjectTables& t, int32_t type);
// The type's name, or its number when the family has none.
std::string ItemTypeName(const ObjectTables& t, int32_t type);
// What value k (0..3) means for the type; unknown types give raw slots.
ValueSlot SlotOf(const ObjectTables& t, int32_t type, int k);
// "Dice count", or "Value 2" for an unnamed slot.
std::string SlotLabel(const ObjectTables& t, int32_t type, int k);

// A name of a table by number, or the number itself.
std::string TableName(const std::vector<const char*>& names, int32_t v);
std::string SpellName(const ObjectTables& t, int32_t v);  // "none" for -1 and 0
std::string ApplyName(const ObjectTables& t, int32_t location);
// The names of the bits set in a flag word, blank-separated ("GLOW MAGIC");
// bits without a name as their number ("bit 20"); "NONE" for none.
std::string FlagNames(const std::vector<const char*>& names, int32_t word);

// Value k as the editor and STAT show it: by name where the type names it
// ("fireball", "water", "slash", "CLOSEABLE LOCKED", "yes"), else the number.
std::string ValueText(const ObjectTables& t, const ObjectRecord& o, int k);

// Why a value typed for slot k of the type is refused for the family (a
// spell, a liquid, an attack, a level or lock bits outside its table), in
// a few words that fit the editor's status field, or nothing when it is
// taken. Raw slots and amounts take any number.
std::optional<std::string> ValueRefusal(const ObjectTables& t, int32_t type, int k, int32_t value);
// The same for the type itself, an affect, weight, rent and tbaMUD's level.
std::optional<std::string> TypeRefusal(const ObjectTables& t, int32_t type);
std::optional<std::string> AffectRefusal(const ObjectTables& t, int32_t location, int32_t modifier);
std::optional<std::string> WeightRefusal(int32_t weight);
std::optional<std::string> RentRefusal(const ObjectTables& t, int32_t rent);
std::optional<std::string> LevelRefusal(const ObjectTables& t, int32_t level);

// A number typed as a name of `names` (any case) or as a number.
std::optional<int32_t> NumberOrName(std::string_view text, const std::vector<const char*>& names);
std::optional<int32_t> SpellNumberOrName(const ObjectTables& t, std::string_view text);

}  // namespace rk
