// The atomic rewrite of a data file: bytes kept verbatim, the backup, the
// line end in front of a record added behind a last line without one,
// failures that leave everything as it was, links, locks and identities;
// the whole-file replacement of the settings; the clean-up of temporary
// files left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "child_support.h"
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
    EXPECT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", a, b, "short\r\n", "\r\n", &at).err, 0);
    EXPECT_EQ(ReadFile("DATA.WLD"), old.substr(0, a) + "short\r\n" + old.substr(b));
    EXPECT_EQ(ReadFile("BACKUP.WLD"), old);
    EXPECT_EQ(at, a);
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));

    // Removing a range (a purge) and a second rewrite: one backup generation.
    const std::string second = ReadFile("DATA.WLD");
    EXPECT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 4, "", "\r\n").err, 0);
    EXPECT_EQ(ReadFile("DATA.WLD"), second.substr(4));
    EXPECT_EQ(ReadFile("BACKUP.WLD"), second);
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));
  }
  SetKernelCopyDisabledForTests(false);
}

struct RecordBehindTheLastLineStartsALineCase {
  const char* name;
  std::string old;
  std::string lineEnd;
  std::string want;
};

class RecordBehindTheLastLineStartsALine : public ::testing::TestWithParam<RecordBehindTheLastLineStartsALineCase> {};

TEST_P(RecordBehindTheLastLineStartsALine, Each) {
  const RecordBehindTheLastLineStartsALineCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempDir dir;
  WriteFile("DATA.WLD", c.old);
  const int64_t end = static_cast<int64_t>(c.old.size());
  int64_t at = -1;
  ASSERT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", end, end, "REC", c.lineEnd, &at).err, 0);
  EXPECT_EQ(ReadFile("DATA.WLD"), c.want);
  EXPECT_EQ(at, static_cast<int64_t>(c.want.size()) - 3);
}

INSTANTIATE_TEST_SUITE_P(AtomicRewrite, RecordBehindTheLastLineStartsALine,
                         ::testing::ValuesIn(std::vector<RecordBehindTheLastLineStartsALineCase>{
    {"no final line end, lf", "#1\nS", "\n", "#1\nS\nREC"},
    {"no final line end, crlf", "#1\r\nS", "\r\n", "#1\r\nS\r\nREC"},
    {"final line end", "#1\nS\n", "\n", "#1\nS\nREC"},
    {"empty file", "", "\r\n", "REC"},
}));

TEST(AtomicRewrite, BackupNameIgnoresCaseAndFollowsTheDirectory) {
  TempDir dir;
  ::mkdir("sub", 0755);
  WriteFile("sub/work.wld", "new\n");
  WriteFile("sub/backup.wld", "older\n");
  WriteFile("BACKUP.WLD", "not this one\n");
  ASSERT_EQ(RewriteFileRange("sub/work.wld", "BACKUP.WLD", 0, 0, "x\n", "\n").err, 0);
  EXPECT_EQ(ReadFile("sub/work.wld"), "x\nnew\n");
  EXPECT_EQ(ReadFile("sub/backup.wld"), "new\n");
  EXPECT_EQ(ReadFile("BACKUP.WLD"), "not this one\n");
  EXPECT_EQ(DirectoryEntries("sub"), (std::vector<std::string>{"backup.wld", "work.wld"}));
}

TEST(AtomicRewrite, KeepsTheFileMode) {
  TempDir dir;
  WriteFile("DATA.WLD", "abc\n");
  ::chmod("DATA.WLD", 0640);
  ASSERT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 4, "def\n", "\n").err, 0);
  struct stat st;
  ASSERT_EQ(::stat("DATA.WLD", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicRewrite, CopiesTheBackupWhereHardLinksFail) {
  TempDir dir;
  WriteFile("DATA.WLD", "one\ntwo\n");
  WriteFile("BACKUP.WLD", "older\n");
  SetHardLinksDisabledForTests(true);
  int err = RewriteFileRange("DATA.WLD", "BACKUP.WLD", 4, 8, "three\n", "\n").err;
  SetHardLinksDisabledForTests(false);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(ReadFile("DATA.WLD"), "one\nthree\n");
  EXPECT_EQ(ReadFile("BACKUP.WLD"), "one\ntwo\n");
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));
}

// Failures: the error number comes back, the files are as they were, and no
// temporary file is left.
struct FailuresChangeNothingCase {
  const char* name;
  std::function<void()> setUp;
  int64_t a, b;
  std::string data;  // the data file's name
  int err;
};

class FailuresChangeNothing : public ::testing::TestWithParam<FailuresChangeNothingCase> {};

TEST_P(FailuresChangeNothing, Each) {
  const FailuresChangeNothingCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempDir dir;
  WriteFile("DATA.WLD", "#1\nS\n");
  c.setUp();
  if (c.data == "BACKUP.WLD") WriteFile("BACKUP.WLD", "#1\nS\n");
  const auto entries = DirectoryEntries();
  const std::string before = ReadFile(c.data);
  EXPECT_EQ(RewriteFileRange(c.data, "BACKUP.WLD", c.a, c.b, "REC\n", "\n").err, c.err);
  EXPECT_EQ(DirectoryEntries(), entries);
  EXPECT_EQ(ReadFile(c.data), before);
}

INSTANTIATE_TEST_SUITE_P(AtomicRewrite, FailuresChangeNothing,
                         ::testing::ValuesIn(std::vector<FailuresChangeNothingCase>{
    {"range past the end", [] {}, 2, 99, "DATA.WLD", EINVAL},
    {"range backwards", [] {}, 3, 2, "DATA.WLD", EINVAL},
    {"no data file", [] {}, 0, 0, "MISSING.WLD", ENOENT},
    {"backup name is a directory", [] { ::mkdir("BACKUP.WLD", 0755); }, 0, 0, "DATA.WLD", EISDIR},
    {"backup name is the data file", [] {}, 0, 0, "BACKUP.WLD", EINVAL},
}));

// A data file under a symbolic link: the target is rewritten and keeps the
// lock, the backup goes beside it, and the link stays as it was.
TEST(AtomicRewrite, RewritesTheTargetOfALink) {
  TempDir dir;
  ::mkdir("store", 0755);
  ::mkdir("run", 0755);
  WriteFile("store/world.wld", "#1\nS\n");
  ASSERT_EQ(::symlink("../store/world.wld", "run/WORK.WLD"), 0);
  FileLock lock;
  ASSERT_TRUE(LockFile("run/WORK.WLD", lock));
  FileIdentity written;
  ASSERT_TRUE(RewriteFileRange("run/WORK.WLD", "BACKUP.WLD", 0, 0, "#0\n", "\n", nullptr, &lock,
                               &written));

  char target[64] = {};
  ASSERT_GT(::readlink("run/WORK.WLD", target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "../store/world.wld");
  EXPECT_EQ(ReadFile("store/world.wld"), "#0\n#1\nS\n");
  EXPECT_EQ(ReadFile("store/BACKUP.WLD"), "#1\nS\n");
  EXPECT_EQ(DirectoryEntries("run"), (std::vector<std::string>{"WORK.WLD"}));
  EXPECT_EQ(DirectoryEntries("store"), (std::vector<std::string>{"BACKUP.WLD", "world.wld"}));

  FileIdentity now;
  ASSERT_TRUE(ReadFileIdentity("run/WORK.WLD", now));
  EXPECT_EQ(now, written);
  FileLock second;
  EXPECT_EQ(LockFile("run/WORK.WLD", second).err, EWOULDBLOCK);
  Unlock(lock);
}

// The lock moves to the new file with the rename; the old file, now the
// backup, is free again. A failed rewrite keeps the lock where it was.
TEST(AtomicRewrite, TheLockStaysOnTheDataFile) {
  TempDir dir;
  WriteFile("DATA.WLD", "#1\nS\n");
  FileLock lock, other;
  ASSERT_TRUE(LockFile("DATA.WLD", lock));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("rewrite " + std::to_string(round + 1));
    ASSERT_TRUE(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 0, "#0\n", "\n", nullptr, &lock));
    struct stat held, named;
    ASSERT_EQ(::fstat(lock.fd, &held), 0);
    ASSERT_EQ(::stat("DATA.WLD", &named), 0);
    EXPECT_EQ(held.st_ino, named.st_ino);
    EXPECT_EQ(LockFile("DATA.WLD", other).err, EWOULDBLOCK);
    ASSERT_TRUE(LockFile("BACKUP.WLD", other));
    Unlock(other);
  }
  const int fd = lock.fd;
  EXPECT_EQ(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 2, 99, "", "\n", nullptr, &lock).err, EINVAL);
  EXPECT_EQ(lock.fd, fd);
  EXPECT_EQ(LockFile("DATA.WLD", other).err, EWOULDBLOCK);
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"BACKUP.WLD", "DATA.WLD"}));
  Unlock(lock);
}

TEST(AtomicRewrite, ReportsTheIdentityOfTheFileItWrote) {
  TempDir dir;
  WriteFile("DATA.WLD", "#1\nS\n");
  FileIdentity before, written, now;
  ASSERT_TRUE(ReadFileIdentity("DATA.WLD", before));
  ASSERT_TRUE(RewriteFileRange("DATA.WLD", "BACKUP.WLD", 0, 0, "#0\n", "\n", nullptr, nullptr,
                               &written));
  ASSERT_TRUE(ReadFileIdentity("DATA.WLD", now));
  EXPECT_EQ(now, written);
  EXPECT_NE(now, before);
  EXPECT_EQ(written.size, 8);
  // Another program's save of the same size is told apart.
  WriteFile("OTHER", "#0\n#1\nT\n");
  ASSERT_EQ(::rename("OTHER", "DATA.WLD"), 0);
  ASSERT_TRUE(ReadFileIdentity("DATA.WLD", now));
  EXPECT_NE(now, written);
}

mode_t CurrentUmask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

struct ReplacesARegularFileAndRefusesAnythingElseCase {
  const char* name;
  std::function<void()> setUp;
  int err;
  const char* file;  // the file written, when it works
};

class ReplacesARegularFileAndRefusesAnythingElse
    : public ::testing::TestWithParam<ReplacesARegularFileAndRefusesAnythingElseCase> {};

TEST_P(ReplacesARegularFileAndRefusesAnythingElse, Each) {
  const ReplacesARegularFileAndRefusesAnythingElseCase& c = GetParam();
  SCOPED_TRACE(c.name);
  TempDir dir;
  c.setUp();
  const auto entries = DirectoryEntries();
  const std::string linked = FileExists("real.mud") ? ReadFile("real.mud") : "";
  EXPECT_EQ(WriteFileAtomically("MUDDEFS.MUD", "new\r\n").err, c.err);
  if (c.err) {
    EXPECT_EQ(DirectoryEntries(), entries);  // nothing written, no link followed
    EXPECT_EQ(FileExists("real.mud") ? ReadFile("real.mud") : "", linked);
  } else {
    EXPECT_EQ(ReadFile(c.file), "new\r\n");
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{c.file}));
  }
}

INSTANTIATE_TEST_SUITE_P(WriteFileAtomically, ReplacesARegularFileAndRefusesAnythingElse,
                         ::testing::ValuesIn(std::vector<ReplacesARegularFileAndRefusesAnythingElseCase>{
    {"no file yet", [] {}, 0, "MUDDEFS.MUD"},
    {"a regular file", [] { WriteFile("MUDDEFS.MUD", std::string(5000, 'o')); }, 0, "MUDDEFS.MUD"},
    {"a file named in other case", [] { WriteFile("muddefs.mud", "old\r\n"); }, 0, "muddefs.mud"},
    {"a FIFO", [] { ::mkfifo("MUDDEFS.MUD", 0644); }, kNotRegularFile, ""},
    {"a directory", [] { ::mkdir("MUDDEFS.MUD", 0755); }, kNotRegularFile, ""},
    {"a link to a file", [] {
       WriteFile("real.mud", "old\r\n");
       ::symlink("real.mud", "MUDDEFS.MUD");
     }, kNotRegularFile, ""},
    {"a dangling link", [] { ::symlink("real.mud", "MUDDEFS.MUD"); }, kNotRegularFile, ""},
}));

TEST(WriteFileAtomically, KeepsTheModeOrTakesTheUmask) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically("NEW.MUD", "x"));
  WriteFile("OLD.MUD", "x");
  ::chmod("OLD.MUD", 0604);
  ASSERT_TRUE(WriteFileAtomically("OLD.MUD", "y"));
  struct stat st;
  ASSERT_EQ(::stat("NEW.MUD", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~CurrentUmask());
  ASSERT_EQ(::stat("OLD.MUD", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// A fault while the new contents are written: the old file stays whole
// (settings longer than one buffer were cut short before), nothing else is
// left, and the next write after the fault works.
void FailsThenRecovers(int err, const std::function<void()>& clear) {
  const std::string newer(20000, 'n');
  EXPECT_EQ(WriteFileAtomically("MUDDEFS.MUD", newer).err, err);
  EXPECT_EQ(ReadFile("MUDDEFS.MUD"), "old\r\n");
  EXPECT_EQ(DirectoryEntries().size(), 1u + FileExists("FILLER"));
  clear();
  EXPECT_TRUE(WriteFileAtomically("MUDDEFS.MUD", newer));
  EXPECT_EQ(ReadFile("MUDDEFS.MUD"), newer);
}

TEST(WriteFileAtomically, FileSizeLimit) {
  TempDir dir;
  EXPECT_CHILD_PASSES(test::InChild([] {
    WriteFile("MUDDEFS.MUD", "old\r\n");
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit small{5000, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    FailsThenRecovers(EFBIG, [] {
      rlimit none{RLIM_INFINITY, RLIM_INFINITY};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    });
  }));
}

TEST(WriteFileAtomically, FullDisk) {
  TempDir dir;
  EXPECT_CHILD_PASSES(test::InChild([] {
    test::SmallDiskOrSkip("64k");
    WriteFile("MUDDEFS.MUD", "old\r\n");
    test::FillDisk();
    FailsThenRecovers(ENOSPC, [] { ::unlink("FILLER"); });
  }));
}

TEST(StaleTempFiles, RemovesOnlyWhatARewriteLeft) {
  TempDir dir;
  ::mkdir("store", 0755);
  WriteFile("store/world.wld", "#1\n");
  ASSERT_EQ(::symlink("store/world.wld", "WORK.WLD"), 0);
  struct Entry {
    std::string name;
    bool stale;
  };
  const Entry entries[] = {
      {"WORK.WLD.tmp-0a1b2c3z", true},
      {"store/world.wld.tmp-zzzzzzzz", true},  // beside the link's target
      {"WORK.WLD.tmp-0a1b2c3", false},         // seven characters
      {"WORK.WLD.tmp-0a1b2c3zz", false},       // nine
      {"WORK.WLD.tmp-0A1B2C3Z", false},        // upper case
      {"WORK.WLD.tmp-0a1b-c3z", false},
      {"WORK.WLD.tmp-0a1b2c3z.bak", false},
      {"work.wld.tmp-0a1b2c3z", false},        // another name
      {"XWORK.WLD.tmp-0a1b2c3z", false},
      {"WORK.MOB.tmp-0a1b2c3z", false},
      {"store/WORK.WLD.tmp-0a1b2c3z", false},  // the link's name, elsewhere
      {"BACKUP.WLD", false},
  };
  for (const Entry& e : entries) WriteFile(e.name, "x");
  ::mkdir("WORK.WLD.tmp-00000000", 0755);  // the pattern, but no file

  auto exists = [](const std::string& name) {  // exactly this name
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0;
  };
  int removed = -1;
  ASSERT_TRUE(RemoveStaleTempFiles("WORK.WLD", &removed));
  EXPECT_EQ(removed, 2);
  for (const Entry& e : entries) EXPECT_EQ(exists(e.name), !e.stale) << e.name;
  EXPECT_TRUE(exists("WORK.WLD.tmp-00000000"));
  EXPECT_EQ(ReadFile("WORK.WLD"), "#1\n");
}

}  // namespace
}  // namespace rk
