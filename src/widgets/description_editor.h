// The multi-line description editor of the TextWindow.
#pragma once

#include "files/records.h"

namespace rk {

void DescriptionEditor(TextBlock& block);

}  // namespace rk
