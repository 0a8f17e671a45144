// A world of each family with the objects of tests/data/objects/values_*.obj
// (one of each type whose values have names): a world of single files for
// DikuMUD's tables, a world directory for CircleMUD 3.0's, and one with
// triggers (trg/) for tbaMUD's. CircleMUD's file ends as its own do, with a
// blank line behind its "$" (the last record's bytes then hold the marker).
// Shared by the object editing tests.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "formats/object_tables.h"
#include "test_support.h"
#include "world_files_support.h"

namespace rk::test {

inline const char* FixtureName(WorldFamily f) {
  return f == WorldFamily::kDiku ? "diku" : f == WorldFamily::kCircle ? "circle" : "tba";
}

inline std::string ObjectFixture(WorldFamily f) {
  return ReadFile(std::string(ROOMKIT_TEST_DATA) + "/objects/values_" + FixtureName(f) + ".obj");
}

// The object file of the world under test, as the program names it.
inline std::string ObjectFileOf(WorldFamily f) { return f == WorldFamily::kDiku ? "T.OBJ" : "w/obj/1.obj"; }

// Writes the world of the family into the temp dir and starts on it in
// location 100 (zone 1, numbers 100 to 199); a world directory's zone has
// `resets` (lines of reset commands).
inline void StartObjectWorld(const TempDir& dir, WorldFamily f, const std::string& resets = "") {
  // tbaMUD's location has its widened line, by which start-up tells the family.
  const std::string room = std::string("#100\nThe Store~\nShelves line the walls.\n~\n") +
                           (f == WorldFamily::kTba ? "1 0 0 0 0 0\n" : "1 0 0\n") + "S\n";
  const std::string mob = Lines(kOneMobile, false);
  dir.Write("HELP.MUD", Example("HELP.MUD"));
  ResetAll();
  if (f == WorldFamily::kDiku) {
    dir.Write("T.WLD", room + "$~\n");
    dir.Write("T.MOB", mob + "$~\n");
    dir.Write("T.OBJ", ObjectFixture(f));
    StartOn("T.WLD", "T.MOB", "100");
    return;
  }
  for (const char* folder : {"wld", "mob", "obj", "zon", "trg"})
    std::filesystem::create_directories(dir.path + "/w/" + folder);
  for (const char* folder : {"wld", "mob", "obj", "zon"})
    dir.Write(std::string("w/") + folder + "/index", std::string("1.") + folder + "\n$\n");
  dir.Write("w/wld/1.wld", room + "$\n");
  dir.Write("w/mob/1.mob", mob + "$\n");
  dir.Write("w/obj/1.obj", ObjectFixture(f));
  const std::string builders = f == WorldFamily::kTba ? "Builder~\n" : "";
  dir.Write("w/zon/1.zon", "#1\n" + builders + "The Store~\n100 199 30 2\n" + resets + "S\n$\n");
  if (f == WorldFamily::kTba) {
    dir.Write("w/trg/index", "1.trg\n$\n");
    dir.Write("w/trg/1.trg", ReadFile(std::string(ROOMKIT_TEST_DATA) + "/objects/values.trg"));
  }
  ScriptKeys("100\n");
  StartOptions options;
  options.worldDir = "w";
  StartUp(S(), options);
  ClearTranscript();
}

// From the bar on QUIT of the object editor to one of its items.
inline std::string ToObjectItem(int item) { return Repeat(kUp, 8) + Repeat(kRight, item - 1); }
enum ObjectItem {
  kItemNumber = 1, kItemType, kItemExtra, kItemWear, kItemValues, kItemCosts, kItemAffects, kItemExtras,
  kItemLong, kItemShort, kItemAction, kItemKeywords, kItemPerm, kItemTriggers
};

// What a rewrite changed in a file, as one run of lines: the lines of
// `before` and of `after` between the lines both begin and end with.
struct Changed {
  std::vector<std::string> removed, added;
  bool operator==(const Changed&) const = default;
};
inline void PrintTo(const Changed& c, std::ostream* os) {
  *os << "removed {";
  for (const std::string& l : c.removed) *os << " \"" << l << "\"";
  *os << " } added {";
  for (const std::string& l : c.added) *os << " \"" << l << "\"";
  *os << " }";
}
inline Changed ChangedLines(const std::string& before, const std::string& after) {
  auto split = [](const std::string& s) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < s.size()) {
      const size_t end = s.find('\n', at);
      lines.push_back(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? s.size() : end + 1;
    }
    return lines;
  };
  const std::vector<std::string> a = split(before), b = split(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  return {std::vector<std::string>(a.begin() + static_cast<long>(head), a.end() - static_cast<long>(tail)),
          std::vector<std::string>(b.begin() + static_cast<long>(head), b.end() - static_cast<long>(tail))};
}

}  // namespace rk::test
