// A world: the record files of each kind, found by number, and where a
// save of a number goes. A world of single files or a world directory's
// zone files alike.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "files/world_files.h"
#include "formats/object_reader.h"
#include "formats/records.h"
#include "formats/world_family.h"
#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// A world: its record files, a list for each kind of record. A world of
// single files has one of each; they are looked through in order, and the
// first that holds a number is the one a lookup finds.
// A world directory keeps one file per zone and kind, and one lock for the
// whole world (on wld/index) instead of one per file; its files are opened
// when a record is read and kept open, the ones used last, up to keepOpen:
// the others are closed again, and opened anew when next read.
inline constexpr size_t kOpenZoneFiles = 256;
// The files a run opens besides the zone files it keeps open: the standard
// streams, the help text, the bug log, the world's lock, and a save's or
// CHECK's files while they work.
inline constexpr size_t kOtherOpenFiles = 16;
// How many zone files stay open under the process's limit of open files:
// kOpenZoneFiles, fewer when the limit leaves no room for them, never
// fewer than two (a record and the one it is saved beside).
size_t ZoneFilesKeptOpen(size_t openFileLimit);
struct World {
  std::array<std::vector<RecordFile>, kRecordTypes> files;
  std::string directory;  // the world directory as given; empty for single files
  FileLock lock;          // a directory's lock
  std::vector<ZoneRange> zones;  // where new records of a directory go
  std::vector<RecordFile*> used;  // the files read from, the one used last at the end
  size_t keepOpen = kOpenZoneFiles;  // how many of them stay open
  // The record found last: a command that looks a number up and then reads
  // it (GOTO, SWITCH) finds it again without asking every file. It holds
  // while that entry of that file still has the number.
  struct Found {
    RecordType type = RecordType::Room;
    Vnum vnum = 0;
    size_t file = 0;
    int entry = 0;
  };
  std::optional<Found> found;
  // Whose names its numbers are shown by: told at start-up from its files,
  // or named by the settings.
  WorldFamily family = WorldFamily::kDiku;
};
// A world of one directory rather than single files.
inline bool IsDirectoryWorld(const World& world) { return !world.directory.empty(); }
// The files of one kind.
std::vector<RecordFile>& FilesOf(World& world, RecordType type);
// The first file of a kind (made empty, unopened, when the world has none):
// the one file of a world of single files.
RecordFile& FileOf(World& world, RecordType type);

// Where a record stands: its file and its entry there (entry 0: nowhere).
struct RecordAt {
  RecordFile* file = nullptr;
  int entry = 0;
  explicit operator bool() const { return entry != 0; }
};
// The first record of a number among the files of a kind.
RecordAt FindRecord(World& world, RecordType type, Vnum vnum);
// The file a record of this number is saved into: the one that holds it,
// else the one a new record of the kind goes into.
RecordFile& FileFor(World& world, RecordType type, Vnum vnum);
// Where a save or a purge of a number acts: the file that holds it and its
// entry there, else (entry 0) the file a new record goes into. Refused,
// with the reason and no file, when there is none.
struct WritePlace {
  Status status;
  RecordFile* file = nullptr;
  int entry = 0;
};
// The file a new record of this number goes into: in a world directory the
// file of the zone whose range holds it; refused when no zone holds it or
// its zone has no file of the kind.
WritePlace FileForNew(World& world, RecordType type, Vnum vnum);
// The record of this number as FindRecord finds it, else FileForNew's.
WritePlace FileToWrite(World& world, RecordType type, Vnum vnum);
// The records of a kind in all its files.
// The zone number of a new record of this number in a world directory: the
// number of the zone whose range holds it. None in a world of single files,
// or when no zone holds it.
std::optional<int32_t> ZoneNumberFor(const World& world, Vnum vnum);
int RecordCount(World& world, RecordType type);

// The first record of a number among the world's files of its kind, parsed
// as its file holds it (not the current record in memory): none when the
// world holds no such record. When its file can no longer be read there is
// none either, and `lost` names the file and the failure.
template <typename Record>
struct FoundRecord {
  std::optional<Record> record;
  FileFailure lost = {};
};
FoundRecord<ObjectRecord> FindObject(World& world, Vnum vnum);
FoundRecord<Mobile> FindMobileRecord(World& world, Vnum vnum);
FoundRecord<Room> FindRoomRecord(World& world, Vnum vnum);

}  // namespace rk
