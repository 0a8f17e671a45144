#include "commands/lifecycle.h"

#include <cerrno>

#include <optional>

#include "commands/command_table.h"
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
  ShutDownNote.clear();
  ResetRecords();
  ResetParser();
  InstallCommandTable();
  SetDefaults();
  ResetColorSlots();
  ResetIndexes();
  ResetDoorStates();
  ResetScreenKit();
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

std::string AskFileName(const std::string& question, const std::string& def,
                        const std::string& extension, const std::string& refused) {
  for (;;) {
    Write(question);
    SetColor(HighColor);
    Write(def);
    SetColor(NormalColor);
    Write("] ");
    std::string name = ApplyNameRule(Cut(ReadLine(kNameCap), kNameCap), def, extension);
    // The default is not upper-cased, and names match regardless of case on
    // disk, so the refusal compares upper case.
    if (Upper(name) == refused) {
      SetColor(HighColor);
      WriteLn("That is NOT a very good idea!!!");
      SetColor(NormalColor);
      continue;
    }
    if (IsReadableFile(name)) return name;
    SetColor(HighColor);
    WriteLn("File not found.");
    SetColor(NormalColor);
  }
}

bool OpenHelpFile() {
  if (OpenTextRead(HelpText, "HELP.MUD")) return true;
  return OpenTextRead(HelpText, DataDirectory() + "/HELP.MUD").ok();
}

// Opens the data file `name` for the run; false (said, FatalStart set) when
// it cannot be opened.
bool OpenForRun(DataFile& data, const std::string& name, const char* label) {
  if (OpenDataFile(data, name)) return true;
  WriteLn(label + name + " not found.");
  FatalStart = true;
  return false;
}

// Takes the lock of an open data file; when another program holds it, or it
// cannot be taken, says so and sets FatalStart.
void LockForRun(DataFile& data, const std::string& name, const char* label) {
  Status st = LockDataFile(data);
  if (st.ok()) return;
  if (st.err == EWOULDBLOCK) {
    WriteLn(name + " is in use by another Roomkit.");
  } else {
    WriteLn(label + name + " cannot be locked: " + ErrorText(st.err) + " (error " +
            std::to_string(st.err) + ").");
  }
  FatalStart = true;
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
  MSaved = RSaved = true;
  MPurged = RPurged = false;
  ResetDoorStates();
  const bool world = OpenForRun(WorldData, WorldFile, "WorldFile: ");
  const bool mob = OpenForRun(MobData, MobFile, "MobFile: ");
  if (!OpenHelpFile()) {
    WriteLn("HelpFile: HELP.MUD not found.");
    FatalStart = true;
  }
  if (world && mob && SameFile(WorldData, MobData)) {
    WriteLn("MobFile: " + MobFile + " is the worldfile.");
    FatalStart = true;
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
  if (TotalLocs < 2) {
    WriteLn("Too few locations found.");
    FatalStart = true;
    return;
  }
  WriteLn();
  for (;;) {
    Write("At what location do you wish to start? [");
    SetColor(HighColor);
    Write("0");
    SetColor(NormalColor);
    Write("] ");
    std::string answer = ReadLine(kLineCap);
    std::optional<int16_t> n = answer.empty() ? std::optional<int16_t>(0) : ParseNumber16(answer);
    if (n) {
      int16_t v = *n;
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
  ShowBanner();
  WorldFile = AskFileName("Enter worldfile to simulate [", DefWorld, ".WLD", "BACKUP.WLD");
  MobFile = AskFileName("Enter mobfile to use [", DefMob, ".MOB", "BACKUP.MOB");
  OpenFiles();
  if (!FatalStart) IndexFiles();
}

void MainLoop() {
  do {
    ReadCommand();
    ExecuteCommand();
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
  StartUp();
  if (FatalStart) return 0;
  ShowRoom();
  MainLoop();
  ShutDown();
  return 0;
}

}  // namespace rk
