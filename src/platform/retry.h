// The one retry of a system call that a signal interrupted, for the
// platform's own reads and writes.
#pragma once

#include <cerrno>

namespace rk {

// Makes the call (a system call that returns -1 and sets errno on a
// failure) again for as long as it fails with EINTR; returns what it
// returned otherwise.
template <typename Call>
auto RetryInterrupted(Call call) -> decltype(call()) {
  for (;;) {
    const auto r = call();
    if (r >= 0 || errno != EINTR) return r;
  }
}

}  // namespace rk
