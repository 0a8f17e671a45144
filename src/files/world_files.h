// The files a world is made of. A world of single files is one file of
// each kind; a world directory (CircleMUD, tbaMUD) keeps each kind in a
// folder of its own, whose `index` lists the zone files the game boots, one
// name a line up to a line "$". One table row per kind says where its files
// are; the zone files' number ranges say which file a new record goes into.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/record_file.h"
#include "formats/records.h"
#include "formats/zone_reader.h"

namespace rk {

// A kind of record file: its record type, its folder in a world directory,
// its extension as a single file, and the word for its records.
struct WorldKind {
  RecordType type;
  const char* folder;     // "wld"
  const char* extension;  // ".WLD"
  const char* records;    // "locations"
};
inline constexpr std::array<WorldKind, kRecordTypes> kWorldKinds = {{
    {RecordType::Room, "wld", ".WLD", "locations"},
    {RecordType::Mobile, "mob", ".MOB", "mobiles"},
    {RecordType::Object, "obj", ".OBJ", "objects"},
}};
const WorldKind& WorldKindOf(RecordType type);

// The file in each folder that lists its zone files, and the folder of the
// zone files, whose headers give each zone's bottom and top numbers.
constexpr const char* kIndexName = "index";
constexpr const char* kZoneFolder = "zon";

// True when `dir` is a directory that holds wld/index.
bool IsWorldDirectory(const std::string& dir);

// `rel` (such as "wld/30.wld") inside the world directory `dir`, and back:
// the part of a path behind the directory, as files are shown.
std::string InWorld(const std::string& dir, const std::string& rel);
std::string ShownPath(const std::string& dir, const std::string& path);

// The file names an index lists, read as the game boots them: words apart
// by blanks and line ends, up to the first word that begins with "$".
// `ended`: that word was found (otherwise the list runs to the file's end).
struct IndexList {
  std::vector<std::string> names;
  bool ended = false;
};
IndexList ReadIndexList(std::string_view bytes);

// The zone files of one folder of a world directory, in the order its index
// lists them. Names are resolved ignoring case within the folder.
struct ListedFiles {
  bool indexFound = false;
  std::vector<std::string> paths;    // the files found, to open
  // Beside each path: the folder's listing showed a regular file there, so
  // that its first open needs no look before it (OpenListedFile).
  std::vector<bool> listedRegular;
  std::vector<std::string> missing;  // listed but not there, as shown ("wld/31.wld")
  std::vector<std::string> twice;    // listed again after the first time: read once
};
ListedFiles ListFolder(const std::string& dir, const char* folder);

// The name of a file without its folders and its extension: "30" for
// wld/30.wld. Files of one zone share it across the folders.
std::string ZoneBase(const std::string& path);

// A zone's range of record numbers, and the base name of the files that
// hold its records.
struct ZoneRange {
  int32_t number = 0;
  int32_t bottom = 0;
  int32_t top = 0;
  std::string base;
};
// "zone 30 (3000 to 3099)".
std::string ZoneText(const ZoneRange& zone);

// A zone file of a world directory as read: its name as shown
// ("zon/30.zon") and its bytes, kept until its resets are needed.
struct ZoneSource {
  std::string file;
  std::string bytes;
};

// The zone files zon/index lists, each read once, whole and in boot order,
// and their zones parsed: each knowing its file, the bottoms of DikuMUD's
// layout following on across the files. The
// listed files that are missing as ListFolder says, with those that cannot
// be read.
struct ZoneFolder {
  bool indexFound = false;
  std::vector<ZoneSource> sources;
  std::vector<Zone> zones;  // whole, with their resets: parsed once
  std::vector<std::string> missing;
  int64_t bytes = 0;  // the files' bytes
};
// `keepBytes`: each source keeps its bytes (for a second parse); without,
// only its name stays, and each file's bytes go once it is parsed.
ZoneFolder ReadZoneFolder(const std::string& dir, bool keepBytes = true);

// The bytes of an open file of about `size` bytes, whole: read in one read
// where the size holds, on to its end where it grew.
Status ReadOpenFile(const DataFile& f, int64_t size, std::string& bytes);

// The bytes of a file that ListFolder found, whole: when its folder's
// listing showed a regular file, one open, one fstat and its reads.
Status ReadListedFile(const std::string& path, bool listedRegular, std::string& bytes);

// The zones of the files read, whole, in boot order, bottoms filled in.
std::vector<Zone> ParseZoneSources(const std::vector<ZoneSource>& sources);

// The ranges of zones read, in their order, each with its file's base name.
std::vector<ZoneRange> ZoneRanges(const std::vector<Zone>& zones);

// The first zone whose range holds `vnum`, or null.
const ZoneRange* ZoneHolding(const std::vector<ZoneRange>& zones, Vnum vnum);
// Why no zone takes `vnum`: the zones next to it below and above, as
// "no zone holds number 5000; the nearest are zone 49 (4900 to 4999) and
// zone 51 (5100 to 5199)".
std::string NoZoneText(const std::vector<ZoneRange>& zones, Vnum vnum);

}  // namespace rk
