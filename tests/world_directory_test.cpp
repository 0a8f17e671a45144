// A world directory opened as one world: tests/data/zones holds three zones
// (30, 31, 33) with exits between them, files its indexes list but that are
// not there (32.wld, 32.zon), and location 3101 in two files (31.wld, then
// 33.wld). Zones 30 and 31 reset a guard with a key, a bench, a locked door
// and a trader, and an object that is no record (3012) in obj/30.obj's
// world; the first 3101 names zone 30 and a key that is no object (3399).
// Then the CircleMUD 3.0 world of ../shared/worlds (skipped when absent).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/check_command.h"
#include "child_support.h"
#include "commands/lifecycle.h"
#include "talk/errors.h"
#include "files/world_files.h"
#include "test_support.h"
#include "walk/reading.h"
#include "world_files_support.h"

namespace rk {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Every file of the world directory with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path().string());
  return files;
}

// Starts the session under test on the world directory `dir` of the
// current directory, with the help file beside it, answering the start
// question with `start`.
StartReport StartOnDirectory(const TempDir& temp, const std::string& dir, const std::string& start) {
  temp.Write("HELP.MUD", Example("HELP.MUD"));
  ResetAll();
  ScriptKeys(start + "\n");
  StartOptions options;
  options.worldDir = dir;
  return StartUp(S(), options);
}

// The rows one command line leaves, one text.
std::string Text(const std::string& line, const std::string& answers = "") {
  std::string text;
  for (const std::string& row : RunLine(line, answers, LineRun{})) text += row + "\n";
  return text;
}

// What was written to a temporary file; the file is closed.
std::string TextOf(std::FILE* f) {
  std::rewind(f);
  std::string t;
  for (int c; (c = std::fgetc(f)) != EOF;) t += static_cast<char>(c);
  std::fclose(f);
  return t;
}

// The fixture copied into a temporary directory as "world", started on
// with the start question's default.
struct ZonesWorld {
  TempDir dir;
  StartReport started;
  std::string startText;
  explicit ZonesWorld(const std::string& start = "", bool zoneFiles = true) {
    fs::copy(std::string(ROOMKIT_TEST_DATA) + "/zones", "world", fs::copy_options::recursive);
    if (!zoneFiles) fs::remove_all("world/zon");
    started = StartOnDirectory(dir, "world", start);
    startText = TranscriptText();
    ClearTranscript();
  }
  std::string Text(const std::string& line, const std::string& answers = "") { return rk::Text(line, answers); }
};

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(WorldDirectory, OpensEveryListedFileAsOneWorld) {
  ZonesWorld w;
  ASSERT_FALSE(w.started.failed) << w.startText;
  EXPECT_TRUE(Has(w.startText, "wld/32.wld is listed in wld/index but not found.")) << w.startText;
  EXPECT_TRUE(Has(w.startText, "Location 3101 stands in wld/31.wld and wld/33.wld; the first is used."));
  EXPECT_TRUE(Has(w.startText, "wld/            3         6      3000      3300         492")) << w.startText;
  EXPECT_TRUE(Has(w.startText, "mob/            2         2      3000      3100"));
  // No location 0 in this world: the first location is offered instead.
  EXPECT_TRUE(Has(w.startText, "At what location do you wish to start? [3000]"));
  EXPECT_EQ(S().room.vnum, 3000);
  EXPECT_EQ(S().mobile.vnum, 3000);

  // Exits between zones are ordinary exits, both ways.
  for (const auto& [move, to] : std::vector<std::pair<std::string, Vnum>>{
           {"east", 3100}, {"east", 3300}, {"west", 3100}, {"west", 3000}}) {
    w.Text(move);
    EXPECT_EQ(S().room.vnum, to) << move;
  }
  w.Text("goto 3101");
  EXPECT_EQ(S().room.name, "The Well");  // the first indexed of the two
  w.Text("switch 3100");
  EXPECT_EQ(S().mobile.vnum, 3100);
  const std::string stat = w.Text("stat world");
  EXPECT_TRUE(Has(stat, "wld/33.wld         2  3101 to 3300, 141 bytes")) << stat;
}

// A new location goes into the file of the zone that holds its number; a
// number no zone holds is refused before anything is made.
TEST(WorldDirectory, NewLocationsGoIntoTheirZonesFile) {
  ZonesWorld w;
  for (const auto& [vnum, file] : std::vector<std::pair<Vnum, std::string>>{
           {3050, "wld/30.wld"}, {3150, "wld/31.wld"}, {3350, "wld/33.wld"}}) {
    const std::string before = w.dir.Read("world/" + file);
    w.Text("rcreate " + std::to_string(vnum));
    w.Text("save", "y\n");
    const std::string after = w.dir.Read("world/" + file);
    EXPECT_TRUE(Has(after, "#" + std::to_string(vnum) + "\r\n") || Has(after, "#" + std::to_string(vnum) + "\n"))
        << file;
    EXPECT_EQ(w.dir.Read("world/" + file + ".bak"), before) << file;
  }
  const auto files = Snapshot(w.dir.path + "/world");
  const std::string refused = w.Text("rcreate 3250");
  EXPECT_TRUE(Has(refused, "Not done: no zone holds number 3250; the nearest are zone 31 (3100 to 3199) and"))
      << refused;
  EXPECT_NE(S().room.vnum, 3250);
  const std::string dug = w.Text("dig north 3450");
  EXPECT_TRUE(Has(dug, "no zone holds number 3450; the nearest is zone 33 (3300 to 3399)")) << dug;
  EXPECT_EQ(Snapshot(w.dir.path + "/world"), files);

  // DIG without a number takes the lowest free one of the current zone.
  w.Text("goto 3300");
  w.Text("dig south");
  EXPECT_EQ(S().room.vnum, 3301);
  EXPECT_TRUE(Has(w.dir.Read("world/wld/33.wld"), "#3301\n"));
}

// A new location takes the number of the zone that holds its number, not
// the zone of the location it was made from, however it is made.
TEST(WorldDirectory, NewLocationsTakeTheNumberOfTheirZone) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lines;  // command and answers
    Vnum made;
  };
  const std::vector<Case> cases = {
      {"RCREATE", {{"rcreate 3150", ""}}, 3150},
      {"RCOPY into a new number", {{"rcreate 3151", ""}, {"rcopy 3001", "y\n"}}, 3151},
      {"DIG", {{"dig north 3152", ""}}, 3152},
      {"track mode, blank", {{"track", ""}, {"north", "3153\ny\n\nn\n"}}, 3153},
      {"track mode, cloned", {{"track", ""}, {"north", "3154\ny\n3001\nn\n"}}, 3154},
  };
  for (const Case& c : cases) {
    ZonesWorld w;
    ASSERT_EQ(S().room.zone, 30);
    for (const auto& [line, answers] : c.lines) w.Text(line, answers);
    ASSERT_EQ(S().room.vnum, c.made) << c.what;
    EXPECT_EQ(S().room.zone, 31) << c.what;
    w.Text("save", "y\n");
    const std::string file = w.dir.Read("world/wld/31.wld");
    const size_t at = file.find("#" + std::to_string(c.made) + "\n");
    ASSERT_NE(at, std::string::npos) << c.what;
    // The numbers line: the zone first.
    const size_t numbers = file.find("~\n", file.find("~\n", at) + 2) + 2;
    EXPECT_EQ(file.substr(numbers, 3), "31 ") << c.what << "\n" << file.substr(at, 120);
    EndSession();
  }
}

// A world directory of `zones` zones (10 up), each with a room, a mobile,
// an object its zone file places in the room, and the usual end markers;
// the rooms lead north from one zone to the next. The last zone's room file
// holds no room yet, only its end marker.
void WriteManyZones(const std::string& dir, int zones) {
  for (const char* folder : {"wld", "mob", "obj", "zon"}) fs::create_directories(dir + "/" + folder);
  std::string wldIndex, mobIndex, objIndex, zonIndex;
  for (int z = 10; z < 10 + zones; ++z) {
    const std::string n = std::to_string(z), v = n + "00", next = std::to_string(z + 1) + "00";
    WriteFile(dir + "/wld/" + n + ".wld",
              z + 1 == 10 + zones ? Lines({"$~"}, false)
                                  : Lines({"#" + v, "Room " + v + "~", "   A room.", "~", n + " 0 0", "D0", "~", "~",
                                           "0 -1 " + next, "S", "$~"}, false));
    WriteFile(dir + "/mob/" + n + ".mob",
              Lines({"#" + v, "mob" + n + "~", "a mob~", "A mob.", "~", "~", "0 0 0 S", "1 20 9 1d2 1d2", "0 0",
                     "8 8 0", "$"}, false));
    WriteFile(dir + "/obj/" + n + ".obj",
              Lines({"#" + v, "thing" + n + "~", "thing " + n + "~", "Thing " + n + " lies here.~", "~", "12 0 0",
                     "0 0 0 0", "1 1 1", "$~"}, false));
    WriteFile(dir + "/zon/" + n + ".zon",
              Lines({"#" + n, "Zone " + n + "~", v + " " + n + "99 30 2", "O 0 " + v + " 1 " + v, "S", "$~"}, false));
    wldIndex += n + ".wld\n";
    mobIndex += n + ".mob\n";
    objIndex += n + ".obj\n";
    zonIndex += n + ".zon\n";
  }
  WriteFile(dir + "/wld/index", wldIndex + "$\n");
  WriteFile(dir + "/mob/index", mobIndex + "$\n");
  WriteFile(dir + "/obj/index", objIndex + "$\n");
  WriteFile(dir + "/zon/index", zonIndex + "$\n");
}

// With a low limit of open files a world of many more files opens, and
// every read of a file that was closed again to stay within it opens it
// anew: names, records, resets and saves reach every zone.
TEST(WorldDirectory, AWorldOfManyFilesWorksUnderALowOpenFileLimit) {
  TempDir dir;
  constexpr int kZones = 40;  // 160 files
  WriteManyZones("world", kZones);
  EXPECT_CHILD_PASSES(test::InChild([&dir] {
    const rlimit low{32, 32};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    try {
      ASSERT_FALSE(StartOnDirectory(dir, "world", "1000").failed) << TranscriptText();
      ClearTranscript();
      const std::string objects = Text("show objects");
      EXPECT_FALSE(Has(objects, "cannot be read")) << objects;
      EXPECT_TRUE(Has(objects, std::to_string(9 + kZones) + "00: THING" + std::to_string(9 + kZones))) << objects;
      for (int z = 10; z < 10 + kZones; ++z) {
        const std::string v = std::to_string(z) + "00";
        EXPECT_TRUE(Has(Text("stat object " + v), "thing " + std::to_string(z))) << v;
        EXPECT_TRUE(Has(Text("switch " + v), "Ok, you are now a mob")) << v;
        if (z + 1 == 10 + kZones) continue;  // no room
        Text("goto " + v);
        const std::string there = Text("look");
        EXPECT_TRUE(Has(there, "Thing " + std::to_string(z) + " lies here.")) << there;
      }
      // New records, each into a file closed since it was read.
      for (int z : {10, 17, 24, 31, 38, 9 + kZones}) {
        const std::string v = std::to_string(z) + "50";
        Text("rcreate " + v);
        EXPECT_TRUE(Has(Text("save", "y\n"), "New size")) << v;
        const std::string file = ReadFile("world/wld/" + std::to_string(z) + ".wld");
        EXPECT_LT(file.find("#" + v + "\n"), file.find("$~")) << file;
        EXPECT_EQ(file.find("$~"), file.rfind("$~")) << file;
      }
      // Every file read by the check, every record whole.
      const std::string check = Text("check all");
      EXPECT_TRUE(Has(check, ": 45 locations, 40 mobiles, 40 objects, 40")) << check;
      EXPECT_FALSE(Has(check, "Records Roomkit does not read whole")) << check;
    } catch (const FatalError& e) {
      ADD_FAILURE() << e.what();
    }
  }));
}

// Without zone files each world file's own range stands for its zone.
TEST(WorldDirectory, WithoutZoneFilesTheFilesRangesPlaceRecords) {
  ZonesWorld w("", false);
  w.Text("rcreate 3200");  // 33.wld holds 3101 to 3300
  w.Text("save", "y\n");
  EXPECT_TRUE(Has(w.dir.Read("world/wld/33.wld"), "#3200\n"));
  const std::string refused = w.Text("rcreate 3050");
  EXPECT_TRUE(Has(refused, "no zone holds number 3050; the nearest are zone 30 (3000 to 3001) and\nzone 31 (3100"))
      << refused;
}

// A save rewrites the record's own file and keeps its previous version
// beside it; every other file, the indexes too, stays byte for byte.
TEST(WorldDirectory, SaveAndPurgeRewriteOnlyTheirOwnFile) {
  ZonesWorld w;
  auto before = Snapshot(w.dir.path + "/world");
  w.Text("goto 3100");
  ChangeRoom(S(), [](Room& r) { r.name = "The Old Market"; });
  w.Text("save", "y\n");
  auto after = Snapshot(w.dir.path + "/world");
  EXPECT_TRUE(Has(after["wld/31.wld"], "The Old Market~"));
  EXPECT_EQ(after["wld/31.wld.bak"], before["wld/31.wld"]);
  after.erase("wld/31.wld");
  after.erase("wld/31.wld.bak");
  before.erase("wld/31.wld");
  EXPECT_EQ(after, before);
  EXPECT_EQ(ReadIndexList(w.dir.Read("world/wld/index")).names.size(), 4u);  // no backup listed

  before = Snapshot(w.dir.path + "/world");
  w.Text("goto 3001");
  w.Text("purge", "y\n");
  after = Snapshot(w.dir.path + "/world");
  EXPECT_FALSE(Has(after["wld/30.wld"], "#3001"));
  EXPECT_EQ(after["wld/30.wld.bak"], before["wld/30.wld"]);
  for (const char* kept : {"wld/31.wld", "wld/33.wld", "wld/index", "mob/30.mob", "zon/index", "obj/30.obj"})
    EXPECT_EQ(after[kept], before[kept]) << kept;
  EXPECT_FALSE(FindRoom(S(), 3001));
}

TEST(WorldDirectory, ASecondRoomkitIsKeptOut) {
  ZonesWorld w;
  Session second;
  ScriptKeys("\n");
  StartOptions options;
  options.worldDir = "world";
  EXPECT_TRUE(StartUp(second, options).failed);
  EXPECT_TRUE(Has(TranscriptText(), "world is in use by another Roomkit.")) << TranscriptText();
}

// The check reads every file of the world; an exit into another zone is
// no finding, each finding names its file, and a file an index lists that
// is not there stops the game.
TEST(WorldDirectory, CheckCoversTheWholeWorld) {
  ZonesWorld w;
  const std::string report = w.Text("check all");
  EXPECT_TRUE(Has(report, "Checked world/ as CircleMUD's world: 6 locations, 2 mobiles, 2 objects, 3\n  zones.\n"))
      << report;
  EXPECT_FALSE(Has(report, ": 3000 east")) << report;
  EXPECT_FALSE(Has(report, "location 3100:")) << report;

  // The same report from the command line, and the missing files named.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(CheckCommandLine({"--all", "world"}, out, err), kCheckNoBoot);  // 32.wld and 32.zon are not there
  const std::string line = TextOf(out);
  EXPECT_TRUE(Has(line, "CircleMUD will not boot this world: 6 findings stop it.\n")) << line;
  EXPECT_EQ(TextOf(err),
            "roomkit: wld/32.wld is listed in wld/index but not found\n"
            "roomkit: zon/32.zon is listed in zon/index but not found\n");
  for (const char* finding : {"    wld/index: lists wld/32.wld, which is not there; CircleMUD stops.",
                              "    zon/index: lists zon/32.zon, which is not there; CircleMUD stops.",
                              "    wld/33.wld:11: location 3101: repeats the one at line 15 of wld/31.wld.",
                              "    wld/30.wld:11: location 3001: north leads to 3000, which has no exit south back.",
                              "    zon/31.zon:5: zone 31: O names object 3012, which does not exist.",
                              "    wld/31.wld:15: location 3101: north: key 3399 names no object.",
                              "    wld/31.wld:15: location 3101: its zone number 30 names a zone of 3000 to 3099."}) {
    // The screen's report breaks its long lines.
    if (std::string(finding).size() < 80) {
      EXPECT_TRUE(Has(report, finding)) << finding << "\n" << report;
    }
    EXPECT_TRUE(Has(line, finding)) << finding << "\n" << line;
  }
}

// A world directory without mobiles: its M resets name no missing mobile.
TEST(WorldDirectory, WithoutMobilesTheMobileResetsAreNotChecked) {
  TempDir dir;
  fs::copy(std::string(ROOMKIT_TEST_DATA) + "/zones", "world", fs::copy_options::recursive);
  fs::remove_all("world/mob");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CheckCommandLine({"world"}, out, err);
  std::fclose(err);
  const std::string line = TextOf(out);
  EXPECT_FALSE(Has(line, "names mobile")) << line;
  EXPECT_TRUE(Has(line, "    zon/31.zon:5: zone 31: O names object 3012, which does not exist.")) << line;
  EXPECT_TRUE(Has(line, "    mob/index: the index is not there; CircleMUD stops.")) << line;
  ASSERT_FALSE(StartOnDirectory(dir, "world", "").failed) << TranscriptText();
  const std::string report = Text("check");
  EXPECT_FALSE(Has(report, "names mobile")) << report;
  EXPECT_TRUE(Has(report, "  Resets naming records that do not exist (1):\n")) << report;
}

// The zone files of the directory are read at start with the objects:
// what their resets place is what LOOK and STAT show, doors start as the
// resets leave them, and STAT ZONE names each zone's own file.
TEST(WorldDirectory, ZonesAndObjectsOfEveryFile) {
  ZonesWorld w;
  ASSERT_FALSE(w.started.failed) << w.startText;
  EXPECT_TRUE(Has(w.startText, "zon/32.zon is listed in zon/index but not found.")) << w.startText;
  EXPECT_TRUE(Has(w.startText, "obj/            1         2      3010      3011         240")) << w.startText;
  EXPECT_TRUE(Has(w.startText, "zon/            3         3        30        33         406")) << w.startText;

  EXPECT_TRUE(Has(w.Text("look"), "The guard is here."));
  w.Text("goto 3001");
  EXPECT_TRUE(Has(w.Text("look"), "A wooden bench stands against the wall."));
  EXPECT_EQ(w.Text("look bench"), "It is worn smooth by the guards who sat on it.\n");
  const std::string stat = w.Text("stat");
  EXPECT_TRUE(Has(stat, "Door [3010], Type [1] Door is closed and locked.\nKey [3010] a brass key\n")) << stat;
  EXPECT_TRUE(Has(stat, "Object [3011] a wooden bench")) << stat;
  w.Text("north");
  EXPECT_EQ(S().room.vnum, 3001);  // locked by zone 30's D reset

  w.Text("goto 3100");
  const std::string zone = w.Text("stat zone");
  EXPECT_TRUE(Has(zone, "Zone [31] Zone 31\nFile [zon/31.zon], Line [1]")) << zone;
  EXPECT_TRUE(Has(zone, "5: load (no such object) (3012), 0 of max 1 (fails)")) << zone;
  EXPECT_TRUE(Has(w.Text("stat zone 30"), "File [zon/30.zon], Line [1]"));
  EXPECT_EQ(w.Text("show objects"), "3010: KEY BRASS (KEY)\n3011: BENCH WOODEN (OTHER)\n");
  EXPECT_TRUE(Has(w.Text("stat object 3010"), "Carried by the guard (3000) in The North Gate (3000), zone 30 line 6"));
  // FIND across the files of every kind, each record with the zone whose
  // range holds its number.
  EXPECT_EQ(w.Text("find trader"), "Mobile 3100, zone 31: trader\n1 record holds \"trader\".\n");
  EXPECT_EQ(w.Text("find guards who"),
            "Object 3011, zone 30: It is worn smooth by the guards who sat on it.\n1 record holds \"guards who\".\n");
}

// A folder's files are found from one listing of it: names that differ in
// case, a name listed twice, a link to a file (looked at, as the listing
// cannot tell), and a directory or nothing under a listed name.
TEST(WorldDirectory, ListedFilesFoundFromTheFoldersListing) {
  TempDir dir;
  fs::create_directories("w/wld/40.wld");
  dir.Write("w/wld/index", "30.wld\n31.WLD\n30.WLD\nlink.wld\n40.wld\n41.wld\n$\n");
  dir.Write("w/wld/30.wld", "#3000\nA~\nB\n~\n30 0 0\nS\n$~\n");
  dir.Write("w/wld/31.wld", "#3100\nA~\nB\n~\n31 0 0\nS\n$~\n");
  fs::create_symlink("31.wld", "w/wld/link.wld");
  const ListedFiles listed = ListFolder("w", "wld");
  EXPECT_EQ(listed.paths, (std::vector<std::string>{"w/wld/30.wld", "w/wld/31.wld", "w/wld/link.wld"}));
  EXPECT_EQ(listed.listedRegular, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(listed.twice, std::vector<std::string>{"wld/30.wld"});
  EXPECT_EQ(listed.missing, (std::vector<std::string>{"wld/40.wld", "wld/41.wld"}));
  std::string bytes;
  ASSERT_TRUE(ReadListedFile(listed.paths[0], true, bytes).ok());
  EXPECT_EQ(bytes, "#3000\nA~\nB\n~\n30 0 0\nS\n$~\n");
  ASSERT_TRUE(ReadListedFile(listed.paths[2], false, bytes).ok());
  EXPECT_EQ(bytes.substr(0, 5), "#3100");
}

// The bottom of a zone in DikuMUD's layout follows on from the zone booted
// before it, also across files; each zone keeps its own file.
TEST(WorldDirectory, ZoneFilesReadInBootOrder) {
  TempDir dir;
  fs::create_directories("w/zon");
  dir.Write("w/zon/index", "b.zon\na.zon\n$\n");
  dir.Write("w/zon/b.zon", "#1\nFirst~\n199 30 2\nS\n#2\nSecond~\n299 30 2\nS\n$~\n");
  dir.Write("w/zon/a.zon", "#3\nThird~\n399 30 2\nS\n$~\n");
  const ZoneFolder folder = ReadZoneFolder("w");
  ASSERT_EQ(folder.sources.size(), 2u);
  const std::vector<std::string> wanted{"zone 1 (0 to 199) b", "zone 2 (200 to 299) b", "zone 3 (300 to 399) a"};
  // The zones read at start and those parsed again from the sources agree.
  for (const std::vector<Zone>& zones : {folder.zones, ParseZoneSources(folder.sources)}) {
    std::vector<std::string> got;
    for (const ZoneRange& z : ZoneRanges(zones)) got.push_back(ZoneText(z) + " " + z.base);
    EXPECT_EQ(got, wanted);
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(zones[2].file, "zon/a.zon");
  }
}

fs::path SharedWorlds() {
  return fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
}

// CircleMUD 3.0 opened from its directory: every location of every zone
// file reached by GOTO under its number.
TEST(WorldDirectory, CircleMudEveryRoomByGoto) {
  if (!fs::is_directory(SharedWorlds() / "circlemud-3.0")) GTEST_SKIP() << SharedWorlds() << " is absent";
  TempDir dir;
  fs::copy(SharedWorlds() / "circlemud-3.0", "circle", fs::copy_options::recursive);
  ASSERT_FALSE(StartOnDirectory(dir, "circle", "3001").failed) << TranscriptText();
  int rooms = 0;
  for (RecordFile& f : FilesOf(S().world, RecordType::Room)) {
    for (int e = 1; e <= f.total; ++e) {
      const Vnum v = f.index[static_cast<size_t>(e)].vnum;
      RunLine("goto " + std::to_string(v), "", LineRun{});
      ASSERT_EQ(S().room.vnum, v) << f.name;
      ++rooms;
    }
  }
  EXPECT_EQ(rooms, RecordCount(S().world, RecordType::Room));
  EXPECT_GT(rooms, 1800);
}

// The real worlds opened from their directories: what their zones load in
// a room, a locked door's key by name, and the zone findings of --check.
struct SharedDirectoryCase {
  const char* world;
  std::vector<std::pair<Vnum, std::string>> looks;  // a location and a line LOOK shows there
  Vnum door;
  std::string doorLines;  // what STAT shows of the locked door
  int status;             // of --check
  std::vector<std::pair<std::string, int>> counts;  // findings of a kind, as --json names it
};

class SharedDirectory : public testing::TestWithParam<SharedDirectoryCase> {};

TEST_P(SharedDirectory, ShowsWhatTheZonesLoadAndChecksTheResets) {
  const SharedDirectoryCase& c = GetParam();
  if (!fs::is_directory(SharedWorlds() / c.world)) GTEST_SKIP() << SharedWorlds() << " is absent";
  TempDir dir;
  fs::copy(SharedWorlds() / c.world, "world", fs::copy_options::recursive);
  ASSERT_FALSE(StartOnDirectory(dir, "world", "").failed) << TranscriptText();
  for (const auto& [room, shown] : c.looks) {
    Text("goto " + std::to_string(room));
    const std::string look = Text("look");
    EXPECT_TRUE(Has(look, shown)) << room << "\n" << look;
  }
  Text("goto " + std::to_string(c.door));
  const std::string stat = Text("stat");
  EXPECT_TRUE(Has(stat, c.doorLines)) << stat;

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(CheckCommandLine({"--json", "world"}, out, err), c.status);
  const std::string report = TextOf(out);
  std::fclose(err);
  for (const auto& [kind, count] : c.counts) {
    int n = 0;
    const std::string key = "\"kind\":\"" + kind + "\"";
    for (size_t at = 0; (at = report.find(key, at)) != std::string::npos; at += key.size()) ++n;
    EXPECT_EQ(n, count) << kind << "\n" << report;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, SharedDirectory,
    testing::Values(
        SharedDirectoryCase{"circlemud-3.0",
                            {{3005, "A large fountain carved from blue-streaked marble is here, bubbling merrily."},
                             {3009, "The baker looks at you calmly, wiping flour from his face with one hand."},
                             {3001, "An automatic teller machine has been installed in the wall here."}},
                            12001,
                            "DOWN: 12002 TRAPDOOR\nDoor [12033], Type [1] Door is closed and locked.\n"
                            "Key [12033] a rusted key\n",
                            // A locked door whose key names no object is an error of the lock.
                            kCheckErrors,
                            {{"reset-missing-record", 0}, {"reset-no-door", 0}, {"reset-failed", 0},
                             {"locked-no-key", 9}, {"key-no-object", 0}, {"outside-zone", 4}, {"not-reset", 26}}},
        SharedDirectoryCase{"tbamud-sample",
                            {{2512, "A huge diamond golem is standing guard here."},
                             {2502, "A shadow guardian screams a challenge and attacks."}},
                            2512,
                            "NORTH: 2513 GATE DIAMOND\nDoor [2500], Type [2] Door is closed and locked.\n"
                            "Key [2500] a diamond key\n",
                            // Its mortal start room 3001 is not in the sample; its
                            // doors' keys of 0 are no keys.
                            kCheckNoBoot,
                            {{"start-missing", 1}, {"reset-missing-record", 54}, {"reset-no-door", 1},
                             {"reset-no-exit", 0}, {"key-no-object", 0}, {"outside-zone", 0}, {"not-reset", 198}}}),
    [](const testing::TestParamInfo<SharedDirectoryCase>& info) {
      return std::string(info.param.world[0] == 'c' ? "CircleMud" : "TbaMud");
    });

}  // namespace
}  // namespace rk
