// What one run of a full-screen editor works with: the screen kit's state,
// the exit table's cell cursor, the editors' copy buffers, the offset typed
// record numbers get, and where the world's other records are asked after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/settings.h"
#include "formats/world_family.h"
#include "widgets/screen_kit.h"

namespace rk {

// The cell cursor of the exit table: row 1..6 or 8 (the buffer), column 1..4.
struct ExitCursor {
  int row = 1;
  int column = 2;
};

struct EditorRun {
  KitState kit;
  CopyBuffers& buffers;
  int32_t offset = 0;
  ExitCursor exitCell;  // where the exit table's cursor stands (set when it opens)
  // The name of the record of the edited kind that holds a number, when the
  // world holds one other than the record edited (empty: none is looked for).
  std::function<std::optional<std::string>(int32_t)> otherRecord;
  WorldFamily family = WorldFamily::kDiku;  // whose names the lists offer
};

}  // namespace rk
