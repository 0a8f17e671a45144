// The result of an operation that can fail: 0 when it worked, otherwise the
// errno of the failure (or one of the codes below). The function reports;
// the caller decides whether the failure ends the program.
#pragma once

#include <cerrno>

namespace rk {

// Codes of our own, above the system's errno values and below 256 so that
// they can serve as an exit status. ErrorText gives their texts.
inline constexpr int kNotRegularFile = 200;  // a FIFO, device, directory or refused link

struct [[nodiscard]] Status {
  int err = 0;
  bool ok() const { return err == 0; }
  explicit operator bool() const { return err == 0; }
};

// The failure errno describes; EIO when errno is 0, so that a failure never
// reads as success.
inline Status ErrnoStatus() { return Status{errno != 0 ? errno : EIO}; }

}  // namespace rk
