#include "commands/lifecycle.h"

#include <cerrno>

#include <optional>

#include "commands/command_table.h"
#include "commands/new_world.h"
#include "core/console_utils.h"
#include "core/errors.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "files/data_files.h"
#include "files/indexes.h"
#include "files/records.h"
#include "files/saving.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "walk/doors.h"
#include "walk/reading.h"
#include "walk/room_display.h"
#include "widgets/screen_kit.h"

namespace rk {

bool FatalStart = false;
std::vector<std::string> FatalStartLines;
TextFile BugLog;
TextFile HelpText;
std::string ShutDownNote;

void ResetProgram() {
  ResetDataFiles();
  CloseTextFile(BugLog);
  CloseTextFile(HelpText);
  BugLog = TextFile{};
  HelpText = TextFile{};
  FatalStart = false;
  FatalStartLines.clear();
  ShutDownNote.clear();
  ResetRecords();
  ResetParser();
  InstallCommandTable();
  SetDefaults();
  ResetColorSlots();
  ResetIndexes();
  ResetDoorStates();
  ResetScreenKit();
  ResetNewWorld();
  ClearLineHistory();
}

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
void FailStart(const std::string& line) {
  WriteLn(line);
  FatalStartLines.push_back(line);
  FatalStart = true;
}

void ShowBanner() {
  ApplyPalette(PaletteNumber);
  NormalCursor();
  if (ColorsOn) {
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
bool OpenHelpFile(std::string& tried) {
  tried = "the current directory";
  if (OpenTextRead(HelpText, "HELP.MUD")) return true;
  for (const std::string& dir : DataDirectories()) {
    if (OpenTextRead(HelpText, dir + "/HELP.MUD")) return true;
    tried += ", " + dir;
  }
  return false;
}

// Opens the data file `name` for the run; false (said, FatalStart set) when
// it cannot be opened.
bool OpenForRun(DataFile& data, const std::string& name, const char* label) {
  if (OpenDataFile(data, name)) return true;
  FailStart(label + name + " not found.");
  return false;
}

// Takes the lock of an open data file; when another program holds it, or it
// cannot be taken, says so and sets FatalStart.
void LockForRun(DataFile& data, const std::string& name, const char* label) {
  Status st = LockDataFile(data);
  if (st.ok()) return;
  if (st.err == EWOULDBLOCK) {
    FailStart(name + " is in use by another Roomkit.");
  } else {
    FailStart(label + name + " cannot be locked: " + ErrorText(st.err) + " (error " +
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

void OpenFiles() {
  CurrentRoom = Room{};
  CurrentMobile = Mobile{};
  FatalStart = false;
  FatalStartLines.clear();
  MSaved = RSaved = true;
  MPurged = RPurged = false;
  ResetDoorStates();
  const bool world = OpenForRun(WorldData, WorldFile, "WorldFile: ");
  const bool mob = OpenForRun(MobData, MobFile, "MobFile: ");
  if (std::string tried; !OpenHelpFile(tried)) {
    FailStart("HelpFile: HELP.MUD not found.");
    FailStart("Looked in: " + tried + ".");
  }
  if (world && mob && SameFile(WorldData, MobData)) {
    FailStart("MobFile: " + MobFile + " is the worldfile.");
  }
  if (FatalStart) return;
  // The locks come before anything is written: a second program on the
  // same world stops here.
  LockForRun(WorldData, WorldFile, "WorldFile: ");
  LockForRun(MobData, MobFile, "MobFile: ");
  if (FatalStart) return;
  // Held locks mean no rewrite of these files is under way: what a rewrite
  // left behind when it was interrupted can go.
  (void)RemoveStaleTempFiles(WorldData.path);
  (void)RemoveStaleTempFiles(MobData.path);
  // A bug log that cannot be opened does not stop the start: BUG says why.
  (void)OpenBugLog();
}

}  // namespace

Status OpenBugLog() {
  if (BugLog.fp) return Status{};
  Status st = OpenTextAppend(BugLog, "BUGS.MUD", Symlinks::Refuse);
  if (st.err == ENOENT) st = OpenTextCreate(BugLog, "BUGS.MUD", Symlinks::Refuse);
  return st;
}

void IndexFiles() {
  WriteLn();
  WriteLn("Indexing files...");
  WriteLn();
  SetColor(HighColor);
  WriteLn("File:       Number:   V-Number:   FilePos:   FileSize:");
  SetColor(NormalColor);
  WriteLn(std::string(54, '-'));
  IndexWorldFile();
  IndexMobFile();
  // A world needs one room to stand in; a file without any says how to
  // make one, on standard error too (the terminal's screen is wiped).
  if (TotalLocs < 1) {
    FailStart("Too few locations found.");
    FailStart(kStarterHint);
    return;
  }
  WriteLn();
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
      Vnum v = *n;
      AddOffset(v);
      if (FindRoom(v)) break;
    }
    SetColor(HighColor);
    WriteLn("Unknown location.");
    SetColor(NormalColor);
  }
  ReadRoom();
  // Mobile 1, else the first mobile record (lines before it are not a
  // record). A file without records leaves the empty start-up mobile.
  if (FindMobile(1)) {
    ReadMobile();
  } else if (TotalMobs > 0) {
    if (!SeekDataFile(MobData, MobIndex[1].filePos)) FatalFileError(MobData.path, errno);
    ReadMobile();
  }
  SetColor(InputColor);
  ClrScr();
  WriteLn();
}

void StartUp() {
  InstallCommandTable();
  Randomize();  // SECRET and the dice differ from run to run
  SetDefaults();
  ReadSettings();
  OfferStarterNames();
  ShowBanner();
  WorldFile = AskFileName("Enter worldfile to simulate [", DefWorld, ".WLD", "");
  MobFile = AskFileName("Enter mobfile to use [", DefMob, ".MOB", WorldFile);
  OpenFiles();
  if (!FatalStart) IndexFiles();
}

void MainLoop() {
  do {
    if (ReadCommand()) {
      ExecuteCommand();
    } else {
      // Ctrl-C at the prompt takes the way out that QUIT takes, with its
      // questions, so a stray key loses no change.
      CommandState = RunState::Running;
      QuitCommand();
    }
  } while (CommandState != RunState::Quit);
}

void QuitCommand() {
  if (!AskYesNo("Do you REALLY want to quit?", false)) return;
  OfferSaveRoom();
  OfferSaveMobile();
  CommandState = RunState::Quit;
}

void ShutDown() {
  // The records are saved by now: settings that cannot be written are told
  // of (after the terminal is given back), and the program ends normally.
  if (Status st = WriteSettings(WorldFile, MobFile); !st) {
    ShutDownNote = std::string(kSettingsFile) + " not written: " + ErrorText(st.err) + " (error " +
                   std::to_string(st.err) + "); the settings of this run are lost.";
  }
  CloseTextFile(BugLog);
  CloseDataFile(WorldData);
  CloseDataFile(MobData);
  Unlock(WorldGuard.lock);
  Unlock(MobGuard.lock);
  CloseTextFile(HelpText);
  TextBackground(0);
  TextColor(7);
  Window(1, 1, kScreenWidth, kScreenHeight);
  ClrScr();
}

int RunProgram() {
  try {
    StartUp();
  } catch (const StartInterrupted&) {
    return kInterruptedStatus;
  }
  if (FatalStart) return kFailedStartStatus;
  ShowRoom();
  MainLoop();
  ShutDown();
  return 0;
}

}  // namespace rk
