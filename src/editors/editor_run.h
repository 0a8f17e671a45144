// What one run of a full-screen editor works with: the screen kit's state,
// the exit table's cell cursor, the editors' copy buffers, and the offset
// typed record numbers get.
#pragma once

#include <cstdint>

#include "core/settings.h"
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
};

}  // namespace rk
