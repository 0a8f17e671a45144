// Saves that meet a real fault: a full disk, a read-only directory, a limit
// on the file size, and a process killed at random moments of a save of a
// large world. Each runs in a child process, so that mounts, limits and the
// kill stay there.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "child_support.h"
#include "formats/index_scanner.h"
#include "formats/records.h"
#include "formats/room_writer.h"
#include "save_support.h"
#include "commands/lifecycle.h"
#include "test_support.h"
#include "walk/saves.h"
#include "files/record_file.h"
#include "files/saving.h"

namespace rk {
namespace {

using test::Command;
using test::DirectoryEntries;
using test::InChild;
using test::ReadFile;
using test::SaysInOrder;
using test::SkipChild;
using test::SmallDiskOrSkip;
using test::TempDir;

// What must hold after a failed save: the files, the index and the record.
struct Snapshot {
  std::string world, mob;
  std::vector<std::string> entries;
  std::vector<IndexEntry> rooms;
  std::vector<IndexEntry> mobs;
  static Snapshot Take() {
    return {ReadFile("WORK.WLD"), ReadFile("WORK.MOB"), DirectoryEntries(), WorldRecords().index, MobRecords().index};
  }
  void ExpectUnchanged() const {
    EXPECT_EQ(ReadFile("WORK.WLD"), world);
    EXPECT_EQ(ReadFile("WORK.MOB"), mob);
    EXPECT_EQ(DirectoryEntries(), entries);
    ASSERT_EQ(WorldRecords().index.size(), rooms.size());
    for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(WorldRecords().index[i].filePos, rooms[i].filePos);
    ASSERT_EQ(MobRecords().index.size(), mobs.size());
    for (size_t i = 0; i < mobs.size(); ++i) EXPECT_EQ(MobRecords().index[i].filePos, mobs[i].filePos);
  }
};

// The checks shared by the fault tests: the save and a purge fail with the
// system's words and change nothing; the program goes on; once the fault is
// gone (clear()), the same save works.
void FailThenRecover(const std::string& systemText, const std::function<void()>& clear) {
  S().room.name = "CHANGED";
  RoomMarks().saved = false;
  const Snapshot before = Snapshot::Take();

  auto said = Command("SAVE R", "y\n");
  EXPECT_EQ(said.back(), "Save failed: " + systemText + ".") << test::Joined(said);
  EXPECT_FALSE(RoomMarks().saved);
  EXPECT_EQ(S().room.name, "CHANGED");
  before.ExpectUnchanged();

  said = Command("PURGE M", "y\n");
  EXPECT_EQ(said.back(), "Purge failed: " + systemText + ".") << test::Joined(said);
  EXPECT_FALSE(MobileMarks().purged);
  before.ExpectUnchanged();

  said = Command("LOOK");  // the program goes on
  EXPECT_FALSE(said.empty());

  clear();
  said = Command("SAVE R", "y\n");
  EXPECT_TRUE(SaysInOrder(said, {"Saving Location 0 to disk.", "New size: 599 bytes."})) << test::Joined(said);
  EXPECT_TRUE(RoomMarks().saved);
  EXPECT_EQ(ReadFile("BACKUP.WLD"), before.world);
  EXPECT_NE(ReadFile("WORK.WLD").find("CHANGED~"), std::string::npos);
}

TEST(SaveFaults, FullDisk) {
  TempDir dir;
  EXPECT_CHILD_PASSES(InChild([] {
    SmallDiskOrSkip("64k");
    test::ResetAll();
    test::StartExamples();
    test::FillDisk();
    FailThenRecover("No space left on device (error 28)", [] { ::unlink("FILLER"); });
  }));
}

TEST(SaveFaults, ReadOnlyDirectory) {
  TempDir dir;
  EXPECT_CHILD_PASSES(InChild([] {
    SmallDiskOrSkip("1m");
    test::ResetAll();
    test::StartExamples();
    CloseTextFile(S().bugLog);  // a file open for writing keeps a remount busy
    if (::mount(nullptr, ".", nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      SkipChild(std::string("cannot remount read-only: ") + std::strerror(errno));
    FailThenRecover("Read-only file system (error 30)", [] {
      ASSERT_EQ(::mount(nullptr, ".", nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    });
  }));
}

// A limit on the size of the files the process writes (as a quota would
// set): needs no privileges at all.
TEST(SaveFaults, FileSizeLimit) {
  TempDir dir;
  EXPECT_CHILD_PASSES(InChild([] {
    test::ResetAll();
    test::StartExamples();
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit small{500, RLIM_INFINITY};  // below the size of both files
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    FailThenRecover("File too large (error 27)", [] {
      rlimit none{RLIM_INFINITY, RLIM_INFINITY};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    });
  }));
}

// kill -9 at random moments of a save into a 12 MB world: afterwards the
// data file is whole, either the old or the new version, and so is the
// backup (the previous backup, or the old version once the data file may
// have changed).
TEST(SaveFaults, KilledDuringASaveLeavesWholeFiles) {
  TempDir dir;
  test::ResetAll();
  const std::string v0 = test::GeneratedWorld(30000, "\r\n");
  ASSERT_GT(v0.size(), 12u * 1000 * 1000);
  const std::string olderBackup = test::GeneratedWorld(50, "\r\n");
  test::StartWith(v0, test::ExampleMobiles(), "15000");
  ASSERT_EQ(S().room.vnum, 15000);
  S().room.name = "Renamed while the test kills the program";
  RoomMarks().saved = false;
  int i = 1;
  while (WorldRecords().index[i].vnum != 15000) ++i;
  const std::string v1 = v0.substr(0, WorldRecords().index[i].filePos) + WriteRoomRecord(S().room, "\r\n") +
                         v0.substr(WorldRecords().index[i + 1].filePos);
  const std::vector<std::string> fixed = DirectoryEntries();  // BUGS.MUD, HELP.MUD, WORK.*

  auto reset = [&] {
    for (const auto& name : DirectoryEntries())
      if (std::find(fixed.begin(), fixed.end(), name) == fixed.end() || name == "WORK.WLD")
        ::unlink(name.c_str());
    test::WriteFile("WORK.WLD", v0);
    test::WriteFile("BACKUP.WLD", olderBackup);
    // The same contents as indexed, written anew: the program is told, as
    // a file changed behind its back would be refused.
    ASSERT_TRUE(ReadFileIdentity("WORK.WLD", WorldRecords().guard.indexed));
  };
  // One save in a child, killed `killAfter` after it starts (never when < 0).
  // Returns how long the child ran from the start of the save.
  auto saveInChild = [&](std::chrono::microseconds killAfter) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      char c = 'r';
      if (::write(ready[1], &c, 1) != 1) ::_exit(2);
      ::_exit(SaveCurrent(S(), RecordType::Room) ? 0 : 1);
    }
    ::close(ready[1]);
    char c;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    auto start = std::chrono::steady_clock::now();
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (killAfter.count() < 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  };

  reset();
  const auto full = saveInChild(std::chrono::microseconds(-1));
  ASSERT_EQ(ReadFile("WORK.WLD"), v1);
  ASSERT_EQ(ReadFile("BACKUP.WLD"), v0);

  std::mt19937 rng(20240601);
  std::uniform_int_distribution<long> when(0, full.count() * 13 / 10);
  int oldData = 0, newData = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    reset();
    const std::chrono::microseconds killAfter(when(rng));
    saveInChild(killAfter);
    const std::string data = ReadFile("WORK.WLD");
    const std::string backup = ReadFile("BACKUP.WLD");
    const bool isOld = data == v0, isNew = data == v1;
    ASSERT_TRUE(isOld || isNew) << "data file of " << data.size() << " bytes, killed after "
                                << killAfter.count() << " us";
    ASSERT_TRUE(backup == olderBackup || backup == v0) << "backup of " << backup.size() << " bytes";
    if (isNew) {
      EXPECT_EQ(backup, v0);
    }
    // Whatever else is left is a temporary file of the rewrite.
    for (const auto& name : DirectoryEntries()) {
      if (std::find(fixed.begin(), fixed.end(), name) == fixed.end() && name != "BACKUP.WLD") {
        EXPECT_EQ(name.rfind("WORK.WLD.tmp-", 0), 0u) << name;
      }
    }
    (isOld ? oldData : newData)++;
  }
  std::cout << "save of " << v0.size() << " bytes took " << full.count() << " us; after 50 kills: "
            << oldData << " old, " << newData << " new data files\n";
  RecordProperty("old", oldData);
  RecordProperty("new", newData);
}

}  // namespace
}  // namespace rk
