// What one run works on, as one value that start-up makes and every
// command handler is handed: the world's record files, the current
// location and mobile with their saved and purged marks, the builder's
// settings and copy buffers, the door states, the bug log and the help
// file, and what the main loop keeps between commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "files/record_file.h"
#include "formats/records.h"
#include "files/world_files.h"
#include "files/world_zones.h"
#include "platform/files.h"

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
// The file a new record of this number goes into: in a world directory the
// file of the zone whose range holds it; null, with the reason in `why`,
// when no zone holds it or its zone has no file of the kind.
RecordFile* FileForNew(World& world, RecordType type, Vnum vnum, std::string& why);
// The file a save or a purge of this number acts on: the one that holds it,
// else FileForNew's.
RecordFile* FileToWrite(World& world, RecordType type, Vnum vnum, std::string& why);
// The zone number of a new record of this number in a world directory: the
// number of the zone whose range holds it. None in a world of single files,
// or when no zone holds it.
std::optional<int32_t> ZoneNumberFor(const World& world, Vnum vnum);
// The records of a kind in all its files.
int RecordCount(World& world, RecordType type);

// The state of a door between two locations, once it was operated.
struct DoorState {
  Vnum roomA = 0;
  Vnum roomB = 0;
  bool open = false;
  bool locked = false;
};

// Whether the record in memory is as its file holds it, and whether it was
// purged from the file.
struct RecordMarks {
  bool saved = true;
  bool purged = false;
};

// What the main loop tells its handlers and they tell it back.
enum class RunState { Running, NewCommand, Quit };

struct Session {
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  World world;
  WorldZones zones;  // read at start; what their resets place is what LOOK shows
  Room room;      // the current location
  Mobile mobile;  // the current mobile
  std::array<RecordMarks, kRecordTypes> marks;
  Settings settings;
  CopyBuffers buffers;
  std::vector<DoorState> doors;  // grows as doors are operated; lost when the run ends
  TextFile bugLog;    // BUGS.MUD, open for appending (when it could be opened)
  TextFile helpText;  // HELP.MUD, open for reading
  std::string lastLine;  // the line "!" repeats
  RunState run = RunState::Running;
  // A start that could not go on, and the lines that said why; with them,
  // anything else to repeat on standard error once the terminal is given
  // back (leaving a terminal wipes the screen).
  bool startFailed = false;
  std::vector<std::string> startLines;
  std::string shutDownNote;
};

RecordMarks& MarksOf(Session& s, RecordType type);
const RecordMarks& MarksOf(const Session& s, RecordType type);

// The one way the current location and mobile are changed: the change is
// made and the record counted as not saved (where an undo would keep what
// it was). Reading a record anew from its file is no change.
void ChangeRoom(Session& s, const std::function<void(Room&)>& change);
void ChangeMobile(Session& s, const std::function<void(Mobile&)>& change);

}  // namespace rk
