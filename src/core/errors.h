// The one way the program ends on an unexpected error: an exception that
// only the top of the program catches. Every other failure is a Status (or
// a message to the builder) that the caller handles.
#pragma once

#include <stdexcept>
#include <string>

namespace rk {

// An unexpected file error: the program ends with the message, the terminal
// restored first, and the error number as its exit status.
struct FatalError : std::runtime_error {
  int code;
  FatalError(const std::string& message, int err) : std::runtime_error(message), code(err) {}
};
[[noreturn]] void FatalFileError(const std::string& what, int err);

// "<what><the system's text> (error N)." as a line to the builder.
void ReportFileFailure(const std::string& what, int err);

}  // namespace rk
