// The platform's file opens and locks: only regular files are opened, never
// waiting on a FIFO; links are refused where asked; a lock keeps a second
// holder out. Reads at a position and line reads, which tell a read error
// from the end of the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/files.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::DirectoryEntries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A FIFO that made an open wait would hang the test: end it instead.
struct AlarmGuard {
  AlarmGuard() { ::alarm(20); }
  ~AlarmGuard() { ::alarm(0); }
};

// What can stand under a file's name. real.txt is the target of the links.
struct Kind {
  const char* name;
  std::function<void()> make;
};
const Kind kRegular{"regular file", [] { WriteFile("NAME.MUD", "old\r\n"); }};
const Kind kFifo{"FIFO", [] { ASSERT_EQ(::mkfifo("NAME.MUD", 0644), 0); }};
const Kind kDirectory{"directory", [] { ASSERT_EQ(::mkdir("NAME.MUD", 0755), 0); }};
const Kind kLink{"link to a file", [] {
                   WriteFile("real.txt", "old\r\n");
                   ASSERT_EQ(::symlink("real.txt", "NAME.MUD"), 0);
                 }};
const Kind kDangling{"dangling link", [] { ASSERT_EQ(::symlink("real.txt", "NAME.MUD"), 0); }};
const Kind kMissing{"no file", [] {}};

constexpr int kRefused = kNotRegularFile;

TEST(TextFileOpen, OpensOnlyRegularFilesAndRefusesLinksWhereAsked) {
  AlarmGuard guard;
  using Open = Status (*)(TextFile&, const std::string&, Symlinks);
  struct Opener {
    const char* name;
    Open open;
  };
  const Opener openers[] = {
      {"read", OpenTextRead}, {"append", OpenTextAppend}, {"create", OpenTextCreate}};
  struct Case {
    const Kind& kind;
    int want[3][2];  // per opener: following links, refusing them
  };
  const Case cases[] = {
      {kRegular, {{0, 0}, {0, 0}, {0, 0}}},
      {kFifo, {{kRefused, kRefused}, {kRefused, kRefused}, {kRefused, kRefused}}},
      {kDirectory, {{kRefused, kRefused}, {kRefused, kRefused}, {kRefused, kRefused}}},
      {kLink, {{0, kRefused}, {0, kRefused}, {0, kRefused}}},
      {kDangling, {{ENOENT, kRefused}, {ENOENT, kRefused}, {0, kRefused}}},
      {kMissing, {{ENOENT, ENOENT}, {ENOENT, ENOENT}, {0, 0}}},
  };
  for (const Case& c : cases) {
    for (int o = 0; o < 3; ++o) {
      for (Symlinks links : {Symlinks::Follow, Symlinks::Refuse}) {
        const int want = c.want[o][links == Symlinks::Refuse];
        SCOPED_TRACE(std::string(c.kind.name) + ", " + openers[o].name +
                     (links == Symlinks::Refuse ? ", links refused" : ", links followed"));
        TempDir dir;
        c.kind.make();
        const auto entries = DirectoryEntries();
        TextFile f;
        const Status s = openers[o].open(f, "name.mud", links);  // found ignoring case
        EXPECT_EQ(s.err, want) << ErrorText(s.err);
        if (want != 0) {
          EXPECT_EQ(errno, want);
          EXPECT_EQ(f.fp, nullptr);
          EXPECT_EQ(DirectoryEntries(), entries);  // a dangling link's target is not made
          if (&c.kind == &kLink) {
            EXPECT_EQ(ReadFile("real.txt"), "old\r\n");
          }
          continue;
        }
        ASSERT_NE(f.fp, nullptr);
        EXPECT_EQ(::fcntl(::fileno(f.fp), F_GETFL) & O_NONBLOCK, 0);  // reads and writes wait
        if (openers[o].open == OpenTextAppend) {
          EXPECT_TRUE(WriteTextLine(f, "new"));
          EXPECT_TRUE(FlushTextFile(f));
          EXPECT_EQ(ReadFile(f.path), "old\r\nnew\r\n");
        } else if (openers[o].open == OpenTextCreate) {
          EXPECT_EQ(ReadFile(f.path), "");
        }
        CloseTextFile(f);
      }
    }
  }
  EXPECT_EQ(ErrorText(kNotRegularFile), "Not a regular file");
}

TEST(DataFileOpen, RefusesWhatIsNoRegularFile) {
  AlarmGuard guard;
  for (const Kind* kind : {&kFifo, &kDirectory}) {
    SCOPED_TRACE(kind->name);
    TempDir dir;
    kind->make();
    DataFile data;
    EXPECT_EQ(OpenDataFile(data, "NAME.MUD").err, kRefused);
    FileLock lock;
    EXPECT_EQ(LockFile("NAME.MUD", lock).err, kRefused);
    EXPECT_EQ(lock.fd, -1);
  }
}

// flock conflicts between two open files even in one process, so a second
// handle here stands for a second program.
TEST(FileLock, KeepsASecondHolderOutUntilReleased) {
  TempDir dir;
  WriteFile("WORK.WLD", "#1\n");
  ASSERT_EQ(::symlink("WORK.WLD", "LINK.WLD"), 0);
  FileLock first, second;
  ASSERT_TRUE(LockFile("WORK.WLD", first));
  EXPECT_EQ(LockFile("WORK.WLD", second).err, EWOULDBLOCK);
  EXPECT_EQ(LockFile("LINK.WLD", second).err, EWOULDBLOCK);  // the same file
  EXPECT_EQ(second.fd, -1);
  DataFile data;  // reading the file while it is locked, and closing it, keep the lock
  ASSERT_TRUE(OpenDataFile(data, "WORK.WLD"));
  ASSERT_TRUE(ReopenDataFile(data));
  CloseDataFile(data);
  EXPECT_EQ(LockFile("WORK.WLD", second).err, EWOULDBLOCK);
  Unlock(first);
  Unlock(first);  // a second release does nothing
  EXPECT_TRUE(LockFile("WORK.WLD", second));
  Unlock(second);
}

TEST(FileIdentity, TellsVersionsOfAFileApart) {
  TempDir dir;
  WriteFile("WORK.WLD", "#1\n");
  FileIdentity before, after;
  ASSERT_TRUE(ReadFileIdentity("WORK.WLD", before));
  ASSERT_TRUE(ReadFileIdentity("WORK.WLD", after));
  EXPECT_EQ(before, after);
  EXPECT_EQ(before.size, 3);

  struct Writer {
    const char* name;
    std::function<void()> change;
  };
  const Writer writers[] = {
      {"replaced by rename, same size", [] {
         WriteFile("OTHER", "#2\n");
         ASSERT_EQ(::rename("OTHER", "WORK.WLD"), 0);
       }},
      {"appended to in place", [] {
         int fd = ::open("WORK.WLD", O_WRONLY | O_APPEND);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "x", 1), 1);
         ::close(fd);
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(ReadFileIdentity("WORK.WLD", before));
    w.change();
    ASSERT_TRUE(ReadFileIdentity("WORK.WLD", after));
    EXPECT_NE(before, after);
  }
  FileIdentity none;
  EXPECT_EQ(ReadFileIdentity("MISSING", none).err, ENOENT);
}

// A read names its place: through the stream or a kept descriptor alike,
// fewer bytes at the end, none behind it, and a closed file is an error,
// never an empty read.
TEST(DataFileRead, ReadsAtItsPlaceThroughEitherHandle) {
  TempDir dir;
  WriteFile("WORK.WLD", "#1\nA~\n");
  DataFile stream, kept;
  ASSERT_TRUE(OpenDataFile(stream, "work.wld"));
  ASSERT_TRUE(OpenDataDescriptor(kept, "work.wld"));
  EXPECT_EQ(kept.path, "WORK.WLD");
  EXPECT_EQ(kept.fp, nullptr);
  struct Case {
    int64_t pos;
    size_t n;
    std::string want;
  };
  const Case cases[] = {{0, 3, "#1\n"}, {3, 3, "A~\n"}, {4, 10, "~\n"}, {6, 4, ""}, {99, 1, ""}};
  for (const DataFile* f : {&stream, &kept}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.pos) + (f == &kept ? " kept" : " stream"));
      char buf[16] = {};
      const ReadCount r = ReadDataInto(*f, c.pos, buf, c.n);
      ASSERT_TRUE(r.status);
      EXPECT_EQ(std::string(buf, r.bytes), c.want);
      std::string out = "stale";
      ASSERT_TRUE(ReadDataAt(*f, c.pos, c.n, out));
      EXPECT_EQ(out, c.want);
    }
  }
  FileIdentity viaKept, viaName;
  ASSERT_TRUE(ReadFileIdentity(kept, viaKept));
  ASSERT_TRUE(ReadFileIdentity("WORK.WLD", viaName));
  EXPECT_EQ(viaKept, viaName);
  KeepDescriptor(stream, kept);  // the stream stays; the descriptor moves beside it
  EXPECT_EQ(kept.kept, -1);
  CloseDataFile(kept);
  CloseDataFile(stream);
  char buf[4];
  EXPECT_EQ(ReadDataInto(stream, 0, buf, sizeof buf).status.err, EBADF);
  std::string out;
  EXPECT_EQ(ReadDataAt(kept, 0, 4, out).err, EBADF);
  EXPECT_EQ(ReadFileIdentity(kept, viaKept).err, EBADF);
}

TEST(TextFileRead, TellsAReadErrorFromTheEnd) {
  TempDir dir;
  WriteFile("HELP.MUD", "one\r\ntwo\nlong line\nlast");
  TextFile f;
  ASSERT_TRUE(OpenTextRead(f, "HELP.MUD"));
  std::string line;
  std::vector<std::string> read;
  LineRead r;
  while ((r = ReadTextLine(f, line, 4))) read.push_back(line);
  EXPECT_EQ(read, (std::vector<std::string>{"one", "two", "long", "last"}));
  EXPECT_TRUE(r.status);
  EXPECT_TRUE(r.ended);
  CloseTextFile(f);
  // A directory opened as a stream fails on its first read.
  ASSERT_EQ(::mkdir("FOLDER", 0755), 0);
  TextFile folder{std::fopen("FOLDER", "rb"), "FOLDER"};
  ASSERT_NE(folder.fp, nullptr);
  r = ReadTextLine(folder, line);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(r.status.err, EISDIR);
  CloseTextFile(folder);
  EXPECT_EQ(ReadTextLine(folder, line).status.err, EBADF);
}

}  // namespace
}  // namespace rk
