// Writes a zone file anew with one zone edited (formats/zone_edit marks
// what changed). Everything the edit did not touch keeps its bytes: the
// other zones of a file of many, the header unless it was edited, every
// command left alone (with the text behind its numbers), the "*" lines,
// blank lines and lines no loader reads, each where it stood. A command
// changed is its own line again with its new numbers and the text behind
// them kept; a command added is written in the file's style (its line end,
// the indent and the gap in front of a comment of its commands). The
// commands are not kept as text: the file's bytes are read again and the
// commands' line numbers place them.
#pragma once

#include <string>
#include <string_view>

#include "formats/zone_reader.h"
#include "platform/status.h"

namespace rk {

// The new bytes of a zone file whose bytes are `bytes` with `zone` (read
// from these bytes: its head at zone.line) as edited. Refused, with
// `out` untouched, when no zone of the bytes has its head at that line or
// that zone has no "S" line.
Status WriteZoneFile(std::string_view bytes, const Zone& zone, std::string& out);

// Whether anything in the zone is marked as edited, added or deleted
// against `read` (the zone as the file holds it).
bool ZoneChanged(const Zone& read, const Zone& zone);

// The flags and level limits of a tbaMUD header as its words behind the
// reset mode (four words of flags as letters, the lowest and highest
// level), as tbaMUD writes them; sets flags, minLevel and maxLevel too.
void SetTbaFlags(Zone& zone, const std::array<int32_t, 4>& flags, int32_t minLevel, int32_t maxLevel);

}  // namespace rk
