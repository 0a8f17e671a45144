/*
 * Searches afresh on each call instead of keeping an index: ReferencesTo gathers the lines and
 * WriteReferences pages them. Exits are searched only for a location, by scanning the room files,
 * and their lines come before those of the resets.
 */
#include "commands/record_references.h"

#include <optional>

#include "commands/reset_words.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "files/record_scan.h"
#include "formats/room_reader.h"
#include "platform/console.h"

namespace rk {

namespace {

// The number of a location that a reset names, if it names one: M and O
// load into a room, D and R act on one, and tbaMUD's T and V of type 2
// (a room's trigger or variable) name one.
std::optional<int32_t> RoomOfReset(const ResetCommand& c) {
  // The arguments start after the reset's if-flag: loading mobile 3060 into location 3005, at most
  // 2, holds 3060, 2, 3005, so args[2] gives 3005.
  switch (c.command) {
    case 'M':
    case 'O': return c.args[2];
    case 'D':
    case 'R': return c.args[0];
    case 'T':
    case 'V': return c.args[0] == 2 ? std::optional<int32_t>(c.args[2]) : std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> ReferencesTo(Session& s, RecordType type, Vnum vnum) {
  std::vector<std::string> lines;
  if (type == RecordType::Room) {
    for (RecordFile& f : FilesOf(s.world, RecordType::Room)) {
      // ReadRoomLinks needs somewhere to put its findings; they are dropped here, not shown.
      RecordFindings found;
      const Status st = ForEveryRecord(f, [&](int, std::string_view bytes, size_t) {
        const RoomLinks links = ReadRoomLinks(bytes, found);
        if (links.vnum == vnum) return;
        for (int d = 0; d < kExitSlots; ++d)
          if (links.to[static_cast<size_t>(d)] == vnum)
            lines.push_back(std::string("Exit ") + DirectionNames[static_cast<size_t>(d)] + " of location " +
                            std::to_string(links.vnum));
      });
      if (!st) FatalFileError(f.data.path, st.err);
    }
  }
  // Without zones the exit lines found so far are still returned.
  if (!ZonesFound(s.zones)) return lines;
  const std::vector<Zone>& zones = Zones(s).file.zones;
  for (size_t z = 0; z < zones.size(); ++z) {
    for (size_t k = 0; k < zones[z].commands.size(); ++k) {
      const ResetCommand& c = zones[z].commands[k];
      // An empty optional equals no number, so a reset that names no room cannot match even
      // location 0.
      const bool names = type == RecordType::Room ? RoomOfReset(c) == vnum
                                                  : c.command == 'M' && c.args[0] == vnum;
      if (!names) continue;
      std::string place = ResetPlace(s, ResetRef{static_cast<int>(z), static_cast<int>(k)});
      // The place opens the line, so a lower-case first letter is raised: "zone 30" becomes "Zone
      // 30".
      if (!place.empty() && place[0] >= 'a' && place[0] <= 'z') place[0] = static_cast<char>(place[0] - 'a' + 'A');
      lines.push_back(place + ": " + ResetInWords(s, c));
    }
  }
  return lines;
}

void WriteReferences(Session& s, RecordType type, Vnum vnum) {
  const std::vector<std::string> lines = ReferencesTo(s, type, vnum);
  if (lines.empty()) return;
  PagedListing([&lines](Pager& pager) {
    // Asked before each line, the heading included; false ends the listing there.
    if (!MoreLines(pager)) return;
    WriteLn("Still named by:");
    for (const std::string& line : lines) {
      if (!MoreLines(pager)) return;
      WriteLn("  " + line);
    }
  });
}

}  // namespace rk
