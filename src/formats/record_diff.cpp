/*
 * Compares two states of a room, mobile, object or zone and words what changed, as in "gold: 50
 * (was 20)". Each record is first flattened into named fields holding printed lines: the row
 * tables give the fixed ones, and the ...Fields functions append exits, extra descriptions,
 * affects, named values and triggers. DiffFields then pairs the two lists by name, so a field's
 * name has to come out the same on both sides. Reset commands have no names; DiffZones prints them
 * and aligns the two lists by their longest common subsequence.
 */
#include "formats/record_diff.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace rk {

namespace {

using Lines = std::vector<std::string>;

Lines One(std::string v) { return Lines{std::move(v)}; }
Lines Number(int64_t v) { return One(std::to_string(v)); }
// An empty text gives no lines instead of one empty line, so that it prints as "(none)" and equals
// a field that is absent.
Lines Text(std::string v) { return v.empty() ? Lines{} : One(std::move(v)); }

// The lines of a text block before its "@", then those past the twentieth.
Lines BlockLines(const TextBlock& block) {
  Lines out;
  for (const std::string& line : block.lines) {
    // What stands behind the end mark is left over from earlier texts. Returning here also skips
    // `more`, which counts only when the mark is in none of the fixed lines.
    if (line == kEndOfText) return out;
    out.push_back(line);
  }
  out.insert(out.end(), block.more.begin(), block.more.end());
  return out;
}

std::string Joined(const std::vector<Vnum>& numbers) {
  std::string out;
  for (Vnum v : numbers) out += (out.empty() ? "" : " ") + std::to_string(v);
  return out;
}

template <size_t N>
std::string Words(const std::array<int32_t, N>& words, size_t count) {
  std::string out;
  for (size_t k = 0; k < count && k < N; ++k) out += (k ? " " : "") + std::to_string(words[k]);
  return out;
}

const char* LayoutName(RecordLayout layout) { return layout == RecordLayout::kTba ? "tbaMUD" : "classic"; }

// A table row: the field's name and its value as printed.
template <typename Record>
struct FieldRow {
  const char* name;
  // A plain function pointer, so the lambdas in the tables must capture nothing.
  Lines (*value)(const Record& r);
};

template <typename Record, size_t N>
void AddRows(const std::array<FieldRow<Record>, N>& rows, const Record& r, std::vector<FieldValue>& out) {
  for (const FieldRow<Record>& row : rows) out.push_back({row.name, row.value(r)});
}

std::string ExitText(const Exit& e) {
  // Without an exit the text is empty, which shows a gained or lost exit against "(none)".
  // Otherwise room 3001 with door type 1 and key 3005 gives "to 3001, door, key 3005"; type 0 and
  // key -1 add nothing.
  if (e.toRoom == kNoExit) return {};
  std::string out = e.toRoom == kNowhere ? "to nowhere" : "to " + std::to_string(e.toRoom);
  if (e.doorType == 1) out += ", door";
  if (e.doorType == 2) out += ", pick-proof door";
  // Other types keep their number, so that a change from 3 to 4 still shows.
  if (e.doorType != 0 && e.doorType != 1 && e.doorType != 2) out += ", door type " + std::to_string(e.doorType);
  if (e.key != -1) out += ", key " + std::to_string(e.key);
  return out;
}

const std::array<FieldRow<Room>, 6> kRoomDiffRows = {{
    {"name", [](const Room& r) { return Text(r.name); }},
    {"zone", [](const Room& r) { return Number(r.zone); }},
    {"flags", [](const Room& r) { return One(RoomFlagsText(r)); }},
    {"sector", [](const Room& r) { return One(SectorName(r.sectorType, r.layout)); }},
    {"layout", [](const Room& r) { return One(LayoutName(r.layout)); }},
    {"description", [](const Room& r) { return BlockLines(r.description); }},
}};

void AddExtras(const std::vector<ExtraDesc>& extras, std::vector<FieldValue>& out) {
  int k = 0;
  for (const ExtraDesc& x : extras) {
    // Extras without keywords are passed over and take no number: with keywords "", "sign",
    // "altar" the fields are "extra 1" for the sign and "extra 2" for the altar. The numbers are
    // places, so taking out the sign compares the altar with it as "extra 1".
    if (x.keywords.empty()) continue;
    const std::string name = "extra " + std::to_string(++k);
    out.push_back({name + " keywords", One(x.keywords)});
    out.push_back({name + " description", BlockLines(x.description)});
  }
}

const std::array<FieldRow<Mobile>, 19> kMobileDiffRows = {{
    {"keywords", [](const Mobile& m) { return Text(m.keywords); }},
    {"short description", [](const Mobile& m) { return Text(m.shortDesc); }},
    {"long description", [](const Mobile& m) { return BlockLines(m.longDesc); }},
    {"description", [](const Mobile& m) { return BlockLines(m.description); }},
    {"action flags", [](const Mobile& m) { return One(ActionFlagsText(m)); }},
    {"affect flags", [](const Mobile& m) { return One(AffectionFlagsText(m)); }},
    {"alignment", [](const Mobile& m) { return Number(m.alignment); }},
    {"type", [](const Mobile& m) { return One(MobileTypeLetter(m)); }},
    {"level", [](const Mobile& m) { return Number(m.level); }},
    {"thac0", [](const Mobile& m) { return Number(m.thac0); }},
    {"armor class", [](const Mobile& m) { return Number(m.armorClass); }},
    {"hit dice", [](const Mobile& m) { return Text(m.hitDice); }},
    {"damage dice", [](const Mobile& m) { return Text(m.damageDice); }},
    {"gold", [](const Mobile& m) { return Number(m.gold); }},
    {"experience", [](const Mobile& m) { return Number(m.exp); }},
    {"position", [](const Mobile& m) { return One(PositionName(m.position)); }},
    {"default position", [](const Mobile& m) { return One(PositionName(m.defaultPos)); }},
    {"sex", [](const Mobile& m) { return One(SexName(m.sex)); }},
    {"layout", [](const Mobile& m) { return One(LayoutName(m.layout)); }},
}};

// A classic object prints its first flag word alone, so its other words never show as a
// difference.
size_t FlagWordsOf(const ObjectRecord& o) { return o.layout == RecordLayout::kTba ? kFlagWords : 1; }

const std::array<FieldRow<ObjectRecord>, 18> kObjectDiffRows = {{
    {"keywords", [](const ObjectRecord& o) { return Text(o.keywords); }},
    {"short description", [](const ObjectRecord& o) { return Text(o.shortDesc); }},
    {"long description", [](const ObjectRecord& o) { return BlockLines(o.longDesc); }},
    {"action description", [](const ObjectRecord& o) { return BlockLines(o.actionDesc); }},
    {"type", [](const ObjectRecord& o) { return Number(o.type); }},
    {"extra flags", [](const ObjectRecord& o) { return One(Words(o.extraFlags, FlagWordsOf(o))); }},
    {"wear flags", [](const ObjectRecord& o) { return One(Words(o.wearFlags, FlagWordsOf(o))); }},
    {"affect flags", [](const ObjectRecord& o) { return One(Words(o.permFlags, FlagWordsOf(o))); }},
    {"value 0", [](const ObjectRecord& o) { return Number(o.values[0]); }},
    {"value 1", [](const ObjectRecord& o) { return Number(o.values[1]); }},
    {"value 2", [](const ObjectRecord& o) { return Number(o.values[2]); }},
    {"value 3", [](const ObjectRecord& o) { return Number(o.values[3]); }},
    {"weight", [](const ObjectRecord& o) { return Number(o.weight); }},
    {"cost", [](const ObjectRecord& o) { return Number(o.cost); }},
    {"rent", [](const ObjectRecord& o) { return Number(o.rent); }},
    {"level", [](const ObjectRecord& o) { return Number(o.level); }},
    {"timer", [](const ObjectRecord& o) { return Number(o.timer); }},
    {"layout", [](const ObjectRecord& o) { return One(LayoutName(o.layout)); }},
}};

const char* ZoneLayoutName(ZoneLayout l) {
  // Any layout but kDiku and kTba prints as CircleMUD.
  return l == ZoneLayout::kDiku ? "DikuMUD" : l == ZoneLayout::kTba ? "tbaMUD" : "CircleMUD";
}

const std::array<FieldRow<Zone>, 8> kZoneDiffRows = {{
    {"name", [](const Zone& z) { return Text(z.name); }},
    {"builders", [](const Zone& z) { return Text(z.builders); }},
    {"bottom", [](const Zone& z) { return Number(z.bottom); }},
    {"top", [](const Zone& z) { return Number(z.top); }},
    {"lifespan", [](const Zone& z) { return Number(z.lifespan); }},
    {"reset mode", [](const Zone& z) { return Number(z.resetMode); }},
    {"flags and levels",
     [](const Zone& z) {
       std::string out;
       for (const std::string& w : z.extraWords) out += (out.empty() ? "" : " ") + w;
       return Text(out);
     }},
    {"layout", [](const Zone& z) { return One(ZoneLayoutName(z.layout)); }},
}};

std::string Shown(const Lines& lines, size_t k) { return k < lines.size() ? lines[k] : "(none)"; }

// Adds nothing for equal values, one entry for a field of at most one line on both sides, and one
// or two entries for a longer text. `lead` is a beginning that need not be repeated in the old
// value.
void DiffField(const std::string& name, const Lines& was, const Lines& now, std::vector<std::string>& out,
               const std::string& lead = {}) {
  if (was == now) return;
  if (was.size() <= 1 && now.size() <= 1) {
    std::string old = Shown(was, 0);
    // The lead is cut only when both values begin with it: "to 3001" becoming "to 3005" gives "to
    // 3005 (was 3001)", while a lost exit keeps "(none) (was to 3001)".
    if (!lead.empty() && !now.empty() && now[0].rfind(lead, 0) == 0 && old.rfind(lead, 0) == 0)
      old.erase(0, lead.size());
    out.push_back(name + ": " + Shown(now, 0) + " (was " + old + ")");
    return;
  }
  size_t k = 0;
  while (k < was.size() && k < now.size() && was[k] == now[k]) ++k;
  if (was.size() != now.size())
    out.push_back(name + ": " + std::to_string(now.size()) + " lines (was " + std::to_string(was.size()) + ")");
  out.push_back(name + " line " + std::to_string(k + 1) + ": " + Shown(now, k) + " (was " + Shown(was, k) + ")");
}

// The longest common subsequence of two lists, as pairs of places; the
// lists of reset commands are a few hundred long at most.
std::vector<std::pair<size_t, size_t>> CommonRun(const Lines& a, const Lines& b) {
  const size_t n = a.size(), m = b.size();
  // len[at(i, j)] is the length of the longest common subsequence of a from i on and b from j on.
  // The extra row and column stand for a list used up and stay 0. The table grows with the product
  // of the lengths: 300 commands on each side take 301 * 301 = 90601 cells.
  std::vector<uint32_t> len((n + 1) * (m + 1), 0);
  auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
  // Filled from the ends backwards, because each cell needs those at i + 1 and j + 1.
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      len[at(i, j)] = a[i] == b[j] ? len[at(i + 1, j + 1)] + 1 : std::max(len[at(i + 1, j)], len[at(i, j + 1)]);
  std::vector<std::pair<size_t, size_t>> pairs;
  size_t i = 0, j = 0;
  // Walks forward along the longest run, so both places of the pairs rise. On a tie the entry of
  // `a` is passed over first: for X, Y against Y, X only Y is paired, as (1, 0).
  while (i < n && j < m) {
    if (a[i] == b[j]) {
      pairs.emplace_back(i++, j++);
    } else if (len[at(i + 1, j)] >= len[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

}  // namespace

std::vector<FieldValue> RoomFields(const Room& room) {
  std::vector<FieldValue> out;
  AddRows(kRoomDiffRows, room, out);
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = room.exits[static_cast<size_t>(d)];
    const std::string name = std::string(DirectionNames[static_cast<size_t>(d)]) + " exit";
    // Pushed for every direction, also without an exit. "to " is the lead that DiffField leaves
    // out of the old value.
    out.push_back({name, Text(ExitText(e)), "to "});
    // A missing exit has no further fields; DiffFields then sets the other side's keywords and
    // description against nothing. An exit that leads nowhere keeps them.
    if (e.toRoom == kNoExit) continue;
    out.push_back({name + " keywords", Text(e.keywords)});
    out.push_back({name + " description", BlockLines(e.description)});
  }
  AddExtras(room.extras, out);
  out.push_back({"triggers", Text(Joined(room.triggers))});
  return out;
}

std::vector<FieldValue> MobileFields(const Mobile& mobile) {
  std::vector<FieldValue> out;
  AddRows(kMobileDiffRows, mobile, out);
  for (const NamedValue& v : mobile.namedValues) out.push_back({v.name, One(v.value)});
  out.push_back({"triggers", Text(Joined(mobile.triggers))});
  return out;
}

std::vector<FieldValue> ObjectFields(const ObjectRecord& object) {
  std::vector<FieldValue> out;
  AddRows(kObjectDiffRows, object, out);
  AddExtras(object.extras, out);
  // Affects are numbered by place, so taking one out compares those behind it with their former
  // neighbours.
  int k = 0;
  for (const ObjectAffect& a : object.affects)
    out.push_back({"affect " + std::to_string(++k),
                   One("location " + std::to_string(a.location) + " modifier " + std::to_string(a.modifier))});
  std::vector<Vnum> triggers;
  for (const ObjectTrigger& t : object.triggers) triggers.push_back(t.vnum);
  out.push_back({"triggers", Text(Joined(triggers))});
  return out;
}

// The reset commands are left out here; DiffZones compares them on its own.
std::vector<FieldValue> ZoneFields(const Zone& zone) {
  std::vector<FieldValue> out;
  AddRows(kZoneDiffRows, zone, out);
  return out;
}

std::vector<std::string> DiffFields(const std::vector<FieldValue>& was, const std::vector<FieldValue>& now) {
  std::vector<std::string> out;
  // The first field of the name is taken, so names must differ within a list for each field to
  // meet its counterpart.
  auto find = [](const std::vector<FieldValue>& in, const std::string& name) -> const FieldValue* {
    for (const FieldValue& f : in)
      if (f.name == name) return &f;
    return nullptr;
  };
  static const Lines kNone;
  for (const FieldValue& f : now) {
    // A field new in `now` is compared with no lines. If it is empty itself nothing is reported: a
    // new exit without keywords adds no entry for them.
    const FieldValue* old = find(was, f.name);
    DiffField(f.name, old ? old->lines : kNone, f.lines, out, f.lead);
  }
  // Only fields gone from `now` are left to report; the others were compared above. They come
  // last, in the order of `was`.
  for (const FieldValue& f : was)
    if (!find(now, f.name)) DiffField(f.name, f.lines, kNone, out);
  return out;
}

std::vector<std::string> DiffRooms(const Room& was, const Room& now) { return DiffFields(RoomFields(was), RoomFields(now)); }
std::vector<std::string> DiffMobiles(const Mobile& was, const Mobile& now) {
  return DiffFields(MobileFields(was), MobileFields(now));
}
std::vector<std::string> DiffObjects(const ObjectRecord& was, const ObjectRecord& now) {
  return DiffFields(ObjectFields(was), ObjectFields(now));
}

// This text is also what DiffZones matches commands by, so two commands that print alike count as
// the same one. Command M with flag 0 and arguments 3001, 2, 3005 gives "M 0 3001 2 3005".
std::string ResetCommandText(const ResetCommand& c) {
  std::string out(1, c.command);
  out += " " + std::to_string(c.ifFlag);
  // Stops at three arguments even if argCount is higher.
  for (int k = 0; k < c.argCount && k < 3; ++k) out += " " + std::to_string(c.args[static_cast<size_t>(k)]);
  const CommandTexts& t = TextsOf(c);
  if (!t.name.empty()) out += " " + t.name;
  if (!t.value.empty()) out += " " + t.value;
  return out;
}

std::vector<std::string> DiffZones(const Zone& was, const Zone& now) {
  std::vector<std::string> out = DiffFields(ZoneFields(was), ZoneFields(now));
  Lines a, b;
  for (const ResetCommand& c : was.commands) a.push_back(ResetCommandText(c));
  for (const ResetCommand& c : now.commands) b.push_back(ResetCommandText(c));
  // A command changed in any printed part finds no match and shows as one removed and one added.
  const std::vector<std::pair<size_t, size_t>> common = CommonRun(a, b);
  // Between two matched commands: those of `was` removed, those of `now` added.
  size_t i = 0, j = 0;
  // Reports what lies before the places ei and ej, removals first. A removed command is numbered
  // by its place in `was`, an added one by its place in `now`, both from 1.
  auto upTo = [&](size_t ei, size_t ej) {
    for (; i < ei; ++i) out.push_back("command " + std::to_string(i + 1) + ": " + a[i] + " removed");
    for (; j < ej; ++j) out.push_back("command " + std::to_string(j + 1) + ": " + b[j] + " added");
  };
  for (const auto& [ci, cj] : common) {
    upTo(ci, cj);
    // Steps past the matched pair, which is not reported even if its number changed.
    ++i;
    ++j;
  }
  // Reports what follows the last match, or both lists whole when nothing matched.
  upTo(a.size(), b.size());
  return out;
}

}  // namespace rk
