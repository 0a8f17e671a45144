/*
 * Builds the text of one location record in memory, in the order ParseRoom reads it: head, name,
 * description, numbers, exits, extras and the closing "S".
 */
#include "files/room_writer.h"

#include <algorithm>

#include "core/text_utils.h"

namespace rk {

std::string WriteRoomRecord(const Room& r, const std::string& lineEnd) {
  std::string out;
  auto line = [&](const std::string& text) { out += text + lineEnd; };
  line("#" + std::to_string(r.vnum));
  line(r.name + "~");
  out += TextBlockToString(r.description, lineEnd);
  line(std::to_string(r.zone) + " " + std::to_string(r.roomFlags) + " " +
       std::to_string(r.sectorType));
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = r.exits[d];
    // An exit to kNowhere (-1) still gets its block; only kNoExit is left out.
    if (e.toRoom == kNoExit) continue;
    line("D" + std::to_string(d));
    out += TextBlockToString(e.description, lineEnd);
    line(LowerCase(e.keywords) + "~");
    line(std::to_string(e.doorType) + " " + std::to_string(e.key) + " " +
         std::to_string(e.toRoom));
  }
  // Every extra block, also those beyond the six the editor works on.
  const size_t extras = std::min(static_cast<size_t>(std::max<int16_t>(r.ExtraNum, 0)), r.extras.size());
  // ExtraNum tells how many slots are in use: with 2 of six slots two are written, with -1 none.
  for (size_t n = 0; n < extras; ++n) {
    const ExtraDesc& x = r.extras[n];
    line("E");
    line(LowerCase(x.keywords) + "~");
    out += TextBlockToString(x.description, lineEnd);
  }
  line("S");
  return out;
}

}  // namespace rk
