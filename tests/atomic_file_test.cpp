// The atomic rewrite of a data file: bytes kept verbatim, the backup, the
// line end in front of a record added behind a last line without one, and
// failures that leave everything as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/atomic_file.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::DirectoryEntries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Bytes a line reader would mangle: a line far over 255 characters, LF and
// CR LF mixed, a lone CR, a NUL, bytes above 127, no line end at the end.
std::string AwkwardBytes() {
  std::string s = "#1\r\n" + std::string(1000, 'x') + "\n";
  s += "mixed\r\nends\nlone\rcr\n";
  s += std::string("nul\0byte\n", 9);
  s += "\xe9t\xe9\xff\r\n";
  s += "#2\nlast line without end";
  return s;
}

TEST(AtomicRewrite, CopiesEverythingOutsideTheRangeVerbatim) {
  for (bool kernelCopy : {true, false}) {
    SCOPED_TRACE(kernelCopy ? "copy in the kernel" : "copy through the buffer");
    SetKernelCopyDisabledForTests(!kernelCopy);
    TempDir dir;
    const std::string old = AwkwardBytes();
    WriteFile("DATA.WLD", old);
    const int64_t a = 4, b = 4 + 1001;  // the long line
    int64_t at = -1;
    EXPECT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", a, b, "short\r\n", "\r\n", &at), 0);
    EXPECT_EQ(ReadFile("DATA.WLD"), old.substr(0, a) + "short\r\n" + old.substr(b));
    EXPECT_EQ(ReadFile("BACKUP.WLD"), old);
    EXPECT_EQ(at, a);
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));

    // Removing a range (a purge) and a second rewrite: one backup generation.
    const std::string second = ReadFile("DATA.WLD");
    EXPECT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 4, "", "\r\n"), 0);
    EXPECT_EQ(ReadFile("DATA.WLD"), second.substr(4));
    EXPECT_EQ(ReadFile("BACKUP.WLD"), second);
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));
  }
  SetKernelCopyDisabledForTests(false);
}

TEST(AtomicRewrite, RecordBehindTheLastLineStartsALine) {
  struct Case {
    const char* name;
    std::string old;
    std::string lineEnd;
    std::string want;
  };
  const Case cases[] = {
      {"no final line end, lf", "#1\nS", "\n", "#1\nS\nREC"},
      {"no final line end, crlf", "#1\r\nS", "\r\n", "#1\r\nS\r\nREC"},
      {"final line end", "#1\nS\n", "\n", "#1\nS\nREC"},
      {"empty file", "", "\r\n", "REC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile("DATA.WLD", c.old);
    const int64_t end = static_cast<int64_t>(c.old.size());
    int64_t at = -1;
    ASSERT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", end, end, "REC", c.lineEnd, &at), 0);
    EXPECT_EQ(ReadFile("DATA.WLD"), c.want);
    EXPECT_EQ(at, static_cast<int64_t>(c.want.size()) - 3);
  }
}

TEST(AtomicRewrite, BackupNameIgnoresCaseAndFollowsTheDirectory) {
  TempDir dir;
  ::mkdir("sub", 0755);
  WriteFile("sub/work.wld", "new\n");
  WriteFile("sub/backup.wld", "older\n");
  WriteFile("BACKUP.WLD", "not this one\n");
  ASSERT_EQ(RewriteFileRange("sub/work.wld", "BACKUP.WLD", 0, 0, "x\n", "\n"), 0);
  EXPECT_EQ(ReadFile("sub/work.wld"), "x\nnew\n");
  EXPECT_EQ(ReadFile("sub/backup.wld"), "new\n");
  EXPECT_EQ(ReadFile("BACKUP.WLD"), "not this one\n");
  EXPECT_EQ(DirectoryEntries("sub"), (std::vector<std::string>{"backup.wld", "work.wld"}));
}

TEST(AtomicRewrite, KeepsTheFileMode) {
  TempDir dir;
  WriteFile("DATA.WLD", "abc\n");
  ::chmod("DATA.WLD", 0640);
  ASSERT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 4, "def\n", "\n"), 0);
  struct stat st;
  ASSERT_EQ(::stat("DATA.WLD", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicRewrite, CopiesTheBackupWhereHardLinksFail) {
  TempDir dir;
  WriteFile("DATA.WLD", "one\ntwo\n");
  WriteFile("BACKUP.WLD", "older\n");
  SetHardLinksDisabledForTests(true);
  int err = RewriteFileRange("DATA.WLD", "BACKUP.WLD", 4, 8, "three\n", "\n");
  SetHardLinksDisabledForTests(false);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(ReadFile("DATA.WLD"), "one\nthree\n");
  EXPECT_EQ(ReadFile("BACKUP.WLD"), "one\ntwo\n");
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));
}

// Failures: the error number comes back, the files are as they were, and no
// temporary file is left.
TEST(AtomicRewrite, FailuresChangeNothing) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int64_t a, b;
    std::string data;  // the data file's name
    int err;
  };
  const Case cases[] = {
      {"range past the end", [] {}, 2, 99, "DATA.WLD", EINVAL},
      {"range backwards", [] {}, 3, 2, "DATA.WLD", EINVAL},
      {"no data file", [] {}, 0, 0, "MISSING.WLD", ENOENT},
      {"backup name is a directory", [] { ::mkdir("BACKUP.WLD", 0755); }, 0, 0, "DATA.WLD", EISDIR},
      {"backup name is the data file", [] {}, 0, 0, "BACKUP.WLD", EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile("DATA.WLD", "#1\nS\n");
    c.setUp();
    if (c.data == "BACKUP.WLD") WriteFile("BACKUP.WLD", "#1\nS\n");
    const auto entries = DirectoryEntries();
    const std::string before = ReadFile(c.data);
    EXPECT_EQ(RewriteFileRange(c.data, "BACKUP.WLD", c.a, c.b, "REC\n", "\n"), c.err);
    EXPECT_EQ(DirectoryEntries(), entries);
    EXPECT_EQ(ReadFile(c.data), before);
  }
}

}  // namespace
}  // namespace rk
