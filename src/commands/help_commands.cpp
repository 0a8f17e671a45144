#include "commands/help_commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "files/indexes.h"
#include "files/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "commands/lifecycle.h"
#include "core/errors.h"
#include "commands/command_table.h"
#include "core/text_utils.h"

namespace rk {

namespace {


// Code page 437 texts; 0x86 is a-ring.
constexpr std::array<const char*, 14> kSecrets = {{
    "Do the Darkman.",
    "Party on dude!",
    "Be excellent to each other!",
    "Vi er rigtig hemmelige nemlig.",
    "Harddisk structure corrupt, Please reboot.",
    "No more sessions for this port.",
    "'?' for Help, ENTER to continue",
    "QoBevOrpa!",
    "Today's lucky number is: ",
    "Login incorrect - Please try again.",
    "Nu g\x86r vi helt Minolta.",
    "Tarn og Wend var her.",
    "Rebels! - Fordi det halve klarer det hele.",
    "Please deposit 25 cents and place your call again.",
}};
constexpr int kLuckyNumberSecret = 8;

void RewindHelp() {
  if (!RewindTextFile(HelpText)) FatalFileError("HELP.MUD", errno ? errno : EBADF);
}

bool IsTopicLine(const std::string& line) { return line.size() > 1 && line[0] == '#'; }

void ShowCommandList() {
  WriteLn("The following commands are available:");
  WriteLn();
  std::vector<const Command*> listed;
  for (const Command& c : CommandTable)
    if (c.helpOrder > 0) listed.push_back(&c);
  std::sort(listed.begin(), listed.end(),
            [](const Command* a, const Command* b) { return a->helpOrder < b->helpOrder; });
  for (const Command* c : listed) {
    WriteHigh(c->word.name);
    WriteLn(c->helpText);
  }
  WriteLn();
  WriteLn("The following commands are available for quick commandline editing:");
  WriteHighLine("RNAME - RCOPY - ZONE - AREA - RFLAGS - LINK - RCREATE");
  WriteLn("The follwing commands exists for modifying the display:");
  WriteHighLine("BRIEF - EXITS - COLOR - COMPACT");
  // Commands beyond the original set, named on one line so that the list
  // still fits the screen.
  std::string further;
  for (const Command& c : CommandTable)
    if (c.helpOrder == kHelpFurther) further += (further.empty() ? "" : " - ") + std::string(c.word.name);
  if (!further.empty()) {
    WriteLn("Further commands (HELP <command> explains each):");
    WriteHighLine(further);
  }
}

void ShowTopicList() {
  WriteLn("Help is avaible on the following subjects:");
  SetColor(HighColor);
  RewindHelp();
  std::string line;
  while (ReadTextLine(HelpText, line)) {
    if (IsTopicLine(line)) WriteLn("  " + line.substr(1));
  }
  SetColor(NormalColor);
}

void ShowTopic(const std::string& word) {
  RewindHelp();
  std::string line;
  bool found = false;
  while (ReadTextLine(HelpText, line)) {
    UpperCase(line);
    if (!line.empty() && line[0] == '#' && WordInList(line.substr(1), word)) {
      found = true;
      break;
    }
  }
  if (!found) {
    WriteLn("There is no help on that subject.");
    return;
  }
  WriteHighLine(line.substr(1));
  // The topic's text runs to the next "#" line; a last topic that is not
  // closed runs to the end of the file, its last line included.
  while (ReadTextLine(HelpText, line)) {
    if (!line.empty() && line[0] == '#') break;
    WriteLn(line);
  }
}

}  // namespace

void HelpCommand() {
  const std::string word = NextWord();
  if (LastGroup == kNoWord) ShowCommandList();
  else if (word == "?") ShowTopicList();
  else ShowTopic(word);
}

void InfoCommand() {
  WriteLn("This program has been developed as a tool for creating locations and mobiles");
  WriteLn("for various muds that uses the fileformat used by DikuMUD.");
  WriteLn();
  Write("Please refer to the file ");
  WriteHigh("\"ROOMKIT.DOC\"");
  WriteLn(" for further information.");
  WriteLn();
  WriteLn("We can be contacted at:");
  WriteLn();
  WriteHighLine("The Roomkit developers");
  WriteLn("Bug reports, questions and ideas are welcome on the issue tracker");
  WriteLn("of the Roomkit project.");
  WriteLn();
  WriteLn("Please add your BUGS.MUD and a small world that shows the problem.");
  WriteLn();
  WriteLn();
  WriteHighLine("DISCLAIMER:");
  WriteLn("If anything is wrong with this program it is most likely because your BIOS");
  WriteLn("does not support non-direct zeropage addressing, your harddisk controller");
  WriteLn("can not redirect sequential octadecimal files to the IO Interrupt handler");
  WriteLn("or because you have done something wrong.");
  WriteLn();
  SetColor(HighColor);
  WriteLn("And most important of all:");
  WriteLn();
  WriteLn("Be excellent to each other!!!");
  SetColor(NormalColor);
}

void WhoCommand() {
  WriteHighLine("Players");
  WriteLn("-------");
  WriteHigh(CurrentMobile.shortDesc);
  Write(" the ");
  WriteHigh("Mobile");
  WriteLn();
  WriteHigh("Gimbal");
  Write(" the ");
  WriteHigh("Implementor");
  WriteLn();
  WriteHigh("Pell");
  Write(" the ");
  WriteHigh("Implementor");
  WriteLn();
  WriteHigh("Quill");
  Write(" and ");
  WriteHigh("Brix");
  Write(" the ");
  WriteHigh("Beta Testers");
  WriteLn();
  SetColor(NormalColor);
}

void SecretCommand() {
  SetColor(HighColor);
  const int n = Random(static_cast<int>(kSecrets.size()));
  std::string text = kSecrets[n];
  if (n == kLuckyNumberSecret) text += std::to_string(Random(10000));
  WriteLn(text);
  SetColor(NormalColor);
}

void QzbCommand() {
  // Set directly: the makers' name blinks even with colours off.
  TextColor(NormalColor);
  Write("Roomkit was brought to you by ");
  TextColor(HighColor + 128);
  Write("the Roomkit developers");
  TextColor(NormalColor);
  WriteLn(".");
}

void FuckCommand() { WriteHighLine("Your place or mine?"); }

void BugCommand() {
  std::string entry = std::to_string(CurrentRoom.vnum);
  std::string field;
  FieldStatus st = kFieldMore;
  int pos = 1;
  ExtractField(CommandLine, field, pos, ' ', st);  // the command word and its blank
  const int textStart = pos;
  ExtractField(CommandLine, field, pos, ' ', st);
  if (st != kFieldNothing && textStart <= static_cast<int>(LastLine.size()))
    entry += ": " + LastLine.substr(textStart - 1);
  // On the disk before it is confirmed, so no report is lost to a crash. A
  // log that cannot be opened or written loses this report only: the
  // program goes on, and the next BUG tries the file again.
  Status written = OpenBugLog();
  if (written) written = WriteTextLine(BugLog, entry);
  if (written) written = FlushTextFile(BugLog);
  if (!written) {
    CloseTextFile(BugLog);
    ReportFileFailure("Bug not reported: ", written.err);
    return;
  }
  WriteLn("Bug reported.");
}

void VarCommand() {
  WriteLn("Internal variables:");
  CompactNewline();
  WriteLn("TotalLocs:  " + std::to_string(TotalLocs));
  WriteLn("TotalMobs:  " + std::to_string(TotalMobs));
  WriteLn("TotalWords: " + std::to_string(Vocabulary.size()));
  WriteLn("ExtraNum:   " + std::to_string(CurrentRoom.ExtraNum));
  WriteLn("ExitNum:    " + std::to_string(CurrentRoom.ExitNum));
  WriteLn("RSaved:     " + BoolText(RSaved));
  WriteLn("RPurged:    " + BoolText(RPurged));
  WriteLn("MSaved:     " + BoolText(MSaved));
  WriteLn("MPurged:    " + BoolText(MPurged));
}

void VersionCommand() { WriteHighLine(kVersionLine); }

}  // namespace rk
