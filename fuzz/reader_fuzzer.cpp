// libFuzzer target for the index scanner and the location and mobile
// parsers, all driven from memory.
//
// The input is split at the line "@@MOB@@": what stands before it becomes the
// world file, what follows the mobile file. Without the separator both files
// get the whole input. Both are indexed (fed to the scanner in pieces whose
// sizes come from the input), the index is compared with a reference built
// line by line, and every indexed record (up to a limit) is parsed, written
// back unchanged (its bytes as they stood, whatever its shape) and with a
// change, and parsed again; the invariants the rest of the program relies on
// are checked. The world check's reader of exits must find in every
// location what the parser finds, down to where it does not read whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_utils.h"
#include "files/indexes.h"
#include "files/links_reader.h"
#include "files/mobile_reader.h"
#include "files/records.h"
#include "files/mobile_writer.h"
#include "files/room_reader.h"
#include "files/room_writer.h"
#include "files/world_check.h"
#include "reference_index.h"

namespace {

constexpr std::string_view kSeparator = "@@MOB@@\n";
constexpr int kMaxReads = 64;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant failed: %s\n", what);
    std::abort();
  }
}


// The index fed in pieces: sizes 1..16 taken from the input itself, so the
// fuzzer explores lines cut at every place.
std::vector<rk::reference::NamedEntry> Scan(std::string_view data, bool withNames, std::string_view sizes) {
  rk::IndexScanner scan(withNames);
  size_t pos = 0, k = 0;
  while (pos < data.size()) {
    size_t piece = sizes.empty() ? data.size() : 1 + static_cast<uint8_t>(sizes[k++ % sizes.size()]) % 16;
    piece = std::min(piece, data.size() - pos);
    scan.Feed(data.substr(pos, piece));
    pos += piece;
  }
  scan.Finish();
  std::vector<rk::reference::NamedEntry> out;
  for (size_t i = 0; i < scan.entries.size(); ++i)
    out.push_back({scan.entries[i].vnum, withNames ? scan.names[i] : std::string(), scan.entries[i].filePos});
  return out;
}

using rk::reference::ReferenceIndex;

void CompareWithReference(const std::vector<rk::reference::NamedEntry>& index, std::string_view data,
                          bool withNames) {
  const std::vector<rk::reference::NamedEntry> ref = ReferenceIndex(data, withNames);
  Check(index.size() == ref.size(), "reference: number of records");
  for (size_t i = 1; i < index.size(); ++i) {
    Check(index[i].vnum == ref[i].vnum, "reference: vnum");
    Check(index[i].filePos == ref[i].filePos, "reference: offset");
    Check(index[i].name == ref[i].name, "reference: mobile name");
  }
  Check(index.back().vnum == -1, "end entry");
  for (size_t i = 1; i < index.size(); ++i) {
    Check(index[i].filePos >= 0 && index[i].filePos <= static_cast<int64_t>(data.size()),
          "offset inside the file");
    if (i > 1) Check(index[i].filePos > index[i - 1].filePos, "offsets ascending");
    if (i + 1 < index.size()) Check(index[i].vnum != -1, "vnum -1 inside the table");
    Check(index[i].name.size() <= rk::kMobIndexNameCap, "mobile name over 25");
  }
}

std::string_view RecordBytes(std::string_view data, const std::vector<rk::reference::NamedEntry>& index, size_t i) {
  Check(data.substr(static_cast<size_t>(index[i].filePos), 1) == "#", "entry at a head");
  return data.substr(static_cast<size_t>(index[i].filePos),
                     static_cast<size_t>(index[i + 1].filePos - index[i].filePos));
}

void CheckRoom(const rk::Room& r) {
  Check(r.name.size() <= rk::kNameCap, "name over 80");
  Check(r.ExitNum >= 0 && r.ExitNum >= r.doorCount, "exit counts");
  Check(r.ExtraNum >= 0 && static_cast<size_t>(r.ExtraNum) <= r.extras.size(), "extra count");
  Check(r.extras.size() >= static_cast<size_t>(rk::kExtraSlots), "extra slots");
  for (const rk::Exit& e : r.exits) Check(e.keywords.size() <= rk::kNameCap, "exit keywords over 80");
  for (const rk::ExtraDesc& x : r.extras) Check(x.keywords.size() <= rk::kNameCap, "extra keywords over 80");
}

void CheckMobile(const rk::Mobile& m) {
  Check(m.keywords.size() <= rk::kNameCap && m.shortDesc.size() <= rk::kNameCap, "mobile texts");
  Check(m.hitDice.size() <= rk::kDiceCap && m.damageDice.size() <= rk::kDiceCap, "dice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string_view world = in, mob = in;
  if (size_t sep = in.find(kSeparator); sep != std::string_view::npos) {
    world = in.substr(0, sep);
    mob = in.substr(sep + kSeparator.size());
  }
  const std::vector<rk::reference::NamedEntry> rooms = Scan(world, false, in.substr(0, 64));
  const std::vector<rk::reference::NamedEntry> mobiles = Scan(mob, true, in.substr(in.size() / 2, 64));
  CompareWithReference(rooms, world, false);
  CompareWithReference(mobiles, mob, true);
  Check(Scan(world, false, {}).size() == rooms.size(), "one piece or many");

  rk::Room room;
  for (size_t i = 1; i + 1 < rooms.size() && i <= kMaxReads; ++i) {
    const std::string_view bytes = RecordBytes(world, rooms, i);
    const bool whole = rk::ParseRoom(bytes, room);
    CheckRoom(room);
    // The world check's reader sees what the parser sees.
    rk::RecordFindings found;
    const rk::RoomLinks links = rk::ReadRoomLinks(bytes, found);
    const rk::RoomLinks parsed = rk::LinksOf(room, 0);
    Check(links.vnum == parsed.vnum && links.to == parsed.to && links.doorType == parsed.doorType &&
              links.key == parsed.key,
          "the check's reader finds the parser's exits");
    const rk::RecordShortfall& a = found.shortfall;
    const rk::RecordShortfall& b = room.source->shortfall;
    Check(a.what == b.what && a.line == b.line && a.count == b.count && a.wanted == b.wanted &&
              found.steppedOver == room.source->stepped,
          "the check's reader finds the parser's shape");
    Check(whole || b.what != rk::Shortfall::None, "a record without its end does not read whole");
    // Written back unchanged: the same bytes, whatever the record's shape,
    // and it reads back to the same values. (A changed record cut short
    // keeps what it lacks; the save's last check refuses one that would
    // read back otherwise.)
    const std::string written = rk::WriteRoomRecord(room, "\n");
    Check(written == bytes, "an unchanged location is written as it was");
    if (!whole) continue;
    rk::Room again = room;
    Check(rk::ParseRoom(std::string_view(written), again), "a written location reads whole");
    again.source.reset();
    rk::Room fresh = room;
    fresh.source.reset();
    Check(rk::WriteRoomRecord(again, "\n") == rk::WriteRoomRecord(fresh, "\n"),
          "a written location reads back the same");
    // One value changed: it reads back changed, and the rest as they were.
    rk::Room changed = room;
    changed.zone = static_cast<int16_t>(changed.zone + 1);
    changed.name = "Renamed";
    rk::Room back = changed;
    rk::ParseRoom(std::string_view(rk::WriteRoomRecord(changed, "\n")), back);
    Check(back.zone == changed.zone && back.name == "Renamed", "a changed location reads back changed");
    back.source.reset();
    changed.source.reset();
    Check(rk::WriteRoomRecord(back, "\n") == rk::WriteRoomRecord(changed, "\n"),
          "a changed location reads back the same otherwise");
  }
  rk::Mobile mobile;
  for (size_t i = 1; i + 1 < mobiles.size() && i <= kMaxReads; ++i) {
    const std::string_view bytes = RecordBytes(mob, mobiles, i);
    rk::ParseMobile(bytes, mobile);
    CheckMobile(mobile);
    Check(rk::WriteMobileRecord(mobile, "\n") == bytes, "an unchanged mobile is written as it was");
    // A changed field is written in its place. In a record that does not
    // read whole it may have none, or the fields around it may read
    // otherwise; the save's last check refuses such a change.
    if (mobile.source->shortfall.what != rk::Shortfall::None) continue;
    rk::Mobile changedMobile = mobile;
    changedMobile.shortDesc = "someone else";
    const std::string written = rk::WriteMobileRecord(changedMobile, "\n");
    rk::Mobile again = changedMobile;
    rk::ParseMobile(std::string_view(written), again);
    Check(again.shortDesc == "someone else", "a changed mobile reads back changed");
    Check(again.level == mobile.level && again.gold == mobile.gold && again.keywords == mobile.keywords &&
              again.actionFlags == mobile.actionFlags && again.sex == mobile.sex,
          "a written mobile reads back the same otherwise");
  }
  return 0;
}
