// Field splitting, the number syntax, trimming and case for all text input.
// Positions are 1-based, as in the command line cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rk {

// Status of the field operations.
enum FieldStatus : int16_t {
  kFieldMore = 0,      // ended at a separator and text follows
  kFieldAtEnd = 1,     // the end of the text was reached
  kFieldNothing = 2,   // the start position was past the end: nothing read
  kFieldInvalid = 3,   // read, but not a number / flag of the expected form
};

// String capacities.
constexpr size_t kLineCap = 255;
constexpr size_t kNameCap = 80;
constexpr size_t kMobIndexNameCap = 25;
constexpr size_t kDiceCap = 20;

// Keeps the first n characters.
std::string Cut(std::string s, size_t n);

void ExtractField(const std::string& text, std::string& field, int& pos, char sep,
                  FieldStatus& status);
void IntField(const std::string& text, int16_t& value, int& pos, char sep, FieldStatus& status);
void LongField(const std::string& text, int32_t& value, int& pos, char sep, FieldStatus& status);
void BoolField(const std::string& text, bool& value, int& pos, char sep, FieldStatus& status);
void SkipField(const std::string& text, int& pos, char sep, FieldStatus& status);

// The number syntax: leading blanks, optional sign, decimal digits or "$" and
// hex digits, nothing after. Empty when the text is not a number (32 bits).
std::optional<int32_t> ParseNumber32(std::string_view text);
// The same for a 16-bit target: values outside -32768..32767 are not numbers.
std::optional<int16_t> ParseNumber16(std::string_view text);
// How many line ends (LF bytes) the text holds.
int CountLineEnds(std::string_view text);
// Not a number reads as 0, as everywhere in the program.
int16_t NumberOr0_16(const std::string& text);

void TrimBlanks(std::string& s);
void UpperCase(std::string& s);   // a-z only
std::string Upper(std::string s);
std::string LowerCase(std::string s);  // A-Z only
std::string BoolText(bool b);

// Right-aligns text in a field of the given width (no cut when longer).
std::string PadLeft(const std::string& s, size_t width);
std::string PadRight(const std::string& s, size_t width);

}  // namespace rk
