// Which game a world is written for: DikuMUD, CircleMUD or tbaMUD. The
// three read the same records with different loaders (what stops a boot,
// where a text ends, which start locations a player enters), so the checks
// and the names a world's fields are shown by follow the family.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rk {

enum class WorldFamily : uint8_t { kDiku, kCircle, kTba };
constexpr int kWorldFamilies = 3;
inline constexpr size_t FamilySlot(WorldFamily f) { return static_cast<size_t>(f); }

// What a world's files tell of their family, gathered as they are read.
struct FamilySigns {
  bool directory = false;    // a world directory (wld/index ...), as CircleMUD and tbaMUD keep one
  // tbaMUD's marks: a record in its layout (four flag words on its widened
  // line), a trigger line, a zone with its builders line.
  bool tbaLines = false;
  bool circleLines = false;   // letter flags, an E-type mobile, a zone header with its bottom
};
void AddSigns(FamilySigns& into, const FamilySigns& from);

// A world directory with classic lines is CircleMUD's, one with widened
// lines (or tbaMUD's other marks) tbaMUD's; single files are DikuMUD's
// unless their lines say otherwise (tbaMUD's marks: tbaMUD, CircleMUD's:
// CircleMUD).
WorldFamily FamilyOf(const FamilySigns& signs);

// "DikuMUD", "CircleMUD", "tbaMUD".
const char* FamilyName(WorldFamily family);

}  // namespace rk
