// Reading the number text of an EditLine into a record field, shared by the
// room, exit and mobile editors.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace rk
