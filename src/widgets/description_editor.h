// The multi-line description editor of the TextWindow.
#pragma once

#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

// Edits the block in the TextWindow; a key that would give the text a fault
// of the kit's edited kind is taken back.
void DescriptionEditor(KitState& kit, TextBlock& block);

}  // namespace rk
