// The readers on the real worlds of ../shared/worlds (skipped when the
// folder is absent): every location and mobile of each zone's pair of
// files, every record of every .obj and .zon file against a plain reading
// of the file in this test, and what the resets of the stock worlds make of
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/table_lines.h"
#include "formats/zone_reader.h"
#include "formats/zone_resets.h"
#include "save_support.h"
#include "test_support.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

fs::path SharedWorlds() { return fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds"; }

#define SKIP_WITHOUT_WORLDS()                                                          \
  if (!fs::is_directory(SharedWorlds())) GTEST_SKIP() << SharedWorlds() << " is absent"

// The files of a world with one extension, sorted by name.
std::vector<fs::path> FilesOf(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool Head(const std::string& l, int32_t& n) {
  if (l.size() < 2 || l[0] != '#' || !std::isdigit(static_cast<unsigned char>(l[1]))) return false;
  n = std::stoi(l.substr(1));
  return true;
}

bool Ends(const std::string& l) { return l == "$" || l == "$~"; }

// A flags word: a number, or letters (a = bit 0 ... z = bit 25, A = bit 26
// ... F = bit 31).
int32_t FlagsOf(const std::string& w) {
  if (w.find_first_not_of("-0123456789") == std::string::npos) return static_cast<int32_t>(std::stoll(w));
  uint32_t bits = 0;
  for (char c : w) bits |= 1u << (c >= 'a' ? c - 'a' : 26 + c - 'A');
  return static_cast<int32_t>(bits);
}

// The lines behind a record's end that are "T <number>".
std::vector<int32_t> TriggersFrom(const std::vector<std::string>& lines, size_t& i) {
  std::vector<int32_t> t;
  for (; i < lines.size() && lines[i].rfind("T ", 0) == 0; ++i) t.push_back(std::stoi(lines[i].substr(2)));
  return t;
}

// What this test reads of the records of a world or mobile file by itself:
// each head (not followed by an end marker), its two or four "~" fields,
// and the numbers line behind them, whose count of words is its layout.
template <typename Record, typename Read>
std::vector<Record> PlainRecords(const std::vector<std::string>& lines, int fields, Read read) {
  std::vector<Record> out;
  size_t i = 0;
  int32_t n = 0;
  while (i < lines.size()) {
    if (!Head(lines[i], n)) {
      ++i;
      continue;
    }
    if (i + 1 < lines.size() && Ends(lines[i + 1])) break;
    ++i;
    for (int f = 0; f < fields; ++f) {  // up to the line with its "~"
      while (lines[i].find('~') == std::string::npos) ++i;
      ++i;
    }
    while (Split(lines[i]).empty()) ++i;
    Record r;
    r.vnum = n;
    read(r, Split(lines[i++]), i);
    out.push_back(r);
  }
  return out;
}

struct PlainRoom {
  int32_t vnum = 0;
  bool tba = false;
  int32_t zone = 0, sector = 0;
  std::array<int32_t, kFlagWords> flags{};
  std::vector<int32_t> triggers;
};

std::vector<PlainRoom> PlainRooms(const std::vector<std::string>& lines) {
  return PlainRecords<PlainRoom>(lines, 2, [&](PlainRoom& r, const std::vector<std::string>& w, size_t& i) {
    r.tba = w.size() == 6;
    r.zone = std::stoi(w[0]);
    for (size_t k = 0; k < (r.tba ? 4u : 1u); ++k) r.flags[k] = FlagsOf(w[1 + k]);
    r.sector = std::stoi(w.back());
    while (Split(lines[i]) != std::vector<std::string>{"S"}) ++i;  // no text line of these worlds is "S"
    ++i;
    r.triggers = TriggersFrom(lines, i);
  });
}

struct PlainMobile {
  int32_t vnum = 0;
  bool tba = false;
  std::array<int32_t, kFlagWords> action{}, affect{};
  int32_t alignment = 0, level = 0;
  std::string type, hit, damage;
  std::vector<std::string> named;  // "Name=value"
  std::vector<int32_t> triggers;
};

std::vector<PlainMobile> PlainMobiles(const std::vector<std::string>& lines) {
  return PlainRecords<PlainMobile>(lines, 4, [&](PlainMobile& m, const std::vector<std::string>& w, size_t& i) {
    m.tba = w.size() == 10;
    const size_t words = m.tba ? 4 : 1;
    for (size_t k = 0; k < words; ++k) {
      m.action[k] = FlagsOf(w[k]);
      m.affect[k] = FlagsOf(w[words + k]);
    }
    m.alignment = std::stoi(w[2 * words]);
    m.type = w.back();
    const std::vector<std::string> fight = Split(lines[i]);
    m.level = std::stoi(fight[0]);
    m.hit = fight[3];
    m.damage = fight[4];
    i += 3;
    if (m.type == "E") {
      for (; lines[i] != "E"; ++i) {
        const size_t colon = lines[i].find(':');
        m.named.push_back(lines[i].substr(0, colon) + "=" + lines[i].substr(colon + 2));
      }
      ++i;
    }
    m.triggers = TriggersFrom(lines, i);
  });
}

struct RecordDir {
  const char* family;
  size_t zones, rooms, mobiles, tbaRooms, tbaMobiles;
};

// Each zone's world and mobile file, as start-up indexes them: every
// location reads whole to the zone, flags, sector and triggers of a plain
// reading (the check's reader finding it whole too), every mobile to its
// flags, alignment, level, dice, named values and triggers; the layout is
// the record's own.
TEST(SharedWorlds, EveryLocationAndMobileOfEachZoneReadsAsAPlainReading) {
  SKIP_WITHOUT_WORLDS();
  const RecordDir dirs[] = {{"circlemud-3.0", 29, 1878, 569, 0, 0}, {"tbamud-sample", 3, 240, 111, 240, 111}};
  for (const RecordDir& d : dirs) {
    size_t zones = 0, rooms = 0, mobiles = 0, tbaRooms = 0, tbaMobiles = 0;
    for (const fs::path& wld : FilesOf(SharedWorlds() / d.family / "wld", ".wld")) {
      SCOPED_TRACE(wld.string());
      ++zones;
      const std::string world = test::ReadFile(wld.string());
      const std::vector<test::RecordBytes> records = test::RecordsOf(world, false);
      const std::vector<PlainRoom> plain = PlainRooms(Lines(world));
      ASSERT_EQ(records.size(), plain.size());
      Room r;
      for (size_t k = 0; k < plain.size(); ++k) {
        const PlainRoom& p = plain[k];
        SCOPED_TRACE("room " + std::to_string(p.vnum));
        const RecordReading read = ParseRoom(records[k].bytes, r);
        EXPECT_TRUE(read.whole);
        EXPECT_EQ(read.shortfall.what, Shortfall::None);
        RecordFindings found;
        ReadRoomLinks(records[k].bytes, found);
        EXPECT_TRUE(found.Whole());
        EXPECT_EQ(r.vnum, p.vnum);
        EXPECT_EQ(r.layout == RecordLayout::kTba, p.tba);
        EXPECT_EQ(r.zone, p.zone);
        EXPECT_EQ(r.sectorType, p.sector);
        for (int w = 0; w < kFlagWords; ++w) EXPECT_EQ(RoomFlagWord(r, w), p.flags[static_cast<size_t>(w)]) << w;
        EXPECT_EQ(r.triggers, p.triggers);
        tbaRooms += p.tba;
      }
      rooms += plain.size();

      const fs::path mob = SharedWorlds() / d.family / "mob" / (wld.stem().string() + ".mob");
      if (!fs::exists(mob)) continue;
      const std::string mobs = test::ReadFile(mob.string());
      const std::vector<test::RecordBytes> mobRecords = test::RecordsOf(mobs, true);
      const std::vector<PlainMobile> plainMobs = PlainMobiles(Lines(mobs));
      ASSERT_EQ(mobRecords.size(), plainMobs.size());
      for (size_t k = 0; k < plainMobs.size(); ++k) {
        const PlainMobile& p = plainMobs[k];
        SCOPED_TRACE("mobile " + std::to_string(p.vnum));
        Mobile m;
        EXPECT_EQ(ParseMobile(mobRecords[k].bytes, m).shortfall.what, Shortfall::None);
        EXPECT_EQ(m.vnum, p.vnum);
        EXPECT_EQ(m.layout == RecordLayout::kTba, p.tba);
        EXPECT_EQ(m.source->type, p.type);
        for (int w = 0; w < kFlagWords; ++w) {
          EXPECT_EQ(ActionFlagWord(m, w), p.action[static_cast<size_t>(w)]) << w;
          EXPECT_EQ(AffectionFlagWord(m, w), p.affect[static_cast<size_t>(w)]) << w;
        }
        EXPECT_EQ(m.alignment, p.alignment);
        EXPECT_EQ(m.level, p.level);
        EXPECT_EQ(m.hitDice, p.hit);
        EXPECT_EQ(m.damageDice, p.damage);
        std::vector<std::string> named;
        for (const NamedValue& v : m.namedValues) named.push_back(v.name + "=" + v.value);
        EXPECT_EQ(named, p.named);
        EXPECT_EQ(m.triggers, p.triggers);
        tbaMobiles += p.tba;
      }
      mobiles += plainMobs.size();
    }
    EXPECT_EQ(zones, d.zones) << d.family;
    EXPECT_EQ(rooms, d.rooms) << d.family;
    EXPECT_EQ(mobiles, d.mobiles) << d.family;
    EXPECT_EQ(tbaRooms, d.tbaRooms) << d.family;
    EXPECT_EQ(tbaMobiles, d.tbaMobiles) << d.family;
  }
}

// What this test reads of an object record by itself: its strings are the
// lines up to each "~", its numbers three lines of words.
struct PlainObject {
  int32_t vnum = 0;
  std::string keywords, shortDesc;
  bool tba = false;
  int32_t type = 0;
  std::vector<int32_t> values, costs;
  int extras = 0, affects = 0, triggers = 0;
};

std::vector<PlainObject> PlainObjects(const std::vector<std::string>& lines) {
  std::vector<PlainObject> out;
  size_t i = 0;
  auto field = [&]() {  // the lines up to the one with "~", as one line
    std::string s;
    for (; i < lines.size(); ++i) {
      const size_t t = lines[i].find('~');
      s += (s.empty() ? "" : " ") + lines[i].substr(0, t);
      if (t != std::string::npos) {
        ++i;
        break;
      }
    }
    return s;
  };
  auto numbers = [&]() {
    std::vector<int32_t> v;
    for (const std::string& w : Split(lines[i++])) v.push_back(std::isdigit(static_cast<unsigned char>(w.back())) ? std::stoi(w) : -999);
    return v;
  };
  int32_t n = 0;
  while (i < lines.size()) {
    if (Ends(lines[i])) break;
    if (!Head(lines[i], n)) {
      ++i;
      continue;
    }
    if (i + 1 < lines.size() && Ends(lines[i + 1])) break;
    ++i;
    PlainObject o;
    o.vnum = n;
    o.keywords = field();
    std::transform(o.keywords.begin(), o.keywords.end(), o.keywords.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    o.shortDesc = field();
    field();
    field();
    const std::vector<std::string> flags = Split(lines[i++]);
    o.tba = flags.size() == 13;
    o.type = std::stoi(flags[0]);
    o.values = numbers();
    o.costs = numbers();
    for (; i < lines.size() && !Ends(lines[i]) && !Head(lines[i], n); ++i) {
      const std::vector<std::string> w = Split(lines[i]);  // "E " and "A " occur
      if (w == std::vector<std::string>{"E"}) {
        ++o.extras;
        ++i;
        field();
        field();
        --i;
      } else if (w == std::vector<std::string>{"A"}) {
        ++o.affects;
        ++i;
      } else if (lines[i].rfind("T ", 0) == 0) {
        ++o.triggers;
      }
    }
    out.push_back(o);
  }
  return out;
}

struct ObjectDir {
  const char* dir;
  size_t records;  // in all its files
};

TEST(SharedWorlds, EveryObjectReadsAsAPlainReadingOfItsFile) {
  SKIP_WITHOUT_WORLDS();
  const ObjectDir dirs[] = {{"dikumud-gamma", 253}, {"circlemud-3.0/obj", 679}, {"tbamud-sample/obj", 235}};
  for (const ObjectDir& d : dirs) {
    size_t records = 0;
    for (const fs::path& path : FilesOf(SharedWorlds() / d.dir, ".obj")) {
      SCOPED_TRACE(path.string());
      const std::string bytes = test::ReadFile(path.string());
      const ObjectFile file = ReadObjectFile(bytes);
      const std::vector<PlainObject> plain = PlainObjects(Lines(bytes));
      ASSERT_EQ(file.objects.size(), plain.size());
      EXPECT_TRUE(file.blank.empty() && file.stepped.empty());
      for (size_t k = 0; k < plain.size(); ++k) {
        const ObjectRecord& o = file.objects[k];
        const PlainObject& p = plain[k];
        SCOPED_TRACE(p.vnum);
        EXPECT_EQ(o.vnum, p.vnum);
        EXPECT_TRUE(file.reads[k].whole);
        EXPECT_TRUE(file.reads[k].stepped.empty());
        EXPECT_EQ(o.keywords, p.keywords);
        EXPECT_EQ(o.shortDesc, p.shortDesc);
        EXPECT_EQ(o.layout == ObjectLayout::kTba, p.tba);
        EXPECT_EQ(o.type, p.type);
        EXPECT_EQ(std::vector<int32_t>(o.values.begin(), o.values.end()), p.values);
        std::vector<int32_t> costs = {o.weight, o.cost, o.rent, o.level, o.timer};
        costs.resize(p.costs.size());
        EXPECT_EQ(costs, p.costs);
        EXPECT_EQ(o.extras.size(), static_cast<size_t>(p.extras));
        EXPECT_EQ(o.affects.size(), static_cast<size_t>(p.affects));
        EXPECT_EQ(o.triggers.size(), static_cast<size_t>(p.triggers));
      }
      records += plain.size();
    }
    EXPECT_EQ(records, d.records) << d.dir;
  }
}

// What this test reads of a zone: its header by the layout its world is
// known to have, and each command line of a known letter split into words.
struct PlainZone {
  int32_t number = 0;
  std::string builders, name;
  std::vector<int32_t> numbers;  // [bottom] top lifespan mode
  std::vector<std::string> commands;  // "letter if args... @line"
  int comments = 0;
};

std::vector<PlainZone> PlainZones(const std::vector<std::string>& lines, ZoneLayout layout) {
  std::vector<PlainZone> out;
  int32_t n = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Head(lines[i], n) || (i + 1 < lines.size() && Ends(lines[i + 1]))) continue;
    PlainZone z;
    z.number = n;
    auto text = [&](const std::string& l) { return l.substr(0, l.find('~')); };
    if (layout == ZoneLayout::kTba) z.builders = text(lines[++i]);
    z.name = text(lines[++i]);
    for (const std::string& w : Split(lines[++i])) {
      if (z.numbers.size() == (layout == ZoneLayout::kDiku ? 3u : 4u)) break;
      z.numbers.push_back(std::stoi(w));
    }
    for (++i; i < lines.size(); ++i) {
      const std::vector<std::string> w = Split(lines[i]);
      if (w.empty()) continue;
      if (w[0] == "S") break;
      if (w[0][0] == '*') {
        ++z.comments;
        continue;
      }
      const size_t take = w[0] == "G" || w[0] == "R" ? 4 : 5;
      std::string c = w[0];
      for (size_t k = 1; k < w.size() && k < take; ++k) c += " " + w[k];
      // G and R take a number behind their two (tbaMUD's -1, and one G of
      // CircleMUD's zone 61 with a wear position).
      if ((w[0] == "G" || w[0] == "R") && w.size() > 4 &&
          w[4].find_first_not_of("0123456789", w[4][0] == '-' ? 1 : 0) == std::string::npos && w[4] != "-")
        c += " " + w[4];
      z.commands.push_back(c + " @" + std::to_string(i + 1));
    }
    out.push_back(z);
  }
  return out;
}

struct ZoneDir {
  const char* dir;
  ZoneLayout layout;
  size_t zones;
  size_t commands;
};

TEST(SharedWorlds, EveryZoneReadsAsAPlainReadingOfItsFile) {
  SKIP_WITHOUT_WORLDS();
  const ZoneDir dirs[] = {{"dikumud-gamma", ZoneLayout::kDiku, 23, 709},
                          {"circlemud-3.0/zon", ZoneLayout::kCircle, 30, 2757},
                          {"tbamud-sample/zon", ZoneLayout::kTba, 3, 540}};
  for (const ZoneDir& d : dirs) {
    size_t zones = 0, commands = 0;
    for (const fs::path& path : FilesOf(SharedWorlds() / d.dir, ".zon")) {
      SCOPED_TRACE(path.string());
      const std::string bytes = test::ReadFile(path.string());
      const ZoneFile file = ReadZoneFile(bytes);
      const std::vector<PlainZone> plain = PlainZones(Lines(bytes), d.layout);
      ASSERT_EQ(file.zones.size(), plain.size());
      for (size_t k = 0; k < plain.size(); ++k) {
        const Zone& z = file.zones[k];
        const PlainZone& p = plain[k];
        SCOPED_TRACE(p.number);
        EXPECT_TRUE(file.reads[k].whole);
        EXPECT_TRUE(file.reads[k].stepped.empty());
        EXPECT_EQ(z.layout, d.layout);
        EXPECT_EQ(z.number, p.number);
        EXPECT_EQ(z.builders, p.builders);
        EXPECT_EQ(z.name, p.name);
        std::vector<int32_t> numbers = {z.bottom, z.top, z.lifespan, z.resetMode};
        if (d.layout == ZoneLayout::kDiku) {
          numbers.erase(numbers.begin());
          // The bottom: one above the top of the zone before.
          EXPECT_EQ(z.bottom, k == 0 ? 0 : file.zones[k - 1].top + 1);
        }
        EXPECT_EQ(numbers, p.numbers);
        std::vector<std::string> got;
        for (const ResetCommand& c : z.commands) {
          std::string s = std::string(1, c.command) + " " + std::to_string(c.ifFlag);
          for (int a = 0; a < c.argCount; ++a) s += " " + std::to_string(c.args[static_cast<size_t>(a)]);
          got.push_back(s + " @" + std::to_string(c.line));
        }
        EXPECT_EQ(got, p.commands);
        EXPECT_EQ(z.comments.size(), static_cast<size_t>(p.comments));
        commands += z.commands.size();
      }
      zones += plain.size();
    }
    EXPECT_EQ(zones, d.zones) << d.dir;
    EXPECT_EQ(commands, d.commands) << d.dir;
  }
}

// The world of a folder: its rooms with their exits, its mobiles and its
// objects, and its zones in the order the game boots them.
struct SharedWorld {
  std::vector<std::string> bytes;  // owns what the records view
  ResetWorld world;
  std::vector<Zone> zones;
};

// The number of a record's head, read as the game reads it (some heads of
// these worlds have blanks behind the number).
int32_t VnumOf(const RecordSpan& r) { return HeadNumber(r.bytes.substr(0, r.bytes.find_first_of("\r\n"))).value_or(0); }

SharedWorld Load(const fs::path& wld, const fs::path& mob, const fs::path& obj, const std::vector<fs::path>& zon) {
  SharedWorld w;
  auto add = [&](const fs::path& dir, const std::string& ext, auto each) {
    for (const fs::path& p : fs::is_directory(dir) ? FilesOf(dir, ext) : std::vector<fs::path>{dir}) {
      w.bytes.push_back(test::ReadFile(p.string()));
      each(w.bytes.back());
    }
  };
  add(wld, ".wld", [&](const std::string& b) {
    for (const RecordSpan& r : SplitTable(b).records) {
      Room room;
      ParseRoom(r.bytes, room);
      ResetRoom rr;
      rr.vnum = VnumOf(r);
      for (size_t d = 0; d < room.exits.size(); ++d)
        if (room.exits[d].toRoom != kNoExit) rr.doorType[d] = room.exits[d].doorType;
      w.world.rooms.push_back(rr);
    }
  });
  std::vector<int32_t> mobiles, objects;
  add(mob, ".mob", [&](const std::string& b) {
    for (const RecordSpan& r : SplitTable(b).records) mobiles.push_back(VnumOf(r));
  });
  add(obj, ".obj", [&](const std::string& b) {
    for (const ObjectRecord& o : ReadObjectFile(b).objects) objects.push_back(o.vnum);
  });
  w.world.mobiles = NumberSetOf(mobiles);
  w.world.objects = NumberSetOf(objects);
  for (const fs::path& p : zon)
    for (Zone& z : ReadZoneFile(test::ReadFile(p.string())).zones) w.zones.push_back(std::move(z));
  FillBottoms(w.zones);
  return w;
}

std::vector<int32_t> Vnums(const ResetOutcome& out, const std::vector<int>& loads) {
  std::vector<int32_t> v;
  for (int k : loads) v.push_back(out.objects[static_cast<size_t>(k)].vnum);
  return v;
}

TEST(SharedWorlds, TheStockResetsNameWhatTheWorldsHold) {
  SKIP_WITHOUT_WORLDS();
  const fs::path diku = SharedWorlds() / "dikumud-gamma";
  const SharedWorld w = Load(diku / "tinyworld.wld", diku / "tinyworld.mob", diku / "tinyworld.obj",
                             {diku / "tinyworld.zon"});
  const ResetOutcome out = RunResets(w.zones, w.world);
  // The baker in the bakery: "M 0 3001 1 3009", two G and an E behind it.
  const RoomLoads* bakery = LoadsIn(out, 3009);
  ASSERT_NE(bakery, nullptr);
  ASSERT_EQ(bakery->mobiles.size(), 1u);
  const MobileLoad& baker = out.mobiles[static_cast<size_t>(bakery->mobiles[0])];
  EXPECT_EQ(baker.vnum, 3001);
  EXPECT_EQ(Vnums(out, baker.carried), (std::vector<int32_t>{3010, 3011}));
  EXPECT_EQ(Vnums(out, baker.worn), std::vector<int32_t>{3022});
  // Every record the resets name exists; two D resets close exits of the
  // safe in Redferne's residence that have no door.
  ASSERT_EQ(out.findings.size(), 2u);
  for (const ResetFinding& f : out.findings) {
    EXPECT_EQ(f.problem, ResetProblem::kNoDoor);
    EXPECT_EQ(w.zones[static_cast<size_t>(f.by.zone)].number, 79);
  }
  EXPECT_EQ(CommandOf(w.zones, out.findings[0].by).line, 799);

  // CircleMUD 3.0, its zones in the order of its index: not one finding.
  const fs::path circle = SharedWorlds() / "circlemud-3.0";
  std::vector<fs::path> zones;
  for (const std::string& l : Lines(test::ReadFile((circle / "zon" / "index").string())))
    if (!l.empty() && l != "$") zones.push_back(circle / "zon" / l);
  const SharedWorld c = Load(circle / "wld", circle / "mob", circle / "obj", zones);
  const ResetOutcome cout_ = RunResets(c.zones, c.world);
  for (const ResetFinding& f : cout_.findings)
    ADD_FAILURE() << "zone " << c.zones[static_cast<size_t>(f.by.zone)].number << " line "
                  << CommandOf(c.zones, f.by).line << " problem " << static_cast<int>(f.problem) << " " << f.number;
  const RoomLoads* square = LoadsIn(cout_, 3005);  // "R 0 3005 3035", then "O 0 3035 1 3005"
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(Vnums(cout_, square->objects), std::vector<int32_t>{3035});
}

// The sector names STAT writes, by the family the world is shown with
// (a tbaMUD record tbaMUD's in any), as this test knows them.
const std::vector<std::string> kCircleSectors = {"Inside",    "City",         "Field",           "Forest",
                                                 "Hills",     "Mountains",    "Water (Swim)",    "Water (No Swim)",
                                                 "Underwater", "In Flight"};
const std::vector<std::string> kClassicSectors = {"Inside", "City",     "Field",       "Forest",
                                                  "Hills",  "Mountain", "Water(Swim)", "Water(No Swin)"};
const std::vector<std::string> kTbaSectors = {"Inside",       "City",           "Field",     "Forest",    "Hills",
                                              "Mountains",    "Water (Swim)",   "Water (No Swim)", "In Flight",
                                              "Underwater"};

// Each zone's pair of files opened by the program itself: start-up on the
// pair, GOTO each location and SWITCH to each mobile, and STAT shows the
// zone, flags and sector, the level, alignment, hit points and damage of
// the plain reading.
TEST(SharedWorlds, TheProgramShowsEachZoneAsAPlainReading) {
  SKIP_WITHOUT_WORLDS();
  size_t roomsShown = 0, mobilesShown = 0;
  for (const char* family : {"circlemud-3.0", "tbamud-sample"}) {
    for (const fs::path& wld : FilesOf(SharedWorlds() / family / "wld", ".wld")) {
      SCOPED_TRACE(wld.string());
      const std::string world = test::ReadFile(wld.string());
      const fs::path mob = SharedWorlds() / family / "mob" / (wld.stem().string() + ".mob");
      const std::string mobs = fs::exists(mob) ? test::ReadFile(mob.string()) : "$~\n";
      const std::vector<PlainRoom> rooms = PlainRooms(Lines(world));
      const std::vector<PlainMobile> mobiles = fs::exists(mob) ? PlainMobiles(Lines(mobs)) : std::vector<PlainMobile>{};
      ASSERT_FALSE(rooms.empty());
      test::TempDir dir;
      test::ResetAll();
      test::StartWith(world, mobs, std::to_string(rooms.front().vnum));
      std::vector<int32_t> seen;
      auto firstOf = [&seen](int32_t vnum) {
        if (std::find(seen.begin(), seen.end(), vnum) != seen.end()) return false;
        seen.push_back(vnum);
        return true;
      };
      for (const PlainRoom& p : rooms) {
        if (!firstOf(p.vnum)) continue;  // GOTO reaches the first of a number
        SCOPED_TRACE("room " + std::to_string(p.vnum));
        test::Command("GOTO " + std::to_string(p.vnum));
        ++roomsShown;
        ASSERT_EQ(S().room.vnum, p.vnum);
        std::string flags = std::to_string(p.flags[0]);
        for (size_t k = 1; p.tba && k < p.flags.size(); ++k) flags += " " + std::to_string(p.flags[k]);
        const std::vector<std::string>& sectors = p.tba || S().world.family == WorldFamily::kTba ? kTbaSectors
                                                  : S().world.family == WorldFamily::kCircle ? kCircleSectors
                                                                                              : kClassicSectors;
        const std::string sector = p.sector >= 0 && static_cast<size_t>(p.sector) < sectors.size()
                                       ? sectors[static_cast<size_t>(p.sector)]
                                       : std::to_string(p.sector);
        const std::vector<std::string> said = test::Command("STAT ROOM");
        EXPECT_TRUE(test::SaysInOrder(said, {"Room [" + std::to_string(p.vnum) + "], Zone [" + std::to_string(p.zone) +
                                                 "], Flags [" + flags + "], Type [" + sector + "]."}))
            << test::Joined(said);
      }
      seen.clear();
      for (const PlainMobile& p : mobiles) {
        if (!firstOf(p.vnum)) continue;
        SCOPED_TRACE("mobile " + std::to_string(p.vnum));
        test::Command("SWITCH " + std::to_string(p.vnum));
        ++mobilesShown;
        ASSERT_EQ(S().mobile.vnum, p.vnum);
        const std::vector<std::string> said = test::Command("STAT MOBILE");
        const std::string all = test::Joined(said);
        EXPECT_NE(all.find("Level [" + std::to_string(p.level) + "]"), std::string::npos) << all;
        EXPECT_NE(all.find("Alignment [" + std::to_string(p.alignment) + "]."), std::string::npos) << all;
        EXPECT_NE(all.find("HP [" + p.hit + "]"), std::string::npos) << all;
        EXPECT_NE(all.find("Dam [" + p.damage + "]."), std::string::npos) << all;
      }
      EndSession();
    }
  }
  EXPECT_EQ(roomsShown, 1878u + 240u);
  EXPECT_EQ(mobilesShown, 569u + 111u);
}

}  // namespace
}  // namespace rk
