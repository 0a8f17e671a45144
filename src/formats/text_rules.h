// What the text fields of the data files cannot hold: the characters that
// the reader, or the indexer, would take as the end of a field or as the
// start or end of a record. The editors and the quick edits refuse them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rk {

// The kinds of text fields, by what ends them in the file.
enum class TextKind {
  Free,       // not written as text (numbers typed into the edit line)
  Name,       // one line ended by "~": a location's name, a short description
  Keywords,   // one line ended by "~": keywords of a mobile, a door, an extra
  Text,       // lines ended by a line holding "~": descriptions
  ExtraText,  // an extra's text: as Text, a "~" first on a line told apart
  Dice,       // one word of a numbers line
};

enum class TextFault {
  None,
  Tilde,        // a "~" in a field that "~" ends
  TildeFirst,   // a "~" first on a line of an extra's text
  HashFirst,    // a "#" first on a line: a record's head
  DollarFirst,  // a "$" first on a line: an end marker
  Blank,        // a blank in a dice word
};
inline constexpr std::array<TextFault, 5> kTextFaults = {
    TextFault::Tilde, TextFault::TildeFirst, TextFault::HashFirst, TextFault::DollarFirst,
    TextFault::Blank};

// How many times one line of a field of `kind` has the fault.
int CountFault(TextKind kind, TextFault fault, std::string_view line);
// The first fault of a line (None when it can be written).
TextFault FirstFault(TextKind kind, std::string_view line);

// The first fault that the lines `after` have more of than `before`: an
// edit may keep what a field read from a file already held, but add none.
template <typename Lines>
TextFault AddedFault(TextKind kind, const Lines& before, const Lines& after) {
  for (TextFault f : kTextFaults) {
    int was = 0, is = 0;
    for (const auto& line : before) was += CountFault(kind, f, line);
    for (const auto& line : after) is += CountFault(kind, f, line);
    if (is > was) return f;
  }
  return TextFault::None;
}

// Dice as the game's loader reads them: count, a lower-case "d", sides, "+"
// and the bonus, which may carry a sign (2d6+1, 1d8+-2); blanks around them
// are allowed, as the loader skips them. The dice to write (without the
// blanks, at most kDiceCap characters, so nothing is cut), or nothing.
std::optional<std::string> WritableDice(std::string_view typed);
// The form WritableDice takes, for the status field of the editors.
inline constexpr const char* kDiceForm = "Dice must be XdY+Z";

// The fault for the status field of the editors (at most 20 characters).
const char* FaultStatusText(TextFault fault);
// Why the fault cannot be written, as the end of a sentence.
const char* FaultReason(TextFault fault);

}  // namespace rk
