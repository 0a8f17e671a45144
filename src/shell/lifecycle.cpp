/*
 * Runs a session from the first prompt to the last screen clear. The user names a world and a mob
 * file, both are opened along with the help text and bug log, and commands are read and executed
 * until one sets CommandState to "Quit". The open files, their names and FatalStart are globals:
 * opening sets FatalStart when a file is missing, and the session then ends before the first
 * command.
 */
#include "shell/lifecycle.h"

#include <cerrno>

#include "files/indexes.h"
#include "files/records.h"
#include "editors/screen_kit.h"
#include "files/save_commands.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "shell/console_utils.h"
#include "shell/parser.h"
#include "shell/settings.h"
#include "shell/text_utils.h"
#include "walk/doors.h"
#include "walk/room_display.h"

namespace rk {

std::string WorldFile;
std::string MobFile;
bool FatalStart = false;
DataFile WorldData;
DataFile MobData;
TextFile BugLog;
TextFile HelpText;

// Throws, so callers need no return after it. An err of 0 is passed on as code 1, so that a
// failure never carries the code of success.
void FatalFileError(const std::string& what, int err) {
  throw FatalError(what + ": " + ErrorText(err) + " (error " + std::to_string(err) + ")",
                   err == 0 ? 1 : err);
}

void ResetProgram() {
  CloseDataFile(WorldData);
  CloseDataFile(MobData);
  CloseTextFile(BugLog);
  CloseTextFile(HelpText);
  // Forget the names too: a data file with a name left from an earlier run
  // would be opened again by the next look-up.
  WorldData = DataFile{};
  MobData = DataFile{};
  BugLog = TextFile{};
  HelpText = TextFile{};
  WorldFile.clear();
  MobFile.clear();
  FatalStart = false;
  ResetRecords();
  ResetParser();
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
  // Only the last four characters are searched for a dot. "CITY.WLD" has one there and stays;
  // "my.world" becomes "MY.WORLD", whose dot lies too far forward, and so ends as "MY.WORLD.WLD".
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
  WriteLn("                        Roomkit V0.50 Release Version");
  WriteLn("                  A world builder for DikuMUD area files");
  WriteLn("                     Written by the Roomkit developers");
  WriteLn();
  WriteLn();
  SetColor(InputColor);
  WriteLn("Please note that this is NOT an official release!!");
  WriteLn();
  SetColor(NormalColor);
}

// The question must end with the opening bracket, since the default and "] " are written after it.
// `refused` must be upper case with its extension: typing "backup" for the world file gives
// "BACKUP.WLD", which is turned down.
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
  return OpenTextRead(HelpText, DataDirectory() + "/HELP.MUD");
}

void OpenFiles() {
  CurrentRoom = Room{};
  CurrentMobile = Mobile{};
  FatalStart = false;
  MSaved = RSaved = true;
  MPurged = RPurged = false;
  ResetDoorStates();
  // Appending is tried first so that an existing log keeps its contents.
  if (!OpenTextAppend(BugLog, "BUGS.MUD")) {
    if (!OpenTextCreate(BugLog, "BUGS.MUD")) FatalFileError("BUGS.MUD", errno);
  }
  // A missing file only sets the flag, so one start reports all that are missing.
  if (!OpenDataFile(WorldData, WorldFile)) {
    WriteLn("WorldFile: " + WorldFile + " not found.");
    FatalStart = true;
  }
  if (!OpenDataFile(MobData, MobFile)) {
    WriteLn("MobFile: " + MobFile + " not found.");
    FatalStart = true;
  }
  if (!OpenHelpFile()) {
    WriteLn("HelpFile: HELP.MUD not found.");
    FatalStart = true;
  }
}

}  // namespace

void StartUp() {
  Randomize();  // SECRET and the dice differ from run to run
  // Defaults go in before the settings are read, or they would overwrite them.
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
  } while (CommandState != "Quit");
}

void QuitCommand() {
  if (!AskYesNo("Do you REALLY want to quit?", false)) return;
  OfferSaveRoom();
  OfferSaveMobile();
  // Set last, after both offers to save; MainLoop sees it once this command returns.
  CommandState = "Quit";
}

void ShutDown() {
  if (!WriteSettings(WorldFile, MobFile)) FatalFileError(kSettingsFile, errno);
  CloseTextFile(BugLog);
  CloseDataFile(WorldData);
  CloseDataFile(MobData);
  CloseTextFile(HelpText);
  TextBackground(0);
  TextColor(7);
  // Back to the full screen first, so that the clear covers all of it.
  Window(1, 1, kScreenWidth, kScreenHeight);
  ClrScr();
}

int RunProgram() {
  StartUp();
  // Leaves without ShutDown, so names that failed to open are not written to the settings.
  if (FatalStart) return 0;
  ShowRoom();
  MainLoop();
  ShutDown();
  return 0;
}

}  // namespace rk
