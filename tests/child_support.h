// Tests that meet real faults run their body in a child process, so that
// mounts, resource limits and kills stay there. Header only (the test glob
// builds *_test.cpp files).
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace rk::test {

inline constexpr int kSkipped = 77;
inline int gReportFd = -1;

// In the child: a note for the parent (why the test was skipped).
inline void Report(const std::string& text) {
  if (gReportFd >= 0 && ::write(gReportFd, text.data(), text.size()) < 0) {
  }
}

[[noreturn]] inline void SkipChild(const std::string& why) {
  Report(why);
  ::_exit(kSkipped);
}

// Runs body in a child process; its test failures are printed there and make
// it exit with 1. Returns the exit status and what the child reported.
inline std::pair<int, std::string> InChild(const std::function<void()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, "pipe"};
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    gReportFd = fds[1];
    body();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(fds[1]);
  std::string note;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) note.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), note};
}

#define EXPECT_CHILD_PASSES(result)                                   \
  do {                                                                \
    auto r_ = (result);                                               \
    if (r_.first == ::rk::test::kSkipped) GTEST_SKIP() << r_.second;  \
    EXPECT_EQ(r_.first, 0) << "the child's failures are shown above"; \
  } while (0)

inline bool WriteProcFile(const char* path, const std::string& text) {
  std::ofstream f(path);
  f << text;
  return static_cast<bool>(f.flush());
}

// A mount namespace of the child's own, so that mounts vanish with it. Falls
// back to a user namespace where the process may not mount by itself.
inline void PrivateMountsOrSkip() {
  if (::unshare(CLONE_NEWNS) != 0) {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      SkipChild(std::string("no mount namespace available: ") + std::strerror(errno));
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      SkipChild("cannot map the user namespace");
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    SkipChild(std::string("cannot make the mounts private: ") + std::strerror(errno));
}

// A small tmpfs on ./disk, which becomes the current directory.
inline void SmallDiskOrSkip(const char* size) {
  PrivateMountsOrSkip();
  ::mkdir("disk", 0755);
  std::string opts = std::string("size=") + size;
  if (::mount("tmpfs", "disk", "tmpfs", 0, opts.c_str()) != 0)
    SkipChild(std::string("cannot mount a tmpfs: ") + std::strerror(errno));
  if (::chdir("disk") != 0) SkipChild("cannot enter the tmpfs");
}

// Fills the current file system to its last page.
inline void FillDisk(const char* name = "FILLER") {
  std::ofstream filler(name, std::ios::binary);
  std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) filler.flush();
}

}  // namespace rk::test
