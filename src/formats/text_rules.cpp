/*
 * Checks one line of typed text against what a record can hold. CountFault alone decides which
 * faults apply to which kind of text; FirstFault asks it fault by fault and stops at the first
 * hit, and the two message functions put a fault into words. WritableDice stands apart, trimming a
 * dice string and then accepting or refusing it whole. No state is kept between calls.
 */
#include "formats/text_rules.h"

#include <algorithm>

#include "core/text_utils.h"
#include "formats/world_check.h"

namespace rk {

std::optional<std::string> WritableDice(std::string_view typed) {
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // A last non-blank must exist once a first was found, so the length cannot wrap: " 2d6 " gives
  // first 1, last 3 and length 3.
  const std::string_view dice = typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
  if (dice.size() > kDiceCap || dice.find('D') != std::string_view::npos || !DiceRead(dice))
    return std::nullopt;
  return std::string(dice);
}

int CountFault(TextKind kind, TextFault fault, std::string_view line) {
  const char first = line.empty() ? '\0' : line[0];
  // Free text has no faults at all, and dice answer only to the blank test.
  const bool text = kind != TextKind::Free && kind != TextKind::Dice;
  switch (fault) {
    case TextFault::Tilde:
      if (kind == TextKind::Name || kind == TextKind::Keywords || kind == TextKind::Text)
        return static_cast<int>(std::count(line.begin(), line.end(), '~'));
      // An extra's text ends, as every text, at a line holding a "~"; one
      // first on the line has a message of its own.
      if (kind == TextKind::ExtraText)
        return static_cast<int>(std::count(line.begin(), line.end(), '~')) - (first == '~');
      return 0;
    case TextFault::TildeFirst:
      // In an extra's text "~a~" counts one here and one under Tilde, so no "~" counts twice.
      return kind == TextKind::ExtraText && first == '~';
    case TextFault::HashFirst:
      return text && first == '#';
    case TextFault::DollarFirst:
      return text && first == '$';
    case TextFault::Blank:
      return kind == TextKind::Dice ? static_cast<int>(std::count(line.begin(), line.end(), ' ')) : 0;
    case TextFault::None:
      break;
  }
  return 0;
}

TextFault FirstFault(TextKind kind, std::string_view line) {
  // The order of kTextFaults decides which fault is named when a line has several.
  for (TextFault f : kTextFaults)
    if (CountFault(kind, f, line) > 0) return f;
  return TextFault::None;
}

const char* FaultStatusText(TextFault fault) {
  switch (fault) {
    case TextFault::Tilde: return "No \"~\" in this text";
    case TextFault::TildeFirst: return "No \"~\" first in line";
    case TextFault::HashFirst: return "No \"#\" first in line";
    case TextFault::DollarFirst: return "No \"$\" first in line";
    case TextFault::Blank: return "No blanks in dice";
    case TextFault::None: break;
  }
  return "";
}

const char* FaultReason(TextFault fault) {
  switch (fault) {
    case TextFault::Tilde: return "a \"~\" ends the text in the file";
    case TextFault::TildeFirst: return "a line that starts with \"~\" ends the text in the file";
    case TextFault::HashFirst: return "a line that starts with \"#\" starts a record in the file";
    case TextFault::DollarFirst: return "a line that starts with \"$\" ends the file's records";
    case TextFault::Blank: return "a blank splits the dice in two";
    case TextFault::None: break;
  }
  return "";
}

}  // namespace rk
