#include "commands/check_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <exception>
#include <iterator>
#include <map>
#include <unordered_map>
#include <tuple>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "commands/lifecycle.h"
#include "commands/world_start.h"
#include "core/settings.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "files/check_reading.h"
#include "files/world_files.h"
#include "files/world_zones.h"
#include "formats/object_check.h"
#include "formats/family_names.h"
#include "formats/records.h"
#include "platform/console.h"
#include "platform/files.h"

namespace rk {

namespace {

// The widest line at the prompt: the screen's last column stays free.
constexpr size_t kReportWidth = kScreenWidth - 1;

// A report line broken at blanks to fit the screen, each further piece
// indented two blanks deeper than the line itself.
std::vector<std::string> ScreenLines(const std::string& line) {
  const size_t indent = std::min(line.find_first_not_of(' '), line.size()) + 2;
  std::vector<std::string> pieces;
  std::string rest = line;
  while (rest.size() > kReportWidth) {
    size_t cut = rest.rfind(' ', kReportWidth);
    if (cut == std::string::npos || cut <= indent) cut = kReportWidth;
    pieces.push_back(rest.substr(0, cut));
    const size_t next = rest.find_first_not_of(' ', cut);
    rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
  }
  pieces.push_back(rest);
  return pieces;
}
constexpr const char* kUsage =
    "usage: roomkit --check [--all] [--json] [--start N,M] WORLD[.WLD] [MOBILES[.MOB]] | DIR";

constexpr Weight kStop = Weight::kWillNotBoot;
constexpr Weight kDrop = Weight::kDisabledAtBoot;
constexpr Weight kPlay = Weight::kWrongInPlay;
constexpr Weight kInfo = Weight::kInformation;

std::string Num(long v) { return std::to_string(v); }

std::string Count(long n, const std::string& what) { return Num(n) + " " + what + (n == 1 ? "" : "s"); }

const char* DirName(int d) { return DirectionNames[static_cast<size_t>(d)]; }

// A report can hold tens of thousands of lines: each is built in a buffer
// used again for the next, without temporaries. Append adds its pieces to
// `s`, numbers written in place.
void AppendNum(std::string& s, long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}
template <typename... Pieces>
void Append(std::string& s, const Pieces&... pieces) {
  auto one = [&s](const auto& p) {
    if constexpr (std::is_integral_v<std::decay_t<decltype(p)>>) AppendNum(s, static_cast<long>(p));
    else s += p;
  };
  (one(pieces), ...);
}

// One finding as the report lists it.
struct Item {
  std::string file;
  int line = 0;
  std::string record;
  std::string text;
};
// Where a group hands its findings, one at a time.
using Put = std::function<void(const Item&)>;

const std::string& FileName(const CheckResult& r, int32_t file) {
  static const std::string kNone;
  return file >= 0 && static_cast<size_t>(file) < r.files.size() ? r.files[static_cast<size_t>(file)] : kNone;
}
void Place(const CheckResult& r, const RecordRef& record, Item& it) {
  it.file = FileName(r, record.file);
  it.line = record.line;
  it.record = RecordName(record);
}
void Place(const CheckResult& r, const ExitRef& e, Item& it) {
  it.file = FileName(r, e.file);
  it.line = e.line;
  it.record.clear();
  Append(it.record, "location ", e.room);
}

void AppendMismatch(std::string& s, const DoorMismatch& m) {
  const char* here = DirName(m.here.dir);
  const char* back = DirName(m.back.dir);
  const int room = m.back.room;
  switch (m.what) {
    case DoorMismatch::OnlyHere: Append(s, here, " has a door, ", room, " ", back, " has none."); break;
    case DoorMismatch::OnlyBack: Append(s, here, " has no door, ", room, " ", back, " has one."); break;
    case DoorMismatch::DoorType:
      Append(s, here, " has door type ", m.hereValue, ", ", room, " ", back, " has type ", m.backValue, ".");
      break;
    case DoorMismatch::Key:
      Append(s, here, " has key ", m.hereValue, ", ", room, " ", back, " has key ", m.backValue, ".");
      break;
  }
}

void AppendNotWhole(std::string& s, const NotWholeRecord& x) {
  const int line = x.record.line + x.why.line;
  const bool mobile = x.record.kind == LoaderKind::kMobile;
  switch (x.why.what) {
    case Shortfall::NoEnd: s += mobile ? "\"E\" not found." : "\"S\" not found."; break;
    case Shortfall::OpenText: Append(s, "the text from line ", line, " has no \"~\"."); break;
    case Shortfall::ShortLine:
      // More words than the classic layout's line and fewer than tbaMUD's:
      // the line fits neither.
      if (const int classic = mobile ? 4 : 3; x.why.count > classic)
        Append(s, "line ", line, " holds ", x.why.count, " numbers, which fit neither layout (", classic, " or ",
               x.why.wanted, ").");
      else
        Append(s, "line ", line, " holds ", x.why.count, " of its ", x.why.wanted, " numbers.");
      break;
    case Shortfall::ShortNumbers: Append(s, "its numbers stop short at line ", line, "."); break;
    case Shortfall::BehindMarker: Append(s, "stands behind the end marker at line ", line, "; the game never reads it."); break;
    case Shortfall::None: break;
  }
}

// The records not read whole, those behind an end marker or the others.
size_t NotWholeCount(const CheckResult& r, bool behind) {
  return static_cast<size_t>(std::count_if(r.world.notWhole.begin(), r.world.notWhole.end(), [behind](const auto& x) {
    return (x.why.what == Shortfall::BehindMarker) == behind;
  }));
}
void ListNotWhole(const CheckResult& r, const Put& put, bool behind) {
  Item it;
  for (const NotWholeRecord& x : r.world.notWhole) {
    if ((x.why.what == Shortfall::BehindMarker) != behind) continue;
    it.text.clear();
    Place(r, x.record, it);
    AppendNotWhole(it.text, x);
    put(it);
  }
}

// A kind of finding of the world checker: its row, how many there are,
// and its findings as the report lists them.
struct ReportKind {
  CheckKindRow row;
  size_t (*count)(const CheckResult& r);
  void (*list)(const CheckResult& r, const Put& put);
};

// Each finding of a list, placed at its record and told by `tell`.
template <typename List, typename Tell>
void Each(const CheckResult& r, const List& items, const Put& put, Tell tell) {
  Item it;
  for (const auto& x : items) {
    it.text.clear();
    tell(r, x, it);
    put(it);
  }
}

// The start locations: the first must exist for CircleMUD and tbaMUD to
// boot (check_start_rooms); the others fall back to it with a log line.
// DikuMUD boots without its 3001, and fails when a player enters there.
size_t MissingStarts(const CheckResult& r, bool first) {
  size_t n = 0;
  for (size_t k = 0; k < r.world.starts.size(); ++k)
    if (!r.world.starts[k].found && (k == 0) == first) ++n;
  return n;
}
void ListStarts(const CheckResult& r, const Put& put, bool first) {
  const std::string name = FamilyName(r.world.family);
  for (size_t k = 0; k < r.world.starts.size(); ++k) {
    if (r.world.starts[k].found || (k == 0) != first) continue;
    std::string text = "it does not exist";
    if (r.world.family == WorldFamily::kDiku) text += ": players enter the game there.";
    else if (first) text += "; " + name + " stops (\"Mortal start room does not exist\").";
    else text += "; " + name + " puts those players at the first start location instead.";
    put({{}, 0, "start location " + Num(r.world.starts[k].vnum), text});
  }
}

// In the order the report lists them within a weight.
const ReportKind kReportKinds[] = {
    // index_boot opens each index and each file it lists, and stops on one
    // it cannot open.
    {{"file-missing", "Files the game opens that are not there", {kStop, kStop, kStop},
      "index_boot: \"SYSERR: %s: %s\" on a listed file it cannot open, then exit(1)"},
     [](const CheckResult& r) { return r.missingFiles.size(); },
     [](const CheckResult& r, const Put& put) {
       const std::string name = FamilyName(r.world.family);
       Each(r, r.missingFiles, put, [&name](const CheckResult&, const CheckResult::MissingFile& m, Item& it) {
         it.file = m.listedIn.empty() ? m.file : m.listedIn;
         it.line = 0;
         it.record.clear();
         if (m.listedIn.empty()) Append(it.text, "the index is not there; ", name, " stops.");
         else Append(it.text, "lists ", m.file, ", which is not there; ", name, " stops.");
       });
     }},
    {{"start-missing", "Start locations that do not exist", {kPlay, kStop, kStop},
      "check_start_rooms: \"Mortal start room does not exist\", exit(1); DikuMUD puts players at "
      "real_room(3001) all the same"},
     [](const CheckResult& r) { return MissingStarts(r, true); },
     [](const CheckResult& r, const Put& put) { ListStarts(r, put, true); }},
    {{"start-fallback", "Further start locations that do not exist", {kPlay, kDrop, kDrop},
      "check_start_rooms: \"Immort start room does not exist\" / \"Frozen start room does not exist\": the "
      "mortal start room instead"},
     [](const CheckResult& r) { return MissingStarts(r, false); },
     [](const CheckResult& r, const Put& put) { ListStarts(r, put, false); }},
    {{"missing-target", "Exits to locations that do not exist", {kDrop, kDrop, kDrop},
      "renum_world: real_room of the exit's room is NOWHERE, and the exit leads nowhere"},
     [](const CheckResult& r) { return r.world.missingTargets.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.missingTargets, put, [](const CheckResult& c, const ExitRef& e, Item& it) {
         Place(c, e, it);
         Append(it.text, DirName(e.dir), " leads to ", e.target, ", which does not exist.");
       });
     }},
    {{"zero-target", "Exits to 0, which tbaMUD reads as none", {kPlay, kPlay, kPlay},
      "setup_dir: a to_room of 0, as of -1, is NOWHERE in tbaMUD"},
     [](const CheckResult& r) { return r.world.zeroTargets.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.zeroTargets, put, [](const CheckResult& c, const ExitRef& e, Item& it) {
         Place(c, e, it);
         Append(it.text, DirName(e.dir), " leads to 0, which tbaMUD reads as no exit.");
       });
     }},
    {{"door-mismatch", "Doors that do not match the other side", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.doorMismatches.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.doorMismatches, put, [](const CheckResult& c, const DoorMismatch& m, Item& it) {
         Place(c, m.here, it);
         AppendMismatch(it.text, m);
       });
     }},
    {{"trap-exit", "Exits into locations with no way back", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.traps.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.traps, put, [](const CheckResult& c, const TrapExit& t, Item& it) {
         Place(c, t.exit, it);
         Append(it.text, DirName(t.exit.dir), " leads into ", t.exit.target,
                ", from which no way leads back to the start locations (and it is no death trap).");
       });
     }},
    {{"unreachable", "Locations not reached from the start locations", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.unreachable.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.unreachable, put, [](const CheckResult& c, const RecordRef& x, Item& it) {
         Place(c, x, it);
         it.text = "no exit leads there from the start locations, though its zone is reached.";
       });
     }},
    {{"repeated", "Numbers used twice (Roomkit edits the first record)", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.repeated.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.repeated, put, [](const CheckResult& c, const RepeatedVnum& x, Item& it) {
         Place(c, x.record, it);
         Append(it.text, "repeats the one at line ", x.firstLine);
         if (x.firstFile != x.record.file && !FileName(c, x.firstFile).empty())
           Append(it.text, " of ", FileName(c, x.firstFile));
         it.text += ".";
       });
     }},
    {{"out-of-order", "Numbers out of order (the game looks records up in a sorted table)", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.outOfOrder.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.outOfOrder, put, [](const CheckResult& c, const OutOfOrder& x, Item& it) {
         Place(c, x.record, it);
         Append(it.text, "comes behind ", x.before, ": the game's lookup by number can miss it.");
       });
     }},
    // The game shows such a location's name or description empty.
    {{"empty-text", "Locations without a name or a description", {kPlay, kPlay, kPlay}},
     [](const CheckResult& r) { return r.world.emptyTexts.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.emptyTexts, put, [](const CheckResult& c, const EmptyTexts& x, Item& it) {
         Place(c, x.record, it);
         it.text = x.name && x.description ? "it has no name and no description."
                   : x.name                ? "it has no name."
                                           : "it has no description.";
       });
     }},
    {{"one-way", "One-way exits", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return r.world.oneWay.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.oneWay, put, [](const CheckResult& c, const ExitRef& e, Item& it) {
         Place(c, e, it);
         Append(it.text, DirName(e.dir), " leads to ", e.target, ", which has no exit ",
                DirName(OppositeDirection(e.dir)), " back.");
       });
     }},
    {{"zone-unreached", "Zones no exit reaches from the start locations (portals, teleports or scripts may)",
      {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return r.world.unreachedZones.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.unreachedZones, put, [](const CheckResult& c, const UnreachedZone& z, Item& it) {
         Place(c, z.first, it);
         it.record.clear();
         if (z.zoneKnown) Append(it.record, "zone ", z.zone);
         else Append(it.record, "locations ", z.bottom, " to ", z.top);
         Append(it.text, "no exit reaches its ", Count(z.locations, "location"));
         if (z.zoneKnown) Append(it.text, " (", z.bottom, " to ", z.top, ")");
         it.text += ".";
       });
     }},
    {{"not-whole", "Records Roomkit does not read whole (it saves them as they stand)", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return NotWholeCount(r, false); },
     [](const CheckResult& r, const Put& put) { ListNotWhole(r, put, false); }},
    // The end marker itself is the loaders' finding; these are what it hides.
    {{"behind-marker", "Records behind an end marker (the game never reads them)", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return NotWholeCount(r, true); },
     [](const CheckResult& r, const Put& put) { ListNotWhole(r, put, true); }},
    {{"stepped-over", "Lines Roomkit steps over", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return r.world.steppedOver.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.steppedOver, put, [](const CheckResult& c, const SteppedLine& x, Item& it) {
         Place(c, x.record, it);
         Append(it.text, "line ", x.line, " stepped over.");
       });
     }},
    {{"bad-dice", "Dice Roomkit does not read as count d sides + bonus", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return r.world.badDice.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.badDice, put, [](const CheckResult& c, const BadDice& x, Item& it) {
         Place(c, x.record, it);
         const char* which = x.damage ? "damage dice" : "hit dice";
         if (x.text.empty()) Append(it.text, "it has no ", which, ".");
         else Append(it.text, "it has ", which, " \"", x.text, "\".");
       });
     }},
    {{"level", "Mobile levels outside 0 to 30", {kInfo, kInfo, kInfo}},
     [](const CheckResult& r) { return r.world.levels.size(); },
     [](const CheckResult& r, const Put& put) {
       Each(r, r.world.levels, put, [](const CheckResult& c, const LevelOutOfRange& x, Item& it) {
         Place(c, x.record, it);
         Append(it.text, "it is level ", x.level, ".");
       });
     }},
};

// A group of the report: one kind of finding and its weight. The findings
// of loaders and resets can say the same of one record at many lines; those
// are told once (`join`).
struct ReportGroup {
  Weight weight;
  const char* key;
  const char* heading;
  size_t count;
  bool join;
  std::function<void(const Put&)> list;
};

const char* KindWord(LoaderKind k) {
  static constexpr const char* kWords[] = {"locations", "mobiles", "objects"};
  return kWords[static_cast<size_t>(k)];
}

// Every group of the report with findings, in the report's order: the
// loaders' rules, then the world's kinds, then the zones', each weight
// in turn.
std::vector<ReportGroup> GroupsOf(const CheckResult& r) {
  const WorldFamily family = r.world.family;
  std::vector<ReportGroup> groups;
  for (const BootRuleRow& row : BootRuleRows()) {
    const BootRule rule = row.rule;
    size_t n = 0;
    for (const BootItem& b : r.world.boot) n += b.finding.rule == rule;
    for (const ZoneBootItem& z : r.zones.boot) n += z.finding.rule == rule;
    if (n == 0) continue;
    groups.push_back({row.weight, row.key, row.heading, n, true, [&r, rule, family](const Put& put) {
                        Item item;
                        for (const BootItem& b : r.world.boot) {
                          if (b.finding.rule != rule) continue;
                          item.file = FileName(r, b.record.file);
                          item.line = b.base + b.finding.line;
                          item.record = b.ofRecord ? RecordName(b.record) : std::string();
                          item.text = BootText(b.finding, family, b.base);
                          if (rule == BootRule::kNoRecords) {
                            item.line = 0;
                            item.record = KindWord(b.record.kind);
                          }
                          put(item);
                        }
                        for (const ZoneBootItem& z : r.zones.boot)
                          if (z.finding.rule == rule)
                            put({z.file, z.finding.line + 1, z.zoneKnown ? "zone " + Num(z.zone) : std::string(),
                                 BootText(z.finding, family, 1)});
                      }});
  }
  for (const ReportKind& kind : kReportKinds) {
    const size_t n = kind.count(r);
    if (n == 0) continue;
    groups.push_back({kind.row.weight[FamilySlot(family)], kind.row.key, kind.row.heading, n, false,
                      [&r, &kind](const Put& put) { kind.list(r, put); }});
  }
  // The zones' findings stand in the order of the kinds: each kind's are a
  // run of them.
  const std::array<size_t, kZoneCheckKinds> counts = r.zones.Counts();
  size_t first = 0;
  for (int k = 0; k < kZoneCheckKinds; ++k) {
    const size_t n = counts[static_cast<size_t>(k)];
    first += n;
    if (n == 0) continue;
    const CheckKindRow& row = ZoneKindRow(static_cast<ZoneCheckKind>(k));
    groups.push_back({row.weight[FamilySlot(family)], row.key, row.heading, n, true,
                      [&r, from = first - n, n](const Put& put) {
                        for (size_t i = from; i < from + n; ++i) {
                          const ZoneFinding& f = r.zones.findings[i];
                          put({f.file, f.line, f.record, f.text});
                        }
                      }});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const ReportGroup& a, const ReportGroup& b) { return a.weight < b.weight; });
  return groups;
}

std::array<size_t, kWeights> Totals(const std::vector<ReportGroup>& groups) {
  std::array<size_t, kWeights> totals{};
  for (const ReportGroup& g : groups) totals[WeightSlot(g.weight)] += g.count;
  return totals;
}

// A finding's line: "file:line: record: text", the lines of findings that
// say the same of the same record in the same file joined
// ("zon/30.zon:12,40: zone 30: ...").
void AppendItem(std::string& s, const Item& item, const std::vector<int>& lines) {
  if (!item.file.empty()) {
    s += item.file;
    for (size_t k = 0; k < lines.size(); ++k) Append(s, k == 0 ? ":" : ",", lines[k]);
    s += ": ";
  }
  if (!item.record.empty()) Append(s, item.record, ": ");
  s += item.text;
}

// The findings of a group with the same file, record and text as one, in
// the order of their first.
struct ItemKey {
  std::string_view file, record, text;
  bool operator==(const ItemKey&) const = default;
};
struct ItemKeyHash {
  size_t operator()(const ItemKey& k) const {
    const std::hash<std::string_view> h;
    return h(k.file) ^ (h(k.record) * 31) ^ (h(k.text) * 1000003);
  }
};
std::vector<std::pair<Item, std::vector<int>>> Joined(const std::vector<Item>& items) {
  std::vector<std::pair<Item, std::vector<int>>> out;
  std::unordered_map<ItemKey, size_t, ItemKeyHash> at;
  at.reserve(items.size());
  for (const Item& item : items) {
    auto [it, added] = at.try_emplace({item.file, item.record, item.text}, out.size());
    if (added) out.push_back({item, {}});
    if (item.line > 0) out[it->second].second.push_back(item.line);
  }
  return out;
}

constexpr std::array<const char*, kWeights> kWeightHeadings = {"Will not boot", "Disabled at boot", "Wrong in play",
                                                             "Information"};

}  // namespace

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  static constexpr char kHex[] = "0123456789abcdef";
  auto escaped = [&out](unsigned c) {
    out += "\\u00";
    out += kHex[(c >> 4) & 15];
    out += kHex[c & 15];
  };
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7f) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default: escaped(c);
      }
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // A whole UTF-8 sequence stands as it is; any other byte is the
      // character of ISO 8859-1 it stands for.
      const int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
      bool valid = len > 0 && i + static_cast<size_t>(len) <= s.size() && c >= 0xC2 && c <= 0xF4;
      for (int k = 1; valid && k < len; ++k)
        valid = (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) == 0x80;
      if (valid) {
        out.append(s.substr(i, static_cast<size_t>(len)));
        i += static_cast<size_t>(len);
      } else {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        ++i;
      }
    }
  }
  return out + "\"";
}

const CheckKindRow* FindCheckKind(std::string_view key) {
  for (const ReportKind& kind : kReportKinds)
    if (key == kind.row.key) return &kind.row;
  for (int k = 0; k < kZoneCheckKinds; ++k)
    if (key == ZoneKindRow(static_cast<ZoneCheckKind>(k)).key) return &ZoneKindRow(static_cast<ZoneCheckKind>(k));
  return nullptr;
}

int CheckStatus(const CheckResult& r) {
  const std::array<size_t, kWeights> totals = Totals(GroupsOf(r));
  if (totals[WeightSlot(Weight::kWillNotBoot)] > 0) return kCheckNoBoot;
  if (totals[WeightSlot(Weight::kDisabledAtBoot)] + totals[WeightSlot(Weight::kWrongInPlay)] > 0) return kCheckErrors;
  return kCheckClean;
}

void WriteCheckReport(const CheckResult& r, const CheckOptions& o, const ReportSink& out) {
  const CheckReport& w = r.world;
  const std::string family = FamilyName(w.family);
  std::string counts = Count(w.locations, "location");
  counts += w.mobilesChecked ? ", " + Count(w.mobiles, "mobile") : std::string(", mobiles not checked");
  if (w.objectsChecked) counts += ", " + Count(w.objects, "object");
  if (r.zones.zonesChecked) counts += ", " + Count(r.zoneCount, "zone");
  out("Checked " + r.checked + " as " + family + "'s world" + (r.familyNamed ? " (named in MUDDEFS.MUD)" : "") +
          ": " + counts + ".",
      ReportLine::Text);
  std::string starts;
  for (const StartRoom& s : w.starts) starts += (starts.empty() ? "" : ", ") + Num(s.vnum);
  out("Start locations: " + starts + " (" + r.startsFrom + ")" +
          (w.reachChecked ? "." : ": none exists, so reach is not checked."),
      ReportLine::Text);
  if (!r.zones.zonesChecked) out("No zone file: the resets and the zones' order are not checked.", ReportLine::Text);
  if (!w.objectsChecked) out("No object file: objects, keys and wear positions are not checked.", ReportLine::Text);
  const std::vector<ReportGroup> groups = GroupsOf(r);
  const std::array<size_t, kWeights> totals = Totals(groups);
  const size_t stops = totals[WeightSlot(Weight::kWillNotBoot)];
  out(stops == 0 ? family + " will boot this world."
                 : family + " will not boot this world: " + Count(static_cast<long>(stops), "finding") +
                       (stops == 1 ? " stops" : " stop") + " it.",
      ReportLine::Text);

  bool listing = true;
  std::string line;
  for (int k = 0; k < kWeights && listing; ++k) {
    const Weight weight = static_cast<Weight>(k);
    if (totals[static_cast<size_t>(k)] == 0) continue;
    if (weight == Weight::kInformation && !o.all) break;
    out("", ReportLine::Text);
    const size_t total = totals[static_cast<size_t>(k)];
    listing = out(std::string(kWeightHeadings[static_cast<size_t>(k)]) + " (" + Num(static_cast<long>(total)) + "):",
                  ReportLine::Heading);
    for (const ReportGroup& g : groups) {
      if (g.weight != weight || !listing) continue;
      listing = out("  " + std::string(g.heading) + " (" + Num(static_cast<long>(g.count)) + "):", ReportLine::Heading);
      if (!listing) break;
      if (!g.join) {
        // Each finding straight to its line, while the listing goes on.
        std::vector<int> lines(1);
        g.list([&](const Item& item) {
          if (!listing) return;
          line.assign("    ");
          lines[0] = item.line;
          AppendItem(line, item, item.line > 0 ? lines : std::vector<int>{});
          listing = out(line, ReportLine::Finding);
        });
        continue;
      }
      std::vector<Item> items;
      g.list([&items](const Item& item) { items.push_back(item); });
      for (const auto& [item, lines] : Joined(items)) {
        if (!listing) break;
        line.assign("    ");
        AppendItem(line, item, lines);
        listing = out(line, ReportLine::Finding);
      }
    }
  }
  const size_t information = totals[WeightSlot(Weight::kInformation)];
  if (!o.all && information > 0) {
    out("", ReportLine::Text);
    out("Information (" + Num(static_cast<long>(information)) + "; " + o.listAll + " lists it):", ReportLine::Count);
    size_t width = 0;
    for (const ReportGroup& g : groups)
      if (g.weight == Weight::kInformation) width = std::max(width, std::string(g.heading).size());
    for (const ReportGroup& g : groups)
      if (g.weight == Weight::kInformation)
        out("  " + PadRight(g.heading, width + 1) + Num(static_cast<long>(g.count)), ReportLine::Count);
  }
  out("", ReportLine::Text);
  std::string summary = "Found: ";
  for (int k = 0; k < kWeights; ++k) {
    if (k > 0) summary += k == kWeights - 1 ? "; " : ", ";
    summary += Num(static_cast<long>(totals[static_cast<size_t>(k)])) + " " + WeightName(static_cast<Weight>(k));
  }
  out(summary + ".", ReportLine::Count);
}

void WriteCheckJson(const CheckResult& r, const ReportSink& out) {
  std::string line;
  for (const ReportGroup& g : GroupsOf(r)) {
    g.list([&](const Item& item) {
      line.assign("{\"weight\":");
      line += JsonString(WeightName(g.weight));
      Append(line, ",\"kind\":", JsonString(g.key), ",\"file\":",
             item.file.empty() ? std::string("null") : JsonString(item.file), ",\"line\":");
      if (item.line > 0) AppendNum(line, item.line);
      else line += "null";
      Append(line, ",\"record\":", item.record.empty() ? std::string("null") : JsonString(item.record),
             ",\"text\":", JsonString(item.text), "}");
      out(line, ReportLine::Finding);
    });
  }
}

namespace {

// What the reading of a world gathers for its report.
struct Gathered {
  WorldChecker checker;
  std::vector<std::string> files;  // by the numbers the checker's findings carry
  std::vector<std::string> checked;  // the files or folders named in the first line
  bool directory = false;
  bool mobilesRead = false;
  bool objectsRead = false;
  bool zonesRead = false;
  std::vector<Zone> zones;
  std::vector<std::pair<std::string, std::string>> zoneFiles;  // name and bytes
  std::vector<CheckResult::MissingFile> missingFiles;
  std::vector<ObjectNumbers> objectRecords;  // for the records' own checks
  std::vector<int32_t> objectFiles;         // each one's file
  FamilySet families{true, true, true};  // whose loaders run
};

// The index of a world directory's folder, and the files it lists, that
// are not there.
void AddMissing(Gathered& g, const char* folder, bool indexFound, const std::vector<std::string>& missing) {
  const std::string index = std::string(folder) + "/" + kIndexName;
  if (!indexFound) g.missingFiles.push_back({index, ""});
  for (const std::string& m : missing) g.missingFiles.push_back({m, index});
}

// The families whose loaders run: a world directory is kept by CircleMUD or
// tbaMUD, never by DikuMUD, unless the Family setting names DikuMUD.
FamilySet FamiliesOf(bool directory, const Settings& settings) {
  FamilySet set = directory ? FamilySet{false, true, true} : FamilySet{true, true, true};
  if (const std::optional<WorldFamily> named = FamilyNamed(settings.family)) set[FamilySlot(*named)] = true;
  return set;
}

// A file's number for the checker's findings.
int32_t NumberFile(Gathered& g, const std::string& shown) {
  g.files.push_back(shown);
  return static_cast<int32_t>(g.files.size()) - 1;
}

// An object file's records, read whole once (`listed`: its folder's listing
// showed a regular file there, ReadListedFile).
Status AddObjectFile(Gathered& g, const std::string& path, const std::string& shown, bool listed = false) {
  std::string bytes;
  if (Status st = listed ? ReadListedFile(path, true, bytes) : ReadZoneBytes(path, bytes); !st) return st;
  g.checker.file = NumberFile(g, shown);
  CheckObjects(bytes, g.families, g.checker, &g.objectRecords);
  g.objectFiles.resize(g.objectRecords.size(), g.checker.file);
  g.objectsRead = true;
  return Status{};
}

std::string NamesText(const std::vector<std::string>& names) {
  std::string s;
  for (size_t k = 0; k < names.size(); ++k) s += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return s;
}

// The report's result from what was gathered: the family, the start
// locations, the zones' checks and the world's.
CheckResult Conclude(Gathered& g, const CheckOptions& o, const Settings& settings) {
  FamilySigns signs = g.checker.Signs();
  signs.directory = g.directory;
  for (const Zone& z : g.zones) {
    if (z.layout == ZoneLayout::kTba) signs.tbaLines = true;
    if (z.layout == ZoneLayout::kCircle) signs.circleLines = true;
  }
  // The Family setting names the game when the files do not tell it right.
  const std::optional<WorldFamily> named = FamilyNamed(settings.family);
  const WorldFamily family = named ? *named : FamilyOf(signs);
  CheckResult r;
  r.familyNamed = named.has_value();
  std::vector<Vnum> starts = o.starts;
  r.startsFrom = "given with --start";
  if (starts.empty() && !settings.startRooms.empty()) {
    starts = settings.startRooms;
    r.startsFrom = "set in MUDDEFS.MUD";
  }
  if (starts.empty()) {
    starts = DefaultStartRooms(family);
    static constexpr const char* kGames[] = {"DikuMUD's", "CircleMUD's", "tbaMUD's"};
    r.startsFrom = kGames[FamilySlot(family)];
  }
  ZoneCheckInput in;
  in.family = family;
  in.zones = std::move(g.zones);  // back below: the zones are large to copy
  in.zonesRead = g.zonesRead;
  for (const auto& [name, bytes] : g.zoneFiles) in.zoneFiles.push_back({name, bytes});
  in.rooms = &g.checker.Rooms();
  in.files = &g.files;
  in.mobiles = &g.checker.Mobiles();
  in.mobilesRead = g.mobilesRead;
  in.objects = &g.checker.Objects();
  in.objectsRead = g.objectsRead;
  in.checker = &g.checker;
  // The object records are checked beside the zones, into a report of
  // their own; both only read the locations and the file names.
  ObjectCheckInput objects;
  ZoneCheckReport objectFindings;
  std::exception_ptr objectFault;
  std::jthread objectCheck;
  if (g.objectsRead) {
    objects.family = family;
    objects.numbers = std::move(g.objectRecords);
    objects.objectFiles = std::move(g.objectFiles);
    objects.files = g.files;
    objects.rooms = g.checker.Rooms();
    objects.roomFiles = g.files;  // g.files is moved out only after the join
    objectCheck = std::jthread([&] {
      try {
        CheckObjectRecords(objects, objectFindings);
        SortByKind(objectFindings.findings);
      } catch (...) {
        objectFault = std::current_exception();
      }
    });
  }
  r.zones = CheckZones(in);
  g.zones = std::move(in.zones);
  if (objectCheck.joinable()) {
    objectCheck.join();
    if (objectFault) std::rethrow_exception(objectFault);
    r.zones.objectRecordsChecked = objectFindings.objectRecordsChecked;
    // Both in the order of the kinds; of a kind, the zones' first.
    std::vector<ZoneFinding> merged;
    merged.reserve(r.zones.findings.size() + objectFindings.findings.size());
    std::merge(std::make_move_iterator(r.zones.findings.begin()), std::make_move_iterator(r.zones.findings.end()),
               std::make_move_iterator(objectFindings.findings.begin()),
               std::make_move_iterator(objectFindings.findings.end()), std::back_inserter(merged),
               [](const ZoneFinding& a, const ZoneFinding& b) { return a.kind < b.kind; });
    r.zones.findings = std::move(merged);
  }
  CheckSetup setup;
  setup.family = family;
  setup.starts = starts;
  setup.mobilesChecked = g.mobilesRead;
  setup.objectsChecked = g.objectsRead;
  setup.zones = g.zonesRead ? &g.zones : nullptr;
  r.world = g.checker.Finish(setup);
  r.files = std::move(g.files);
  r.missingFiles = std::move(g.missingFiles);
  r.checked = NamesText(g.checked);
  r.zoneCount = static_cast<int>(g.zones.size());
  return r;
}

// Reads every record of the file through its index into the checker, with
// a handle of its own, so the file's own stays as it is. A data file that
// cannot be read here is an unexpected file error.
void CheckFile(RecordFile& f, const FamilySet& families, WorldChecker& checker) {
  DataFile own;
  Status st = OpenDataFile(own, f.data.path);
  if (st) {
    st = f.type == RecordType::Mobile ? CheckMobiles(own, f.index, f.total, families, checker)
                                      : CheckLocations(own, f.index, f.total, families, checker);
  }
  CloseDataFile(own);
  if (!st) FatalFileError(f.data.path, st.err ? st.err : EIO);
}

// CHECK at the prompt: the report of the world as its files hold it, a
// screen at a time.
void CheckAtThePrompt(Session& s, const CheckOptions& options, Pager& pager) {
  if (!MarksOf(s, RecordType::Room).saved)
    WriteLn("The current location is changed and not saved; the check reads the file.");
  if (!MarksOf(s, RecordType::Mobile).saved)
    WriteLn("The current mobile is changed and not saved; the check reads the file.");
  if (!MarksOf(s, RecordType::Object).saved)
    WriteLn("The current object is changed and not saved; the check reads the file.");
  Gathered g;
  g.directory = IsDirectoryWorld(s.world);
  g.families = FamiliesOf(g.directory, s.settings);
  const FamilySet families = g.families;
  for (const RecordType type : {RecordType::Room, RecordType::Mobile}) {
    for (RecordFile& f : FilesOf(s.world, type)) {
      g.checker.file = NumberFile(g, g.directory ? ShownName(s.world, f) : f.name);
      CheckFile(f, families, g.checker);
    }
  }
  g.mobilesRead = !FilesOf(s.world, RecordType::Mobile).empty();
  for (RecordFile& f : FilesOf(s.world, RecordType::Object)) {
    const std::string shown = g.directory ? ShownName(s.world, f) : f.name;
    if (Status st = AddObjectFile(g, f.data.path.empty() ? f.name : f.data.path, shown); !st)
      FatalFileError(f.data.path, st.err ? st.err : EIO);
  }
  if (g.directory) {
    g.checked = {s.world.directory + "/"};
    for (const WorldKind& kind : kWorldKinds) {
      const ListedFiles listed = ListFolder(s.world.directory, kind.folder);
      AddMissing(g, kind.folder, listed.indexFound, listed.missing);
    }
    if (!ZonesFound(s.zones)) {
      const ListedFiles listed = ListFolder(s.world.directory, kZoneFolder);
      AddMissing(g, kZoneFolder, listed.indexFound, listed.missing);
    }
  } else {
    g.checked = {FileOf(s.world, RecordType::Room).name};
    if (g.mobilesRead) g.checked.push_back(FileOf(s.world, RecordType::Mobile).name);
    for (const RecordFile& f : FilesOf(s.world, RecordType::Object)) g.checked.push_back(f.name);
    if (ZonesFound(s.zones)) g.checked.push_back(s.zones.fileName);
  }
  if (ZonesFound(s.zones)) {
    g.zonesRead = true;
    g.zones = Zones(s).file.zones;
    if (g.directory) {
      ZoneFolder folder = ReadZoneFolder(s.world.directory);
      AddMissing(g, kZoneFolder, folder.indexFound, folder.missing);
      for (ZoneSource& z : folder.sources) g.zoneFiles.push_back({z.file, std::move(z.bytes)});
    } else {
      std::string bytes;
      if (ReadZoneBytes(s.zones.fileName, bytes)) g.zoneFiles.push_back({s.zones.fileName, std::move(bytes)});
    }
  }
  const CheckResult result = Conclude(g, options, s.settings);
  const auto paged = [&pager](const std::string& line, ReportLine kind) {
    bool more = true;
    SetColor(kind == ReportLine::Heading ? HighColor : NormalColor);
    for (const std::string& piece : ScreenLines(line)) {
      if (!(more = MoreLines(pager))) break;
      WriteLn(piece);
    }
    SetColor(NormalColor);
    return more;
  };
  WriteCheckReport(result, options, paged);
}

}  // namespace

void CheckCommand(Session& s, Words& w) {
  CheckOptions options;
  options.all = NextWord(w) == "ALL";
  options.listAll = "CHECK ALL";
  PagedListing([&s, &options](Pager& pager) { CheckAtThePrompt(s, options, pager); });
}

namespace {

// A file name from the command line, by the rule of the start-up
// questions, applied to its last part so that the folders stay as typed.
std::string NameArgument(const std::string& arg, const std::string& extension) {
  const size_t slash = arg.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : arg.substr(0, slash + 1);
  return dir + ApplyNameRule(arg.substr(dir.size()), "", extension);
}

bool OpenForCheck(DataFile& f, const std::string& name, std::FILE* err) {
  errno = 0;
  if (OpenDataFile(f, name)) return true;
  std::fprintf(err, "roomkit: %s: %s\n", name.c_str(),
               errno ? ErrorText(errno).c_str() : "not a regular file");
  return false;
}

void Complain(std::FILE* err, const std::string& name, const Status& st) {
  std::fprintf(err, "roomkit: %s: %s\n", name.c_str(), ErrorText(st.err ? st.err : EIO).c_str());
}

// The object and zone files beside the world file, found as start-up
// finds them, each read once. False, with the complaint on `err`, when one
// is found but cannot be read.
bool ReadCompanionFiles(const std::string& worldName, Gathered& g, std::FILE* err) {
  if (const std::string name = FindBesideWorld(worldName, kObjectFile); !name.empty()) {
    if (const Status st = AddObjectFile(g, name, name); !st) {
      Complain(err, name, st);
      return false;
    }
    g.checked.push_back(name);
  }
  if (const std::string name = FindBesideWorld(worldName, kZoneFile); !name.empty()) {
    std::string bytes;
    if (const Status st = ReadZoneBytes(name, bytes); !st) {
      Complain(err, name, st);
      return false;
    }
    g.zones = ReadZoneFile(bytes).zones;
    g.zonesRead = true;
    g.zoneFiles.push_back({name, std::move(bytes)});
    g.checked.push_back(name);
  }
  return true;
}

// The report in large writes: it may run to many thousands of lines.
// Returns the exit status.
int PutReport(const CheckResult& result, const CheckOptions& options, std::FILE* out) {
  std::string text;
  auto flush = [&text, out] {
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    text.clear();
    return ok;
  };
  bool written = true;
  const ReportSink sink = [&](const std::string& line, ReportLine) {
    text += line;
    text += '\n';
    if (text.size() >= 1 << 16) written = flush() && written;
    return true;
  };
  if (options.json) WriteCheckJson(result, sink);
  else WriteCheckReport(result, options, sink);
  written = flush() && written;
  if (!written || std::fflush(out) != 0) return kCheckBadArgument;
  return CheckStatus(result);
}

// One file of a world directory to check, and what its reading gave.
struct DirectoryFile {
  size_t kind = 0;  // in kWorldKinds
  RecordType type = RecordType::Room;
  std::string path, shown;
  bool listedRegular = false;
  FileChecks checks;
  std::vector<ObjectNumbers> objects;
  Status status;
  // The open failed with this errno (0: not a regular file), told as
  // OpenForCheck tells it.
  std::optional<int> openErrno;
};

// Opens and reads one file into its checks; any thread.
void ReadDirectoryFile(DirectoryFile& d, const FamilySet& families) {
  if (d.type == RecordType::Object) {
    std::string bytes;
    d.status = d.listedRegular ? ReadListedFile(d.path, true, bytes) : ReadZoneBytes(d.path, bytes);
    if (d.status) CheckObjects(bytes, families, d.checks, &d.objects);
    return;
  }
  DataFile f;
  // A file the listing showed regular is opened with no look before.
  if (d.listedRegular) {
    FileIdentity id;
    if (d.status = OpenListedFile(f, d.path, id); !d.status) return;
  } else {
    errno = 0;
    if (!OpenDataFile(f, d.path)) {
      d.openErrno = errno;
      return;
    }
  }
  d.status = d.type == RecordType::Mobile ? ScanAndCheckMobiles(f, families, d.checks)
                                          : ScanAndCheckLocations(f, families, d.checks);
  CloseDataFile(f);
}

// Hands one file's checks to the checker, or tells why it could not be
// read (false).
bool TakeDirectoryFile(Gathered& g, DirectoryFile& d, std::FILE* err) {
  if (d.openErrno) {
    std::fprintf(err, "roomkit: %s: %s\n", d.path.c_str(),
                 *d.openErrno ? ErrorText(*d.openErrno).c_str() : "not a regular file");
    return false;
  }
  if (!d.status) {
    Complain(err, d.shown, d.status);
    return false;
  }
  g.checker.file = NumberFile(g, d.shown);
  d.checks.HandTo(g.checker);
  if (d.type == RecordType::Object) {
    g.objectRecords.insert(g.objectRecords.end(), d.objects.begin(), d.objects.end());
    g.objectFiles.resize(g.objectRecords.size(), g.checker.file);
    g.objectsRead = true;
  }
  d = DirectoryFile{};
  return true;
}

// The files of a world directory are read on a few threads, and their
// checks handed over in file order, as far as this many are ahead.
constexpr size_t kDirectoryWorkers = 12;
constexpr size_t kFilesAhead = 256;

// The folders of a world directory's kinds, told in order: a kind's missing
// files before its files are handed over, nothing of the kinds behind a
// file that cannot be read.
struct KindWalk {
  Gathered& g;
  std::FILE* err;
  std::vector<ListedFiles> listed;  // by kWorldKinds
  size_t begun = 0, ended = 0;
  void Begin() {
    const WorldKind& k = kWorldKinds[begun];
    const ListedFiles& l = listed[begun++];
    for (const std::string& missing : l.missing)
      std::fprintf(err, "roomkit: %s is listed in %s/%s but not found\n", missing.c_str(), k.folder, kIndexName);
    AddMissing(g, k.folder, l.indexFound, l.missing);
    if (k.type == RecordType::Mobile) g.mobilesRead = l.indexFound;
  }
  void End() {
    if (kWorldKinds[ended].type == RecordType::Object) g.objectsRead = listed[ended].indexFound;
    ++ended;
  }
  // The kinds in front of kind `i` ended, and `i` begun (when there is one).
  void UpTo(size_t i) {
    while (ended < i) {
      if (begun == ended) Begin();
      End();
    }
    if (begun == i && i < listed.size()) Begin();
  }
};

// `roomkit --check DIR`: every file its indexes list; listed files that are
// missing are told on `err`. The files are read on a few threads, the zone
// folder on one of its own, each file once.
int CheckDirectory(const std::string& dir, const CheckOptions& options, const Settings& settings, std::FILE* out,
                   std::FILE* err) {
  Gathered g;
  g.directory = true;
  g.checked = {dir + "/"};
  g.families = FamiliesOf(true, settings);
  const FamilySet families = g.families;
  ZoneFolder zones;
  std::exception_ptr zoneFault;
  std::jthread zoneReader([&] {
    try {
      zones = ReadZoneFolder(dir);
    } catch (...) {
      zoneFault = std::current_exception();
    }
  });
  KindWalk kinds{g, err, {}};
  std::vector<DirectoryFile> files;
  for (const WorldKind& kind : kWorldKinds) {
    const ListedFiles& l = kinds.listed.emplace_back(ListFolder(dir, kind.folder));
    for (size_t k = 0; k < l.paths.size(); ++k) {
      DirectoryFile& d = files.emplace_back();
      d.kind = kinds.listed.size() - 1;
      d.type = kind.type;
      d.path = l.paths[k];
      d.shown = ShownPath(dir, d.path);
      d.listedRegular = l.listedRegular[k];
    }
  }
  const size_t workers = std::min<size_t>(kDirectoryWorkers, std::max(1u, std::thread::hardware_concurrency()));
  bool failed = false;
  RunInOrder(files.size(), workers, kFilesAhead, [&](size_t k) { ReadDirectoryFile(files[k], families); },
             [&](size_t k) {
               kinds.UpTo(files[k].kind);
               failed = !TakeDirectoryFile(g, files[k], err);
               return !failed;
             });
  zoneReader.join();
  if (zoneFault) std::rethrow_exception(zoneFault);
  if (failed) return kCheckBadArgument;
  kinds.UpTo(kinds.listed.size());
  for (const std::string& missing : zones.missing)
    std::fprintf(err, "roomkit: %s is listed in %s/%s but not found\n", missing.c_str(), kZoneFolder, kIndexName);
  AddMissing(g, kZoneFolder, zones.indexFound, zones.missing);
  g.zonesRead = zones.indexFound;
  g.zones = std::move(zones.zones);
  for (ZoneSource& z : zones.sources) g.zoneFiles.push_back({z.file, std::move(z.bytes)});
  auto res = Conclude(g, options, settings);
  int st = PutReport(res, options, out);
  return st;
}

// The start locations of --start: numbers apart by commas.
bool StartList(const std::string& text, std::vector<Vnum>& starts) {
  size_t from = 0;
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    Vnum v = 0;
    const char* b = text.data() + from;
    const char* e = text.data() + comma;
    const auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return false;
    starts.push_back(v);
    from = comma + 1;
  }
  return !starts.empty();
}

}  // namespace

int CheckCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  CheckOptions options;
  std::vector<std::string> names;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--all") {
      options.all = true;
    } else if (a == "--json") {
      options.json = true;
    } else if (a == "--start" || a.rfind("--start=", 0) == 0) {
      const std::string list = a == "--start" ? (k + 1 < args.size() ? args[++k] : "") : a.substr(8);
      if (!StartList(list, options.starts)) {
        std::fprintf(err, "roomkit: --start takes location numbers apart by commas, as --start 3001,1204\n%s\n",
                     kUsage);
        return kCheckBadArgument;
      }
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      std::fprintf(err, "roomkit: unknown option %s\n%s\n", a.c_str(), kUsage);
      return kCheckBadArgument;
    } else {
      names.push_back(a);
    }
  }
  // The start locations the builder set, if any; nothing else is taken
  // from the settings, and nothing written.
  Settings settings;
  CopyBuffers buffers;
  ReadSettings(settings, buffers);
  if (names.size() == 1 && IsWorldDirectory(names[0])) return CheckDirectory(names[0], options, settings, out, err);
  const size_t files = names.size();
  if (files < 1 || files > 2 || names[0].empty() || (files == 2 && names[1].empty())) {
    std::fprintf(err, "%s\n", kUsage);
    return kCheckBadArgument;
  }
  const std::string worldName = NameArgument(names[0], ".WLD");
  // Without a mobile file named, the one beside the world file, as the
  // object and zone files are found.
  const std::string mobName = files == 2 ? NameArgument(names[1], ".MOB") : FindBesideWorld(worldName, kMobileFile);
  const bool withMobiles = !mobName.empty();
  DataFile world, mobiles;
  if (!OpenForCheck(world, worldName, err) || (withMobiles && !OpenForCheck(mobiles, mobName, err))) {
    CloseDataFile(world);
    return kCheckBadArgument;
  }
  Gathered g;
  g.families = FamiliesOf(false, settings);
  const FamilySet families = g.families;
  g.checker.file = NumberFile(g, worldName);
  g.checked = {worldName};
  // The mobiles are read beside the locations, on a thread of their own,
  // into a checker of their own.
  WorldChecker mobileChecker;
  if (withMobiles) {
    mobileChecker.file = NumberFile(g, mobName);
    g.checked.push_back(mobName);
  }
  Status mobilesRead;
  std::exception_ptr mobileFault;
  std::jthread mobileReader;
  if (withMobiles) {
    mobileReader = std::jthread([&] {
      try {
        mobilesRead = ScanAndCheckMobiles(mobiles, families, mobileChecker);
      } catch (...) {
        mobileFault = std::current_exception();
      }
    });
  }
  std::optional<Vnum> first;
  const Status worldRead = ScanAndCheckLocations(world, families, g.checker, first);
  if (mobileReader.joinable()) mobileReader.join();
  if (mobileFault) std::rethrow_exception(mobileFault);
  CloseDataFile(world);
  CloseDataFile(mobiles);
  if (!worldRead || !mobilesRead) {
    Complain(err, !worldRead ? worldName : mobName, !worldRead ? worldRead : mobilesRead);
    return kCheckBadArgument;
  }
  g.checker.TakeMobiles(mobileChecker);
  g.mobilesRead = withMobiles;
  if (!ReadCompanionFiles(worldName, g, err)) return kCheckBadArgument;
  return PutReport(Conclude(g, options, settings), options, out);
}

}  // namespace rk
