// Reading the number text of an EditLine into a record field, shared by the
// room, exit and mobile editors.
#pragma once

#include <cstdint>
#include <string>

#include "core/console_utils.h"
#include "core/text_utils.h"
#include "platform/console.h"
#include "widgets/screen_kit.h"

namespace rk {

// What a typed number did to a 16-bit field.
enum class NumberOutcome { Stored, NotANumber, OutOfRange };

// Text that is not a number stores 0; a number that does not fit 16 bits
// leaves the field as it was (a typing slip must not wrap into another vnum).
inline NumberOutcome StoreNumber16(const std::string& text, int16_t& field) {
  NumberText n = ReadNumberText(text);
  if (!n.valid) {
    field = 0;
    return NumberOutcome::NotANumber;
  }
  if (n.value < -32768 || n.value > 32767) return NumberOutcome::OutOfRange;
  field = static_cast<int16_t>(n.value);
  return NumberOutcome::Stored;
}

// 32-bit fields take any number; text that is not a number stores 0.
inline void StoreNumber32(const std::string& text, int32_t& field) {
  NumberText n = ReadNumberText(text);
  field = n.valid ? n.value : 0;
}

// A sixteen-bit number item of a main menu (a record's number, zone or
// level): the typed text is read by the number rule, the offset added when
// asked, and the new value written into the header line at `column`.
inline void EditHeaderNumber(int16_t& field, bool offset, int column, size_t width) {
  std::string text;
  EditLineField(text, false);
  if (StoreNumber16(text, field) == NumberOutcome::OutOfRange) {
    ShowNumberField(field);  // the EditLine shows the value that stayed
  } else if (offset) {
    AddOffset(field);
  }
  TextColor(NormalColor);
  TextBackground(BackColor);
  GotoXY(column, 1);
  Write(PadLeft(std::to_string(field), width));
}

}  // namespace rk
