#include "formats/world_check.h"

#include <deque>
#include <iterator>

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

}  // namespace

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

bool IsInformation(CheckKind kind) {
  return kind == CheckKind::OneWay || kind == CheckKind::SteppedOver ||
         kind == CheckKind::LevelRange;
}

bool IsMobileKind(CheckKind kind) {
  return kind == CheckKind::BadDice || kind == CheckKind::LevelRange;
}

size_t CheckReport::Count(CheckKind kind) const {
  switch (kind) {
    case CheckKind::MissingTarget: return missingTargets.size();
    case CheckKind::OneWay: return oneWay.size();
    case CheckKind::DoorMismatch: return doorMismatches.size();
    case CheckKind::Unreachable: return unreachable.size();
    case CheckKind::RepeatedVnum: return repeated.size();
    case CheckKind::NotWhole: return notWhole.size();
    case CheckKind::SteppedOver: return steppedOver.size();
    case CheckKind::EmptyText: return emptyTexts.size();
    case CheckKind::BadDice: return badDice.size();
    case CheckKind::LevelRange: return levels.size();
  }
  return 0;
}

size_t CheckReport::Errors() const {
  size_t n = 0;
  for (int k = 0; k < kCheckKinds; ++k)
    if (!IsInformation(static_cast<CheckKind>(k))) n += Count(static_cast<CheckKind>(k));
  return n;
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

void WorldChecker::AddFindings(const RecordRef& record, const RecordFindings& found) {
  // Behind an end marker of its own file the game reads no record at all.
  Marker& marker = markers_[record.mobile ? 1 : 0];
  if (marker.line > 0 && marker.file != record.file) marker = Marker{};
  if (marker.line > 0) report_.notWhole.push_back({record, {Shortfall::BehindMarker, marker.line - record.line, 0, 0}});
  else if (!found.Whole()) report_.notWhole.push_back({record, found.shortfall});
  if (marker.line == 0 && found.endMarker >= 0) marker = Marker{record.file, record.line + found.endMarker};
  for (int at : found.steppedOver) report_.steppedOver.push_back({record, record.line + at});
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
  return links;
}

MobileFacts FactsOf(const Mobile& mobile, int line) {
  return {mobile.vnum, line, mobile.level, mobile.hitDice, mobile.damageDice};
}

void WorldChecker::AddRoom(const RoomLinks& room, const RecordFindings& found) {
  ++report_.locations;
  const RecordRef record{false, room.vnum, room.line, file};
  AddFindings(record, found);
  if (room.noName || room.noDescription) report_.emptyTexts.push_back({record, room.noName, room.noDescription});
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
  const RecordRef record{true, mobile.vnum, mobile.line, file};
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
  append(repeatedMobiles_, other.repeatedMobiles_);
  append(mobileVnums_, other.mobileVnums_);
  mobileLine_.Swap(other.mobileLine_);
  mobileFile_.Swap(other.mobileFile_);
}

CheckReport WorldChecker::Finish(std::optional<Vnum> start, bool mobilesChecked) {
  CheckReport r = std::move(report_);
  report_ = CheckReport{};
  r.mobilesChecked = mobilesChecked;
  if (mobilesChecked) {
    r.repeated.insert(r.repeated.end(), repeatedMobiles_.begin(), repeatedMobiles_.end());
  } else {
    r.badDice.clear();
    r.levels.clear();
    r.mobiles = 0;
  }
  repeatedMobiles_.clear();

  auto find = [&](Vnum vnum) -> const RoomLinks* {
    const int32_t at = roomAt_.Get(vnum);
    return at < 0 ? nullptr : &rooms_[static_cast<size_t>(at)];
  };

  for (const RoomLinks& a : rooms_) {
    for (int d = 0; d < kExitSlots; ++d) {
      const Vnum to = a.to[d];
      if (to == kNoExit || to == kNowhere) continue;
      const ExitRef here{a.vnum, d, to, a.file};
      const RoomLinks* b = find(to);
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
      const ExitRef there{b->vnum, back, a.vnum, b->file};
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

  const RoomLinks* first = start ? find(*start) : nullptr;
  if (first) {
    r.start = start;
    std::vector<bool> seen(rooms_.size(), false);
    std::deque<const RoomLinks*> queue{first};
    seen[static_cast<size_t>(first - rooms_.data())] = true;
    while (!queue.empty()) {
      const RoomLinks* a = queue.front();
      queue.pop_front();
      for (Vnum to : a->to) {
        if (to == kNoExit || to == kNowhere) continue;
        const RoomLinks* b = find(to);
        if (!b || seen[static_cast<size_t>(b - rooms_.data())]) continue;
        seen[static_cast<size_t>(b - rooms_.data())] = true;
        queue.push_back(b);
      }
    }
    for (size_t i = 0; i < rooms_.size(); ++i)
      if (!seen[i]) {
        r.unreachable.push_back(rooms_[i].vnum);
        r.unreachableFiles.push_back(rooms_[i].file);
      }
  }

  rooms_.clear();
  roomAt_.Clear();
  mobileLine_.Clear();
  mobileFile_.Clear();
  return r;
}

}  // namespace rk
