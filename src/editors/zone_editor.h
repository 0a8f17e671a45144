// EDIT ZONE: the header of the zone that holds the current location on the
// editors' screen: its name, lowest and highest number, lifespan and reset
// mode by name, and on tbaMUD its builders, flags and level limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editors/editor_run.h"
#include "formats/zone_reader.h"

namespace rk {

extern const PickList ResetModeList;

// What the editor changes of a zone's header, apart from the zone.
struct ZoneHeader {
  std::string name, builders;
  int32_t bottom = 0, top = 0, lifespan = 0, resetMode = 0;
  std::array<int32_t, 4> flags{};
  int32_t minLevel = -1, maxLevel = -1;
};
ZoneHeader HeaderOf(const Zone& zone);
bool SameHeader(const ZoneHeader& a, const ZoneHeader& b);

// "  Zone:  30   Lowest:  3000   Highest:  3099"
std::string ZoneHeaderLine(const ZoneHeader& h, int32_t number);

// Runs the menu on `header`. A lowest above the highest is refused where
// it is typed; a DikuMUD zone's lowest is the zone before it's, and is
// only shown (`bottomFixed`).
void ZoneEditor(EditorRun& run, ZoneHeader& header, int32_t number, ZoneLayout layout, bool bottomFixed);

}  // namespace rk
