// The result of an operation that can fail: 0 when it worked, otherwise the
// errno of the failure (or one of the codes below), with a message where the
// code alone does not say what went wrong. The function reports; the caller
// decides what to tell and whether the failure ends the program.
#pragma once

#include <cerrno>
#include <string>
#include <utility>

namespace rk {

// Codes of our own, above the system's errno values and below 256 so that
// they can serve as an exit status. ErrorText gives their texts.
inline constexpr int kNotRegularFile = 200;  // a FIFO, device, directory or refused link
inline constexpr int kRefused = 201;         // not done, for the reason in the message

struct [[nodiscard]] Status {
  Status() = default;
  explicit Status(int error, std::string why = {}) : err(error), message(std::move(why)) {}
  int err = 0;
  std::string message;  // why, in the builder's words (kRefused); may be empty otherwise
  bool ok() const { return err == 0; }
  explicit operator bool() const { return err == 0; }
};

// A failure on a file, with the name the file is known by: what a caller
// needs to tell the builder of it.
struct FileFailure {
  std::string file;
  Status status;
};

// Not done, for `why` (nothing was changed).
inline Status Refused(std::string why) { return Status{kRefused, std::move(why)}; }

// The failure errno describes; EIO when errno is 0, so that a failure never
// reads as success.
inline Status ErrnoStatus() { return Status{errno != 0 ? errno : EIO}; }

}  // namespace rk
