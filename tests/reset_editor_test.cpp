// EDIT RESETS driven by keys on the sample world: the list of a location's
// commands nested as the game runs them, and each edit made through it,
// with the zone's commands it leaves.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "commands/reset_editing.h"
#include "editor_test_support.h"
#include "files/world_zones.h"
#include "platform/console.h"
#include "test_support.h"
#include "walk_fixture.h"

namespace rk {
namespace {

using namespace test;

// The editor on the keys (Esc leaves it); false when they ran out inside.
bool EditResetsOn(const std::string& keys) {
  ScriptKeys(keys);
  try {
    EditResets(S());
    return true;
  } catch (const InputEnded&) {
    return false;
  }
}

// The list's rows as the screen shows them, trailing blanks dropped.
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  for (int r = 2; r <= 11; ++r) {
    std::string row = ScreenRowText(r, false).substr(1, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

std::string Screen() {
  std::string s;
  for (int r = 1; r <= 25; ++r) s += ScreenRowText(r) + "\n";
  return s;
}

TEST(ResetEditor, Dump) {
  WalkWorld w;
  Cmd("goto 1");
  EXPECT_FALSE(EditResetsOn(""));
  std::cout << Screen();
  for (auto& r : ListRows()) std::cout << r << "\n";
}

}  // namespace
}  // namespace rk
