// A world of each family with the objects of tests/data/objects/values_*.obj
// (one of each type whose values have names): a world of single files for
// DikuMUD's tables, a world directory for CircleMUD 3.0's, and one with
// triggers (trg/) for tbaMUD's. Shared by the object editing tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "formats/object_tables.h"
#include "test_support.h"
#include "world_files_support.h"

namespace rk::test {

inline const char* FamilyName(ObjectFamily f) {
  return f == ObjectFamily::kDiku ? "diku" : f == ObjectFamily::kCircle ? "circle" : "tba";
}

inline std::string ObjectFixture(ObjectFamily f) {
  return ReadFile(std::string(ROOMKIT_TEST_DATA) + "/objects/values_" + FamilyName(f) + ".obj");
}

// The object file of the world under test, as the program names it.
inline std::string ObjectFileOf(ObjectFamily f) { return f == ObjectFamily::kDiku ? "T.OBJ" : "w/obj/1.obj"; }

// Writes the world of the family into the temp dir and starts on it in
// location 100 (zone 1, numbers 100 to 199).
inline void StartObjectWorld(const TempDir& dir, ObjectFamily f) {
  const std::string room = "#100\nThe Store~\nShelves line the walls.\n~\n1 0 0\nS\n";
  const std::string mob = Lines(kOneMobile, false);
  dir.Write("HELP.MUD", Example("HELP.MUD"));
  ResetAll();
  if (f == ObjectFamily::kDiku) {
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
  const std::string builders = f == ObjectFamily::kTba ? "Builder~\n" : "";
  dir.Write("w/zon/1.zon", "#1\n" + builders + "The Store~\n100 199 30 2\nS\n$\n");
  if (f == ObjectFamily::kTba) {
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

// The lines of `after` that are not those of `before`, for a file rewritten
// in place of itself: the lines that differ where both have lines, then the
// ones either has beyond the other.
inline std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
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
  std::vector<std::string> changed;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) changed.push_back(i < b.size() ? b[i] : "-" + a[i]);
  return changed;
}

}  // namespace rk::test
