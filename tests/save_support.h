// Helpers for the saving tests: a started program in a temporary directory,
// commands run with scripted answers, read-back through the indexes, and
// random records and generated worlds. Header only (the test glob builds
// *_test.cpp files).
#pragma once

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "platform/console.h"
#include "commands/lifecycle.h"
#include "commands/command_table.h"
#include "test_support.h"
#include "files/record_file.h"
#include "walk/reading.h"

namespace rk::test {

// Writes the world and mobile texts (and the help file) into the current
// directory and runs start-up, answering the file questions and the start
// question with `start`.
inline StartReport StartWith(const std::string& world, const std::string& mob,
                             const std::string& start = "") {
  WriteFile("WORK.WLD", world);
  WriteFile("WORK.MOB", mob);
  WriteFile("HELP.MUD", ReadFile(std::string(ROOMKIT_EXAMPLES) + "/HELP.MUD"));
  return StartOn("WORK.WLD", "WORK.MOB", start);
}

inline std::string ExampleWorld() { return ReadFile(std::string(ROOMKIT_EXAMPLES) + "/WORK.WLD"); }
inline std::string ExampleMobiles() { return ReadFile(std::string(ROOMKIT_EXAMPLES) + "/WORK.MOB"); }

inline StartReport StartExamples(const std::string& start = "") {
  return StartWith(ExampleWorld(), ExampleMobiles(), start);
}

// A fixture of tests/data/realworld.
inline std::string RealWorldFixture(const std::string& file) {
  return ReadFile(std::string(ROOMKIT_TEST_DATA) + "/realworld/" + file);
}

// The program started on a pair of real-world fixtures (NAME.wld, NAME.mob),
// copied as WORK.WLD and WORK.MOB into a directory of its own, at `start`.
struct RealWorldPair {
  TempDir dir;
  RealWorldPair(const std::string& name, int start) {
    ResetAll();
    StartWith(RealWorldFixture(name + ".wld"), RealWorldFixture(name + ".mob"), std::to_string(start));
  }
  ~RealWorldPair() { EndSession(); }
  RealWorldPair(const RealWorldPair&) = delete;
  RealWorldPair& operator=(const RealWorldPair&) = delete;
};

// Runs one command line as typed at the prompt, with `answers` (lines ended
// by "\n") waiting for its questions. Returns the transcript rows it left.
inline std::vector<std::string> Command(const std::string& line, const std::string& answers = "") {
  return RunLine(line, answers, LineRun{false, false, false, true});
}

inline std::string Joined(const std::vector<std::string>& rows) {
  std::string s;
  for (const auto& r : rows) s += r + "\n";
  return s;
}

// True when `rows` holds the lines of `wanted` in this order (others between).
inline bool SaysInOrder(const std::vector<std::string>& rows,
                        const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const auto& w : wanted) {
    while (at < rows.size() && rows[at] != w) ++at;
    if (at == rows.size()) return false;
    ++at;
  }
  return true;
}

inline std::vector<std::string> DirectoryEntries(const std::string& dir = ".") {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every record of the world file read back through its index, each as the
// writer writes it. The current location ends as the last record read,
// counted as saved.
inline std::vector<std::string> RoomsThroughIndex(const std::string& lineEnd) {
  std::vector<std::string> out;
  for (int i = 1; i <= WorldRecords().total; ++i) {
    RoomMarks().saved = true;
    RoomMarks().purged = false;
    if (!FindRoom(S(), WorldRecords().index[i].vnum)) {
      out.push_back("<not found>");
      continue;
    }
    ReadRoom(S(), WorldRecords().index[i].vnum);
    out.push_back(WriteRoomRecord(S().room, lineEnd));
  }
  return out;
}

inline std::vector<std::string> MobilesThroughIndex(const std::string& lineEnd) {
  std::vector<std::string> out;
  for (int i = 1; i <= MobRecords().total; ++i) {
    MobileMarks().saved = true;
    MobileMarks().purged = false;
    if (!FindMobile(S(), MobRecords().index[i].vnum)) {
      out.push_back("<not found>");
      continue;
    }
    ReadMobile(S(), MobRecords().index[i].vnum);
    out.push_back(WriteMobileRecord(S().mobile, lineEnd));
  }
  return out;
}

inline int Pick(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

inline std::string RandomWords(std::mt19937& rng, int maxWords, bool upper) {
  static const char* kWords[] = {"stone", "oak",  "gate", "dusty", "long", "hall",  "river",
                                 "tower", "iron", "old",  "mill",  "dark", "light", "well"};
  std::string s;
  int n = Pick(rng, 1, maxWords);
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += kWords[Pick(rng, 0, 13)];
  }
  if (upper) std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return s;
}

// Text lines as a reader gives them back: no "~", not "@", at most 80
// characters; empty lines included.
inline void RandomText(std::mt19937& rng, TextBlock& b, int maxLines) {
  int n = Pick(rng, 0, maxLines);
  for (int i = 0; i < n; ++i) {
    if (Pick(rng, 0, 6) == 0) {
      b.lines[i].clear();
    } else {
      std::string line = RandomWords(rng, 12, false);
      if (Pick(rng, 0, 3) == 0) line[0] = static_cast<char>(line[0] - 32);
      if (Pick(rng, 0, 4) == 0) line += ", and 12 (more).";
      b.lines[i] = line.substr(0, 80);
    }
  }
  if (n < kBlockLines) b.lines[n] = "@";
}

inline void RandomRoom(std::mt19937& rng, Room& r) {
  int16_t vnum = r.vnum;
  r = Room{};
  r.vnum = vnum;
  r.name = RandomWords(rng, 5, false);
  r.name[0] = static_cast<char>(r.name[0] - 32);
  RandomText(rng, r.description, 6);
  r.zone = static_cast<int16_t>(Pick(rng, 0, 40));
  r.roomFlags = static_cast<int16_t>(Pick(rng, 0, 1024));
  r.sectorType = static_cast<int16_t>(Pick(rng, 0, 7));
  for (Exit& e : r.exits) {
    if (Pick(rng, 0, 2) == 0) continue;
    RandomText(rng, e.description, 2);
    e.doorType = static_cast<int16_t>(Pick(rng, 0, 2));
    if (e.doorType) e.keywords = RandomWords(rng, 2, true);
    e.key = static_cast<int16_t>(e.doorType ? Pick(rng, -1, 9000) : -1);
    e.toRoom = static_cast<int16_t>(Pick(rng, -1, 500));
    ++r.ExitNum;
  }
  int extras = Pick(rng, 0, 3) == 0 ? Pick(rng, 0, 9) : Pick(rng, 0, 2);
  if (extras > static_cast<int>(r.extras.size())) r.extras.resize(extras);
  for (int n = 0; n < extras; ++n) {
    r.extras[n].keywords = RandomWords(rng, 3, true);
    RandomText(rng, r.extras[n].description, 4);
  }
  r.ExtraNum = static_cast<int16_t>(extras);
}

inline void RandomMobile(std::mt19937& rng, Mobile& m) {
  int16_t vnum = m.vnum;
  m = Mobile{};
  m.vnum = vnum;
  m.keywords = RandomWords(rng, 4, true);
  m.shortDesc = "the " + RandomWords(rng, 3, false);
  RandomText(rng, m.longDesc, 2);
  RandomText(rng, m.description, 4);
  m.actionFlags = Pick(rng, 0, 1 << 20);
  m.affectionFlags = Pick(rng, 0, 1 << 10);
  m.alignment = static_cast<int16_t>(Pick(rng, -1000, 1000));
  m.level = static_cast<int16_t>(Pick(rng, 1, 50));
  m.thac0 = static_cast<int16_t>(Pick(rng, 1, 20));
  m.armorClass = static_cast<int16_t>(Pick(rng, -10, 10));
  if (Pick(rng, 0, 4)) m.hitDice = std::to_string(Pick(rng, 1, 9)) + "d12+" + std::to_string(Pick(rng, 0, 300));
  if (Pick(rng, 0, 4)) m.damageDice = std::to_string(Pick(rng, 1, 4)) + "d6+" + std::to_string(Pick(rng, 0, 9));
  m.gold = Pick(rng, 0, 100000);
  m.exp = Pick(rng, 0, 1000000);
  m.position = static_cast<int16_t>(Pick(rng, 0, 8));
  m.defaultPos = static_cast<int16_t>(Pick(rng, 0, 8));
  m.sex = static_cast<int16_t>(Pick(rng, 0, 2));
}

// A world of `rooms` rooms with vnums 0, 1, 2, ..., each about 420 bytes,
// every room linked to the next.
inline std::string GeneratedWorld(int rooms, const std::string& lineEnd) {
  std::string s;
  s.reserve(static_cast<size_t>(rooms) * 440);
  for (int v = 0; v < rooms; ++v) {
    std::string n = std::to_string(v);
    s += "#" + n + lineEnd;
    s += "Generated Room " + n + "~" + lineEnd;
    s += "This is room number " + n + " of a generated world, made for the tests of" + lineEnd;
    s += "saving. The walls are plain, the floor is swept and a single lamp hangs" + lineEnd;
    s += "from the ceiling, throwing a yellow light over everything. Dust lies" + lineEnd;
    s += "thick on the shelves along the walls." + lineEnd;
    s += "~" + lineEnd;
    s += "1 0 1" + lineEnd;
    s += "D0" + lineEnd + "The corridor goes on to the north." + lineEnd + "~" + lineEnd + "~" +
         lineEnd + "0 -1 " + std::to_string(v + 1 < rooms ? v + 1 : 0) + lineEnd;
    s += "D2" + lineEnd + "~" + lineEnd + "door~" + lineEnd + "1 -1 " +
         std::to_string(v > 0 ? v - 1 : 0) + lineEnd;
    s += "E" + lineEnd + "lamp~" + lineEnd + "A plain brass lamp." + lineEnd + "~" + lineEnd;
    s += "S" + lineEnd;
  }
  return s;
}

}  // namespace rk::test
