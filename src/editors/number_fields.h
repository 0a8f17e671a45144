// Reading the number text of an EditLine into a record field, shared by the
// room, exit and mobile editors.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/console_utils.h"
#include "core/text_utils.h"
#include "editors/editor_run.h"
#include "platform/console.h"
#include "widgets/screen_kit.h"

namespace rk {

// What a typed number did to a field.
enum class NumberOutcome { Stored, NotANumber, OutOfRange };

// Text that is not a number stores 0; a number that does not fit the
// field's width leaves the field as it was (a typing slip must not wrap
// into another number).
// Decimal digits (blanks and a sign in front allowed) of a number beyond 32
// bits: a number all the same, too large for any field.
inline bool BeyondThirtyTwoBits(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  return i < text.size() && text.find_first_not_of("0123456789", i) == std::string_view::npos;
}

template <typename T>
NumberOutcome StoreNumber(const std::string& text, T& field) {
  NumberText n = ReadNumberText(text);
  if (!n.valid && BeyondThirtyTwoBits(text)) return NumberOutcome::OutOfRange;
  if (!n.valid) {
    field = 0;
    return NumberOutcome::NotANumber;
  }
  if (n.value < std::numeric_limits<T>::min() || n.value > std::numeric_limits<T>::max())
    return NumberOutcome::OutOfRange;
  field = static_cast<T>(n.value);
  return NumberOutcome::Stored;
}
inline NumberOutcome StoreNumber16(const std::string& text, int16_t& field) { return StoreNumber(text, field); }

// 32-bit fields take any number; text that is not a number stores 0.
inline void StoreNumber32(const std::string& text, int32_t& field) { StoreNumber(text, field); }

// A number item of a main menu (a record's number, zone or level): the typed
// text is read by the number rule, the run's offset added when asked, and
// the header line written again with the new value (its columns as wide as
// the numbers need).
template <typename T>
void EditHeaderNumber(EditorRun& run, T& field, bool offset, const std::function<std::string()>& header) {
  std::string text;
  EditLineField(run.kit, text, false);
  if (StoreNumber(text, field) == NumberOutcome::OutOfRange) {
    ShowNumberField(run.kit, field);  // the EditLine shows the value that stayed
  } else if (offset) {
    int32_t wide = field;
    AddOffset(run.offset, wide);
    field = static_cast<T>(wide);
  }
  TextColor(NormalColor);
  TextBackground(BackColor);
  GotoXY(1, 1);
  WriteInRow(header());
  ClrEol();
}

}  // namespace rk
