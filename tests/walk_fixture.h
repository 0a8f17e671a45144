// A running program on a temporary copy of a world, for the walk-through,
// mode and help command tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "commands/lifecycle.h"
#include "commands/command_table.h"
#include "core/text_utils.h"
#include "test_support.h"
#include "files/record_file.h"

namespace rk::test {

inline void CopyDir(const std::string& from, const std::string& to) {
  for (const auto& e : std::filesystem::directory_iterator(from)) {
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), to + "/" + e.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// The examples and the walk fixtures copied into a temporary directory, and
// the program started on `world` and `mob` at location `start`.
struct WalkWorld {
  TempDir dir;
  explicit WalkWorld(const std::string& world = "WORK.WLD", const std::string& mob = "WORK.MOB",
                     const std::string& start = "0") {
    ResetAll();
    CopyDir(ROOMKIT_EXAMPLES, dir.path);
    CopyDir(std::string(ROOMKIT_TEST_DATA) + "/walk", dir.path);
    EXPECT_FALSE(StartOn(world, mob, start).failed);
  }
  ~WalkWorld() { EndSession(); }
  WalkWorld(const WalkWorld&) = delete;
  WalkWorld& operator=(const WalkWorld&) = delete;
};

// Runs one command line as the main loop does; `answers` are the keys typed
// at its questions. Returns the rows written.
inline std::vector<std::string> Cmd(const std::string& line, const std::string& answers = "") {
  return RunLine(line, answers, LineRun{});
}

inline bool Has(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

inline int CountPrefix(const std::vector<std::string>& rows, const std::string& prefix) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const std::string& r) {
    return r.compare(0, prefix.size(), prefix) == 0;
  }));
}

inline std::string Joined(const std::vector<std::string>& rows) {
  std::string s;
  for (const auto& r : rows) s += r + "\n";
  return s;
}

}  // namespace rk::test

namespace rk::test {

// The program started on a world of the test's own, written as T.WLD beside
// the sample mobiles and help, at location `start`.
struct OwnWorld {
  TempDir dir;
  OwnWorld(const std::string& worldText, const std::string& start) {
    ResetAll();
    for (const char* f : {"WORK.MOB", "HELP.MUD"})
      std::filesystem::copy_file(std::string(ROOMKIT_EXAMPLES) + "/" + f, dir.path + "/" + f);
    dir.Write("T.WLD", worldText);
    EXPECT_FALSE(StartOn("T.WLD", "WORK.MOB", start).failed);
  }
  ~OwnWorld() { EndSession(); }
  OwnWorld(const OwnWorld&) = delete;
  OwnWorld& operator=(const OwnWorld&) = delete;
};

}  // namespace rk::test
