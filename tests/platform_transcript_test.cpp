// The transcript front end: keys from a byte stream, rows written as left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/transcript.h"

namespace rk {
namespace {

// A console on the transcript front end, with `input` as the whole key
// stream and the transcript collected in a temporary file.
class TranscriptTest : public ::testing::Test {
 protected:
  void Start(const std::string& input) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(fds[1]);
    in_ = fds[0];
    out_ = std::tmpfile();
    ASSERT_NE(out_, nullptr);
    ConsoleInit(MakeTranscriptFrontend(in_, out_));
  }
  void SetUp() override { Start(""); }
  void TearDown() override {
    ConsoleInit({});
    if (in_ >= 0) ::close(in_);
    if (out_) std::fclose(out_);
  }
  void Restart(const std::string& input) {
    TearDown();
    in_ = -1;
    out_ = nullptr;
    Start(input);
  }
  std::string Output() {
    std::string s;
    std::rewind(out_);
    for (int c; (c = std::fgetc(out_)) != EOF;) s.push_back(static_cast<char>(c));
    std::fseek(out_, 0, SEEK_END);
    return s;
  }

  int in_ = -1;
  std::FILE* out_ = nullptr;
};

TEST_F(TranscriptTest, RowIsWrittenOnceWhenLeft) {
  Write("Hello");
  EXPECT_EQ(Output(), "");
  WriteLn("   ");
  EXPECT_EQ(Output(), "Hello\n");  // trailing blanks are not written
  WriteLn();
  Write("next");
  EXPECT_EQ(Output(), "Hello\n\n");
}

TEST_F(TranscriptTest, WrapAtTheWindowEdgeWritesTheRow) {
  Write(std::string(85, 'x'));
  EXPECT_EQ(Output(), std::string(80, 'x') + "\n");

  Restart("");
  Window(11, 1, 50, 25);
  Write(std::string(45, 'y'));
  EXPECT_EQ(Output(), std::string(10, ' ') + std::string(40, 'y') + "\n");
}

TEST_F(TranscriptTest, ProgressCountWritesNothingUntilTheRowIsLeft) {
  Write("Rooms: ");
  for (int i = 1; i <= 120; ++i) {
    GotoXY(8, 1);
    WriteInt(i);
  }
  Write("\r");
  EXPECT_EQ(Output(), "");
  WriteLn();
  EXPECT_EQ(Output(), "Rooms: 120\n");
}

TEST_F(TranscriptTest, RowsAreWrittenAsUtf8) {
  WriteLn("\xc9\xcd\xbb \x01 Sm\x94rg\x86sbord");
  EXPECT_EQ(Output(), "╔═╗ ☺ Smörgåsbord\n");
}

TEST_F(TranscriptTest, TypedInputIsEchoed) {
  Restart("look\r\nnorth\n\xc3\xa5\rlong line\n");
  Write("> ");
  EXPECT_EQ(ReadLine(20), "look");
  Write("> ");
  EXPECT_EQ(ReadLine(3), "nor");  // the field holds three characters
  EXPECT_EQ(ReadLine(20), "\x86");
  EXPECT_EQ(Output(), "> look\n> nor\nå\n");

  // A line of input that wraps is written row by row.
  ClrScr();
  GotoXY(75, 1);
  Write("> ");
  EXPECT_EQ(ReadLine(20), "long line");
  EXPECT_EQ(Output(), "> look\n> nor\nå\n" + std::string(74, ' ') + "> long\n line\n");
}

TEST_F(TranscriptTest, KeysAreDecodedAndInputEnds) {
  Restart("\x1b[Ax\x7f\x1b");
  EXPECT_EQ(ReadKey(), key::kUp);  // one whole code
  EXPECT_FALSE(KeyPressed());  // no key counts as waiting while output runs
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 8);
  EXPECT_EQ(ReadKey(), 27);  // a lone Esc at the end of input
  EXPECT_THROW(ReadKey(), InputEnded);
  EXPECT_EQ(CurrentFrontend().nextKey(true), kEndOfInput);
  EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace rk
