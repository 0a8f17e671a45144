// The nesting of a zone's reset commands as the game runs them: each M
// with the G, E (and tbaMUD's T and V on a mobile) that act on the mobile
// it loads, each object with the P that put things into it, and the room
// each command acts in. Pure: from the zone alone.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/zone_reader.h"

namespace rk {

// Where a command stands in the tree. One per command of the zone, in
// file order.
struct ResetNode {
  // The command it acts on: for G and E the last M before it; for P the
  // nearest command before it that loads an object of its container's
  // number; for a T or V on a mobile the last M, on an object the last
  // command that loaded one. -1 for a command at the top, and for a G, E
  // or P that finds nothing to act on.
  int parent = -1;
  int depth = 0;
  // The room it acts in (a command below another acts in its parent's);
  // valid only when inRoom.
  int32_t room = 0;
  bool inRoom = false;
};

std::vector<ResetNode> NestResets(const Zone& zone);

// The commands that act on `room`: each command at the top that acts in
// it, with every command below it, in file order (places in zone.commands).
std::vector<int> CommandsInRoom(const std::vector<ResetNode>& tree, int32_t room);

// The commands below `command`, at any depth, in file order.
std::vector<int> NestedUnder(const std::vector<ResetNode>& tree, int command);

// Whether a command of this letter acts on the one before it (G, E, P and
// tbaMUD's T and V on a mobile or an object), so that the game runs it
// only when that succeeded: its "if" flag is 1.
bool NestsUnder(const ResetCommand& c);

}  // namespace rk
