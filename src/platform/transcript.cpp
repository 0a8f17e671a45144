#include "platform/transcript.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace rk {

namespace {

struct TranscriptInput {
  int fd;
  std::string pending;
  bool ended = false;

  // Reads one more chunk; false when the input has ended.
  bool Fill() {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        pending.append(buf, static_cast<size_t>(n));
        return true;
      }
      if (n < 0 && errno == EINTR) continue;
      ended = true;  // end of file, or an error that ends it just the same
      return false;
    }
  }

  int NextKey() {
    for (;;) {
      if (!pending.empty()) {
        // Once the input has ended, nothing more can complete a sequence.
        KeyDecode d = DecodeKey(pending, ended, true);
        if (d.kind == KeyDecode::Key) {
          pending.erase(0, d.used);
          return d.key;
        }
        if (d.kind == KeyDecode::NotASequence) {
          pending.erase(0, d.used);
          continue;
        }
      }
      if (ended) {
        pending.clear();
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
  ConsoleFrontend fe;
  fe.nextKey = [input](bool wait) { return wait ? input->NextKey() : kNoKey; };
  fe.keyWaiting = [] { return false; };
  // Rows go out through the stream's buffer, which is flushed before every
  // wait for a key: whoever reads the transcript sees each question before
  // it is asked for an answer.
  fe.present = [out] { std::fflush(out); };
  fe.delay = [](int) {};
  fe.rowLeft = [out](int row) {
    std::string text = Cp437StringToUtf8(ScreenRowText(row));
    size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), out);
  };
  return fe;
}

}  // namespace rk
