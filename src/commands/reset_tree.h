// A zone's reset commands as a tree, nested as the game runs them, each
// line in words: STAT ZONE shows a whole zone so (under the room each
// command acts in), EDIT RESETS the commands of one room; WHERE lists the
// commands that load a mobile or an object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"
#include "formats/zone_tree.h"
#include "talk/pager.h"

namespace rk {

// One command of the tree in words, indented two blanks a level: for M
// and O the copies right after it ran beside the max ("2 of max 5"), the
// room left out when `namesRoom` is false (a heading names it), and what
// the boot made of it when `result` is given. `at` is the command.
std::string TreeLineText(Session& s, const ResetCommand& c, const ResetNode& node, const BootCopies& copies,
                         const ResetRef& at, bool namesRoom, const ResetResult* result = nullptr);

// The heading of the commands that act in a room: "In The Temple (3001):",
// "In no room:".
std::string RoomHeading(Session& s, const ResetNode& node);

// The tree of zone `z` (a place in Zones(s).file.zones), headed by the room
// each run of commands acts in, each line with its file line.
void WriteZoneTree(Session& s, int z, Pager& pager);

// WHERE <Mobile#/Object#> (or WHERE MOBILE n, WHERE OBJECT n).
void WhereCommand(Session& s, Words& w);

}  // namespace rk
