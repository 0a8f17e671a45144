// The long lists of the editors for records of tbaMUD's layout: the named
// flags of a set of four flag words (and the three words past the first as
// numbers), its ten sectors, and a mobile's named values with its type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

// An entry of a flag list: bit `bit` of word `word`, or (bit -1) the whole
// word, typed as a number.
struct FlagEntry {
  std::string name;
  int word = 0;
  int bit = -1;
};
// The named bits of the first word (names "" and "*" are no flags to set:
// the game's own mark stays as it is), then words 2 to 4.
std::vector<FlagEntry> TbaFlagEntries(const std::vector<std::string>& names);
extern const std::vector<FlagEntry> TbaRoomFlagEntries;
extern const std::vector<FlagEntry> TbaActionFlagEntries;
extern const std::vector<FlagEntry> TbaAffectFlagEntries;

// The list of `entries` over the flag words `word(k)` of a working copy:
// Enter sets or clears a bit, or types a word in the EditLine.
LongList FlagWordsList(KitState& kit, const std::string& title, const std::vector<FlagEntry>& entries,
                       std::function<int32_t&(int)> word);
// tbaMUD's ten sectors, one marked; Enter marks another.
LongList TbaSectorList(int16_t& sector);
// A mobile's named values ("Name: value" each), then "<New value>" and its
// type letter. Enter on a value types it anew in the EditLine (emptied, it
// goes), on "<New value>" types one to add, on the type changes S and E;
// Del removes the value under the bar.
LongList NamedValuesList(KitState& kit, Mobile& mobile);

}  // namespace rk
