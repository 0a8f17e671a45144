// libFuzzer target for the index scanner, the location, mobile and object
// readers and writers, and the zone reader with the zones' resets, all
// driven from memory.
//
// The input is split at the lines "@@MOB@@", "@@OBJ@@" and "@@ZON@@": what
// stands before the first of them becomes the world file, what follows each
// the mobile, object or zone file, up to the next one. A file whose line is
// absent gets the whole input. The world and mobile files are indexed (fed
// to the scanner in pieces whose sizes come from the input), the index is
// compared with a reference built line by line, and every indexed record (up
// to a limit) is parsed, written back unchanged (its bytes as they stood,
// whatever its shape) and with changes, of either layout (flag words, named
// values, triggers), and parsed again; the invariants the rest of the
// program relies on are checked. The world check's reader of exits must find
// in every location what the parser finds, down to where it does not read
// whole. Every object and zone of their files reads the same alone as in
// its file, wherever it stands, an unchanged object is written back as it
// stood, and the resets of the zones run over what the files hold and refer
// only to what is there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_utils.h"
#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/records.h"
#include "formats/mobile_writer.h"
#include "formats/object_reader.h"
#include "formats/object_writer.h"
#include "formats/record_check.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "formats/table_lines.h"
#include "formats/world_check.h"
#include "formats/zone_reader.h"
#include "formats/zone_resets.h"
#include "reference_index.h"

namespace {

constexpr std::string_view kSeparators[] = {"@@MOB@@\n", "@@OBJ@@\n", "@@ZON@@\n"};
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
  if (m.layout == rk::RecordLayout::kClassic)
    Check(m.moreActionFlags == std::array<int32_t, 3>{} && m.moreAffectionFlags == std::array<int32_t, 3>{},
          "a classic mobile has one word of each set of flags");
  Check(m.enhanced || m.namedValues.empty(), "named values of a mobile of type E only");
  for (size_t k = 0; k < m.namedValues.size(); ++k)
    Check(m.namedValues[k].from == static_cast<int>(k), "named values in order");
}

// The section of the input that a file gets: from behind its separator up
// to the next separator; the whole input when its separator is absent. The
// world file's runs from the start.
std::string_view Section(std::string_view in, int which) {
  size_t from = 0;
  if (which >= 0) {
    const size_t at = in.find(kSeparators[which]);
    if (at == std::string_view::npos) return in;
    from = at + kSeparators[which].size();
  }
  size_t to = in.size();
  for (std::string_view sep : kSeparators) {
    const size_t at = in.find(sep, from);
    if (at != std::string_view::npos && at < to) to = at;
  }
  return in.substr(from, to - from);
}

// File lines of two records counted `shift` apart.
bool ShiftedLines(const std::vector<int>& x, const std::vector<int>& y, int shift) {
  if (x.size() != y.size()) return false;
  for (size_t k = 0; k < x.size(); ++k)
    if (x[k] != y[k] + shift) return false;
  return true;
}

// What reading two records found, their lines counted `shift` apart.
bool SameRead(const rk::RecordReading& a, const rk::RecordReading& b, int shift) {
  return a.whole == b.whole && ShiftedLines(a.blank, b.blank, shift) && ShiftedLines(a.stepped, b.stepped, shift) &&
         a.endsTable == b.endsTable;
}

// Every field of two objects, their lines counted `shift` apart.
bool SameObject(const rk::ObjectRecord& a, const rk::ObjectRecord& b, int shift) {
  if (a.extras.size() != b.extras.size() || a.affects.size() != b.affects.size() ||
      a.triggers.size() != b.triggers.size())
    return false;
  for (size_t k = 0; k < a.extras.size(); ++k)
    if (a.extras[k].keywords != b.extras[k].keywords || !rk::SameText(a.extras[k].description, b.extras[k].description))
      return false;
  for (size_t k = 0; k < a.affects.size(); ++k)
    if (a.affects[k].location != b.affects[k].location || a.affects[k].modifier != b.affects[k].modifier ||
        a.affects[k].line != b.affects[k].line + shift)
      return false;
  for (size_t k = 0; k < a.triggers.size(); ++k)
    if (a.triggers[k].vnum != b.triggers[k].vnum || a.triggers[k].line != b.triggers[k].line + shift) return false;
  return a.vnum == b.vnum && a.line == b.line + shift && a.layout == b.layout && a.keywords == b.keywords &&
         a.shortDesc == b.shortDesc && rk::SameText(a.longDesc, b.longDesc) &&
         rk::SameText(a.actionDesc, b.actionDesc) &&
         a.type == b.type && a.extraFlags == b.extraFlags && a.wearFlags == b.wearFlags && a.permFlags == b.permFlags &&
         a.values == b.values && a.weight == b.weight && a.cost == b.cost && a.rent == b.rent && a.level == b.level &&
         a.timer == b.timer;
}

// The same for zones (the bottom of a zone whose record holds none comes
// from the zones before it in its file).
bool SameZone(const rk::Zone& a, const rk::Zone& b, int shift) {
  if (a.commands.size() != b.commands.size() || a.comments.size() != b.comments.size()) return false;
  for (size_t k = 0; k < a.commands.size(); ++k) {
    const rk::ResetCommand& x = a.commands[k];
    const rk::ResetCommand& y = b.commands[k];
    if (x.command != y.command || x.ifFlag != y.ifFlag || x.args != y.args || x.argCount != y.argCount ||
        rk::TextsOf(x).name != rk::TextsOf(y).name || rk::TextsOf(x).value != rk::TextsOf(y).value ||
        x.line != y.line + shift ||
        x.whole != y.whole)
      return false;
  }
  for (size_t k = 0; k < a.comments.size(); ++k)
    if (a.comments[k].line != b.comments[k].line + shift) return false;
  return a.number == b.number && a.line == b.line + shift && a.layout == b.layout && a.builders == b.builders &&
         a.name == b.name && (!a.bottomRead || a.bottom == b.bottom) && a.bottomRead == b.bottomRead &&
         a.top == b.top && a.lifespan == b.lifespan && a.resetMode == b.resetMode && a.extraWords == b.extraWords &&
         a.flags == b.flags && a.minLevel == b.minLevel && a.maxLevel == b.maxLevel;
}

// Every object and zone of their files, parsed again alone where it stands
// and as the first record of a file of its own, reads the same; the resets
// run over the world's records and name only what they were handed.
void CheckObjectsAndZones(std::string_view objects, std::string_view zones, rk::ResetWorld world) {
  const int objectLines = rk::CountLineEnds(objects) + 1;
  const rk::ObjectFile file = rk::ReadObjectFile(objects);
  const rk::TableSplit split = rk::SplitTable(objects);
  Check(file.objects.size() <= split.records.size(), "objects of the file's records");
  for (size_t k = 0; k < file.objects.size() && k < static_cast<size_t>(kMaxReads); ++k) {
    const rk::ObjectRecord& o = file.objects[k];
    const rk::RecordSpan& span = split.records[k];
    Check(o.line == span.firstLine && (k == 0 || o.line > file.objects[k - 1].line), "object lines in order");
    for (int l : file.reads[k].stepped) Check(l >= o.line && l <= objectLines, "object's stepped lines within it");
    rk::ObjectRecord alone, anywhere;
    const rk::RecordReading aloneRead = rk::ParseObject(span.bytes, alone, span.firstLine);
    const rk::RecordReading anywhereRead = rk::ParseObject(span.bytes, anywhere);
    Check(SameObject(alone, o, 0) && SameRead(aloneRead, file.reads[k], 0), "an object reads the same alone");
    Check(SameObject(anywhere, o, 1 - span.firstLine) && SameRead(anywhereRead, file.reads[k], 1 - span.firstLine),
          "an object reads the same anywhere");
    // Written back unchanged, an object is the bytes it was read from.
    Check(rk::WriteObjectRecord(o, "\n") == span.bytes, "an unchanged object is written as it was");
    world.objects.push_back(o.vnum);
  }
  const rk::ZoneFile zoneFile = rk::ReadZoneFile(zones);
  const rk::TableSplit zoneSplit = rk::SplitTable(zones);
  Check(zoneFile.zones.size() <= zoneSplit.records.size(), "zones of the file's records");
  for (size_t k = 0; k < zoneFile.zones.size() && k < static_cast<size_t>(kMaxReads); ++k) {
    const rk::Zone& z = zoneFile.zones[k];
    const rk::RecordSpan& span = zoneSplit.records[k];
    Check(z.line == span.firstLine, "zone lines");
    for (size_t c = 1; c < z.commands.size(); ++c)
      Check(z.commands[c].line > z.commands[c - 1].line && z.commands[c].line > z.line, "commands in order");
    rk::Zone alone, anywhere;
    const rk::RecordReading aloneRead = rk::ParseZone(span.bytes, alone, span.firstLine);
    const rk::RecordReading anywhereRead = rk::ParseZone(span.bytes, anywhere);
    Check(SameZone(alone, z, 0) && SameRead(aloneRead, zoneFile.reads[k], 0), "a zone reads the same alone");
    Check(SameZone(anywhere, z, 1 - span.firstLine) && SameRead(anywhereRead, zoneFile.reads[k], 1 - span.firstLine),
          "a zone reads the same anywhere");
  }
  const rk::ResetOutcome out = rk::RunResets(zoneFile.zones, world);
  Check(out.results.size() == zoneFile.zones.size(), "results for every zone");
  auto valid = [&](const rk::ResetRef& r) {
    return r.zone >= 0 && static_cast<size_t>(r.zone) < zoneFile.zones.size() && r.command >= 0 &&
           static_cast<size_t>(r.command) < zoneFile.zones[static_cast<size_t>(r.zone)].commands.size();
  };
  for (size_t z = 0; z < out.results.size(); ++z)
    Check(out.results[z].size() == zoneFile.zones[z].commands.size(), "a result for every command");
  for (const rk::ResetFinding& f : out.findings) Check(valid(f.by), "findings name commands");
  for (const rk::MobileLoad& m : out.mobiles) {
    Check(valid(m.by), "mobile loads name commands");
    for (int c : m.carried) Check(c >= 0 && static_cast<size_t>(c) < out.objects.size(), "carried objects");
    for (int c : m.worn) Check(c >= 0 && static_cast<size_t>(c) < out.objects.size(), "worn objects");
  }
  for (const rk::ObjectLoad& o : out.objects) {
    Check(valid(o.by), "object loads name commands");
    if (o.place == rk::ObjectPlace::kCarried || o.place == rk::ObjectPlace::kWorn)
      Check(o.holder >= 0 && static_cast<size_t>(o.holder) < out.mobiles.size(), "an object's holder");
    if (o.place == rk::ObjectPlace::kInside)
      Check(o.holder >= 0 && static_cast<size_t>(o.holder) < out.objects.size(), "an object's container");
    for (int c : o.contents) Check(c >= 0 && static_cast<size_t>(c) < out.objects.size(), "contents");
  }
  for (size_t k = 0; k < out.rooms.size(); ++k) {
    Check(k == 0 || out.rooms[k - 1].room < out.rooms[k].room, "rooms by number");
    Check(rk::LoadsIn(out, out.rooms[k].room) == &out.rooms[k], "a room's loads are found");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const bool split = in.find(kSeparators[0]) != std::string_view::npos;
  const std::string_view world = split ? Section(in, -1) : in;
  const std::string_view mob = Section(in, 0);
  const std::vector<rk::reference::NamedEntry> rooms = Scan(world, false, in.substr(0, 64));
  const std::vector<rk::reference::NamedEntry> mobiles = Scan(mob, true, in.substr(in.size() / 2, 64));
  CompareWithReference(rooms, world, false);
  CompareWithReference(mobiles, mob, true);
  Check(Scan(world, false, {}).size() == rooms.size(), "one piece or many");

  rk::ResetWorld resetWorld;  // what the resets of the zones find
  rk::Room room;
  for (size_t i = 1; i + 1 < rooms.size() && i <= kMaxReads; ++i) {
    const std::string_view bytes = RecordBytes(world, rooms, i);
    const rk::RecordReading read = rk::ParseRoom(bytes, room);
    const bool whole = read.whole;
    CheckRoom(room);
    rk::ResetRoom& there = resetWorld.rooms.emplace_back();
    there.vnum = room.vnum;
    for (size_t d = 0; d < room.exits.size(); ++d)
      if (room.exits[d].toRoom != rk::kNoExit) there.doorType[d] = room.exits[d].doorType;
    // The world check's reader sees what the parser sees.
    rk::RecordFindings found;
    const rk::RoomLinks links = rk::ReadRoomLinks(bytes, found);
    const rk::RoomLinks parsed = rk::LinksOf(room, 0);
    Check(links.vnum == parsed.vnum && links.to == parsed.to && links.doorType == parsed.doorType &&
              links.key == parsed.key,
          "the check's reader finds the parser's exits");
    const rk::RecordShortfall& a = found.shortfall;
    const rk::RecordShortfall& b = read.shortfall;
    Check(a.what == b.what && a.line == b.line && a.count == b.count && a.wanted == b.wanted &&
              found.steppedOver == read.stepped,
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
    Check(rk::ParseRoom(std::string_view(written), again).whole, "a written location reads whole");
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
    // A flag word of tbaMUD's layout and the triggers: changed, added and
    // removed, each in its place.
    rk::Room relaid = room;
    if (relaid.layout == rk::RecordLayout::kTba) rk::RoomFlagWord(relaid, 2) ^= 1;
    if (!relaid.triggers.empty()) relaid.triggers[0] ^= 1;
    if (relaid.triggers.size() > 1) relaid.triggers.pop_back();
    else relaid.triggers.push_back(7);
    back = relaid;
    const std::string relaidBytes = rk::WriteRoomRecord(relaid, "\n");
    Check(rk::ParseRoom(std::string_view(relaidBytes), back).whole, "a location with other triggers reads whole");
    Check(back.moreRoomFlags == relaid.moreRoomFlags && back.triggers == relaid.triggers &&
              back.layout == relaid.layout,
          "flag words and triggers read back as written");
  }
  rk::Mobile mobile;
  for (size_t i = 1; i + 1 < mobiles.size() && i <= kMaxReads; ++i) {
    const std::string_view bytes = RecordBytes(mob, mobiles, i);
    const rk::RecordReading mobileRead = rk::ParseMobile(bytes, mobile);
    CheckMobile(mobile);
    resetWorld.mobiles.push_back(mobile.vnum);
    Check(rk::WriteMobileRecord(mobile, "\n") == bytes, "an unchanged mobile is written as it was");
    // A changed field is written in its place. In a record that does not
    // read whole it may have none, or the fields around it may read
    // otherwise; the save's last check refuses such a change.
    if (mobileRead.shortfall.what != rk::Shortfall::None) continue;
    rk::Mobile changedMobile = mobile;
    changedMobile.shortDesc = "someone else";
    const std::string written = rk::WriteMobileRecord(changedMobile, "\n");
    rk::Mobile again = changedMobile;
    rk::ParseMobile(std::string_view(written), again);
    Check(again.shortDesc == "someone else", "a changed mobile reads back changed");
    Check(again.level == mobile.level && again.gold == mobile.gold && again.keywords == mobile.keywords &&
              again.actionFlags == mobile.actionFlags && again.sex == mobile.sex,
          "a written mobile reads back the same otherwise");
    // A flag word of tbaMUD's layout, a named value (one of type "S"
    // becomes of type "E") and the triggers: each reads back as set, and
    // the save's last check finds them so.
    rk::Mobile relaid = mobile;
    if (relaid.layout == rk::RecordLayout::kTba) rk::AffectionFlagWord(relaid, 1) ^= 4;
    if (!relaid.namedValues.empty()) rk::RemoveNamedValue(relaid, 0);
    rk::SetNamedValue(relaid, "Str", "9");
    if (!relaid.triggers.empty()) relaid.triggers[0] ^= 1;
    relaid.triggers.push_back(7);
    if (!rk::MobileWriteProblem(relaid).empty()) continue;  // a layout whose values Roomkit cannot change
    const std::string relaidBytes = rk::WriteMobileRecord(relaid, "\n");
    rk::Mobile relaidBack = relaid;
    rk::ParseMobile(std::string_view(relaidBytes), relaidBack);
    auto values = [](const rk::Mobile& m) {
      std::string v;
      for (const rk::NamedValue& n : m.namedValues) v += n.name + "\x01" + n.value + "\x02";
      return v;
    };
    Check(relaidBack.moreAffectionFlags == relaid.moreAffectionFlags && relaidBack.enhanced &&
              values(relaidBack) == values(relaid) && relaidBack.triggers == relaid.triggers,
          "flag words, named values and triggers read back as written");
    // (It may refuse the record for lines it kept as they stood, a keywords
    // line that looks like a head, or one longer than the lines it reads,
    // say; never for what was changed.)
    bool longLine = false;
    for (const rk::RawLine& l : rk::SplitRawLines(relaidBytes)) longLine |= l.text.size() > rk::kLineCap;
    const std::string fault = longLine ? std::string() : rk::MobileRecordFault(relaid, relaidBytes);
    Check(fault.find("numbers") == std::string::npos && fault.find("named values") == std::string::npos &&
              fault.find("triggers") == std::string::npos,
          "the save's check finds the changes read back");
  }
  CheckObjectsAndZones(Section(in, 1), Section(in, 2), resetWorld);
  return 0;
}
