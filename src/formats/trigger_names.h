// The names of the triggers of a trigger file (tbaMUD's trg/ files): each
// record's number and the name on its first line, as the object editor
// and STAT name the "T" lines of a record. The scripts are not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/records.h"

namespace rk {

struct TriggerName {
  Vnum vnum = 0;
  std::string name;
};

// The triggers of a file's bytes, in file order.
std::vector<TriggerName> ReadTriggerNames(std::string_view bytes);

// The name of trigger `vnum` among `names` (the first of the number), or "".
std::string TriggerNameOf(const std::vector<TriggerName>& names, Vnum vnum);

}  // namespace rk
