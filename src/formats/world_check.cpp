#include "formats/world_check.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <utility>

#include "formats/record_words.h"

namespace rk {

namespace {

constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 30;

bool HasDoor(int16_t doorType) { return doorType > 0; }

// Decimal digits from `pos` that fit in 16 bits; moves pos past them.
bool Digits(std::string_view text, size_t& pos) {
  const size_t from = pos;
  long value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    if (value > INT16_MAX) return false;
    ++pos;
  }
  return pos > from;
}

size_t KindSlot(LoaderKind k) { return static_cast<size_t>(k); }

// Whether a family reads a file of `kind` from record to record (its
// reading of one record can run on into the next), rather than each
// record from its own head (DikuMUD's mobiles and objects).
bool Sequential(WorldFamily f, LoaderKind kind) { return f != WorldFamily::kDiku || kind == LoaderKind::kRoom; }

// Whether a line of the bytes begins with "#" and a digit, as a record's
// head does.
bool HoldsHead(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '#' && at + 1 < bytes.size() && bytes[at + 1] >= '0' && bytes[at + 1] <= '9') return true;
    const size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return false;
}

// A loader's run over the record and the bytes behind it, in pieces that
// grow, up to where its reading ends.
BootRun RunOn(WorldFamily f, LoaderKind kind, size_t own, const MoreBytes& more) {
  // A reading out of step mostly comes back at the next record or two.
  size_t want = own * 2 + (1 << 12);
  BootRun run;
  std::string_view bytes;
  for (;;) {
    bytes = more(want);
    const bool atEnd = bytes.size() < want;
    BootMode mode;
    mode.fileEnds = atEnd;
    mode.resync = true;
    run = RunLoader(f, kind, bytes, mode);
    if (!run.wantsMore || atEnd) break;
    want *= 4;
  }
  // A reading that ends the table behind the record reads a record on only
  // when it passed the head of one.
  const bool readOn = run.consumed > own && (!run.tableEnded || HoldsHead(bytes.substr(own, run.consumed - own)));
  if (!run.stopped && readOn) {
    BootFinding on;
    on.rule = BootRule::kReadsOn;
    on.value = run.lines;
    run.findings.insert(run.findings.begin(), on);
  }
  return run;
}

FamilyBoot KeptOf(BootRun&& run, bool sequential, size_t own, int64_t offset) {
  FamilyBoot kept;
  kept.findings = std::move(run.findings);
  kept.stopped = run.stopped;
  kept.tableEnded = run.tableEnded;
  // The records a reading ran on through are none of the game's. Behind a
  // stop the game reads nothing: the records behind are checked as it
  // would read them once the stop is mended, each from its head.
  if (sequential && !run.stopped && run.consumed > own && offset >= 0)
    kept.readsUntil = offset + static_cast<int64_t>(run.consumed);
  return kept;
}

}  // namespace

bool RecordFindings::Plain() const {
  if (!Whole() || !steppedOver.empty() || endMarker >= 0) return false;
  for (const auto& b : boot)
    if (b) return false;
  return true;
}

void BootRecord(const BootPlan& plan, std::string_view record, const MoreBytes& more, RecordFindings& found,
                FamilySigns& signs, bool& death, BootLinks* links) {
  bool marked = false;
  // tbaMUD's loader first: it tells the record's marks, read as widely as
  // any, and when it reads the record as written without meeting a shape
  // the others read otherwise, their runs are spared.
  bool spareCircle = false, spareDiku = false;
  for (const WorldFamily f : {WorldFamily::kTba, WorldFamily::kCircle, WorldFamily::kDiku}) {
    if (!plan.families[FamilySlot(f)]) continue;
    if ((f == WorldFamily::kCircle && spareCircle) || (f == WorldFamily::kDiku && spareDiku)) continue;
    BootRun run = RunLoader(f, plan.kind, record, BootMode{});
    if (f == WorldFamily::kTba) {
      if (links) *links = run.links;
      if (run.findings.empty() && !run.stopped && !run.wantsMore) {
        spareCircle = run.likeCircle;
        spareDiku = run.likeDiku;
      }
      // The record's own marks rule families out for the whole world.
      if (run.signs.tbaLines) spareCircle = spareDiku = true;
      if (run.signs.circleLines) spareDiku = true;
    }
    if (!marked && f != WorldFamily::kDiku) {
      AddSigns(signs, run.signs);
      death = run.death;
      marked = true;
    } else if (!marked) {
      death = run.death;
    }
    if (run.wantsMore) run = RunOn(f, plan.kind, record.size(), more);
    if (run.findings.empty() && !run.stopped) continue;
    found.boot[FamilySlot(f)] = KeptOf(std::move(run), Sequential(f, plan.kind), record.size(), found.offset);
  }
}

RecordBoot BootFront(const BootPlan& plan, std::string_view bytes, const MoreBytes& more) {
  RecordBoot boot;
  for (int k = 0; k < kWorldFamilies; ++k) {
    if (!plan.families[static_cast<size_t>(k)]) continue;
    const WorldFamily f = static_cast<WorldFamily>(k);
    BootMode mode;
    mode.front = true;
    BootRun run = RunLoader(f, plan.kind, bytes, mode);
    if (run.wantsMore) run = RunOn(f, plan.kind, bytes.size(), more);
    if (run.findings.empty() && !run.stopped) continue;
    boot[static_cast<size_t>(k)] = KeptOf(std::move(run), Sequential(f, plan.kind), bytes.size(), 0);
  }
  return boot;
}

RecordBoot BootTail(const BootPlan& plan, const MoreBytes& more) {
  RecordBoot boot;
  for (int k = 0; k < kWorldFamilies; ++k) {
    if (!plan.families[static_cast<size_t>(k)]) continue;
    const WorldFamily f = static_cast<WorldFamily>(k);
    // Mostly a "$" line and the file's end; a table that ended early may
    // leave much behind it, of which the loaders read what they must.
    BootRun run;
    for (size_t want = 1 << 16;; want *= 4) {
      const std::string_view bytes = more(want);
      BootMode mode;
      mode.tail = true;
      mode.fileEnds = bytes.size() < want;
      run = RunLoader(f, plan.kind, bytes, mode);
      if (!run.wantsMore || mode.fileEnds) break;
    }
    if (run.findings.empty() && !run.stopped) continue;
    boot[static_cast<size_t>(k)] = KeptOf(std::move(run), Sequential(f, plan.kind), 0, -1);
  }
  return boot;
}

std::string RecordName(const RecordRef& r) {
  static constexpr const char* kNames[] = {"location ", "mobile ", "object "};
  return kNames[KindSlot(r.kind)] + std::to_string(r.vnum);
}

std::vector<Vnum> DefaultStartRooms(WorldFamily family) {
  if (family == WorldFamily::kDiku) return {3001};
  return {3001, 1204, 1202};
}

bool CheckReport::Boots() const {
  for (const BootItem& b : boot)
    if (RuleRow(b.finding.rule).weight == Weight::kWillNotBoot) return false;
  return true;
}

int32_t VnumTable::Get(Vnum v) const {
  if (v >= kLow && v <= kHigh) return table_.empty() ? none_ : table_[static_cast<size_t>(v - kLow)];
  const auto it = others_.find(v);
  return it == others_.end() ? none_ : it->second;
}

int32_t& VnumTable::At(Vnum v) {
  if (v >= kLow && v <= kHigh) {
    if (table_.empty()) table_.assign(static_cast<size_t>(kHigh - kLow + 1), none_);
    return table_[static_cast<size_t>(v - kLow)];
  }
  return others_.try_emplace(v, none_).first->second;
}

void VnumTable::Clear() {
  table_.clear();
  others_.clear();
}

void VnumTable::Swap(VnumTable& other) {
  std::swap(none_, other.none_);
  table_.swap(other.table_);
  others_.swap(other.others_);
}

int EndMarkerBehind(const std::vector<RawLine>& lines, const std::vector<RecordPiece>& pieces) {
  if (pieces.empty() || pieces.back().part != RecordPart::Lines) return -1;
  const RecordPiece& rest = pieces.back();
  for (int k = rest.first; k < rest.last && static_cast<size_t>(k) < lines.size(); ++k)
    if (EndMarkerLine(lines[static_cast<size_t>(k)].text)) return k;
  return -1;
}

int OppositeDirection(int d) {
  static constexpr int kOpposite[kExitSlots] = {2, 3, 0, 1, 5, 4};
  return kOpposite[d];
}

bool DiceRead(std::string_view dice) {
  size_t pos = 0;
  if (!Digits(dice, pos)) return false;
  if (pos >= dice.size() || (dice[pos] != 'd' && dice[pos] != 'D')) return false;
  ++pos;
  if (!Digits(dice, pos)) return false;
  if (pos >= dice.size() || dice[pos] != '+') return false;
  ++pos;
  // The loader reads the bonus as a number, so it may carry a sign.
  if (pos < dice.size() && (dice[pos] == '-' || dice[pos] == '+')) ++pos;
  return Digits(dice, pos) && pos == dice.size();
}

namespace {

bool BlankText(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

bool BlankBlock(const TextBlock& block) {
  for (const std::string& l : block.lines) {
    if (l == kEndOfText) return true;
    if (!BlankText(l)) return false;
  }
  for (const std::string& l : block.more)
    if (!BlankText(l)) return false;
  return true;
}

}  // namespace

RoomLinks LinksOf(const Room& room, int line) {
  RoomLinks links;
  links.vnum = room.vnum;
  links.line = line;
  links.zone = room.zone;
  links.noName = BlankText(room.name);
  links.noDescription = BlankBlock(room.description);
  for (int d = 0; d < kExitSlots; ++d) {
    links.to[d] = room.exits[d].toRoom;
    links.doorType[d] = room.exits[d].doorType;
    links.key[d] = room.exits[d].key;
  }
  links.death = (room.roomFlags & 2) != 0;
  return links;
}

MobileFacts FactsOf(const Mobile& mobile, int line) {
  return {mobile.vnum, line, mobile.level, mobile.hitDice, mobile.damageDice};
}

void WorldChecker::AddSigns(const FamilySigns& s) { rk::AddSigns(signs_, s); }

void WorldChecker::DropPendingEnds() {
  for (size_t f = 0; f < pendingEnd_.size(); ++f)
    if (pendingEnd_[f]) {
      boot_[f].erase(boot_[f].begin() + static_cast<std::ptrdiff_t>(*pendingEnd_[f]));
      pendingEnd_[f].reset();
    }
}

void WorldChecker::AddBoot(const RecordRef& record, bool ofRecord, int base, int64_t offset, const RecordBoot& boot) {
  if (file != readsFile_) {
    DropPendingEnds();
    readsUntil_.fill(-1);
    endTold_.fill(false);
    readsFile_ = file;
  }
  for (size_t f = 0; f < boot.size(); ++f) {
    // A record behind an end of the table found before it (plain records
    // come without their offset) makes that end one before the last record.
    if (ofRecord) pendingEnd_[f].reset();
    // A record the reading of one before it ran on through (or that lies
    // behind the file's end for the game) is none of the game's.
    if (offset >= 0 && offset < readsUntil_[f]) continue;
    if (!boot[f]) continue;
    for (const BootFinding& b : boot[f]->findings) {
      const bool end = b.rule == BootRule::kNoEnd || b.rule == BootRule::kDikuEndless;
      if (end && !ofRecord && endTold_[f]) continue;
      endTold_[f] = endTold_[f] || end;
      if (b.rule == BootRule::kTableEndsEarly) pendingEnd_[f] = boot_[f].size();
      boot_[f].push_back({record, ofRecord, base, b});
    }
    readsUntil_[f] = std::max(readsUntil_[f], boot[f]->tableEnded ? INT64_MAX : boot[f]->readsUntil);
  }
}

void WorldChecker::AddFindings(const RecordRef& record, const RecordFindings& found) {
  // Behind an end marker of its own file the game reads no record at all.
  Marker& marker = markers_[KindSlot(record.kind)];
  if (marker.line > 0 && marker.file != record.file) marker = Marker{};
  if (marker.line > 0) report_.notWhole.push_back({record, {Shortfall::BehindMarker, marker.line - record.line, 0, 0}});
  else if (!found.Whole()) report_.notWhole.push_back({record, found.shortfall});
  if (marker.line == 0 && found.endMarker >= 0) marker = Marker{record.file, record.line + found.endMarker};
  for (int at : found.steppedOver) report_.steppedOver.push_back({record, record.line + at});
  AddBoot(record, true, record.line, found.offset, found.boot);
  // The game finds records by their number in a table it takes as sorted.
  std::optional<Vnum>& last = last_[KindSlot(record.kind)];
  if (last && record.vnum < *last) report_.outOfOrder.push_back({record, *last});
  last = record.vnum;
}

void WorldChecker::AddEdge(LoaderKind kind, int base, int64_t offset, const RecordBoot& boot) {
  RecordRef where;
  where.kind = kind;
  where.line = base;
  where.file = file;
  AddBoot(where, false, base, offset, boot);
}

void WorldChecker::AddRoom(const RoomLinks& room, const RecordFindings& found) {
  ++report_.locations;
  const RecordRef record{LoaderKind::kRoom, room.vnum, room.line, file};
  AddFindings(record, found);
  if (room.noName || room.noDescription) report_.emptyTexts.push_back({record, room.noName, room.noDescription});
  roomOrder_.push_back(record);
  int32_t& at = roomAt_.At(room.vnum);  // made when first needed: a checker of mobiles alone has none
  if (at >= 0) {
    // FindRoom takes the first record with a vnum; the others are never
    // read, so they take no part in the checks between locations.
    const RoomLinks& first = rooms_[static_cast<size_t>(at)];
    report_.repeated.push_back({record, first.line, first.file});
    return;
  }
  at = static_cast<int32_t>(rooms_.size());
  rooms_.push_back(room);
  rooms_.back().file = file;
}

void WorldChecker::AddMobile(const MobileFacts& mobile, const RecordFindings& found) {
  ++report_.mobiles;
  const RecordRef record{LoaderKind::kMobile, mobile.vnum, mobile.line, file};
  AddFindings(record, found);
  int32_t& first = mobileLine_.At(mobile.vnum);
  if (first > 0) {
    repeatedMobiles_.push_back({record, first, mobileFile_.Get(mobile.vnum)});
  } else {
    first = mobile.line;
    if (file >= 0) mobileFile_.At(mobile.vnum) = file;
    mobileVnums_.push_back(mobile.vnum);
  }
  if (!DiceRead(mobile.hitDice)) report_.badDice.push_back({record, false, mobile.hitDice});
  if (!DiceRead(mobile.damageDice)) report_.badDice.push_back({record, true, mobile.damageDice});
  if (mobile.level < kLowestLevel || mobile.level > kHighestLevel)
    report_.levels.push_back({record, mobile.level});
}

void WorldChecker::AddObject(const ObjectFacts& object, const RecordFindings& found) {
  ++report_.objects;
  const RecordRef record{LoaderKind::kObject, object.vnum, object.line, file};
  AddFindings(record, found);
  int32_t& at = objectAt_.At(object.vnum);
  if (at >= 0) {
    const ObjectFacts& first = objects_[static_cast<size_t>(at)];
    repeatedObjects_.push_back({record, first.line, objectFiles_[static_cast<size_t>(at)]});
    return;
  }
  at = static_cast<int32_t>(objects_.size());
  objects_.push_back(object);
  objectFiles_.push_back(file);
}

ZoneFinder::ZoneFinder(const std::vector<Zone>& zones) : zones_(zones) {
  for (size_t z = 0; z < zones.size(); ++z)
    if (zones[z].bottom <= zones[z].top) byBottom_.push_back(static_cast<int>(z));
  std::stable_sort(byBottom_.begin(), byBottom_.end(),
                   [&](int a, int b) { return zones[static_cast<size_t>(a)].bottom < zones[static_cast<size_t>(b)].bottom; });
  for (size_t k = 1; k < byBottom_.size() && !overlap_; ++k)
    overlap_ = zones[static_cast<size_t>(byBottom_[k - 1])].top >= zones[static_cast<size_t>(byBottom_[k])].bottom;
}

int ZoneFinder::Holding(int32_t vnum) const {
  if (overlap_) return ZoneHolding(zones_, vnum);
  // The last zone whose bottom is at most the number: the only one that
  // may hold it.
  const auto after = std::upper_bound(byBottom_.begin(), byBottom_.end(), vnum, [&](int32_t v, int z) {
    return v < zones_[static_cast<size_t>(z)].bottom;
  });
  if (after == byBottom_.begin()) return -1;
  const int z = *(after - 1);
  return vnum <= zones_[static_cast<size_t>(z)].top ? z : -1;
}

RecordRef WorldChecker::FirstOf(LoaderKind kind, Vnum v) const {
  if (kind == LoaderKind::kMobile) return {kind, v, mobileLine_.Get(v), mobileFile_.Get(v)};
  const int32_t at = objectAt_.Get(v);
  if (kind != LoaderKind::kObject || at < 0) return {kind, v, 0, -1};
  return {kind, v, objects_[static_cast<size_t>(at)].line, objectFiles_[static_cast<size_t>(at)]};
}

void WorldChecker::TakeMobiles(WorldChecker& other) {
  CheckReport& from = other.report_;
  auto append = [](auto& to, auto& items) {
    to.insert(to.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    items.clear();
  };
  report_.mobiles += from.mobiles;
  from.mobiles = 0;
  append(report_.notWhole, from.notWhole);
  append(report_.steppedOver, from.steppedOver);
  append(report_.badDice, from.badDice);
  append(report_.levels, from.levels);
  append(report_.outOfOrder, from.outOfOrder);
  append(repeatedMobiles_, other.repeatedMobiles_);
  append(mobileVnums_, other.mobileVnums_);
  for (size_t f = 0; f < boot_.size(); ++f) append(boot_[f], other.boot_[f]);
  rk::AddSigns(signs_, other.signs_);
  mobileLine_.Swap(other.mobileLine_);
  mobileFile_.Swap(other.mobileFile_);
}

namespace {

// The zone of a location for grouping the unreached: the first zone that
// holds it, else its hundred.
struct ZoneKey {
  int32_t zone = 0;
  bool known = false;
  int32_t bottom = 0, top = 0;
};
ZoneKey KeyOf(const std::vector<Zone>* zones, const ZoneFinder* finder, Vnum v) {
  if (zones) {
    const int z = finder->Holding(v);
    if (z >= 0) {
      const Zone& zone = (*zones)[static_cast<size_t>(z)];
      return {zone.number, true, zone.bottom, zone.top};
    }
  }
  const int32_t hundred = v >= 0 ? v / 100 : -((-v + 99) / 100);
  return {hundred, false, hundred * 100, hundred * 100 + 99};
}

}  // namespace

namespace {

// The locations in the zones' order, as the loader reads them: one below
// the zone it is at, or above every zone, stops it.
void CheckZoneOrder(const std::vector<RecordRef>& order, const std::vector<Zone>& zones, std::vector<BootItem>& boot) {
  size_t z = 0;
  for (const RecordRef& room : order) {
    BootItem item{room, true, room.line, {}};
    if (room.vnum < zones[z].bottom) {
      item.finding.rule = BootRule::kRoomBelowZone;
      item.finding.word = "zone " + std::to_string(zones[z].number) + " (" + std::to_string(zones[z].bottom) +
                          " to " + std::to_string(zones[z].top) + ")";
      boot.push_back(item);
      continue;
    }
    size_t at = z;
    while (at < zones.size() && room.vnum > zones[at].top) ++at;
    if (at >= zones.size()) {
      item.finding.rule = BootRule::kRoomNoZone;
      boot.push_back(item);
      continue;
    }
    z = at;
  }
}

using Targets = std::vector<std::array<int32_t, kExitSlots>>;

// Each exit with its other side: a target that is no location, no way
// back, or a door that differs from the one back.
void CheckExits(const std::vector<RoomLinks>& rooms, const Targets& target, CheckReport& r) {
  for (size_t k = 0; k < rooms.size(); ++k) {
    const RoomLinks& a = rooms[k];
    for (int d = 0; d < kExitSlots; ++d) {
      const Vnum to = a.to[d];
      if (to == kNoExit || to == kNowhere) continue;
      const ExitRef here{a.vnum, d, to, a.file, a.line};
      const int32_t at = target[k][static_cast<size_t>(d)];
      const RoomLinks* b = at >= 0 ? &rooms[static_cast<size_t>(at)] : nullptr;
      if (!b) {
        r.missingTargets.push_back(here);
        continue;
      }
      const int back = OppositeDirection(d);
      if (b->to[back] != a.vnum) {
        r.oneWay.push_back(here);
        continue;
      }
      // Both sides see the pair; the side met first in this order speaks.
      if (b->vnum < a.vnum || (b->vnum == a.vnum && back < d)) continue;
      const ExitRef there{b->vnum, back, a.vnum, b->file, b->line};
      const bool doorHere = HasDoor(a.doorType[d]);
      const bool doorBack = HasDoor(b->doorType[back]);
      if (doorHere != doorBack) {
        r.doorMismatches.push_back({here, there, doorHere ? DoorMismatch::OnlyHere : DoorMismatch::OnlyBack});
      } else if (doorHere && a.doorType[d] != b->doorType[back]) {
        r.doorMismatches.push_back({here, there, DoorMismatch::DoorType, a.doorType[d], b->doorType[back]});
      } else if (doorHere && a.key[d] != b->key[back]) {
        r.doorMismatches.push_back({here, there, DoorMismatch::Key, a.key[d], b->key[back]});
      }
    }
  }
}

// The rooms reached from the starts along the exits.
std::vector<uint8_t> Reached(const Targets& target, const std::vector<size_t>& starts) {
  std::vector<uint8_t> reached(target.size(), 0);
  std::vector<uint32_t> queue;
  queue.reserve(target.size());
  for (size_t s : starts)
    if (!reached[s]) {
      reached[s] = 1;
      queue.push_back(static_cast<uint32_t>(s));
    }
  for (size_t q = 0; q < queue.size(); ++q)
    for (const int32_t b : target[queue[q]])
      if (b >= 0 && !reached[static_cast<size_t>(b)]) {
        reached[static_cast<size_t>(b)] = 1;
        queue.push_back(static_cast<uint32_t>(b));
      }
  return reached;
}

// The rooms from which a way leads to a start, along the exits taken
// backward.
std::vector<uint8_t> Returning(const Targets& target, const std::vector<size_t>& starts) {
  const size_t n = target.size();
  std::vector<uint32_t> firstIn(n + 1, 0);
  for (size_t a = 0; a < n; ++a)
    for (const int32_t b : target[a])
      if (b >= 0) ++firstIn[static_cast<size_t>(b) + 1];
  for (size_t k = 0; k < n; ++k) firstIn[k + 1] += firstIn[k];
  std::vector<uint32_t> from(firstIn[n]);
  {
    std::vector<uint32_t> fill(firstIn.begin(), firstIn.end() - 1);
    for (size_t a = 0; a < n; ++a)
      for (const int32_t b : target[a])
        if (b >= 0) from[fill[static_cast<size_t>(b)]++] = static_cast<uint32_t>(a);
  }
  std::vector<uint8_t> returns(n, 0);
  std::vector<uint32_t> queue;
  for (size_t s : starts)
    if (!returns[s]) {
      returns[s] = 1;
      queue.push_back(static_cast<uint32_t>(s));
    }
  for (size_t q = 0; q < queue.size(); ++q) {
    const size_t b = queue[q];
    for (uint32_t k = firstIn[b]; k < firstIn[b + 1]; ++k) {
      const size_t a = from[k];
      if (returns[a]) continue;
      returns[a] = 1;
      queue.push_back(static_cast<uint32_t>(a));
    }
  }
  return returns;
}

// The unreached, by zone: a zone of which nothing is reached is told as a
// whole (something other than exits may lead there), the others' unreached
// locations one by one.
void GroupUnreached(const std::vector<RoomLinks>& rooms, const std::vector<uint8_t>& reached,
                    const std::vector<Zone>* zoneTable, CheckReport& r) {
  const size_t n = rooms.size();
  std::map<std::pair<int32_t, bool>, size_t> zoneAt;
  std::vector<UnreachedZone> zones;
  std::vector<bool> zoneReached;
  std::vector<size_t> zoneOf(n);
  std::optional<std::pair<int32_t, bool>> lastKey;
  size_t lastAt = 0;
  std::optional<ZoneFinder> finder;
  if (zoneTable) finder.emplace(*zoneTable);
  for (size_t a = 0; a < n; ++a) {
    const ZoneKey key = KeyOf(zoneTable, finder ? &*finder : nullptr, rooms[a].vnum);
    // Locations mostly come zone by zone.
    if (!lastKey || *lastKey != std::pair{key.zone, key.known}) {
      auto [it, added] = zoneAt.try_emplace({key.zone, key.known}, zones.size());
      lastKey = std::pair{key.zone, key.known};
      lastAt = it->second;
      if (added) {
        zones.push_back({key.zone, key.known, key.bottom, key.top, 0,
                         {LoaderKind::kRoom, rooms[a].vnum, rooms[a].line, rooms[a].file}});
        zoneReached.push_back(false);
      }
    }
    zoneOf[a] = lastAt;
    if (reached[a]) zoneReached[lastAt] = true;
    else ++zones[lastAt].locations;
  }
  for (size_t a = 0; a < n; ++a)
    if (!reached[a] && zoneReached[zoneOf[a]])
      r.unreachable.push_back({LoaderKind::kRoom, rooms[a].vnum, rooms[a].line, rooms[a].file});
  for (size_t z = 0; z < zones.size(); ++z)
    if (!zoneReached[z]) r.unreachedZones.push_back(zones[z]);
}

}  // namespace

void WorldChecker::FinishRecords(const CheckSetup& setup, CheckReport& r) {
  DropPendingEnds();
  readsFile_ = -1;
  readsUntil_.fill(-1);
  endTold_.fill(false);
  r.family = setup.family;
  r.mobilesChecked = setup.mobilesChecked;
  r.objectsChecked = setup.objectsChecked;
  r.boot = std::move(boot_[FamilySlot(setup.family)]);
  for (auto& b : boot_) b.clear();
  if (setup.mobilesChecked) r.repeated.insert(r.repeated.end(), repeatedMobiles_.begin(), repeatedMobiles_.end());
  r.repeated.insert(r.repeated.end(), repeatedObjects_.begin(), repeatedObjects_.end());
  if (!setup.mobilesChecked) {
    r.badDice.clear();
    r.levels.clear();
    r.mobiles = 0;
  }
  repeatedMobiles_.clear();
  repeatedObjects_.clear();
  if (setup.zones && !setup.zones->empty()) CheckZoneOrder(roomOrder_, *setup.zones, r.boot);
  if (setup.family != WorldFamily::kDiku) {
    const auto none = [&r](LoaderKind kind, int count, bool read) {
      if (!read || count > 0) return;
      BootItem item;
      item.record.kind = kind;
      item.ofRecord = false;
      item.finding.rule = BootRule::kNoRecords;
      r.boot.push_back(item);
    };
    none(LoaderKind::kRoom, r.locations, true);
    none(LoaderKind::kMobile, r.mobiles, setup.mobilesChecked);
    none(LoaderKind::kObject, r.objects, setup.objectsChecked);
  }
}

CheckReport WorldChecker::Finish(const CheckSetup& setup) {
  CheckReport r = std::move(report_);
  report_ = CheckReport{};
  FinishRecords(setup, r);
  auto find = [&](Vnum vnum) -> const RoomLinks* {
    const int32_t at = roomAt_.Get(vnum);
    return at < 0 ? nullptr : &rooms_[static_cast<size_t>(at)];
  };
  // tbaMUD reads an exit to 0 as none.
  if (setup.family == WorldFamily::kTba) {
    const bool zeroExists = find(0) != nullptr;
    for (RoomLinks& a : rooms_)
      for (int d = 0; d < kExitSlots; ++d)
        if (a.to[d] == 0) {
          if (zeroExists) r.zeroTargets.push_back({a.vnum, d, 0, a.file, a.line});
          a.to[d] = kNowhere;
        }
  }
  // Each exit's target as a place in rooms_, -1 for none: looked up once.
  Targets target(rooms_.size());
  for (size_t k = 0; k < rooms_.size(); ++k)
    for (int d = 0; d < kExitSlots; ++d) {
      const Vnum to = rooms_[k].to[d];
      target[k][static_cast<size_t>(d)] = to == kNoExit || to == kNowhere ? -1 : roomAt_.Get(to);
    }
  CheckExits(rooms_, target, r);

  // Reach from the start locations, and the way back to them: an exit from
  // a room with a way back into one without is a trap, unless it is meant
  // as a death trap.
  std::vector<size_t> starts;
  for (const Vnum v : setup.starts) {
    const RoomLinks* s = find(v);
    r.starts.push_back({v, s != nullptr});
    if (s) starts.push_back(static_cast<size_t>(s - rooms_.data()));
  }
  if (!starts.empty()) {
    r.reachChecked = true;
    const std::vector<uint8_t> reached = Reached(target, starts);
    const std::vector<uint8_t> returns = Returning(target, starts);
    for (size_t a = 0; a < rooms_.size(); ++a) {
      if (!reached[a] || !returns[a]) continue;
      for (int d = 0; d < kExitSlots; ++d) {
        const int32_t b = target[a][d];
        if (b < 0 || returns[static_cast<size_t>(b)] || rooms_[static_cast<size_t>(b)].death) continue;
        r.traps.push_back({{rooms_[a].vnum, d, rooms_[a].to[d], rooms_[a].file, rooms_[a].line}});
      }
    }
    GroupUnreached(rooms_, reached, setup.zones, r);
  }

  rooms_.clear();
  roomOrder_.clear();
  roomAt_.Clear();
  mobileLine_.Clear();
  mobileFile_.Clear();
  objectAt_.Clear();
  last_.fill(std::nullopt);
  return r;
}

}  // namespace rk
