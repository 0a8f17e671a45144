#include "platform/transcript.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/retry.h"

namespace rk {

namespace {

struct TranscriptInput {
  int fd;
  std::FILE* out;
  std::string pending;  // bytes read and not yet decoded start at `used`
  size_t used = 0;
  bool ended = false;

  bool Drained() const { return used >= pending.size(); }

  // Reads one more chunk; false when the input has ended. Whatever was
  // written goes out first: whoever feeds the input may be waiting for it.
  bool Fill() {
    std::fflush(out);
    if (used > 0) {
      pending.erase(0, used);
      used = 0;
    }
    char buf[16384];
    const ssize_t n = RetryInterrupted([&] { return ::read(fd, buf, sizeof buf); });
    if (n > 0) {
      pending.append(buf, static_cast<size_t>(n));
      return true;
    }
    ended = true;  // end of file, or an error that ends it just the same
    return false;
  }

  int NextKey() {
    for (;;) {
      if (!Drained()) {
        // Once the input has ended, nothing more can complete a sequence.
        std::string_view rest(pending);
        rest.remove_prefix(used);
        KeyDecode d = DecodeKey(rest, ended, true);
        if (d.kind == KeyDecode::Key) {
          used += d.used;
          return d.key;
        }
        if (d.kind == KeyDecode::NotASequence) {
          used += d.used;
          continue;
        }
      }
      if (ended) {
        pending.clear();
        used = 0;
        return kEndOfInput;
      }
      Fill();
    }
  }
};

}  // namespace

ConsoleFrontend MakeTranscriptFrontend(int inFd, std::FILE* out) {
  auto input = std::make_shared<TranscriptInput>();
  input->fd = inFd;
  input->out = out;
  // A larger buffer than the default for the program's own output, set once
  // before anything is written to it: a whole answer usually goes out in one
  // write.
  static bool buffered = false;
  if (out == stdout && !buffered && !::isatty(::fileno(out))) {
    static char outBuffer[65536];
    std::setvbuf(out, outBuffer, _IOFBF, sizeof outBuffer);
    buffered = true;
  }
  ConsoleFrontend fe;
  fe.nextKey = [input](bool wait) { return wait ? input->NextKey() : kNoKey; };
  fe.keyWaiting = [] { return false; };
  // Rows go out through the stream's buffer. It is flushed when the input
  // read so far is used up, before the next read: whoever feeds the input
  // sees each question before it has to answer, and input that is already
  // there (a file) costs no write per key.
  fe.present = [input] {
    if (input->Drained()) std::fflush(input->out);
  };
  fe.delay = [](int) {};
  fe.rowLeft = [out](int row) {
    static std::string text;
    text.clear();
    AppendScreenRowUtf8(row, text);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), out);
  };
  return fe;
}

}  // namespace rk
