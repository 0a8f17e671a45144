// Key decoding: the bytes a terminal (or a script) sends, turned into the
// keys of console.h, one at a time. Pure: no I/O, no clock.
#pragma once

#include <cstddef>
#include <string_view>

namespace rk {

struct KeyDecode {
  enum Kind {
    Key,          // `key` is a key; `used` bytes make it up
    Incomplete,   // the bytes so far may begin a key: wait for more
    NotASequence  // `used` bytes make up nothing that is a key: drop them
  } kind;
  int key;      // 0..255 a code page 437 byte, kExtendedBase + scan code
  size_t used;  // bytes taken from the front of the buffer
};

// Decodes the key at the front of `bytes`.
// - escTimedOut: no more bytes are coming soon (the lone Esc wait is over,
//   or the input has ended). A lone Esc, an unfinished sequence, an
//   unfinished UTF-8 character or a CR at the end of the buffer then
//   completes instead of being Incomplete.
// - mergeCrLf: CR followed by LF is one Enter.
// 127 and 8 both give Backspace (8); CR and LF give Enter (13). A UTF-8
// character that code page 437 shows gives that byte; a byte that does not
// begin a valid UTF-8 character passes as itself.
// An empty buffer is Incomplete.
KeyDecode DecodeKey(std::string_view bytes, bool escTimedOut, bool mergeCrLf);

}  // namespace rk
