// Failures told to the builder, and the one way the program ends on an
// unexpected one: an exception that only the top of the program catches.
// Below this floor a failure is only returned (a Status, or a value with
// one); walk/ and commands/ decide whether it ends the run.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/status.h"

namespace rk {

// An unexpected file error: the program ends with the message, the terminal
// restored first, and the error number as its exit status.
struct FatalError : std::runtime_error {
  int code;
  FatalError(const std::string& message, int err) : std::runtime_error(message), code(err) {}
};
// "<what>: " and FailureText's words.
[[noreturn]] void FatalFileError(const std::string& what, int err);

// Ends the run on a file lost to it (its Status a failure), in
// FatalFileError's words; nothing when the Status is ok.
void EndIfLost(const FileFailure& lost);
// The record a lookup found (none when there is none); a file lost to the
// run on the way ends it. `found` has a `record` and a `lost`.
template <typename Found>
auto RecordOrEnd(Found found) {
  EndIfLost(found.lost);
  return std::move(found.record);
}

// "<what>" and FailureText's words, as a line to the builder.
void ReportFileFailure(const std::string& what, int err);

}  // namespace rk
