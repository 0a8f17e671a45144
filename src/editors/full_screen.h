// The entry of the full-screen editors: draws the editor screen, runs the
// location or the mobile editor on it, and gives the ordinary console back.
#pragma once

#include "core/settings.h"

namespace rk {

// The credit line on row 25 from column 23 (40 characters).
extern const char* const kCreditLine;

void FullScreenEdit(EditorTarget target);

}  // namespace rk
