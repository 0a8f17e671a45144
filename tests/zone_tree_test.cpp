// The nesting of a zone's commands as the game runs them: what each command
// acts on, its depth, the room it acts in, a room's commands and what hangs
// below a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/zone_reader.h"
#include "formats/zone_tree.h"
#include "test_support.h"

namespace rk {
namespace {

using test::N;

// Every command as "<parent>/<depth>@<room>" (room "-" when none).
std::string Shape(const std::string& record) {
  Zone z;
  ParseZone(record, z);
  std::string out;
  for (const ResetNode& n : NestResets(z))
    out += (out.empty() ? "" : " ") + N(n.parent) + "/" + N(n.depth) + "@" + (n.inRoom ? N(n.room) : "-");
  return out;
}

const char* const kHead = "#1\nZone~\n100 199 20 2\n";

TEST(ZoneTree, NestsAsTheGameRunsTheCommands) {
  struct Case {
    const char* commands;
    const char* shape;
  } cases[] = {
      // G and E on the last M, each in its room; D and R stand alone.
      {"M 0 10 1 100\nG 1 20 1\nE 1 21 1 5\nM 0 11 1 101\nE 1 22 1 16\nD 0 100 0 1\nR 0 101 23\n",
       "-1/0@100 0/1@100 0/1@100 -1/0@101 3/1@101 -1/0@100 -1/0@101"},
      // P under the nearest load of its container: an O, or a G (two deep).
      {"O 0 30 1 102\nP 1 31 1 30\nM 0 10 1 100\nG 1 32 1\nP 1 33 1 32\nP 0 34 1 31\n",
       "-1/0@102 0/1@102 -1/0@100 2/1@100 3/2@100 1/2@102"},
      // A G with no M before it and a P whose container nothing loads stand
      // at the top in no room; an O into no room is in none.
      {"G 1 20 1\nP 1 31 1 99\nO 0 30 1 -1\nP 1 31 1 30\n", "-1/0@- -1/0@- -1/0@- 2/1@-"},
      // tbaMUD's T and V: on the mobile, on the object, or in a room.
      {"M 0 10 1 100\nT 1 0 900 -1\nO 0 30 1 101\nT 1 1 901 -1\nT 0 2 902 103\nV 0 2 0 104 mood calm\n",
       "-1/0@100 0/1@100 -1/0@101 2/1@101 -1/0@103 -1/0@104"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(std::string(kHead) + c.commands + "S\n"), c.shape) << c.commands;
}

TEST(ZoneTree, ARoomsCommandsAndWhatHangsBelowOne) {
  Zone z;
  ParseZone(std::string(kHead) +
                "M 0 10 1 100\nG 1 20 1\nO 0 30 1 101\nP 1 31 1 30\nE 1 21 1 5\nD 0 100 0 1\nP 0 32 1 20\nS\n",
            z);
  const std::vector<ResetNode> tree = NestResets(z);
  auto list = [](const std::vector<int>& v) { return test::List(v, [](int k) { return N(k); }); };
  // The E behind the P still acts on the M; the last P goes into the G's key.
  EXPECT_EQ(list(CommandsInRoom(tree, 100)), "[0,1,4,5,6]");
  EXPECT_EQ(list(CommandsInRoom(tree, 101)), "[2,3]");
  EXPECT_EQ(list(CommandsInRoom(tree, 102)), "[]");
  EXPECT_EQ(list(NestedUnder(tree, 0)), "[1,4,6]");
  EXPECT_EQ(list(NestedUnder(tree, 1)), "[6]");
  EXPECT_EQ(list(NestedUnder(tree, 2)), "[3]");
  EXPECT_EQ(list(NestedUnder(tree, 5)), "[]");
}

}  // namespace
}  // namespace rk
