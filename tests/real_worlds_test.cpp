// Worlds in the shapes that other tools write (tests/data/realworld): every
// record reads to the values the game's loader takes from it, shows them in
// LOOK, STAT and the editors, saves unchanged byte for byte, and a change of
// one field rewrites that field's lines only (for a number, only its word).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "commands/lifecycle.h"
#include "core/settings.h"
#include "editor_test_support.h"
#include "editors/full_screen.h"
#include "editors/mobile_editor.h"
#include "editors/room_editor.h"
#include "formats/index_scanner.h"
#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "files/saving.h"
#include "platform/console.h"
#include "platform/files.h"
#include "save_support.h"
#include "test_support.h"
#include "walk/saves.h"
#include "walk/reading.h"

namespace rk {
namespace {

using test::Command;
using test::ReadFile;
using test::SaysInOrder;
using Lines = std::vector<std::string>;

std::string Fixture(const std::string& file) { return test::RealWorldFixture(file); }

// The program started on a fixture pair, copied as WORK.WLD and WORK.MOB.
using World = test::RealWorldPair;

struct FixtureWorld {
  const char* name;
  int start;
};
const FixtureWorld kFixtures[] = {
    {"tilde", 100}, {"tilde_crlf", 100}, {"layout", 200}, {"numbers", 300}, {"text", 400}};

Lines TextOf(const TextBlock& b) {
  Lines v;
  for (const std::string& l : b.lines) {
    if (l == kEndOfText) return v;
    v.push_back(l);
  }
  v.insert(v.end(), b.more.begin(), b.more.end());
  return v;
}

void SetText(TextBlock& b, const Lines& lines) {
  b = TextBlock{};
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k < static_cast<size_t>(kBlockLines)) b.lines[k] = lines[k];
    else b.more.push_back(lines[k]);
  }
  if (lines.size() < static_cast<size_t>(kBlockLines)) b.lines[lines.size()] = kEndOfText;
}

// ------------------------------------------------ the values of the fixtures

struct ExitWant {
  int dir;
  Lines desc;
  std::string keywords;
  int16_t door;
  int32_t key;
  Vnum to;
};
struct ExtraWant {
  std::string keywords;
  Lines desc;
};
struct RoomWant {
  Vnum vnum;
  std::string name;
  Lines desc;
  int16_t zone;
  int32_t flags;
  int16_t sector;
  std::vector<ExitWant> exits;
  std::vector<ExtraWant> extras;
};

struct MobileWant {
  Vnum vnum;
  std::string type;
  std::string keywords, shortDesc;
  Lines longDesc, desc;
  int32_t action, affection;
  int16_t alignment;
  // The rest only for the types "S" and "E".
  int16_t level = 0, thac0 = 0, armor = 0;
  std::string hit = {}, damage = {};
  int32_t gold = 0, exp = 0;
  int16_t position = 0, defaultPos = 0, sex = 0;
};

const std::string kMapLine =
    "A great map of the valley is painted across the floor, its rivers in blue and its roads in "
    "red, so big that you must walk over it to read it.";
const std::string kImpLine =
    "A small red imp with a forked tail, who seems to find everything very funny indeed, "
    "including you.";

std::vector<RoomWant> RoomsOf(const std::string& fixture) {
  if (fixture == "tilde" || fixture == "tilde_crlf")
    return {{100, "The Root Cellar",
             {"Shelves of jars line the damp walls of this low cellar.  A ladder", "leads up through a trapdoor."},
             0, 8, 0,
             {{4, {"A ladder climbs to the kitchen."}, "TRAPDOOR", 1, -1, 101}},
             {{"JARS SHELVES", {"Most of the jars hold pickled onions."}}}},
            {101, "The Farm Kitchen", {"A wide hearth warms the kitchen.  A trapdoor in the floor is open."}, 0, 8, 0,
             {{5, {}, "TRAPDOOR", 1, -1, 100}},
             {{"HEARTH", {"The fire has burned down to embers."}}}}};
  if (fixture == "layout")
    return {{200, "The Mill Yard", {"Sacks of grain are stacked against the mill wall."}, 0, 0, 1,
             {{1, {"The mill door stands open."}, "", 0, -1, 201}, {2, {}, "", 0, -1, 202}}, {}},
            {201, "Inside the Mill", {"The great stone wheel turns slowly, grinding corn."}, 0, 8, 0,
             {{3, {}, "", 0, -1, 200}}, {{"WHEEL STONE", {"It is as wide as a cart is long."}}}},
            {202, "The Mill Pond", {"Ducks paddle across the still water of the pond."}, 0, 0, 6,
             {{0, {}, "", 0, -1, 200}, {3, {}, "", 0, -1, 203}}, {{"DUCKS", {"They ignore you."}}}},
            {203, "The Sluice Gate", {"Water rushes through a narrow wooden gate."}, 0, 0, 7,
             {{1, {}, "", 0, -1, 202}}, {}},
            {204, "The Miller's Loft", {"Flour dust hangs in the air under the rafters."}, 0, 8, 0,
             {{0, {}, "HATCH", 1, -1, 201}}, {{"RAFTERS", {"Swallows nest up there."}}}}};
  if (fixture == "numbers")
    return {{300, "The Iron Gate", {"A gate of black iron bars blocks the road north."}, 0, 32776, 1,
             {{0, {}, "GATE", 2, 40001, 301}}, {}},
            {301, "The Gatehouse", {"Arrow slits look out over the road."}, 0, 40962, 1,
             {{1, {}, "", 0, -1, 302}, {2, {}, "GATE", 2, 40001, 300}}, {}},
            {302, "The Armoury", {"Empty racks stand along the walls."}, 0, 49805, 0, {{3, {}, "", 0, -1, 301}}, {}},
            {303, "The Guard Room", {"A table and two stools are all the furniture here."}, 0, 8, 1,
             {{5, {}, "", 0, -1, 304}}, {}},
            {304, "The Dungeon", {"Water drips from the ceiling of this cell."}, 0, 268435458, 0, {}, {}},
            {305, "The Well Shaft", {"A rope hangs down the middle of the shaft."}, 0, 9, 5,
             {{4, {}, "", 0, -1, 303}}, {}}};
  return {{400, "The Map Room", {kMapLine, "\tA brass compass rose is set into the middle of it."}, 0, 8, 0,
           {{1, {"The east door has a small window."}, "DOOR WINDOW", 1, -1, 401}},
           {{"MAP FLOOR", {"The villages are marked with tiny painted houses;\tthe mill is there too."}}}},
          {401, "The Chart Store", {"Rolled charts fill\tthe pigeonholes from floor to ceiling."}, 0, 8, 0,
           {{3, {}, "DOOR", 1, -1, 400}}, {}}};
}

// A mobile's values with its numbers after the first line of them.
MobileWant FullMobile(MobileWant m, int16_t level, int16_t thac0, int16_t armor, std::string hit,
                      std::string damage, int32_t gold, int32_t exp, int16_t pos, int16_t defPos, int16_t sex) {
  m.level = level, m.thac0 = thac0, m.armor = armor, m.hit = std::move(hit), m.damage = std::move(damage);
  m.gold = gold, m.exp = exp, m.position = pos, m.defaultPos = defPos, m.sex = sex;
  return m;
}

std::vector<MobileWant> MobilesOf(const std::string& fixture) {
  const auto full = FullMobile;
  if (fixture == "tilde" || fixture == "tilde_crlf")
    return {full({100, "S", "BARN CAT", "a barn cat", {"A barn cat is licking its paws."}, {"It is thin and quick."},
                  0, 0, 0},
                 1, 20, 9, "1d4+2", "1d2+0", 0, 10, 8, 8, 2),
            full({101, "S", "JAKE FARMHAND", "Jake the farmhand", {"Jake the farmhand leans on his pitchfork."}, {},
                  2, 0, 350},
                 3, 18, 8, "2d6+10", "1d6+1", 12, 300, 8, 8, 1)};
  if (fixture == "layout")
    return {full({200, "S", "BOATMAN", "the boatman", {"A boatman is coiling a rope."}, {"He has strong arms."}, 2, 0,
                  100},
                 5, 15, 6, "2d8+20", "1d6+2", 30, 250, 8, 8, 1),
            full({201, "S", "GOOSE", "a goose", {"A grey goose hisses at you."}, {}, 0, 0, 0}, 2, 19, 8, "1d8+4",
                 "1d3+0", 0, 20, 8, 8, 1),
            full({202, "E", "MILLER", "the miller", {"The miller is sweeping flour from the floor."},
                  {"He is covered in flour from head to toe."}, 2, 0, 400},
                 6, 17, 7, "3d8+30", "1d6+1", 50, 600, 8, 8, 1),
            {203, "N", "MILL RAT", "a mill rat", {"A fat mill rat scurries between the sacks."}, {}, 0, 0, -100},
            full({204, "S", "SWALLOW", "a swallow", {"A swallow darts between the rafters."}, {}, 0, 0, 0}, 1, 20, 10,
                 "1d2+1", "1d1+0", 0, 5, 8, 8, 0)};
  if (fixture == "numbers")
    return {full({300, "S", "GATE GUARD", "the gate guard", {"A gate guard leans on his halberd."}, {}, 26627, 8, 900},
                 8, 14, 4, "4d10+40", "1d8+2", 20, 1500, 8, 8, 1),
            full({301, "S", "CAPTAIN", "the captain", {"The captain of the guard is studying a map."}, {}, 2, 0, 1000},
                 12, 8, -2, "6d10+60", "2d4+3", 500, 4000, 8, 8, 1)};
  return {full({400, "S", "FIZZLE", "Fizzle", {"Fizzle the imp is juggling three tiny\tflames."}, {kImpLine}, 2, 0,
                -350},
               4, 18, 5, "2d6+12", "1d4+1", 15, 200, 8, 8, 0),
          full({401, "S", "OGRE GRUNT", "Grunt the ogre", {"Grunt the ogre is asleep in the corner."}, {}, 0, 0, -200},
               9, 13, 5, "5d10+30", "2d6+2", 40, 900, 4, 4, 1)};
}

void ExpectRoom(const Room& r, const RoomWant& w) {
  SCOPED_TRACE("room " + std::to_string(w.vnum));
  EXPECT_EQ(r.vnum, w.vnum);
  EXPECT_EQ(r.name, w.name);
  EXPECT_EQ(TextOf(r.description), w.desc);
  EXPECT_EQ(r.zone, w.zone);
  EXPECT_EQ(r.roomFlags, w.flags);
  EXPECT_EQ(r.sectorType, w.sector);
  std::array<const ExitWant*, kExitSlots> exits{};
  for (const ExitWant& e : w.exits) exits[static_cast<size_t>(e.dir)] = &e;
  for (int d = 0; d < kExitSlots; ++d) {
    const Exit& e = r.exits[static_cast<size_t>(d)];
    const ExitWant* x = exits[static_cast<size_t>(d)];
    SCOPED_TRACE(DirectionNames[static_cast<size_t>(d)]);
    if (!x) {
      EXPECT_EQ(e.toRoom, kNoExit);
      continue;
    }
    EXPECT_EQ(TextOf(e.description), x->desc);
    EXPECT_EQ(e.keywords, x->keywords);
    EXPECT_EQ(e.doorType, x->door);
    EXPECT_EQ(e.key, x->key);
    EXPECT_EQ(e.toRoom, x->to);
  }
  EXPECT_EQ(r.ExitNum, static_cast<int16_t>(w.exits.size()));
  ASSERT_EQ(r.ExtraNum, static_cast<int16_t>(w.extras.size()));
  for (size_t n = 0; n < w.extras.size(); ++n) {
    EXPECT_EQ(r.extras[n].keywords, w.extras[n].keywords);
    EXPECT_EQ(TextOf(r.extras[n].description), w.extras[n].desc);
  }
}

void ExpectMobile(const Mobile& m, const MobileWant& w) {
  SCOPED_TRACE("mobile " + std::to_string(w.vnum));
  EXPECT_EQ(m.vnum, w.vnum);
  ASSERT_TRUE(m.source);
  EXPECT_EQ(m.source->type, w.type);
  EXPECT_EQ(m.keywords, w.keywords);
  EXPECT_EQ(m.shortDesc, w.shortDesc);
  EXPECT_EQ(TextOf(m.longDesc), w.longDesc);
  EXPECT_EQ(TextOf(m.description), w.desc);
  EXPECT_EQ(m.actionFlags, w.action);
  EXPECT_EQ(m.affectionFlags, w.affection);
  EXPECT_EQ(m.alignment, w.alignment);
  if (w.type != "S" && w.type != "E") return;
  EXPECT_EQ(m.level, w.level);
  EXPECT_EQ(m.thac0, w.thac0);
  EXPECT_EQ(m.armorClass, w.armor);
  EXPECT_EQ(m.hitDice, w.hit);
  EXPECT_EQ(m.damageDice, w.damage);
  EXPECT_EQ(m.gold, w.gold);
  EXPECT_EQ(m.exp, w.exp);
  EXPECT_EQ(m.position, w.position);
  EXPECT_EQ(m.defaultPos, w.defaultPos);
  EXPECT_EQ(m.sex, w.sex);
}

std::string RecordBytes(const std::string& file, int64_t from, int64_t to) {
  return file.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// Every record reads to the game's values; written back unchanged it is the
// bytes it was read from, and a SAVE of it leaves the file as it was.
TEST(RealWorlds, EveryRecordReadsAsTheGameReadsItAndSavesUnchanged) {
  for (const FixtureWorld& f : kFixtures) {
    SCOPED_TRACE(f.name);
    World w(f.name, f.start);
    const std::string world = ReadFile("WORK.WLD"), mobiles = ReadFile("WORK.MOB");
    const std::string lineEnd = DetectLineEnd("WORK.WLD");
    EXPECT_EQ(lineEnd, std::string(f.name) == "tilde_crlf" ? "\r\n" : "\n");

    const std::vector<RoomWant> rooms = RoomsOf(f.name);
    ASSERT_EQ(WorldRecords().total, static_cast<int>(rooms.size()));
    for (int i = 1; i <= WorldRecords().total; ++i) {
      const RoomWant& want = rooms[static_cast<size_t>(i - 1)];
      ASSERT_EQ(WorldRecords().index[i].vnum, want.vnum);
      ASSERT_TRUE(FindRoom(S(), want.vnum));
      ReadRoom(S(), want.vnum);
      ExpectRoom(S().room, want);
      EXPECT_EQ(WriteRoomRecord(S().room, lineEnd),
                RecordBytes(world, WorldRecords().index[i].filePos, WorldRecords().index[i + 1].filePos));
      RoomMarks().saved = false;
      const auto said = Command("SAVE ROOM", "y\n");
      EXPECT_TRUE(SaysInOrder(said, {"Saving Location " + std::to_string(want.vnum) + " to disk."}))
          << test::Joined(said);
      ASSERT_EQ(ReadFile("WORK.WLD"), world) << "room " << want.vnum;
    }

    const std::vector<MobileWant> mobs = MobilesOf(f.name);
    ASSERT_EQ(MobRecords().total, static_cast<int>(mobs.size()));
    for (int i = 1; i <= MobRecords().total; ++i) {
      const MobileWant& want = mobs[static_cast<size_t>(i - 1)];
      ASSERT_EQ(MobRecords().index[i].vnum, want.vnum);
      ASSERT_TRUE(FindMobile(S(), want.vnum));
      ReadMobile(S(), want.vnum);
      ExpectMobile(S().mobile, want);
      EXPECT_EQ(WriteMobileRecord(S().mobile, lineEnd),
                RecordBytes(mobiles, MobRecords().index[i].filePos, MobRecords().index[i + 1].filePos));
      MobileMarks().saved = false;
      Command("SAVE MOBILE", "y\n");
      ASSERT_EQ(ReadFile("WORK.MOB"), mobiles) << "mobile " << want.vnum;
    }
  }
}

// What the commands show of the shapes: a name read without the blanks
// behind its "~", flags above 16 bits and from letters, a key above 32767.
struct LookAndStatShowTheValuesReadCase {
  const char* fixture;
  int start;
  const char* line;
  Lines says;  // in this order, other rows between
};

class LookAndStatShowTheValuesRead : public ::testing::TestWithParam<LookAndStatShowTheValuesReadCase> {};

TEST_P(LookAndStatShowTheValuesRead, Each) {
  const LookAndStatShowTheValuesReadCase& c = GetParam();
  SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.start) + " " + c.line);
  World w(c.fixture, c.start);
  const auto said = Command(c.line);
  EXPECT_TRUE(SaysInOrder(said, c.says)) << test::Joined(said);
}

INSTANTIATE_TEST_SUITE_P(RealWorlds, LookAndStatShowTheValuesRead,
                         ::testing::ValuesIn(std::vector<LookAndStatShowTheValuesReadCase>{
    {"tilde", 100, "LOOK",
     {"The Root Cellar [100]", "Shelves of jars line the damp walls of this low cellar.  A ladder",
      "leads up through a trapdoor.", "Exits: (up)."}},
    {"tilde_crlf", 100, "LOOK JARS", {"Most of the jars hold pickled onions."}},
    {"tilde_crlf", 100, "STAT ROOM",
     {"The Root Cellar [100]", "Room [100], Zone [0], Flags [8], Type [Inside].", "UP: 101 TRAPDOOR",
      "Door [-1], Type [1] Door is closed and unlocked.", "A ladder climbs to the kitchen.", "JARS SHELVES"}},
    {"numbers", 300, "STAT ROOM",
     {"Room [300], Zone [0], Flags [32776], Type [City].", "NORTH: 301 GATE",
      "Door [40001], Type [2] Door is closed and unlocked."}},
    {"numbers", 303, "STAT ROOM", {"Room [303], Zone [0], Flags [8], Type [City]."}},
    {"numbers", 304, "STAT ROOM", {"Room [304], Zone [0], Flags [268435458], Type [Inside]."}},
    {"numbers", 301, "LOOK", {"The Gatehouse [301]", "Exits: east and (south)."}},
    {"layout", 202, "LOOK", {"The Mill Pond [202]", "Exits: north and west."}},
    {"layout", 204, "LOOK RAFTERS", {"Swallows nest up there."}},
    // A line longer than the screen wraps; the file keeps it whole.
    {"text", 400, "LOOK",
     {"The Map Room [400]", kMapLine.substr(0, 80), kMapLine.substr(80),
      "\tA brass compass rose is set into the middle of it.", "Exits: (east)."}},
}));

TEST(RealWorlds, StatShowsTheMobileValuesRead) {
  struct MobileCase {
    const char* fixture;
    int vnum;
    Lines says;
  };
  const MobileCase mobiles[] = {
      {"tilde", 100, {"[100]", "A barn cat is licking its paws.", "It is thin and quick.", "Short Name: a barn cat",
                      "Key Words: BARN CAT"}},
      {"numbers", 300, {"Level [8], Sex [Male], Gold [20], Alignment [900].",
                        "HP [4d10+40], Exp [1500], Thac0 [14], AC [4], Dam [1d8+2].",
                        "Pos [Standing], DefPos [Standing], Action [26627], Affection [8]."}},
      {"numbers", 301, {"Level [12], Sex [Male], Gold [500], Alignment [1000].",
                        "HP [6d10+60], Exp [4000], Thac0 [8], AC [-2], Dam [2d4+3]."}},
      {"layout", 201, {"Pos [Standing], DefPos [Standing], Action [0], Affection [0]."}},
  };
  for (const MobileCase& c : mobiles) {
    SCOPED_TRACE(std::string(c.fixture) + " mobile " + std::to_string(c.vnum));
    World w(c.fixture, 0 + (c.vnum / 100) * 100);
    Command("SWITCH " + std::to_string(c.vnum));
    ASSERT_EQ(S().mobile.vnum, c.vnum);
    const auto said = Command("STAT MOBILE");
    EXPECT_TRUE(SaysInOrder(said, c.says)) << test::Joined(said);
  }
}

// ------------------------------------------ records of every shape the game reads

// A name or keywords whose first line begins with "$", heads with blanks
// behind their number, numbers beyond 16 bits, text lines that begin with
// "#", names and keywords whose "~" stands on a later line, and records
// that the game itself reads in a way Roomkit cannot show whole: each
// record is reached by its number and reads to the game's values; leaving
// any editor without a change and saving changes no byte; CHECK lists the
// records that do not read whole, with their lines.
struct ShapeWorld {
  const char* fixture;
  std::vector<RoomWant> rooms;      // every room of the file, in order
  std::vector<MobileWant> mobiles;  // every mobile, in order
  Lines notWhole;                   // CHECK's list of records not read whole
};

const std::vector<ShapeWorld>& ShapeWorlds() {
  static const std::vector<ShapeWorld> worlds = {
      {"dollar",
       {{600, "$c0013Comfortable Hideaway$c0007", {"A soft bed and a low fire make this the cosiest room of the inn."},
         0, 8, 0, {{2, {}, "", 0, -1, 601}}, {}},
        {601, "$c0012The Inn's Hallway$c0007", {"A long hallway with doors on either side."}, 0, 8, 0,
         {{0, {}, "", 0, -1, 600}, {5, {}, "", 0, -1, 602}}, {}},
        {602, "$ The Cellar Stairs", {"Worn steps lead down into the dark."}, 0, 9, 0, {{4, {}, "", 0, -1, 601}}, {}}},
       {FullMobile({600, "S", "$C0011INNKEEPER FAT$C0007", "$c0011the fat innkeeper$c0007",
                    {"The fat innkeeper polishes a mug."}, {"He smiles at every guest."}, 2, 0, 500},
                   10, 15, 4, "2d10+40", "1d6+2", 100, 1200, 8, 8, 1),
        FullMobile({601, "S", "CAT TABBY", "a tabby cat", {"A tabby cat dozes by the fire."}, {}, 0, 0, 0}, 1, 20, 9,
                   "1d4+2", "1d2+0", 0, 10, 8, 8, 2)},
       {}},
      {"blanks",
       {{5232, "The Market Gate", {"The gate of the market square stands open."}, 52, 0, 1,
         {{1, {}, "", 0, -1, 5233}}, {}},
        {5233, "The Fish Stall", {"Fish lie on a bed of ice."}, 52, 0, 1,
         {{1, {}, "", 0, -1, 5234}, {3, {}, "", 0, -1, 5232}}, {}},
        {5234, "The Spice Stall", {"Sacks of pepper and saffron stand in a row."}, 52, 0, 1,
         {{3, {}, "", 0, -1, 5233}}, {}}},
       {FullMobile({5207, "S", "FISHMONGER", "the fishmonger", {"The fishmonger shouts out his prices."}, {}, 2, 0, 0},
                   3, 18, 8, "2d6+10", "1d4+1", 20, 100, 8, 8, 1),
        FullMobile({5208, "S", "SPICE MERCHANT", "the spice merchant", {"A spice merchant weighs out saffron."}, {}, 2,
                    0, 200},
                   4, 17, 7, "2d8+12", "1d4+2", 40, 200, 8, 8, 2)},
       {}},
      {"wide",
       {{32767, "The Dragon's Gate", {"A gate of black stone, carved like a dragon's jaws."}, 327, 0, 0,
         {{0, {}, "GATE", 1, 40001, 34301}}, {}},
        {34301, "The Hall of Bones", {"Bones crunch under your feet."}, 343, 8, 0,
         {{1, {}, "", 0, -1, 65599}, {2, {}, "GATE", 1, 40001, 32767}}, {}},
        {65599, "The Last Room", {"The walls here are bare."}, 655, 8, 0, {{3, {}, "", 0, -1, 34301}}, {}}},
       {FullMobile({34300, "S", "DRAGON BLACK", "the black dragon", {"A black dragon is coiled around a pile of gold."},
                    {}, 2, 0, -1000},
                   30, 0, -10, "20d10+900", "4d8+10", 50000, 600000, 8, 8, 0),
        FullMobile({65599, "S", "KEEPER", "the last keeper", {"The last keeper waits here."}, {}, 2, 0, 0}, 5, 16, 6,
                   "2d8+20", "1d6+1", 0, 300, 8, 8, 1)},
       {}},
      {"hash",
       {{100, "The Builders' Guide",
         {"Rooms are numbered by their zone: the rooms of a zone are",
          "##00 to ##99.  For example, Zone 12 has rooms 1200 to 1299.", "#1 rule: be kind to your players."},
         0, 8, 0, {{0, {}, "", 0, -1, 101}},
         {{"SIGN", {"#==========================#", "|    THE BUILDERS' GUIDE   |", "#==========================#"}}}},
        {101, "The Guide's Office", {"A small office full of maps."}, 0, 8, 0, {{2, {}, "", 0, -1, 100}}, {}}},
       {FullMobile({100, "S", "GUIDE BUILDER", "the builders' guide", {"The builders' guide waits for questions."},
                    {"#1 rule: answer every question."}, 2, 0, 0},
                   5, 16, 6, "2d8+20", "1d6+1", 0, 300, 8, 8, 1)},
       {}},
      {"split",
       {{700, "The Old Mill", {"The mill wheel has not turned in years."}, 0, 8, 0,
         {{0, {"A wooden door."}, "DOOR WOODEN E", 1, -1, 701}, {1, {}, "GATE IRON", 2, 7001, 702}},
         {{"WHEEL MILL", {"The wheel is rotten."}}}},
        {701, "The Miller's House", {"A cold hearth and an empty table."}, 0, 8, 0,
         {{2, {}, "DOOR WOODEN E", 1, -1, 700}}, {}},
        {702, "The Mill Race", {"Dry stones where the water once ran."}, 0, 0, 2,
         {{3, {}, "GATE IRON", 2, 7001, 700}}, {}}},
       {FullMobile({700, "S", "OLD GREY WOLF", "the old grey wolf", {"An old grey wolf sniffs the air."}, {}, 0, 0, -200},
                   4, 17, 7, "2d8+12", "1d4+2", 0, 80, 8, 8, 1)},
       {}},
      {"odd",
       // Exit north holds only its door type: a door with no target, no exit.
       {{800, "The Broken Bridge", {"The bridge ends in mid air."}, 0, 0, 1,
         {{0, {}, "", 1, -1, kNoExit}, {2, {}, "", 0, -1, 801}}, {}},
        {801, "The Bridge Head", {"A path leads north onto the bridge."}, 0, 0, 1, {{0, {}, "", 0, -1, 800}}, {}}},
       // Mobile 800 lacks its description: the game reads its numbers as
       // that text; here the text runs to the record's end and no numbers
       // are read (the type stays empty).
       {{800, "", "TROLL", "the troll", {"A troll blocks the bridge."},
         {"2 0 -300 S", "10 14 3 4d10+50 2d4+2", "50 1000", "8 8 1"}, 0, 0, 0},
        FullMobile({801, "S", "GOAT", "a goat", {"A goat grazes here."}, {}, 0, 0, 0}, 1, 20, 9, "1d6+2", "1d2+0", 0, 10,
                   8, 8, 2)},
       {"    WORK.WLD:1: location 800: line 9 holds 1 of its 3 numbers.",
        "    WORK.MOB:1: mobile 800: the text from line 6 has no \"~\"."}},
  };
  return worlds;
}

// The lines of CHECK's list of records not read whole.
Lines NotWholeListed(const std::vector<std::string>& said) {
  Lines listed;
  auto at = std::find_if(said.begin(), said.end(), [](const std::string& l) {
    return l.rfind("  Records Roomkit does not read whole", 0) == 0;
  });
  if (at == said.end()) return listed;
  // Its findings, each broken to fit the screen, pieces two blanks deeper.
  for (++at; at != said.end() && at->rfind("    ", 0) == 0; ++at) {
    if (at->rfind("      ", 0) == 0 && !listed.empty()) listed.back() += " " + at->substr(6);
    else listed.push_back(*at);
  }
  return listed;
}

// Ways to leave each editor without changing a value: Enter on QUIT; into
// a text field and out with Enter or Esc; into a check list, a sub-menu,
// the exit table and the extra list, and out with Esc.
const Lines kRoomLeavings = {
    test::kEnter,
    test::To(3) + test::kEnter + test::kEnter + test::kLeave,
    test::To(5) + test::kEnter + test::kEsc + test::kLeave,
    test::To(6) + test::kEnter + test::kEsc + test::kLeave,
    test::To(7) + test::kEnter + test::kEsc + test::kLeave,
    test::To(8) + test::kEnter + test::kEsc + test::kLeave,
};
const Lines kMobileLeavings = {
    test::kEnter,
    test::To(2) + test::kEnter + test::kEsc + test::kLeave,
    test::To(4) + test::kEnter + test::kEsc + test::kLeave,
    test::To(5) + test::kEnter + test::kEsc + test::kLeave,
    test::To(8) + test::kEnter + test::kEnter + test::kLeave,
    test::To(9) + test::kEnter + test::kEsc + test::kLeave,
    test::To(10) + test::kEnter + test::kEnter + test::kLeave,
};

TEST(RealWorlds, RecordsOfEveryShapeAreReachedAndSurviveTheEditorsUnchanged) {
  for (const ShapeWorld& f : ShapeWorlds()) {
    SCOPED_TRACE(f.fixture);
    World w(f.fixture, f.rooms.front().vnum);
    const std::string world = ReadFile("WORK.WLD"), mobiles = ReadFile("WORK.MOB");
    ASSERT_EQ(WorldRecords().total, static_cast<int>(f.rooms.size()));
    ASSERT_EQ(MobRecords().total, static_cast<int>(f.mobiles.size()));
    for (const RoomWant& want : f.rooms) {
      const std::string n = std::to_string(want.vnum);
      const auto said = Command("GOTO " + n);
      // The screen shows the name in the colours of its codes, the codes left out.
      const std::string shown = std::regex_replace(want.name, std::regex("\\$c[0-9]{4}"), "");
      ASSERT_TRUE(SaysInOrder(said, {shown + " [" + n + "]"})) << test::Joined(said);
      ExpectRoom(S().room, want);
      for (const std::string& keys : kRoomLeavings) {
        SCOPED_TRACE("room " + n + ", leaving by " + testing::PrintToString(keys));
        Command("EDIT ROOM", keys);
        const auto saved = Command("SAVE ROOM", "y\n");
        EXPECT_TRUE(SaysInOrder(saved, {"Saving Location " + n + " to disk."})) << test::Joined(saved);
        ASSERT_EQ(ReadFile("WORK.WLD"), world);
      }
    }
    for (const MobileWant& want : f.mobiles) {
      const std::string n = std::to_string(want.vnum);
      const auto said = Command("SWITCH " + n);
      ASSERT_TRUE(SaysInOrder(said, {"Ok, you are now " + want.shortDesc + "."})) << test::Joined(said);
      ASSERT_EQ(S().mobile.vnum, want.vnum);
      ExpectMobile(S().mobile, want);
      for (const std::string& keys : kMobileLeavings) {
        SCOPED_TRACE("mobile " + n + ", leaving by " + testing::PrintToString(keys));
        Command("EDIT MOBILE", keys);
        ExpectMobile(S().mobile, want);
        Command("SAVE MOBILE", "y\n");
        ASSERT_EQ(ReadFile("WORK.MOB"), mobiles);
      }
    }
    EXPECT_EQ(NotWholeListed(Command("CHECK ALL")), f.notWhole);
  }
}

// Record numbers beyond 16 bits in every command that takes one, on the
// world whose numbers run to 65599: each reaches its record, and the offset
// of 1..999 reaches as far.
struct RecordNumbersOfThirtyTwoBitsInEveryCommandCase {
  Lines lines;    // commands, the last one's output checked
  std::string answers;  // for the last one
  Lines says;     // in this order, other rows between
  std::function<void()> check = [] {};
  std::function<void()> before = [] {};  // ahead of the commands
};

class RecordNumbersOfThirtyTwoBitsInEveryCommand
    : public ::testing::TestWithParam<RecordNumbersOfThirtyTwoBitsInEveryCommandCase> {};

TEST_P(RecordNumbersOfThirtyTwoBitsInEveryCommand, Each) {
  const RecordNumbersOfThirtyTwoBitsInEveryCommandCase& c = GetParam();
  SCOPED_TRACE(test::Joined(c.lines));
  World w("wide", 32767);
  c.before();
  std::vector<std::string> said;
  for (size_t k = 0; k < c.lines.size(); ++k) said = Command(c.lines[k], k + 1 == c.lines.size() ? c.answers : "");
  EXPECT_TRUE(SaysInOrder(said, c.says)) << test::Joined(said);
  c.check();
}

INSTANTIATE_TEST_SUITE_P(RealWorlds, RecordNumbersOfThirtyTwoBitsInEveryCommand,
                         ::testing::ValuesIn(std::vector<RecordNumbersOfThirtyTwoBitsInEveryCommandCase>{
    {{"GOTO 65599"}, "", {"The Last Room [65599]"}},
    {{"STAT 34301"}, "", {"The Hall of Bones [34301]", "Room [34301], Zone [343], Flags [8], Type [Inside].",
                          "EAST: 65599"}},
    {{"SWITCH 65599"}, "", {"Ok, you are now the last keeper."}, [] { EXPECT_EQ(S().mobile.vnum, 65599); }},
    {{"OFFSET 34300", "GOTO 1"}, "", {"The Hall of Bones [34301]"}},
    {{"OFFSET 65000", "SWITCH 599"}, "", {"Ok, you are now the last keeper."}},
    {{"LINK EAST 65599"}, "", {"Ok."}, [] { EXPECT_EQ(S().room.exits[1].toRoom, 65599); }},
    {{"RCREATE 70000"}, "", {"Empty room created."}, [] { EXPECT_EQ(S().room.vnum, 70000); }},
    {{"RCREATE 70000", "SAVE ROOM"}, "y\n", {"Saving Location 70000 to disk."},
     [] { EXPECT_TRUE(FindRoom(S(), 70000)); }},
    {{"RCOPY 34301"}, "y\n", {"Ok."}, [] {
       EXPECT_EQ(S().room.vnum, 32767);
       EXPECT_EQ(S().room.name, "The Hall of Bones");
     }},
    {{"DIG SOUTH 70001"}, "", {"Ok. New location 70001 lies south, the way back leads north."},
     [] { EXPECT_TRUE(FindRoom(S(), 70001)); }},
    {{"TRACK", "EAST"}, "65599\nn\n", {"Exit EAST from 32767 to what location? [none] 65599", "The Last Room [65599]"}},
    // Reached from 34301 all, and all read whole; the file's "$" wants its
    // "~" for DikuMUD.
    {{"CHECK ALL"}, "",
     {"Start locations: 34301 (set in MUDDEFS.MUD).", "DikuMUD will not boot this world: 1 finding stops it.",
      "Found: 1 will not boot, 0 disabled at boot, 0 wrong in play; 0 information."},
     [] {}, [] { S().settings.startRooms = {34301}; }},
}));

TEST(RealWorlds, TheOffsetOfThirtyTwoBitsIsKept) {
  // Started there, and the offset kept in the settings file.
  World w("wide", 34301);
  EXPECT_EQ(S().room.vnum, 34301);
  Command("OFFSET 65000");
  ASSERT_EQ(WriteSettings(S().settings, S().buffers, "WORK.WLD", "WORK.MOB").err, 0);
  S().settings.offset = 0;
  ReadSettings(S().settings, S().buffers);
  EXPECT_EQ(S().settings.offset, 65000);
}

// ------------------------------------------------- one field changed

// Every value of two records, their sources aside.
void ExpectSameValues(const Room& a, const Room& b) {
  EXPECT_EQ(a.vnum, b.vnum);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(TextOf(a.description), TextOf(b.description));
  EXPECT_EQ(a.zone, b.zone);
  EXPECT_EQ(a.roomFlags, b.roomFlags);
  EXPECT_EQ(a.sectorType, b.sectorType);
  for (size_t d = 0; d < a.exits.size(); ++d) {
    SCOPED_TRACE(DirectionNames[d]);
    const Exit &x = a.exits[d], &y = b.exits[d];
    EXPECT_EQ(x.toRoom, y.toRoom);
    if (x.toRoom == kNoExit) continue;
    EXPECT_EQ(x.doorType, y.doorType);
    EXPECT_EQ(x.key, y.key);
    EXPECT_EQ(x.keywords, y.keywords);
    EXPECT_EQ(TextOf(x.description), TextOf(y.description));
  }
  ASSERT_EQ(a.ExtraNum, b.ExtraNum);
  for (size_t n = 0; n < static_cast<size_t>(a.ExtraNum); ++n) {
    EXPECT_EQ(a.extras[n].keywords, b.extras[n].keywords);
    EXPECT_EQ(TextOf(a.extras[n].description), TextOf(b.extras[n].description));
  }
}

void ExpectSameValues(const Mobile& a, const Mobile& b) {
  EXPECT_EQ(a.vnum, b.vnum);
  EXPECT_EQ(a.keywords, b.keywords);
  EXPECT_EQ(a.shortDesc, b.shortDesc);
  EXPECT_EQ(TextOf(a.longDesc), TextOf(b.longDesc));
  EXPECT_EQ(TextOf(a.description), TextOf(b.description));
  EXPECT_EQ(a.actionFlags, b.actionFlags);
  EXPECT_EQ(a.affectionFlags, b.affectionFlags);
  EXPECT_EQ(a.alignment, b.alignment);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.thac0, b.thac0);
  EXPECT_EQ(a.armorClass, b.armorClass);
  EXPECT_EQ(a.hitDice, b.hitDice);
  EXPECT_EQ(a.damageDice, b.damageDice);
  EXPECT_EQ(a.gold, b.gold);
  EXPECT_EQ(a.exp, b.exp);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.defaultPos, b.defaultPos);
  EXPECT_EQ(a.sex, b.sex);
}

// The lines two files differ in, after their common first and last lines:
// those of `before` from line `at` on, and the ones that took their place.
struct LineChange {
  size_t at = 0;
  Lines removed, added;
  Lines addedEnds;
};
LineChange ChangedLines(const std::string& before, const std::string& after) {
  const std::vector<RawLine> a = SplitRawLines(before), b = SplitRawLines(after);
  auto same = [](const RawLine& x, const RawLine& y) { return x.text == y.text && x.end == y.end; };
  size_t p = 0;
  while (p < a.size() && p < b.size() && same(a[p], b[p])) ++p;
  size_t s = 0;
  while (s < a.size() - p && s < b.size() - p && same(a[a.size() - 1 - s], b[b.size() - 1 - s])) ++s;
  LineChange c;
  c.at = p;
  for (size_t k = p; k < a.size() - s; ++k) c.removed.emplace_back(a[k].text);
  for (size_t k = p; k < b.size() - s; ++k) {
    c.added.emplace_back(b[k].text);
    c.addedEnds.emplace_back(b[k].end);
  }
  return c;
}

// A SAVE after one change: the file differs in that field's lines only (a
// number in its word only), and the record reads back with the change.
TEST(RealWorlds, ChangingOneFieldRewritesOnlyItsLines) {
  struct Case {
    const char* fixture;
    int vnum;
    bool mobile;
    std::function<void()> change;
    Lines removed, added;
  };
  // The changes reach the session of the case's own world.
  const Case cases[] = {
      {"tilde", 100, false, [] { S().room.name = "The Wine Cellar"; }, {"The Root Cellar~ "}, {"The Wine Cellar~"}},
      {"tilde_crlf", 100, false, [] { S().room.name = "The Wine Cellar"; }, {"The Root Cellar~ "}, {"The Wine Cellar~"}},
      // One line of a text: the long line and the tab of the others stay.
      {"text", 400, false, [] { S().room.description.lines[1] = "A compass rose of brass."; },
       {"\tA brass compass rose is set into the middle of it."}, {"A compass rose of brass."}},
      {"tilde", 100, false, [] { S().room.extras[0].description.lines[0] = "Most of the jars are empty."; },
       {"Most of the jars hold pickled onions.~ "}, {"Most of the jars are empty.", "~"}},
      {"numbers", 301, false, [] { S().room.exits[1].toRoom = 303; }, {"0 -1 +302"}, {"0 -1 303"}},
      {"numbers", 305, false, [] { S().room.exits[4].toRoom = 304; }, {"0 -1 303 -1"}, {"0 -1 304 -1"}},
      {"numbers", 300, false, [] { S().room.exits[0].key = 40002; }, {"2 40001 301"}, {"2 40002 301"}},
      {"numbers", 300, false, [] { S().room.roomFlags |= 1 << 16; }, {"0 32776 1"}, {"0 98312 1"}},
      {"numbers", 303, false, [] { S().room.roomFlags |= 1; }, {"0 d 1"}, {"0 ad 1"}},
      {"numbers", 304, false, [] { S().room.roomFlags &= ~(1 << 28); }, {"0 bC 0"}, {"0 b 0"}},
      {"layout", 204, false, [] { S().room.sectorType = 2; }, {"0 8 0  "}, {"0 8 2  "}},
      {"layout", 204, false, [] { S().room.exits[0].keywords = "TRAPDOOR"; }, {"hatch~"}, {"trapdoor~"}},
      {"layout", 200, true, [] { S().mobile.level = 6; }, {"5 15 6  2d8+20 1d6+2"}, {"6 15 6  2d8+20 1d6+2"}},
      {"layout", 202, true, [] { S().mobile.hitDice = "3d8+31"; }, {"6 17 7 3d8+30 1d6+1"}, {"6 17 7 3d8+31 1d6+1"}},
      {"layout", 201, true, [] { S().mobile.sex = 2; }, {"1"}, {"2"}},  // the group's own second line
      {"numbers", 300, true, [] { S().mobile.actionFlags |= 4; }, {"ablno d 900 S"}, {"abclno d 900 S"}},
      {"numbers", 301, true, [] { S().mobile.gold = 501; }, {"+500 4000"}, {"501 4000"}},
      {"tilde", 101, true, [] { S().mobile.shortDesc = "Jake the old farmhand"; }, {"Jake the farmhand~ "},
       {"Jake the old farmhand~"}},
      // Names that begin with "$", heads with blanks behind, numbers
      // beyond 16 bits, text lines that begin with "#".
      {"dollar", 600, false, [] { S().room.name = "$c0013The Cosy Room$c0007"; }, {"$c0013Comfortable Hideaway$c0007~"},
       {"$c0013The Cosy Room$c0007~"}},
      {"dollar", 602, false, [] { S().room.sectorType = 2; }, {"0 9 0"}, {"0 9 2"}},
      {"dollar", 600, true, [] { S().mobile.level = 11; }, {"10 15 4 2d10+40 1d6+2"}, {"11 15 4 2d10+40 1d6+2"}},
      {"blanks", 5233, false, [] { S().room.exits[3].toRoom = 5234; }, {"0 -1 5232"}, {"0 -1 5234"}},
      {"blanks", 5208, true, [] { S().mobile.gold = 45; }, {"40 200"}, {"45 200"}},
      {"wide", 34301, false, [] { S().room.exits[1].toRoom = 32767; }, {"0 -1 65599"}, {"0 -1 32767"}},
      {"wide", 65599, true, [] { S().mobile.exp = 301; }, {"0 300"}, {"0 301"}},
      {"hash", 100, false, [] { S().room.description.lines[0] = "Rooms are numbered by zone:"; },
       {"Rooms are numbered by their zone: the rooms of a zone are"}, {"Rooms are numbered by zone:"}},
      {"hash", 100, true, [] { S().mobile.description.lines[0] = "#1 rule: answer all questions."; },
       {"#1 rule: answer every question."}, {"#1 rule: answer all questions."}},
      // Names and keywords whose "~" stands on a later line: a change of
      // another field of the door keeps their lines; their own change
      // writes them on one line.
      {"split", 700, false, [] { S().room.exits[0].key = 7002; }, {"1 -1 701"}, {"1 7002 701"}},
      {"split", 700, false, [] { S().room.exits[0].keywords = "DOOR OAK"; }, {"door wooden e", "~"}, {"door oak~"}},
      {"split", 700, false, [] { S().room.name = "The Mill"; }, {"The Old", "Mill~"}, {"The Mill~"}},
      {"split", 700, false, [] { S().room.extras[0].keywords = "WHEEL"; }, {"wheel", "mill~"}, {"wheel~"}},
      {"split", 700, true, [] { S().mobile.shortDesc = "the grey wolf"; }, {"the old grey", "wolf~"}, {"the grey wolf~"}},
      // Records the game reads oddly keep what they lack.
      {"odd", 800, false, [] { S().room.name = "The Fallen Bridge"; }, {"The Broken Bridge~"}, {"The Fallen Bridge~"}},
      {"odd", 800, true, [] { S().mobile.shortDesc = "the big troll"; }, {"the troll~"}, {"the big troll~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.mobile ? " mobile " : " room ") + std::to_string(c.vnum) + ": " +
                 test::Joined(c.removed));
    World w(c.fixture, c.mobile ? test::RecordsOf(Fixture(std::string(c.fixture) + ".wld"), false)[0].vnum : c.vnum);
    const char* file = c.mobile ? "WORK.MOB" : "WORK.WLD";
    if (c.mobile) Command("SWITCH " + std::to_string(c.vnum));
    ASSERT_EQ(c.mobile ? S().mobile.vnum : S().room.vnum, c.vnum);
    const std::string before = ReadFile(file), lineEnd = DetectLineEnd(file);
    c.change();
    const Room room = S().room;
    const Mobile mobile = S().mobile;
    (c.mobile ? MobileMarks().saved : RoomMarks().saved) = false;
    Command(c.mobile ? "SAVE MOBILE" : "SAVE ROOM", "y\n");
    const LineChange change = ChangedLines(before, ReadFile(file));
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.added, c.added);
    for (const std::string& end : change.addedEnds) EXPECT_EQ(end, lineEnd);
    if (c.mobile) {
      ASSERT_TRUE(FindMobile(S(), mobile.vnum));
      ReadMobile(S(), mobile.vnum);
      ExpectSameValues(S().mobile, mobile);
    } else {
      ASSERT_TRUE(FindRoom(S(), room.vnum));
      ReadRoom(S(), room.vnum);
      ExpectSameValues(S().room, room);
    }
  }
}

// ----------------------------------------------- random single-field edits

// What an edit may touch, in lines of its record: the lines of a text, or
// one word of a numbers line.
struct Allowed {
  std::string what;
  int first = -1, last = -1;  // lines [first, last]
  bool number = false;
  WordPlace word;             // for a number: its place and new text
  std::string newWord;
};

using test::Pick;

template <typename T>
T OtherNumber(std::mt19937& rng, T old, int lo, int hi) {
  T v;
  do v = static_cast<T>(Pick(rng, lo, hi));
  while (v == old);
  return v;
}

std::string OtherWords(std::mt19937& rng, const std::string& old, bool upper) {
  std::string s;
  do s = test::RandomWords(rng, 4, upper);
  while (s == old);
  return s;
}

// Text lines in the shapes of the fixtures: some begin with a tab, some are
// longer than a screen line.
std::string RandomLine(std::mt19937& rng) {
  std::string s = test::RandomWords(rng, 10, false);
  switch (Pick(rng, 0, 4)) {
    case 0: s = "\t" + s; break;
    case 1:
      while (s.size() <= 100) s += ", then " + test::RandomWords(rng, 8, false);
      break;
    default: break;
  }
  return s;
}

// One line of the text replaced, or a line added.
void EditText(std::mt19937& rng, TextBlock& b) {
  Lines lines = TextOf(b);
  std::string line;
  do line = RandomLine(rng);
  while (std::find(lines.begin(), lines.end(), line) != lines.end());
  if (lines.empty() || Pick(rng, 0, 3) == 0) lines.insert(lines.begin() + Pick(rng, 0, static_cast<int>(lines.size())), line);
  else lines[static_cast<size_t>(Pick(rng, 0, static_cast<int>(lines.size()) - 1))] = line;
  SetText(b, lines);
}

int32_t ToggleBit(std::mt19937& rng, int32_t flags) {
  return static_cast<int32_t>(static_cast<uint32_t>(flags) ^ (1u << Pick(rng, 0, 31)));
}

struct EditRecorder {
  Allowed a;
  void Text(const char* what, const TextPlace& p) {
    a.what = what;
    a.first = p.first;
    a.last = p.endLine;
  }
  void Line(const char* what, int line) {
    a.what = what;
    a.first = a.last = line;
  }
  // A name or keywords field, on its lines.
  void Field(const char* what, const TextPlace& p) {
    a.what = what;
    a.first = p.first;
    a.last = TildeFieldEnd(p) - 1;
  }
  void Number(const char* what, const WordPlace& w, std::string word) {
    a.what = what;
    a.number = true;
    a.word = w;
    a.newWord = std::move(word);
    a.first = a.last = w.line;
  }
  void Flags(const char* what, const WordPlace& w, int32_t flags) {
    Number(what, w, w.letters ? FlagLetters(flags) : std::to_string(flags));
  }
};

Allowed EditRoom(std::mt19937& rng, Room& r) {
  const RoomSource& s = *r.source;
  enum { kRoomName, kRoomDesc, kRoomZone, kRoomFlags, kRoomSector, kRoomTarget, kRoomKey, kRoomDoor, kRoomExitWords, kRoomExtraWords, kRoomExtraText };
  std::vector<int> fields = {kRoomName, kRoomDesc, kRoomZone, kRoomFlags, kRoomSector};
  std::vector<size_t> exits;
  for (size_t d = 0; d < r.exits.size(); ++d)
    if (r.exits[d].toRoom != kNoExit) exits.push_back(d);
  if (!exits.empty()) fields.insert(fields.end(), {kRoomTarget, kRoomKey, kRoomDoor, kRoomExitWords});
  if (r.ExtraNum > 0) fields.insert(fields.end(), {kRoomExtraWords, kRoomExtraText});
  const size_t d = exits.empty() ? 0 : exits[static_cast<size_t>(Pick(rng, 0, static_cast<int>(exits.size()) - 1))];
  const size_t x = static_cast<size_t>(r.ExtraNum > 0 ? Pick(rng, 0, r.ExtraNum - 1) : 0);
  Exit& e = r.exits[d];
  const BlockSource none;
  const BlockSource* exitRead = BlockFor(s, kExitBlocks, static_cast<int>(d));
  const BlockSource& es = exitRead ? *exitRead : none;
  const BlockSource* extraRead = BlockFor(s, kExtraBlocks, static_cast<int>(x));
  const BlockSource& xs = extraRead ? *extraRead : none;
  EditRecorder rec;
  switch (fields[static_cast<size_t>(Pick(rng, 0, static_cast<int>(fields.size()) - 1))]) {
    case kRoomName:
      r.name = OtherWords(rng, r.name, false);
      rec.Field("name", s.texts[kRoomName]);
      break;
    case kRoomDesc:
      EditText(rng, r.description);
      rec.Text("description", s.texts[kRoomDescription]);
      break;
    case kRoomZone:
      r.zone = OtherNumber<int16_t>(rng, r.zone, 0, 300);
      rec.Number("zone", s.words[kRoomZoneWord], std::to_string(r.zone));
      break;
    case kRoomFlags:
      r.roomFlags = ToggleBit(rng, r.roomFlags);
      rec.Flags("flags", s.words[kRoomFlagsWord], r.roomFlags);
      break;
    case kRoomSector:
      r.sectorType = OtherNumber<int16_t>(rng, r.sectorType, 0, 7);
      rec.Number("sector", s.words[kRoomSectorWord], std::to_string(r.sectorType));
      break;
    case kRoomTarget:
      e.toRoom = OtherNumber<Vnum>(rng, e.toRoom, -1, 400);
      rec.Number("exit target", es.words[kExitTargetWord], std::to_string(e.toRoom));
      break;
    case kRoomKey:
      e.key = OtherNumber<int32_t>(rng, e.key, -1, 70000);
      rec.Number("exit key", es.words[kExitKeyWord], std::to_string(e.key));
      break;
    case kRoomDoor:
      e.doorType = OtherNumber<int16_t>(rng, e.doorType, 0, 2);
      rec.Number("door type", es.words[kExitDoorWord], std::to_string(e.doorType));
      break;
    case kRoomExitWords:
      e.keywords = !e.keywords.empty() && Pick(rng, 0, 3) == 0 ? "" : OtherWords(rng, e.keywords, true);
      rec.Field("exit keywords", es.texts[kExitKeywords]);
      break;
    case kRoomExtraWords:
      r.extras[x].keywords = OtherWords(rng, r.extras[x].keywords, true);
      rec.Field("extra keywords", xs.texts[kExtraKeywords]);
      break;
    case kRoomExtraText:
      EditText(rng, r.extras[x].description);
      rec.Text("extra text", xs.texts[kExtraText]);
      break;
  }
  return rec.a;
}

Allowed EditMobile(std::mt19937& rng, Mobile& m) {
  const MobileSource& s = *m.source;
  enum { kMobKeywords, kMobShort, kMobLong, kMobDesc, kMobAction, kMobAffection, kMobAlignment, kMobLevel, kMobThac0, kMobArmor, kMobHit, kMobDamage,
         kMobGold, kMobExp, kMobPosition, kMobDefaultPos, kMobSex, kMobFields };
  // The old layout holds its other numbers where Roomkit cannot change them.
  const bool known = s.type == "S" || s.type == "E";
  const int field = Pick(rng, 0, known ? kMobFields - 1 : kMobAlignment);
  auto dice = [&rng](const std::string& old) {
    std::string v;
    do v = std::to_string(Pick(rng, 1, 9)) + "d" + std::to_string(Pick(rng, 2, 12)) + "+" + std::to_string(Pick(rng, 0, 90));
    while (v == old);
    return v;
  };
  auto word = [&s](int f) { return s.words[static_cast<size_t>(f)]; };
  EditRecorder rec;
  switch (field) {
    case kMobKeywords:
      m.keywords = OtherWords(rng, m.keywords, true);
      rec.Field("keywords", s.texts[kMobileKeywords]);
      break;
    case kMobShort:
      m.shortDesc = OtherWords(rng, m.shortDesc, false);
      rec.Field("short", s.texts[kMobileShortDesc]);
      break;
    case kMobLong:
      EditText(rng, m.longDesc);
      rec.Text("long", s.texts[kMobileLongDesc]);
      break;
    case kMobDesc:
      EditText(rng, m.description);
      rec.Text("description", s.texts[kMobileDescription]);
      break;
    case kMobAction:
      m.actionFlags = ToggleBit(rng, m.actionFlags);
      rec.Flags("action", word(kActionFlags), m.actionFlags);
      break;
    case kMobAffection:
      m.affectionFlags = ToggleBit(rng, m.affectionFlags);
      rec.Flags("affection", word(kAffectionFlags), m.affectionFlags);
      break;
    case kMobAlignment:
      m.alignment = OtherNumber<int16_t>(rng, m.alignment, -1000, 1000);
      rec.Number("alignment", word(kAlignment), std::to_string(m.alignment));
      break;
    case kMobLevel:
      m.level = OtherNumber<int16_t>(rng, m.level, 1, 50);
      rec.Number("level", word(kLevel), std::to_string(m.level));
      break;
    case kMobThac0:
      m.thac0 = OtherNumber<int16_t>(rng, m.thac0, 1, 20);
      rec.Number("thac0", word(kThac0), std::to_string(m.thac0));
      break;
    case kMobArmor:
      m.armorClass = OtherNumber<int16_t>(rng, m.armorClass, -10, 10);
      rec.Number("armour", word(kArmorClass), std::to_string(m.armorClass));
      break;
    case kMobHit:
      m.hitDice = dice(m.hitDice);
      rec.Number("hit dice", word(kHitDice), m.hitDice);
      break;
    case kMobDamage:
      m.damageDice = dice(m.damageDice);
      rec.Number("damage dice", word(kDamageDice), m.damageDice);
      break;
    case kMobGold:
      m.gold = OtherNumber<int32_t>(rng, m.gold, 0, 100000);
      rec.Number("gold", word(kGold), std::to_string(m.gold));
      break;
    case kMobExp:
      m.exp = OtherNumber<int32_t>(rng, m.exp, 0, 1000000);
      rec.Number("exp", word(kExp), std::to_string(m.exp));
      break;
    case kMobPosition:
      m.position = OtherNumber<int16_t>(rng, m.position, 0, 8);
      rec.Number("position", word(kPosition), std::to_string(m.position));
      break;
    case kMobDefaultPos:
      m.defaultPos = OtherNumber<int16_t>(rng, m.defaultPos, 0, 8);
      rec.Number("default position", word(kDefaultPos), std::to_string(m.defaultPos));
      break;
    default:
      m.sex = OtherNumber<int16_t>(rng, m.sex, 0, 2);
      rec.Number("sex", word(kSex), std::to_string(m.sex));
      break;
  }
  return rec.a;
}

int LineOf(const std::string& file, int64_t pos) {
  return static_cast<int>(std::count(file.begin(), file.begin() + pos, '\n'));
}

// The file after a save differs from the one before only where the edit
// may touch: within the field's lines, or in the number's word alone.
void ExpectOnlyTheField(const std::string& before, const std::string& after, int recordLine, const Allowed& a) {
  SCOPED_TRACE(a.what);
  ASSERT_GE(a.first, 0);
  const LineChange c = ChangedLines(before, after);
  ASSERT_FALSE(c.removed.empty() && c.added.empty()) << "the save changed nothing";
  const size_t first = static_cast<size_t>(recordLine + a.first), last = static_cast<size_t>(recordLine + a.last);
  if (a.number) {
    ASSERT_EQ(c.removed.size(), 1u) << test::Joined(c.removed);
    ASSERT_EQ(c.added.size(), 1u) << test::Joined(c.added);
    EXPECT_EQ(c.at, first);
    std::string want = c.removed[0];
    want.replace(a.word.begin, a.word.end - a.word.begin, a.newWord);
    EXPECT_EQ(c.added[0], want);
  } else {
    EXPECT_GE(c.at, first) << test::Joined(c.removed);
    EXPECT_LE(c.at + c.removed.size(), last + 1) << test::Joined(c.removed);
  }
}

// A save of the current record of the kind, with what it said when it failed.
testing::AssertionResult Saved(RecordType type) {
  test::ClearTranscript();
  if (SaveCurrent(S(), type)) return testing::AssertionSuccess();
  WriteLn();
  return testing::AssertionFailure() << test::TranscriptText();
}

TEST(RealWorlds, RandomSingleFieldEditsTouchOnlyThatField) {
  std::mt19937 rng(20240611);
  constexpr int kRounds = 12;
  // The fixtures of every shape too, but those that do not read whole,
  // whose numbers have no place to be changed.
  std::vector<FixtureWorld> fixtures(std::begin(kFixtures), std::end(kFixtures));
  for (const ShapeWorld& s : ShapeWorlds())
    if (s.notWhole.empty()) fixtures.push_back({s.fixture, static_cast<int>(s.rooms.front().vnum)});
  for (const FixtureWorld& f : fixtures) {
    SCOPED_TRACE(f.name);
    World w(f.name, f.start);
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 1; i <= WorldRecords().total; ++i) {
        const Vnum v = WorldRecords().index[i].vnum;
        SCOPED_TRACE("round " + std::to_string(round) + ", room " + std::to_string(v));
        ASSERT_TRUE(FindRoom(S(), v));
        ReadRoom(S(), v);
        const std::string before = ReadFile("WORK.WLD");
        const int recordLine = LineOf(before, WorldRecords().index[i].filePos);
        const Allowed a = EditRoom(rng, S().room);
        const Room want = S().room;
        RoomMarks().saved = false;
        ASSERT_TRUE(Saved(RecordType::Room));
        RoomMarks().saved = true;
        ExpectOnlyTheField(before, ReadFile("WORK.WLD"), recordLine, a);
        ASSERT_TRUE(FindRoom(S(), v));
        ReadRoom(S(), v);
        ExpectSameValues(S().room, want);
        if (testing::Test::HasFailure()) return;
      }
      for (int i = 1; i <= MobRecords().total; ++i) {
        const Vnum v = MobRecords().index[i].vnum;
        SCOPED_TRACE("round " + std::to_string(round) + ", mobile " + std::to_string(v));
        ASSERT_TRUE(FindMobile(S(), v));
        ReadMobile(S(), v);
        const std::string before = ReadFile("WORK.MOB");
        const int recordLine = LineOf(before, MobRecords().index[i].filePos);
        const Allowed a = EditMobile(rng, S().mobile);
        const Mobile want = S().mobile;
        MobileMarks().saved = false;
        ASSERT_TRUE(Saved(RecordType::Mobile));
        MobileMarks().saved = true;
        ExpectOnlyTheField(before, ReadFile("WORK.MOB"), recordLine, a);
        ASSERT_TRUE(FindMobile(S(), v));
        ReadMobile(S(), v);
        ExpectSameValues(S().mobile, want);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

// ------------------------------------------------------ the shared worlds

// The worlds of ../shared/worlds (skipped when the folder is absent): the
// stock world and each zone's pair of the others, a zone without mobiles
// with an empty mobile file. Every record is reached by its number (the
// first of a number; a repeat never is), and written back after its editor
// was left without a change, it is the bytes it was read from.
TEST(RealWorlds, EveryRecordOfTheSharedWorldsIsReachedAndSurvivesItsEditor) {
  namespace fs = std::filesystem;
  const fs::path shared = fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
  if (!fs::is_directory(shared)) GTEST_SKIP() << shared << " is absent";
  std::vector<std::pair<fs::path, fs::path>> pairs = {
      {shared / "dikumud-gamma" / "tinyworld.wld", shared / "dikumud-gamma" / "tinyworld.mob"}};
  for (const char* family : {"circlemud-3.0", "tbamud-sample"}) {
    std::vector<fs::path> zones;
    for (const auto& e : fs::directory_iterator(shared / family / "wld"))
      if (e.path().extension() == ".wld") zones.push_back(e.path());
    std::sort(zones.begin(), zones.end());
    for (const fs::path& w : zones)
      pairs.push_back({w, shared / family / "mob" / (w.stem().string() + ".mob")});
  }
  int rooms = 0, mobiles = 0;
  for (const auto& [wld, mob] : pairs) {
    SCOPED_TRACE(wld.string());
    const std::string world = ReadFile(wld.string());
    const std::string mobs = fs::exists(mob) ? ReadFile(mob.string()) : std::string();
    const std::vector<test::RecordBytes> roomRecords = test::RecordsOf(world, false);
    const std::vector<test::RecordBytes> mobRecords = test::RecordsOf(mobs, true);
    ASSERT_FALSE(roomRecords.empty());
    test::TempDir dir;
    test::ResetAll();
    test::StartWith(world, mobs, std::to_string(roomRecords.front().vnum));
    const std::string lineEnd = DetectLineEnd("WORK.WLD");
    ASSERT_EQ(WorldRecords().total, static_cast<int>(roomRecords.size()));
    ASSERT_EQ(MobRecords().total, static_cast<int>(mobRecords.size()));
    std::set<Vnum> seen;
    for (const test::RecordBytes& r : roomRecords) {
      if (!seen.insert(r.vnum).second) continue;
      SCOPED_TRACE("room " + std::to_string(r.vnum));
      ASSERT_TRUE(FindRoom(S(), r.vnum));
      ASSERT_EQ(WorldRecords().index[static_cast<size_t>(FindEntry(WorldRecords(), r.vnum))].filePos,
                static_cast<int64_t>(r.offset));
      ReadRoom(S(), r.vnum);
      Command("EDIT ROOM", test::kEnter);
      ASSERT_EQ(WriteRoomRecord(S().room, lineEnd), r.bytes);
      RoomMarks().saved = true;  // as a SAVE of those bytes leaves it
      ++rooms;
    }
    seen.clear();
    for (const test::RecordBytes& r : mobRecords) {
      if (!seen.insert(r.vnum).second) continue;
      SCOPED_TRACE("mobile " + std::to_string(r.vnum));
      ASSERT_TRUE(FindMobile(S(), r.vnum));
      ASSERT_EQ(MobRecords().index[static_cast<size_t>(FindEntry(MobRecords(), r.vnum))].filePos,
                static_cast<int64_t>(r.offset));
      ReadMobile(S(), r.vnum);
      Command("EDIT MOBILE", test::kEnter);
      ASSERT_EQ(WriteMobileRecord(S().mobile, lineEnd), r.bytes);
      MobileMarks().saved = true;
      ++mobiles;
    }
    EndSession();
  }
  // Zone 343 of tbaMUD holds the numbers above 32767, zone 0 a description
  // line that begins with "#", zone 52 of CircleMUD a head with a blank
  // behind its number: all are among them.
  EXPECT_GE(rooms, 2700);
  EXPECT_GE(mobiles, 800);
}

// ---------------------------------------------------------------- editors

// The editor on the record in memory until the keys run out, so that the
// screen shows that moment.
void EditorUntil(EditorTarget target, const std::string& keys) {
  test::ScriptKeys(keys);
  EXPECT_THROW(FullScreenEdit(S(), target), InputEnded);
}

// The rows of a check list from its first entry: each name, marked or not.
Lines CheckRows(const std::vector<std::string>& list, const std::vector<int>& marked, int entries) {
  Lines rows;
  for (int k = 1; k <= entries; ++k) {
    const bool on = std::find(marked.begin(), marked.end(), k) != marked.end();
    rows.push_back((on ? "  " + test::kMark + "  " : std::string(5, ' ')) + list[static_cast<size_t>(k)]);
  }
  return rows;
}
Lines ListRows(int entries) {
  Lines rows;
  for (int k = 1; k <= entries; ++k) rows.push_back(test::ListRow(k + 2));
  return rows;
}

// Ways to leave an editor without a change: Enter on QUIT where it starts,
// and through a check list with nothing toggled.
Lines UnchangedLeavings(int flagsItem) {
  return {test::kEnter, test::To(flagsItem) + test::kEnter + test::kEsc + test::kLeave};
}

struct RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWasCase {
  int vnum;
  std::vector<int> marked;  // of CircleMUD's first six: DARK, DEATH, !MOB, INDOORS, PEACEFUL, SOUNDPROOF
};

class RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWas
    : public ::testing::TestWithParam<RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWasCase> {};

TEST_P(RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWas, Each) {
  const RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWasCase& c = GetParam();
  SCOPED_TRACE("room " + std::to_string(c.vnum));
  World w("numbers", c.vnum);
  const std::string before = ReadFile("WORK.WLD");
  const int32_t flags = S().room.roomFlags;
  EditorUntil(EditorTarget::Room, test::To(6));
  // Letter flags are CircleMUD's lines: the world is shown with its names.
  EXPECT_EQ(ListRows(6), CheckRows({"", "DARK", "DEATH", "!MOB", "INDOORS", "PEACEFUL", "SOUNDPROOF"}, c.marked, 6));
  for (const std::string& keys : UnchangedLeavings(6)) {
    Command("EDIT ROOM", keys);
    EXPECT_EQ(S().room.roomFlags, flags);
    Command("SAVE ROOM", "y\n");
    EXPECT_EQ(ReadFile("WORK.WLD"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(RealWorlds, RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWas,
                         ::testing::ValuesIn(std::vector<RoomEditorMarksTheNamedBitsAndLeavesTheRecordAsItWasCase>{
    {300, {4}},        // 32776: bit 3 and bit 15
    {301, {2}},        // 40962: bits 1, 13 and 15
    {302, {1, 3, 4}},  // 49805: bits 0, 2, 3, 7, 14 and 15
    {303, {4}},        // "d"
    {304, {2}},        // "bC": bit 1 and bit 28
}));

TEST(RealWorlds, RoomEditorLeavesTextsAndLetterFlagsAsTheyWere) {
  {
    // The description opened and left: its long line and tabs stay.
    World text("text", 400);
    const std::string before = ReadFile("WORK.WLD");
    Command("EDIT ROOM", test::To(5) + test::kEnter + test::kEsc + test::kLeave);
    Command("SAVE ROOM", "y\n");
    EXPECT_EQ(ReadFile("WORK.WLD"), before);
  }
  // Dark set in the editor on a letter-flags room: written as letters.
  World w("numbers", 303);
  const std::string before = ReadFile("WORK.WLD");
  Command("EDIT ROOM", test::To(6) + test::kEnter + " " + test::kEsc + test::kLeave);
  Command("SAVE ROOM", "y\n");
  const LineChange c = ChangedLines(before, ReadFile("WORK.WLD"));
  EXPECT_EQ(c.removed, Lines{"0 d 1"});
  EXPECT_EQ(c.added, Lines{"0 ad 1"});
}

TEST(RealWorlds, MobileEditorMarksLetterFlagsAndLeavesTheRecordAsItWas) {
  World w("numbers", 300);
  Command("SWITCH 300");
  ASSERT_EQ(S().mobile.vnum, 300);
  const std::string before = ReadFile("WORK.MOB");
  // "ablno": SPEC and SENTINEL of the first eight bits; "d": DET-INVIS,
  // with CircleMUD's names (the world's letter flags are its lines).
  EditorUntil(EditorTarget::Mobile, test::To(6));
  EXPECT_EQ(ListRows(8), CheckRows({"", "SPEC", "SENTINEL", "SCAVENGER", "ISNPC", "AWARE", "AGGR", "STAY-ZONE", "WIMPY"},
                                   {1, 2}, 8));
  EditorUntil(EditorTarget::Mobile, test::To(4));
  EXPECT_EQ(ListRows(6), CheckRows({"", "BLIND", "INVIS", "DET-ALIGN", "DET-INVIS", "DET-MAGIC", "SENSE-LIFE"}, {4}, 6));
  for (const std::string& keys : UnchangedLeavings(6)) {
    Command("EDIT MOBILE", keys);
    EXPECT_EQ(S().mobile.actionFlags, 26627);
    Command("SAVE MOBILE", "y\n");
    EXPECT_EQ(ReadFile("WORK.MOB"), before);
  }
  // Scavenger set in the editor: the letters gain a "c".
  Command("EDIT MOBILE", test::To(6) + test::kEnter + test::kDown + test::kDown + " " + test::kEsc + test::kLeave);
  Command("SAVE MOBILE", "y\n");
  const LineChange c = ChangedLines(before, ReadFile("WORK.MOB"));
  EXPECT_EQ(c.removed, Lines{"ablno d 900 S"});
  EXPECT_EQ(c.added, Lines{"abclno d 900 S"});
}

// ------------------------------------------------ shapes beyond the fixtures

// The program started on a world of the test's own beside the tilde mobiles.
struct TildeMobilesWorld {
  test::TempDir dir;
  TildeMobilesWorld(const std::string& world, int start) {
    test::ResetAll();
    test::StartWith(world, Fixture("tilde.mob"), std::to_string(start));
  }
  ~TildeMobilesWorld() { EndSession(); }
  TildeMobilesWorld(const TildeMobilesWorld&) = delete;
  TildeMobilesWorld& operator=(const TildeMobilesWorld&) = delete;
};

// Flags with only bit 31 set are the lowest 32-bit number; written as that
// number they must read back, or the save's last check refuses the change.
TEST(RealWorlds, FlagsOfTheTopBitAloneSaveAndReadBack) {
  World w("layout", 200);
  const std::string before = ReadFile("WORK.WLD");
  S().room.roomFlags = INT32_MIN;
  RoomMarks().saved = false;
  Command("SAVE ROOM", "y\n");
  const LineChange c = ChangedLines(before, ReadFile("WORK.WLD"));
  EXPECT_EQ(c.removed, Lines{"0 0 1"});
  EXPECT_EQ(c.added, Lines{"0 -2147483648 1"});
  ASSERT_TRUE(FindRoom(S(), 200));
  ReadRoom(S(), 200);
  EXPECT_EQ(S().room.roomFlags, INT32_MIN);
}

// A group of a mobile's numbers goes on on the next line also where the
// words left for it are not plain numbers: the type letter, the dice, flags
// as letters. The record saves unchanged, and a change on the second line
// of a group replaces its word alone.
TEST(RealWorlds, MobileGroupsGoOnAcrossLinesWhateverTheirWords) {
  const std::string head = "#1\nboatman~\nthe boatman~\nA boatman is coiling a rope.\n~\n~\n";
  struct Case {
    const char* name;
    std::string numbers;
    int32_t action;
    const char* changedFrom;  // the line that holds the damage dice
  };
  const Case cases[] = {
      {"the type on the next line", "2 0\n100 S\n5 15 6 2d8+20 1d6+2\n30 250\n8 8 1\n", 2, "5 15 6 2d8+20 1d6+2"},
      {"the dice on the next line", "2 0 100 S\n5 15 6\n2d8+20 1d6+2\n30 250\n8 8 1\n", 2, "2d8+20 1d6+2"},
      {"letters, then the rest", "ablno d\n100 S\n5 15 6 2d8+20\n1d6+2\n30 250\n8 8 1\n", 26627, "1d6+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string record = head + c.numbers;
    Mobile m;
    ParseMobile(std::string_view(record), m);
    MobileWant want{1, "S", "BOATMAN", "the boatman", {"A boatman is coiling a rope."}, {}, c.action, 0, 100};
    want.level = 5, want.thac0 = 15, want.armor = 6, want.hit = "2d8+20", want.damage = "1d6+2";
    want.gold = 30, want.exp = 250, want.position = 8, want.defaultPos = 8, want.sex = 1;
    if (c.action != 2) want.affection = 8;
    ExpectMobile(m, want);
    EXPECT_EQ(WriteMobileRecord(m, "\n"), record);
    m.damageDice = "1d6+3";
    const LineChange change = ChangedLines(record, WriteMobileRecord(m, "\n"));
    const std::string from = c.changedFrom;
    EXPECT_EQ(change.removed, Lines{from});
    EXPECT_EQ(change.added, Lines{from.substr(0, from.size() - 1) + "3"});
  }
}

// The old layout ("N") holds its level and the numbers after it where
// Roomkit cannot change them: a changed one is refused, not lost in silence.
TEST(RealWorlds, ChangedNumbersOfTheOldLayoutAreRefused) {
  World w("layout", 200);
  Command("SWITCH 203");
  ASSERT_EQ(S().mobile.vnum, 203);
  const std::string before = ReadFile("WORK.MOB");
  S().mobile.level = static_cast<int16_t>(S().mobile.level + 1);
  MobileMarks().saved = false;
  const auto said = Command("SAVE MOBILE", "y\n");
  std::string rows;  // the message is wider than the screen
  for (const std::string& row : said) rows += row;
  EXPECT_NE(rows.find("Save failed: mobile 203 has a layout of type \"N\", whose numbers Roomkit cannot change."),
            std::string::npos)
      << test::Joined(said);
  EXPECT_FALSE(MobileMarks().saved);
  EXPECT_EQ(ReadFile("WORK.MOB"), before);
  // Its texts and first group are written as for any other mobile.
  S().mobile.level = static_cast<int16_t>(S().mobile.level - 1);
  S().mobile.alignment = -150;
  MobileMarks().saved = false;
  Command("SAVE MOBILE", "y\n");
  const LineChange c = ChangedLines(before, ReadFile("WORK.MOB"));
  EXPECT_EQ(c.removed, Lines{"0 0 -100 N"});
  EXPECT_EQ(c.added, Lines{"0 0 -150 N"});
}

// Blocks that read as nothing in use (an extra without keywords, an exit
// whose numbers give no target) stay as they stood through an unchanged
// save, also when the room editor was opened and left.
TEST(RealWorlds, BlocksThatHoldNothingInUseSurviveAnUnchangedEdit) {
  const std::string world =
      "#1\nThe Loft~\nA loft.\n~\n0 0 0\nE\n~\nNothing to see.\n~\nD1\n~\n~\n0 -1\n2\nS\n"
      "#2\nThe Yard~\nA yard.\n~\n0 0 1\nS\n";
  TildeMobilesWorld w(world, 1);
  ASSERT_EQ(S().room.vnum, 1);
  RoomMarks().saved = false;
  Command("SAVE ROOM", "y\n");
  EXPECT_EQ(ReadFile("WORK.WLD"), world);
  Command("EDIT ROOM", test::kEnter);
  Command("SAVE ROOM", "y\n");
  EXPECT_EQ(ReadFile("WORK.WLD"), world);
}

}  // namespace
}  // namespace rk
