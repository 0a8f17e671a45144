// The single-line field editor of the EditLine, and the status field that
// both text widgets use.
#pragma once

#include <string>

#include "formats/text_rules.h"
#include "widgets/screen_kit.h"

namespace rk {

// Edits the value the EditLine shows; a key that would give the field a
// fault of the kit's edited kind is taken back.
void FieldEditor(KitState& kit, std::string& field, bool upper);
void ShowEditStatus(KitState& kit, int column, int line, int length);

// A key taken back: the status field says why at its next update (running
// on into the blank cells after it), and the bell rings.
void RefuseKey(KitState& kit, TextFault fault);
// A whole value taken back after the field editor ended: the status field
// says why at once (until its next update), and the bell rings.
void RefuseValue(KitState& kit, const char* why);

}  // namespace rk
