#include "commands/lifecycle.h"

#include <cerrno>

#include <optional>

#include "commands/command_table.h"
#include "commands/new_world.h"
#include "commands/object_zone_files.h"
#include "core/console_utils.h"
#include "core/errors.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "files/records.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "walk/saves.h"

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

namespace {

// A start-up step that cannot go on: the line on the screen, kept for
// standard error, and the start failed.
void FailStart(Session& s, const std::string& line) {
  WriteLn(line);
  s.startLines.push_back(line);
  s.startFailed = true;
}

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
constexpr const char* kBackupNames[] = {"BACKUP.WLD", "BACKUP.MOB"};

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
std::string AskFileName(const std::string& question, const std::string& def,
                        const std::string& extension, const std::string& worldFile) {
  for (;;) {
    Write(question);
    SetColor(HighColor);
    Write(def);
    SetColor(NormalColor);
    Write("] ");
    LineEnd ended;
    std::string typed = ReadLine(kNameCap, &ended);
    if (ended == LineEnd::Break) throw StartInterrupted{};
    std::string name = ApplyNameRule(Cut(typed, kNameCap), def, extension);
    if (!DataFileRefusal(name, worldFile).empty()) {
      SetColor(HighColor);
      WriteLn("That is NOT a very good idea!!!");
      SetColor(NormalColor);
      continue;
    }
    if (IsReadableFile(name)) return name;
    SetColor(HighColor);
    WriteLn("File not found.");
    SetColor(NormalColor);
    if (extension == ".WLD" && NoWorldFileHere()) WriteStarterHint();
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
bool OpenForRun(Session& s, RecordFile& f, const char* label) {
  if (OpenDataFile(f.data, f.name)) return true;
  FailStart(s, label + f.name + " not found.");
  return false;
}

// Takes the lock of an open record file; when another program holds it, or
// it cannot be taken, says so and the start fails.
void LockForRun(Session& s, RecordFile& f, const char* label) {
  Status st = LockRecordFile(f);
  if (st.ok()) return;
  if (st.err == EWOULDBLOCK) {
    FailStart(s, f.name + " is in use by another Roomkit.");
  } else {
    FailStart(s, label + f.name + " cannot be locked: " + ErrorText(st.err) + " (error " +
                     std::to_string(st.err) + ").");
  }
}

// One file given for both questions would be rewritten by both saves, each
// from an index of its own.
bool SameFile(const DataFile& a, const DataFile& b) {
  FileIdentity x, y;
  return ReadFileIdentity(a.path, x) && ReadFileIdentity(b.path, y) && x.dev == y.dev &&
         x.inode == y.inode;
}

void OpenFiles(Session& s) {
  s.room = Room{};
  s.mobile = Mobile{};
  s.marks = {};
  s.doors.clear();
  s.startFailed = false;
  s.startLines.clear();
  RecordFile& world = FileOf(s.world, RecordType::Room);
  RecordFile& mobiles = FileOf(s.world, RecordType::Mobile);
  const bool worldOpen = OpenForRun(s, world, "WorldFile: ");
  const bool mobOpen = OpenForRun(s, mobiles, "MobFile: ");
  if (std::string tried; !OpenHelpFile(s, tried)) {
    FailStart(s, "HelpFile: HELP.MUD not found.");
    FailStart(s, "Looked in: " + tried + ".");
  }
  if (worldOpen && mobOpen && SameFile(world.data, mobiles.data)) {
    FailStart(s, "MobFile: " + mobiles.name + " is the worldfile.");
  }
  if (s.startFailed) return;
  // The locks come before anything is written: a second program on the
  // same world stops here.
  LockForRun(s, world, "WorldFile: ");
  LockForRun(s, mobiles, "MobFile: ");
  if (s.startFailed) return;
  // Held locks mean no rewrite of these files is under way: what a rewrite
  // left behind when it was interrupted can go.
  (void)RemoveStaleTempFiles(world.data.path);
  (void)RemoveStaleTempFiles(mobiles.data.path);
  // A bug log that cannot be opened does not stop the start: BUG says why.
  (void)OpenBugLog(s);
}

// A number of the table right-aligned in its column; a number wider than
// the column widens it, as far as it needs to stand apart from the column
// to its left.
std::string Column(int64_t n, size_t width) {
  const std::string s = std::to_string(n);
  return PadLeft(s, std::max(width, s.size() + 1));
}

void WriteProgress(int row, int records, Vnum vnum, int64_t pos) {
  GotoXY(14, row);
  Write(PadLeft(std::to_string(records), 5) + Column(vnum, 12) + Column(pos, 11));
}

}  // namespace

void WriteIndexRow(const std::string& name, int records, Vnum vnum, int64_t pos, int64_t bytes) {
  const int row = WhereY();
  GotoXY(1, row);
  SetColor(NormalColor);
  Write(name);
  SetColor(HighColor);
  WriteProgress(row, records, vnum, pos);
  WriteLn(Column(bytes, 12));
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
        WriteLn(Column(p.bytes, 12));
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

void IndexFiles(Session& s) {
  WriteLn();
  WriteLn("Indexing files...");
  WriteLn();
  SetColor(HighColor);
  WriteLn("File:       Number:   V-Number:   FilePos:   FileSize:");
  SetColor(NormalColor);
  WriteLn(std::string(54, '-'));
  for (std::vector<RecordFile>& files : s.world.files)
    for (RecordFile& f : files) IndexFileWithRow(f);
  IndexZones(s);
  // A world needs one room to stand in; a file without any says how to
  // make one, on standard error too (the terminal's screen is wiped).
  if (RecordCount(s.world, RecordType::Room) < 1) {
    FailStart(s, "Too few locations found.");
    FailStart(s, kStarterHint);
    return;
  }
  WriteLn();
  Vnum start = 0;
  for (;;) {
    Write("At what location do you wish to start? [");
    SetColor(HighColor);
    Write("0");
    SetColor(NormalColor);
    Write("] ");
    LineEnd ended;
    std::string answer = ReadLine(kLineCap, &ended);
    if (ended == LineEnd::Break) throw StartInterrupted{};
    std::optional<Vnum> n = answer.empty() ? std::optional<Vnum>(0) : ParseNumber32(answer);
    if (n) {
      start = *n;
      AddOffset(s.settings.offset, start);
      if (FindRoom(s, start)) break;
    }
    SetColor(HighColor);
    WriteLn("Unknown location.");
    SetColor(NormalColor);
  }
  ReadRoom(s, start);
  // Mobile 1, else the first mobile record (lines before it are not a
  // record). A file without records leaves the empty start-up mobile.
  if (FindMobile(s, 1)) {
    ReadMobile(s, 1);
  } else {
    for (const RecordFile& f : FilesOf(s.world, RecordType::Mobile)) {
      if (f.total < 1) continue;
      ReadMobile(s, f.index[1].vnum);
      break;
    }
  }
  SetColor(InputColor);
  ClrScr();
  WriteLn();
}

void StartUp(Session& s, const StartOptions& options) {
  Randomize();  // SECRET and the dice differ from run to run
  s.settings = Settings{};
  s.buffers = CopyBuffers{};
  ReadSettings(s.settings, s.buffers);
  ShowColors(s.settings.colors);
  OfferStarterNames(s.settings, options);
  ShowBanner(s.settings);
  const std::string world = AskFileName("Enter worldfile to simulate [", s.settings.defWorld, ".WLD", "");
  const std::string mob = AskFileName("Enter mobfile to use [", s.settings.defMob, ".MOB", world);
  std::vector<RecordFile>& worlds = FilesOf(s.world, RecordType::Room);
  worlds.clear();
  worlds.emplace_back(RecordType::Room, world);
  std::vector<RecordFile>& mobiles = FilesOf(s.world, RecordType::Mobile);
  mobiles.clear();
  mobiles.emplace_back(RecordType::Mobile, mob);
  FindObjectsAndZones(s);
  OpenFiles(s);
  if (!s.startFailed) IndexFiles(s);
}

void MainLoop(Session& s) {
  do {
    std::string line;
    if (ReadCommand(s, line)) {
      ExecuteCommand(s, std::move(line));
    } else {
      // Ctrl-C at the prompt takes the way out that QUIT takes, with its
      // questions, so a stray key loses no change.
      s.run = RunState::Running;
      Words none;
      QuitCommand(s, none);
    }
  } while (s.run != RunState::Quit);
}

void QuitCommand(Session& s, Words&) {
  if (!AskYesNo("Do you REALLY want to quit?", false)) return;
  for (const RecordKind& k : kRecordKinds) OfferSave(s, k.type);
  s.run = RunState::Quit;
}

void ShutDown(Session& s) {
  // The records are saved by now: settings that cannot be written are told
  // of (after the terminal is given back), and the program ends normally.
  if (Status st = WriteSettings(s.settings, s.buffers, FileOf(s.world, RecordType::Room).name,
                                FileOf(s.world, RecordType::Mobile).name);
      !st) {
    s.shutDownNote = std::string(kSettingsFile) + " not written: " + ErrorText(st.err) + " (error " +
                     std::to_string(st.err) + "); the settings of this run are lost.";
  }
  CloseTextFile(s.bugLog);
  for (std::vector<RecordFile>& files : s.world.files) {
    for (RecordFile& f : files) {
      CloseDataFile(f.data);
      Unlock(f.guard.lock);
    }
  }
  CloseTextFile(s.helpText);
  TextBackground(0);
  TextColor(7);
  Window(1, 1, kScreenWidth, kScreenHeight);
  ClrScr();
}

int RunProgram(Session& s, const StartOptions& options) {
  try {
    StartUp(s, options);
  } catch (const StartInterrupted&) {
    return kInterruptedStatus;
  }
  if (s.startFailed) return kFailedStartStatus;
  ShowRoom(s);
  MainLoop(s);
  ShutDown(s);
  return 0;
}

}  // namespace rk
