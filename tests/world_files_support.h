// A world of a test's own in a temporary directory, indexed as start-up
// indexes it, and what commands and display functions print: shared by the
// indexing, reading, display and STAT tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "files/session.h"
#include "test_support.h"

namespace rk::test {

using Strings = std::vector<std::string>;

inline std::string Fixture(const std::string& name) {
  return ReadFile(std::string(ROOMKIT_TEST_DATA) + "/world/" + name);
}
inline std::string Example(const std::string& name) {
  return ReadFile(std::string(ROOMKIT_EXAMPLES) + "/" + name);
}

inline std::string ToLf(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

inline const Strings kOneMobile = {"#1", "cat~", "a cat~", "A cat.", "~", "~", "0 0 0 S", "1 20 9 1d2 1d2",
                                   "0 0", "8 8 0"};

// Writes both files into the temp dir, opens them for byte access and builds
// both indexes, as start-up does before its question.
inline void Load(const TempDir& dir, const std::string& world, const std::string& mobs) {
  dir.Write("T.WLD", world);
  dir.Write("T.MOB", mobs);
  WorldRecords().name = "T.WLD";
  MobRecords().name = "T.MOB";
  ASSERT_TRUE(OpenDataFile(WorldRecords().data, WorldRecords().name));
  ASSERT_TRUE(OpenDataFile(MobRecords().data, MobRecords().name));
  IndexFileWithRow(WorldRecords());
  IndexFileWithRow(MobRecords());
  ClearTranscript();
}

// The rows one command line leaves, as the main loop runs it.
inline Strings RunCommand(const std::string& command) { return RunLine(command, "", LineRun{}); }

// What a display function writes for the session under test.
inline Strings Printed(void (*show)(const Session&)) {
  ClearTranscript();
  show(S());
  return Transcript();
}
inline Strings Printed(void (*show)(Session&)) {
  ClearTranscript();
  show(S());
  return Transcript();
}
inline Strings Printed(void (*show)(const Room&)) {
  ClearTranscript();
  show(S().room);
  return Transcript();
}

// Offset of line `n` (0-based) when the lines are joined with `end`.
inline int64_t OffsetOf(const Strings& lines, size_t n, const std::string& end) {
  int64_t pos = 0;
  for (size_t i = 0; i < n; ++i) pos += static_cast<int64_t>(lines[i].size() + end.size());
  return pos;
}

}  // namespace rk::test
