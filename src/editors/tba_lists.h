// The long lists of the editors for records of tbaMUD's layout and of
// CircleMUD's and tbaMUD's worlds: the named flags of a set of flag words
// (and tbaMUD's three words past the first as numbers), the family's
// sectors, and a mobile's named values with its type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/records.h"
#include "formats/world_family.h"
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
// the game's own mark stays as it is), then words 2 to `words` as numbers.
std::vector<FlagEntry> FlagEntriesOf(std::span<const char* const> names, int words);

// Whether a record is edited in the long lists of its family's names: one
// of tbaMUD's layout, and any record of a CircleMUD or tbaMUD world (a
// DikuMUD world's classic records keep their short lists). They offer the
// names of NamesFamily.
bool NamedLists(WorldFamily family, RecordLayout layout);

// The list of `entries` over the flag words `word(k)` of a working copy:
// Enter sets or clears a bit, or types a word in the EditLine.
LongList FlagWordsList(KitState& kit, const std::string& title, std::vector<FlagEntry> entries,
                       std::function<int32_t&(int)> word);
// A family's sectors, one marked; Enter marks another.
LongList SectorLongList(int16_t& sector, std::span<const char* const> names);
// A mobile's named values ("Name: value" each), then "<New value>" and its
// type letter. Enter on a value types it anew in the EditLine (emptied, it
// goes), on "<New value>" types one to add, on the type changes S and E;
// Del removes the value under the bar.
LongList NamedValuesList(KitState& kit, Mobile& mobile);

}  // namespace rk
