/*
 * Merges the marks gathered from a world's files and picks its family from them.
 */
#include "formats/world_family.h"

#include <array>

namespace rk {

void AddSigns(FamilySigns& into, const FamilySigns& from) {
  into.directory = into.directory || from.directory;
  into.tbaLines = into.tbaLines || from.tbaLines;
  into.circleLines = into.circleLines || from.circleLines;
}

WorldFamily FamilyOf(const FamilySigns& signs) {
  // Must come first: a tbaMUD world can have `directory` set too, which would give CircleMUD.
  if (signs.tbaLines) return WorldFamily::kTba;
  if (signs.directory || signs.circleLines) return WorldFamily::kCircle;
  return WorldFamily::kDiku;
}

const char* FamilyName(WorldFamily family) {
  // In the order of WorldFamily, whose value is the index.
  static constexpr std::array<const char*, kWorldFamilies> kNames = {"DikuMUD", "CircleMUD", "tbaMUD"};
  return kNames[FamilySlot(family)];
}

}  // namespace rk
