// The single-line field editor of the EditLine, and the status field that
// both text widgets use.
#pragma once

#include <string>

#include "files/text_rules.h"

namespace rk {

void FieldEditor(std::string& field, bool upper);
void ShowEditStatus(int column, int line, int length);

// The kind of text the field being edited holds: an editor names it around
// its EditLineField or EditBlockField, and both widgets take back a key that
// would give the field a fault of that kind. Free outside such a scope.
class EditedText {
 public:
  explicit EditedText(TextKind kind);
  ~EditedText();
  EditedText(const EditedText&) = delete;
  EditedText& operator=(const EditedText&) = delete;

 private:
  TextKind saved_;
};
TextKind EditedTextKind();
// A key taken back: the status field says why at its next update (running
// on into the blank cells after it), and the bell rings.
void RefuseKey(TextFault fault);
// A whole value taken back after the field editor ended: the status field
// says why at once (until its next update), and the bell rings.
void RefuseValue(const char* why);

}  // namespace rk
