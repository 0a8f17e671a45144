// The number fields of the room, exit, mobile and object editors: what each takes,
// the typed text read into one, and the question before a record takes the
// number of another.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "talk/console_utils.h"
#include "editors/editor_run.h"
#include "platform/console.h"
#include "widgets/field_editor.h"
#include "widgets/screen_kit.h"

namespace rk {

enum class NumberField : uint8_t {
  RoomNumber, ZoneNumber, Link, Key, FlagWord,
  MobileNumber, Level, Gold, Alignment, ArmorClass, Thac0, Experience,
  ObjectNumber,
};

// A number field and the values it takes: those that the games' loaders can
// keep in the place they read the field into.
struct NumberLimits {
  NumberField field;
  int32_t low, high;
};

// Record numbers are read as 32 bits in every command and field (worlds of
// this family hold numbers beyond 16 bits), and a zone's records are its
// number times 100 and up.
constexpr int32_t kHighestRecordNumber = INT32_MAX;
inline constexpr std::array<NumberLimits, 13> kNumberLimits = {{
    {NumberField::RoomNumber, 0, kHighestRecordNumber},
    {NumberField::ZoneNumber, 0, INT16_MAX},       // a location keeps its zone in 16 bits
    {NumberField::Link, -1, kHighestRecordNumber},  // -1 leads nowhere yet
    {NumberField::Key, 1, kHighestRecordNumber},     // an object's number
    {NumberField::FlagWord, INT32_MIN, INT32_MAX},   // 32 flags
    {NumberField::MobileNumber, 0, kHighestRecordNumber},
    {NumberField::Level, 0, 127},                    // a signed byte
    {NumberField::Gold, 0, INT32_MAX},
    {NumberField::Alignment, -1000, 1000},           // the games keep it within these
    {NumberField::ArmorClass, -3276, 3276},          // kept ten times in 16 bits
    {NumberField::Thac0, -107, 148},                 // the hit roll, 20 less it, is a signed byte
    {NumberField::Experience, 0, INT32_MAX},
    {NumberField::ObjectNumber, 0, kHighestRecordNumber},
}};

constexpr bool InFieldOrder() {
  for (size_t i = 0; i < kNumberLimits.size(); ++i)
    if (static_cast<size_t>(kNumberLimits[i].field) != i) return false;
  return true;
}
static_assert(InFieldOrder(), "a row of kNumberLimits for each NumberField, in its order");

inline const NumberLimits& LimitsOf(NumberField field) { return kNumberLimits[static_cast<size_t>(field)]; }

// What the status field says when a field refuses a value (at most 20
// characters, clear of the credit line).
inline std::string RangeText(const NumberLimits& l) {
  if (l.low == INT32_MIN && l.high == INT32_MAX) return "Must be a number";
  if (l.high == INT32_MAX) return "Must be " + std::to_string(l.low) + " or more";
  return "Must be " + std::to_string(l.low) + ".." + std::to_string(l.high);
}

// The value typed for a field, read by the number rule with the offset
// added where the field takes one (record numbers); none when the text is
// not a number or the field does not take the value, the status field then
// saying what it takes.
inline std::optional<int32_t> TypedNumber(KitState& kit, NumberField field, const std::string& text,
                                          std::optional<int32_t> offset = std::nullopt) {
  const NumberLimits& l = LimitsOf(field);
  const NumberText n = ReadNumberText(text);
  int32_t v = n.value;
  if (n.valid && offset) AddOffset(*offset, v);
  if (!n.valid || v < l.low || v > l.high) {
    RefuseValue(kit, RangeText(l).c_str());
    return std::nullopt;
  }
  return v;
}

// A number of a sub-menu typed into the EditLine: taken, or refused with
// the value kept and shown again.
template <typename T>
void EditNumber(KitState& kit, NumberField field, T& value) {
  std::string text;
  EditLineField(kit, text, false);
  if (const std::optional<int32_t> v = TypedNumber(kit, field, text)) {
    value = static_cast<T>(*v);
    return;
  }
  ShowNumberField(kit, value);
}

// The header line of a main menu written again (its columns as wide as the
// numbers need).
inline void WriteHeader(const std::function<std::string()>& header) {
  TextColor(NormalColor);
  TextBackground(BackColor);
  GotoXY(1, 1);
  WriteInRow(header());
  ClrEol();
}

// A number item of a main menu (a zone or a level): the value typed, or the
// one kept, and the header line written again with it.
template <typename T>
void EditHeaderNumber(EditorRun& run, NumberField field, T& value, const std::function<std::string()>& header) {
  EditNumber(run.kit, field, value);
  WriteHeader(header);
}

// The record's own number: a number another record of the world holds is
// taken only when the builder says so ("This will ERASE location 0, The
// Void."), for a save under it writes over that record.
inline void EditRecordNumber(EditorRun& run, NumberField field, int32_t& vnum, const char* kind,
                             const std::function<std::string()>& header) {
  std::string text;
  EditLineField(run.kit, text, false);
  std::optional<int32_t> v = TypedNumber(run.kit, field, text, run.offset);
  if (v && *v != vnum && run.otherRecord) {
    if (const std::optional<std::string> name = run.otherRecord(*v)) {
      const std::string what = "This will ERASE " + std::string(kind) + " " + std::to_string(*v) + ", " + *name + ".";
      if (!AskInTextWindow(run.kit, what, "Are you sure you want to do this?")) v.reset();
    }
  }
  if (v) vnum = *v;
  else ShowNumberField(run.kit, vnum);
  WriteHeader(header);
}

}  // namespace rk
