// Writes a zone file anew with one zone edited (formats/zone_edit marks
// what changed). Everything the edit did not touch keeps its bytes: the
// other zones of a file of many, the header unless it was edited, every
// command left alone (with the text behind its numbers), the "*" lines,
// blank lines and lines no loader reads, each where it stood. A command
// changed is its own line again with its new numbers and the text behind
// them kept; a command added is written in the file's style (its line end,
// the indent and the gap in front of a comment of its commands). The
// commands are not kept as text: the commands' line numbers place them in
// the file's bytes, read again at save time (the zone is not parsed again).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/zone_reader.h"
#include "platform/status.h"

namespace rk {

// Where the zone written stands in the bytes written, as a reading of them
// would find it: the line of each command (in the zone's order), the
// comment lines, the header's numbers line and the "S" line, and how many
// lines the file gained behind the zone (fewer than 0 when it lost some).
// The header's lines and the commands' lines written anew (added or
// changed) are kept as a record of their own, to be read back.
struct ZoneWritten {
  int shift = 0;
  std::vector<int> lines;
  std::vector<ZoneComment> comments;
  int numbersLine = 0;
  int endLine = 0;
  std::string anew;
  bool exact = true;  // each line written anew is one line
};

// The new bytes of a zone file whose bytes are `bytes` with `zone` (read
// from these bytes: its head at zone.line, its commands at their lines) as
// edited, and where the zone stands in them (`written`, unless null).
// Refused, with `out` untouched, when the bytes have no head at that line,
// the zone's header and "S" line are not where it says, or a command it
// keeps is not at its line.
Status WriteZoneFile(std::string_view bytes, const Zone& zone, std::string& out, ZoneWritten* written = nullptr);

// Makes the zone written what a reading of the bytes written gives for it,
// from `written` (taken apart): its lines, the header and the commands
// written anew read back from their own lines, every mark of an edit gone.
// False, with `zone` untouched, where the lines written anew could read
// otherwise in the file (a line break inside one, a header line taken for
// a head): that file is to be read again.
bool TakeWritten(Zone& zone, ZoneWritten& written);

// Moves every line of a zone (a zone behind the one written) by `shift`.
void ShiftZoneLines(Zone& zone, int shift);

// Whether two zones hold the same in every field, their commands' and
// comment lines' included.
bool SameZone(const Zone& a, const Zone& b);

// Whether anything in the zone is marked as edited, added or deleted
// against `read` (the zone as the file holds it).
bool ZoneChanged(const Zone& read, const Zone& zone);

// The flags and level limits of a tbaMUD header as its words behind the
// reset mode (four words of flags as letters, the lowest and highest
// level), as tbaMUD writes them; sets flags, minLevel and maxLevel too.
void SetTbaFlags(Zone& zone, const std::array<int32_t, 4>& flags, int32_t minLevel, int32_t maxLevel);

}  // namespace rk
