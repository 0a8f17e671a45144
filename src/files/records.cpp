/*
 * Names the coded values of records and empties exits; the three name functions share one lookup
 * that falls back to the number itself.
 */
#include "files/records.h"

namespace rk {

const std::array<const char*, 6> DirectionNames = {"north", "east", "south", "west", "up", "down"};
const std::array<const char*, 8> SectorNames = {"Inside", "City",     "Field",       "Forest",
                                                "Hills",  "Mountain", "Water(Swim)", "Water(No Swin)"};
const std::array<const char*, 9> PositionNames = {"Dead",     "MW",      "Incap.",   "Stunned", "Sleeping",
                                                  "Resting", "Sitting", "Fighting", "Standing"};
const std::array<const char*, 3> SexNames = {"Neutral", "Male", "Female"};

namespace {
template <size_t N>
std::string NameOr(const std::array<const char*, N>& table, int v) {
  // The range check keeps v from indexing outside the table: SexName(1) gives "Male", SexName(3)
  // gives "3".
  if (v >= 0 && v < static_cast<int>(N)) return table[v];
  return std::to_string(v);
}
}  // namespace

void BlankExit(Exit& e) {
  // kNoExit, not kNowhere: WriteRoomRecord leaves out only the former, so kNowhere here would put
  // a block into the record.
  e.toRoom = kNoExit;
  ClearText(e.description);
  e.keywords.clear();
  e.doorType = 0;
  e.key = -1;
  e.open = false;
  e.locked = false;
}

std::string SectorName(int v) { return NameOr(SectorNames, v); }
std::string PositionName(int v) { return NameOr(PositionNames, v); }
std::string SexName(int v) { return NameOr(SexNames, v); }

}  // namespace rk
