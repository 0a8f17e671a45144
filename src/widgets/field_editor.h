// The single-line field editor of the EditLine, and the status field that
// both text widgets use.
#pragma once

#include <string>

namespace rk {

void FieldEditor(std::string& field, bool upper);
void ShowEditStatus(int column, int line, int length);

}  // namespace rk
