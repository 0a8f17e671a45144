// Each family's names for the numbers of its records: room flags, sectors,
// a mobile's action and affect flags, positions and door types, as its game
// spells them; and the signs of a family that the records read at start-up
// give.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/records.h"
#include "formats/world_family.h"

namespace rk {

// A family's tables, bit 0 (or value 0) first. A flag named "" is unused,
// "*" the game's own mark: neither is offered to set.
struct FamilyTables {
  std::span<const char* const> roomFlags;
  std::span<const char* const> sectors;
  std::span<const char* const> actionFlags;
  std::span<const char* const> affectFlags;
  std::span<const char* const> positions;
  std::span<const char* const> doorTypes;  // 0: no door
};
const FamilyTables& TablesOf(WorldFamily family);
// The family whose names a record is shown with: its world's, but tbaMUD's
// for a record of tbaMUD's layout in a DikuMUD world.
WorldFamily NamesFamily(WorldFamily family, RecordLayout layout);

// The table entry of a value, or the number itself outside the table.
std::string FamilySectorName(WorldFamily family, int v);
std::string FamilyPositionName(WorldFamily family, int v);
std::string FamilyDoorTypeName(WorldFamily family, int v);
// The names of the bits set in a flag word, blank-separated; bits without
// a name as their numbers ("BIT 20"); "NOBITS" when none is set.
std::string FlagNames(std::span<const char* const> names, int32_t word);

// The family a setting names ("DikuMUD", "CircleMUD", "tbaMUD", case
// ignored); none for any other word.
std::optional<WorldFamily> FamilyNamed(std::string_view name);

// What the first location and mobile read tell of their family: tbaMUD's
// layout or a trigger; flags written as letters or an E-type mobile are
// CircleMUD's (and tbaMUD's) lines.
FamilySigns SignsOfRecords(bool directory, const Room& room, const Mobile& mobile);

}  // namespace rk
