/*
 * Cuts a world file into records, and compares or names single records by parsing them. Locations
 * and mobiles are cut at the offsets the index scanner finds; objects and zones are cut by
 * SplitTable, with each record's parse telling whether the table ends there. The cut records point
 * into the caller's bytes, which must outlive them. Comparing and naming parse the given bytes
 * afresh, so nothing is kept between calls.
 */
#include "files/diff_reading.h"

#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/record_diff.h"
#include "formats/room_reader.h"
#include "formats/table_lines.h"
#include "formats/zone_reader.h"

namespace rk {

std::vector<RecordBytes> CutRecords(DiffKind kind, std::string_view file) {
  std::vector<RecordBytes> out;
  if (kind == DiffKind::Room || kind == DiffKind::Mobile) {
    // With the flag set, the line behind a mobile's head is read as keywords even when it starts
    // with "#"; for a location such a line may be the next head.
    IndexScanner scan(kind == DiffKind::Mobile);
    scan.Feed(file);
    scan.Finish();
    // Entries 1 up to the end entry (vnum -1), each up to the next one's head.
    for (size_t k = 1; k + 1 < scan.entries.size() && scan.entries[k].vnum != -1; ++k) {
      // With heads at 0 and 40 and the end entry at 90, the records are bytes 0 to 39 and 40 to
      // 89; what starts at 90 belongs to none.
      const auto from = static_cast<size_t>(scan.entries[k].filePos);
      const auto to = static_cast<size_t>(scan.entries[k + 1].filePos);
      out.push_back({scan.entries[k].vnum, file.substr(from, to - from)});
    }
    return out;
  }
  const TableSplit split = SplitTable(file);
  for (const RecordSpan& span : split.records) {
    if (kind == DiffKind::Object) {
      ObjectRecord o;
      const bool ends = ParseObject(span.bytes, o, span.firstLine).endsTable;
      // Added before the break, so the record whose parse reports the table's end is still kept
      // and only the spans behind it are dropped.
      out.push_back({o.vnum, span.bytes});
      if (ends) break;
    } else {
      Zone z;
      const bool ends = ParseZone(span.bytes, z, span.firstLine).endsTable;
      out.push_back({z.number, span.bytes});
      if (ends) break;
    }
  }
  return out;
}

// Both versions are parsed into fresh records, and what the parsers return is not looked at: the
// lines rest on the parsed fields alone.
std::vector<std::string> DiffRecordBytes(DiffKind kind, std::string_view was, std::string_view now) {
  switch (kind) {
    case DiffKind::Room: {
      Room a, b;
      ParseRoom(was, a);
      ParseRoom(now, b);
      return DiffRooms(a, b);
    }
    case DiffKind::Mobile: {
      Mobile a, b;
      ParseMobile(was, a);
      ParseMobile(now, b);
      return DiffMobiles(a, b);
    }
    case DiffKind::Object: {
      ObjectRecord a, b;
      ParseObject(was, a);
      ParseObject(now, b);
      return DiffObjects(a, b);
    }
    case DiffKind::Zone: {
      Zone a, b;
      ParseZone(was, a);
      ParseZone(now, b);
      return DiffZones(a, b);
    }
  }
  // Reached only when `kind` holds none of the four enumerators.
  return {};
}

std::string RecordTitle(DiffKind kind, std::string_view bytes) {
  switch (kind) {
    case DiffKind::Room: {
      Room r;
      ParseRoom(bytes, r);
      return r.name;
    }
    case DiffKind::Mobile: {
      Mobile m;
      ParseMobile(bytes, m);
      return m.shortDesc;
    }
    case DiffKind::Object: {
      ObjectRecord o;
      ParseObject(bytes, o);
      return o.shortDesc;
    }
    case DiffKind::Zone: {
      Zone z;
      ParseZone(bytes, z);
      return z.name;
    }
  }
  return {};
}

}  // namespace rk
