/*
 * Turns a zone's commands into a flat vector of nodes, one per command at the same place, and
 * answers room and subtree queries from that vector alone. A parent is picked only from commands
 * already passed, so its place is lower than its child's and one forward pass settles each query
 * without recursion. Inserting, removing or reordering commands makes a tree stale.
 */
#include "formats/zone_tree.h"

namespace rk {

namespace {

// The room a command at the top names, if any.
bool RoomNamed(const ResetCommand& c, int32_t& room) {
  switch (c.command) {
    case 'M':
    // An O with a negative room yields false though `room` is already overwritten, so callers must
    // test the result first.
    case 'O': room = c.args[2]; return c.command == 'M' || c.args[2] >= 0;
    case 'D':
    case 'R': room = c.args[0]; return true;
    case 'T':
    case 'V': room = c.args[2]; return c.args[0] == 2;
  }
  return false;
}

// Whether the command loads an object of `vnum` (what a P may put into).
bool LoadsObject(const ResetCommand& c, int32_t vnum) {
  return (c.command == 'O' || c.command == 'G' || c.command == 'E' || c.command == 'P') && c.args[0] == vnum;
}

}  // namespace

bool NestsUnder(const ResetCommand& c) {
  switch (c.command) {
    case 'G':
    case 'E':
    case 'P': return true;
    case 'T':
    case 'V': return c.args[0] == 0 || c.args[0] == 1;
  }
  return false;
}

std::vector<ResetNode> NestResets(const Zone& zone) {
  const std::vector<ResetCommand>& cs = zone.commands;
  std::vector<ResetNode> tree(cs.size());
  int lastMobile = -1, lastObject = -1;
  for (size_t k = 0; k < cs.size(); ++k) {
    const ResetCommand& c = cs[k];
    ResetNode& n = tree[k];
    if (c.command == 'G' || c.command == 'E' || ((c.command == 'T' || c.command == 'V') && c.args[0] == 0)) {
      n.parent = lastMobile;
    } else if ((c.command == 'T' || c.command == 'V') && c.args[0] == 1) {
      n.parent = lastObject;
    } else if (c.command == 'P') {
      // Searches back from k - 1, so a P can't hold itself and the nearest copy wins: with
      // container 10 loaded at 0 and 2, a P at 3 gets parent 2.
      for (size_t j = k; j-- > 0 && n.parent < 0;)
        if (LoadsObject(cs[j], c.args[2])) n.parent = static_cast<int>(j);
    }
    if (n.parent >= 0) {
      const ResetNode& p = tree[static_cast<size_t>(n.parent)];
      n.depth = p.depth + 1;
      n.room = p.room;
      n.inRoom = p.inRoom;
    } else if (!NestsUnder(c)) {
      n.inRoom = RoomNamed(c, n.room);
    }
    // Updated after the parent is chosen, or a P could shift what a following T finds.
    if (c.command == 'M') lastMobile = static_cast<int>(k);
    if (c.command == 'O' || c.command == 'G' || c.command == 'E' || c.command == 'P') lastObject = static_cast<int>(k);
  }
  return tree;
}

std::vector<int> CommandsInRoom(const std::vector<ResetNode>& tree, int32_t room) {
  // A command belongs to the room of its top: a nested one follows its
  // parent, which stands before it.
  std::vector<char> in(tree.size(), 0);
  std::vector<int> out;
  for (size_t k = 0; k < tree.size(); ++k) {
    const ResetNode& n = tree[k];
    in[k] = n.parent >= 0 ? in[static_cast<size_t>(n.parent)] : static_cast<char>(n.inRoom && n.room == room);
    if (in[k]) out.push_back(static_cast<int>(k));
  }
  return out;
}

std::vector<int> NestedUnder(const std::vector<ResetNode>& tree, int command) {
  std::vector<char> below(tree.size(), 0);
  std::vector<int> out;
  for (size_t k = static_cast<size_t>(command) + 1; k < tree.size(); ++k) {
    const int p = tree[k].parent;
    // The p > command test also keeps -1 from being used as an index.
    if (p == command || (p > command && below[static_cast<size_t>(p)])) {
      below[k] = 1;
      out.push_back(static_cast<int>(k));
    }
  }
  return out;
}

}  // namespace rk
