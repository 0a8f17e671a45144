#include "commands/lifecycle.h"

#include "formats/family_names.h"

#include <cerrno>

#include <future>
#include <optional>

#include "commands/command_table.h"
#include "commands/new_world.h"
#include "commands/object_zone_files.h"
#include "commands/world_start.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "files/world_files.h"
#include "formats/family_names.h"
#include "formats/records.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"
#include "walk/zone_changes.h"

namespace rk {

std::string ApplyNameRule(const std::string& answer, const std::string& def,
                          const std::string& extension) {
  std::string name = answer;
  if (name.empty()) name = def;
  else UpperCase(name);
  size_t from = name.size() > 4 ? name.size() - 4 : 0;
  if (name.find('.', from) == std::string::npos) name = Cut(name + extension, kNameCap);
  return name;
}

void FailStart(StartReport& start, const std::string& line) {
  WriteLn(line);
  start.lines.push_back(line);
  start.failed = true;
}

namespace {

void ShowBanner(const Settings& settings) {
  ApplyPalette(settings, settings.palette);
  NormalCursor();
  if (settings.colors) {
    TextBackground(BackColor);
    TextColor(NormalColor);
  } else {
    TextBackground(0);
    TextColor(7);
  }
  ClrScr();
  SetColor(HighColor);
  WriteLn();
  WriteLn(std::string(24, ' ') + kVersionLine);
  WriteLn("                  A world builder for DikuMUD area files");
  WriteLn("                     Written by the Roomkit developers");
  WriteLn();
  WriteLn();
  SetColor(InputColor);
  WriteLn("Please note that this is NOT an official release!!");
  WriteLn();
  SetColor(NormalColor);
}

// The backups that saving writes beside a data file.
constexpr const char* kBackupNames[] = {"BACKUP.WLD", "BACKUP.MOB", "BACKUP.OBJ"};

bool SameFile(const std::string& a, const std::string& b) {
  FileIdentity ia, ib;
  return ReadFileIdentity(ResolveName(a), ia).ok() && ReadFileIdentity(ResolveName(b), ib).ok() &&
         ia.dev == ib.dev && ia.inode == ib.inode;
}

// A data file that is a backup of either kind would be overwritten by the
// next save of the other file, so both questions refuse it: by its name in
// any case, and as another name (a link, a hard link) of a backup beside it.
bool IsBackupFile(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const std::string base = Upper(slash == std::string::npos ? name : name.substr(slash + 1));
  const std::string path = ResolveName(name);
  for (const char* backup : kBackupNames) {
    if (base == backup || SameFile(path, BackupPathFor(path, backup))) return true;
  }
  return false;
}

}  // namespace

std::string WorldArguments(const std::vector<std::string>& args, StartOptions& start) {
  if (args.empty() || args.size() > 2) return "give a world directory, or a world file and a mobile file";
  const std::string& first = args[0];
  if (args.size() == 1 && IsDirectory(first)) {
    if (!IsWorldDirectory(first)) return first + ": a world directory holds wld/index; this one does not";
    start.worldDir = first;
    return {};
  }
  std::string mob;
  if (args.size() == 2) {
    mob = args[1];
  } else {
    // The mobiles of WORLD.WLD are WORLD.MOB beside it.
    const size_t slash = first.find_last_of('/');
    const size_t dot = first.find_last_of('.');
    mob = (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? first : first.substr(0, dot)) +
          ".MOB";
    if (!IsReadableFile(mob)) return first + ": no mobile file " + mob + " beside it; give one after it";
  }
  for (const std::string& name : {first, mob}) {
    if (!IsReadableFile(name)) return name + ": no such file";
  }
  if (std::string why = DataFileRefusal(first, ""); !why.empty()) return why;
  if (std::string why = DataFileRefusal(mob, first); !why.empty()) return why;
  start.worldFile = first;
  start.mobFile = mob;
  return {};
}

std::string DataFileRefusal(const std::string& name, const std::string& worldFile) {
  if (IsBackupFile(name)) return name + " is the name of the backup that saving writes";
  // The same file as both would be corrupted by the first save of either.
  if (!worldFile.empty() && (Upper(name) == Upper(worldFile) || SameFile(name, worldFile)))
    return name + " is the worldfile";
  return {};
}

namespace {

// A file question: asks until the answer names a readable file that
// DataFileRefusal does not turn down (worldFile: the world file already
// taken, or empty). Ctrl-C ends start-up (StartInterrupted).
// The name of an answer when it is refused by DataFileRefusal or names no
// readable file, said; the name when it is taken.
std::optional<std::string> CheckedFileName(const std::string& name, const std::string& worldFile) {
  if (!DataFileRefusal(name, worldFile).empty()) {
    SetColor(HighColor);
    WriteLn("That is NOT a very good idea!!!");
    SetColor(NormalColor);
    return std::nullopt;
  }
  if (IsReadableFile(name)) return name;
  SetColor(HighColor);
  WriteLn("File not found.");
  SetColor(NormalColor);
  if (worldFile.empty() && NoWorldFileHere()) WriteStarterHint();
  return std::nullopt;
}

// A file question's line with its default, and the answer as typed (cut to
// the names' length). Ctrl-C ends start-up.
std::string AskName(const std::string& question, const std::string& def) {
  Write(question);
  SetColor(HighColor);
  Write(def);
  SetColor(NormalColor);
  Write("] ");
  LineEnd ended;
  std::string typed = ReadLine(kNameCap, &ended);
  if (ended == LineEnd::Break) throw StartInterrupted{};
  return Cut(typed, kNameCap);
}

std::string AskFileName(const std::string& question, const std::string& def,
                        const std::string& extension, const std::string& worldFile) {
  for (;;) {
    std::string name = ApplyNameRule(AskName(question, def), def, extension);
    if (const std::optional<std::string> accepted = CheckedFileName(name, worldFile)) return *accepted;
  }
}

// HELP.MUD from the current directory, else from the data directories.
// Fills `tried` with the places looked in.
bool OpenHelpFile(Session& s, std::string& tried) {
  tried = "the current directory";
  if (OpenTextRead(s.helpText, "HELP.MUD")) return true;
  for (const std::string& dir : DataDirectories()) {
    if (OpenTextRead(s.helpText, dir + "/HELP.MUD")) return true;
    tried += ", " + dir;
  }
  return false;
}

// Opens the record file for the run; false (said, the start failed) when
// it cannot be opened.
bool OpenForRun(StartReport& start, RecordFile& f, const char* label) {
  if (OpenDataFile(f.data, f.name)) return true;
  FailStart(start, label + f.name + " not found.");
  return false;
}

// Takes the lock of an open record file; when another program holds it, or
// it cannot be taken, says so and the start fails.
void LockForRun(StartReport& start, RecordFile& f, const char* label) {
  Status st = LockRecordFile(f);
  if (st.ok()) return;
  if (st.err == EWOULDBLOCK) {
    FailStart(start, f.name + " is in use by another Roomkit.");
  } else {
    FailStart(start, label + f.name + " cannot be locked: " + FailureText(st.err) + ".");
  }
}

// One file given for both questions would be rewritten by both saves, each
// from an index of its own.
bool SameFile(const DataFile& a, const DataFile& b) {
  FileIdentity x, y;
  return ReadFileIdentity(a.path, x) && ReadFileIdentity(b.path, y) && x.dev == y.dev &&
         x.inode == y.inode;
}

void OpenHelp(Session& s, StartReport& start) {
  if (std::string tried; !OpenHelpFile(s, tried)) {
    FailStart(start, "HelpFile: HELP.MUD not found.");
    FailStart(start, "Looked in: " + tried + ".");
  }
}

void ResetRun(Session& s) {
  s.room = Room{};
  s.mobile = Mobile{};
  s.object = ObjectRecord{};
  s.triggerNames.reset();
  s.marks = {};
  s.doors.clear();
}

// A world directory's help file and bug log, the start's state made new.
void OpenSharedFiles(Session& s, StartReport& start) {
  ResetRun(s);
  OpenHelp(s, start);
  if (!start.failed) (void)OpenBugLog(s);
}

void OpenFiles(Session& s, StartReport& start) {
  ResetRun(s);
  RecordFile& world = FileOf(s.world, RecordType::Room);
  RecordFile& mobiles = FileOf(s.world, RecordType::Mobile);
  const bool worldOpen = OpenForRun(start, world, "WorldFile: ");
  const bool mobOpen = OpenForRun(start, mobiles, "MobFile: ");
  OpenHelp(s, start);
  if (worldOpen && mobOpen && SameFile(world.data, mobiles.data)) {
    FailStart(start, "MobFile: " + mobiles.name + " is the worldfile.");
  }
  if (start.failed) return;
  // The locks come before anything is written: a second program on the
  // same world stops here.
  LockForRun(start, world, "WorldFile: ");
  LockForRun(start, mobiles, "MobFile: ");
  for (RecordFile& objects : FilesOf(s.world, RecordType::Object)) LockForRun(start, objects, "ObjFile: ");
  if (start.failed) return;
  // Held locks mean no rewrite of these files is under way: what a rewrite
  // left behind when it was interrupted can go.
  (void)RemoveStaleTempFiles(world.data.path);
  (void)RemoveStaleTempFiles(mobiles.data.path);
  for (const RecordFile& objects : FilesOf(s.world, RecordType::Object))
    (void)RemoveStaleTempFiles(objects.data.path);
  // A bug log that cannot be opened does not stop the start: BUG says why.
  (void)OpenBugLog(s);
}

void WriteProgress(int row, int records, Vnum vnum, int64_t pos) {
  GotoXY(14, row);
  Write(PadLeft(std::to_string(records), 5) + TableColumn(vnum, 12) + TableColumn(pos, 11));
}

// The start question's default: 0, or in a world directory without a
// location 0 (most of them), the first location of the world.
Vnum StartOffered(Session& s) {
  if (!IsDirectoryWorld(s.world) || FindRoom(s, 0)) return 0;
  for (const RecordFile& f : FilesOf(s.world, RecordType::Room))
    if (f.total > 0) return f.index[1].vnum;
  return 0;
}

// The world question; a world directory is taken as it is typed (or as the
// default names it), and then no mobile file is asked for.
struct WorldAnswer {
  std::string name;
  bool directory = false;
};

WorldAnswer AskWorld(const std::string& def) {
  for (;;) {
    const std::string typed = AskName("Enter worldfile to simulate [", def);
    if (const std::string raw = typed.empty() ? def : typed; IsWorldDirectory(raw)) return {raw, true};
    std::string name = ApplyNameRule(typed, def, ".WLD");
    if (const std::optional<std::string> accepted = CheckedFileName(name, "")) return {*accepted, false};
  }
}

}  // namespace

std::string TableColumn(int64_t n, size_t width) {
  const std::string s = std::to_string(n);
  return PadLeft(s, std::max(width, s.size() + 1));
}

void WriteIndexRow(const std::string& name, int records, Vnum vnum, int64_t pos, int64_t bytes) {
  const int row = WhereY();
  GotoXY(1, row);
  SetColor(NormalColor);
  Write(name);
  SetColor(HighColor);
  WriteProgress(row, records, vnum, pos);
  WriteLn(TableColumn(bytes, 12));
  SetColor(NormalColor);
}

void IndexFileWithRow(RecordFile& f) {
  int row = 0;
  const Status st = IndexRecordFile(f, [&f, &row](const IndexProgress& p) {
    switch (p.step) {
      case IndexProgress::Step::Start:
        row = WhereY();
        GotoXY(1, row);
        SetColor(NormalColor);
        Write(f.name);
        SetColor(HighColor);
        break;
      case IndexProgress::Step::Reading:
        WriteProgress(row, p.records, p.vnum, p.filePos);
        break;
      case IndexProgress::Step::Done:
        WriteProgress(row, p.records, p.vnum, p.filePos);
        WriteLn(TableColumn(p.bytes, 12));
        SetColor(NormalColor);
        break;
    }
  });
  if (!st) FatalFileError(f.name, st.err);
}

Status OpenBugLog(Session& s) {
  if (s.bugLog.fp) return Status{};
  Status st = OpenTextAppend(s.bugLog, "BUGS.MUD", Symlinks::Refuse);
  if (st.err == ENOENT) st = OpenTextCreate(s.bugLog, "BUGS.MUD", Symlinks::Refuse);
  return st;
}

namespace {

// The start question, asked until it names a location of the world.
Vnum AskStartLocation(Session& s) {
  const Vnum offered = StartOffered(s);
  for (;;) {
    Write("At what location do you wish to start? [");
    SetColor(HighColor);
    Write(std::to_string(offered));
    SetColor(NormalColor);
    Write("] ");
    LineEnd ended;
    std::string answer = ReadLine(kLineCap, &ended);
    if (ended == LineEnd::Break) throw StartInterrupted{};
    std::optional<Vnum> n = answer.empty() ? std::optional<Vnum>(offered) : ParseNumber32(answer);
    if (n) {
      Vnum start = *n;
      AddOffset(s.settings.offset, start);
      if (FindRoom(s, start)) return start;
    }
    SetColor(HighColor);
    WriteLn("Unknown location.");
    SetColor(NormalColor);
  }
}

// Mobile 1, else the first mobile record (lines before it are not a
// record). A file without records leaves the empty start-up mobile.
void ReadFirstMobile(Session& s) {
  if (FindMobile(s, 1)) {
    ReadMobile(s, 1);
    return;
  }
  for (const RecordFile& f : FilesOf(s.world, RecordType::Mobile)) {
    if (f.total < 1) continue;
    ReadMobile(s, f.index[1].vnum);
    return;
  }
}

}  // namespace

void IndexFiles(Session& s, StartReport& start) {
  WriteLn();
  WriteLn("Indexing files...");
  WriteLn();
  if (IsDirectoryWorld(s.world)) {
    IndexWorldDirectory(s);
  } else {
    SetColor(HighColor);
    WriteLn("File:       Number:   V-Number:   FilePos:   FileSize:");
    SetColor(NormalColor);
    WriteLn(std::string(54, '-'));
    std::future<ZonesRead> zones = ReadZonesAhead(s);
    for (std::vector<RecordFile>& files : s.world.files)
      for (RecordFile& f : files) IndexFileWithRow(f);
    IndexZones(s, zones);
  }
  // A world needs one room to stand in; a file without any says how to
  // make one, on standard error too (the terminal's screen is wiped).
  if (RecordCount(s.world, RecordType::Room) < 1) {
    FailStart(start, "Too few locations found.");
    FailStart(start, kStarterHint);
    return;
  }
  WriteLn();
  ReadRoom(s, AskStartLocation(s));
  ReadFirstMobile(s);
  // The family from what start-up has read anyway: a directory or single
  // files, and the lines of the first location and mobile; a setting that
  // names one has the last word.
  s.world.family = FamilyOf(SignsOfRecords(IsDirectoryWorld(s.world), s.room, s.mobile));
  if (std::optional<WorldFamily> named = FamilyNamed(s.settings.family)) s.world.family = *named;
  // The current object is taken as the mobile is: object 1, else the first.
  ReadFirstRecord(s, RecordType::Object, 1);
  SetColor(InputColor);
  ClrScr();
  WriteLn();
}

StartReport StartUp(Session& s, const StartOptions& options) {
  StartReport start;
  Randomize();  // SECRET and the dice differ from run to run
  s.settings = Settings{};
  s.buffers = CopyBuffers{};
  ReadSettings(s.settings, s.buffers);
  ShowColors(s.settings.colors);
  OfferStarterNames(s.settings, options);
  ShowBanner(s.settings);
  s.world.directory.clear();
  s.world.used.clear();
  std::string world = options.worldFile;
  std::string mob = options.mobFile;
  std::string dir = options.worldDir;
  if (dir.empty() && world.empty()) {
    // Started inside a world directory: it is the world offered.
    const bool here = options.starterWorld.empty() && IsWorldDirectory(".");
    const WorldAnswer answer = AskWorld(here ? std::string(".") : s.settings.defWorld);
    if (answer.directory) dir = answer.name;
    else world = answer.name;
    if (!answer.directory) mob = AskFileName("Enter mobfile to use [", s.settings.defMob, ".MOB", world);
  }
  if (!dir.empty()) {
    OpenWorldDirectory(s, start, dir);
    if (!start.failed) OpenSharedFiles(s, start);
    if (!start.failed) IndexFiles(s, start);
    return start;
  }
  std::vector<RecordFile>& worlds = FilesOf(s.world, RecordType::Room);
  worlds.clear();
  worlds.emplace_back(RecordType::Room, world);
  std::vector<RecordFile>& mobiles = FilesOf(s.world, RecordType::Mobile);
  mobiles.clear();
  mobiles.emplace_back(RecordType::Mobile, mob);
  FindObjectsAndZones(s);
  OpenFiles(s, start);
  if (!start.failed) IndexFiles(s, start);
  return start;
}

void MainLoop(Session& s) {
  RunState run = RunState::Running;
  do {
    std::string line;
    if (ReadCommand(s, line, run)) {
      run = ExecuteCommand(s, std::move(line));
    } else {
      // Ctrl-C at the prompt takes the way out that QUIT takes, with its
      // questions, so a stray key loses no change.
      Words none;
      run = QuitCommand(s, none) ? RunState::Quit : RunState::Running;
    }
  } while (run != RunState::Quit);
}

bool QuitCommand(Session& s, Words&) {
  if (!AskYesNo("Do you REALLY want to quit?", false)) return false;
  for (const RecordKind& k : kRecordKinds) OfferSave(s, k.type);
  OfferZoneSave(s);
  return true;
}

std::string ShutDown(Session& s) {
  std::string note;
  // The records are saved by now: settings that cannot be written are told
  // of (after the terminal is given back), and the program ends normally.
  // A world directory is remembered as a world file is; the mobile file
  // offered stays the one of the last world of single files.
  const bool dir = IsDirectoryWorld(s.world);
  if (Status st = WriteSettings(s.settings, s.buffers, dir ? s.world.directory : FileOf(s.world, RecordType::Room).name,
                                dir ? s.settings.defMob : FileOf(s.world, RecordType::Mobile).name);
      !st) {
    note = std::string(kSettingsFile) + " not written: " + FailureText(st.err) +
                     "; the settings of this run are lost.";
  }
  CloseTextFile(s.bugLog);
  for (std::vector<RecordFile>& files : s.world.files) {
    for (RecordFile& f : files) {
      CloseDataFile(f.data);
      Unlock(f.guard.lock);
    }
  }
  Unlock(s.world.lock);
  CloseTextFile(s.helpText);
  TextBackground(0);
  TextColor(7);
  Window(1, 1, kScreenWidth, kScreenHeight);
  ClrScr();
  return note;
}

RunEnd RunProgram(Session& s, const StartOptions& options) {
  RunEnd end;
  StartReport start;
  try {
    start = StartUp(s, options);
  } catch (const StartInterrupted&) {
    end.status = kInterruptedStatus;
    return end;
  }
  if (start.failed) {
    end.status = kFailedStartStatus;
    end.notes = std::move(start.lines);
    return end;
  }
  ShowRoom(s);
  MainLoop(s);
  if (std::string note = ShutDown(s); !note.empty()) end.notes.push_back(std::move(note));
  return end;
}

}  // namespace rk
