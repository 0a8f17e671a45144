// The transcript front end: keys come as bytes from a file descriptor, and
// every screen row that output leaves is written once as a line of text.
#pragma once

#include <cstdio>

#include "platform/console.h"

namespace rk {

// Keys are read from inFd and decoded as a terminal would send them (LF, CR
// and CR LF are each one Enter). When the bytes run out, nextKey returns
// kEndOfInput. No key counts as waiting while output runs, delays take no
// time, and each row left is written to `out` as UTF-8 without trailing
// blanks.
ConsoleFrontend MakeTranscriptFrontend(int inFd, std::FILE* out);

}  // namespace rk
