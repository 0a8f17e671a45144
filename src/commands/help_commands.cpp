#include "commands/help_commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/lifecycle.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"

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
// Zero-based index into kSecrets of the text that SecretCommand completes with a number. It must
// be changed along with the array if entries are added or removed before it.
constexpr int kLuckyNumberSecret = 8;

// Each search of the help file starts here, because the previous one left the position wherever it
// stopped reading. A failure goes to FatalFileError, with EBADF standing in when the status
// carries no error number.
void RewindHelp(TextFile& help) {
  if (Status st = RewindTextFile(help); !st) FatalFileError("HELP.MUD", st.err ? st.err : EBADF);
}

// The help file's next line; false at its end. A help file that can no
// longer be read ends the run, as one that cannot be rewound does.
bool NextHelpLine(TextFile& help, std::string& line) {
  const LineRead r = ReadTextLine(help, line);
  if (!r.status) FatalFileError("HELP.MUD", r.status.err);
  return static_cast<bool>(r);
}

// A "#" with nothing after it is no topic: it can close a topic's text in ShowTopic but does not
// appear in the list of subjects.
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
  // Commands beyond the original set, named on a line or two so that the
  // list still fits the screen.
  // Lines of up to 79 columns, broken between names.
  std::vector<std::string> further(1);
  for (const Command& c : CommandTable) {
    if (c.helpOrder != kHelpFurther) continue;
    const std::string name = c.word.name;
    if (!further.back().empty() && further.back().size() + 3 + name.size() > 79) further.emplace_back();
    further.back() += (further.back().empty() ? "" : " - ") + name;
  }
  if (!further.front().empty()) {
    WriteLn("Further commands (HELP <command> explains each):");
    for (const std::string& line : further) WriteHighLine(line);
  }
}

void ShowTopicList(TextFile& help, Pager& pager) {
  WriteLn("Help is avaible on the following subjects:");
  SetColor(HighColor);
  RewindHelp(help);
  std::string line;
  while (NextHelpLine(help, line)) {
    if (!IsTopicLine(line)) continue;
    if (!MoreLines(pager)) break;
    WriteLn("  " + line.substr(1));
  }
  SetColor(NormalColor);
}

void ShowTopic(TextFile& help, const std::string& word, Pager& pager) {
  RewindHelp(help);
  std::string line;
  bool found = false;
  while (NextHelpLine(help, line)) {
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
  while (NextHelpLine(help, line)) {
    if (!line.empty() && line[0] == '#') break;
    if (!MoreLines(pager)) return;
    WriteLn(line);
  }
}

}  // namespace

void HelpCommand(Session& s, Words& w) {
  const std::string word = NextWord(w);
  PagedListing([&](Pager& pager) {
    if (w.group == kNoWord) ShowCommandList();
    else if (word == "?") ShowTopicList(s.helpText, pager);
    else ShowTopic(s.helpText, word, pager);
  });
}

void InfoCommand(Session&, Words&) {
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

void WhoCommand(Session& s, Words&) {
  WriteHighLine("Players");
  WriteLn("-------");
  // The mobile the session currently holds is listed as the first player.
  WriteHigh(s.mobile.shortDesc);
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

void SecretCommand(Session&, Words&) {
  SetColor(HighColor);
  // The index is used unchecked and relies on Random staying below the size it is given.
  const int n = Random(static_cast<int>(kSecrets.size()));
  std::string text = kSecrets[n];
  if (n == kLuckyNumberSecret) text += std::to_string(Random(10000));
  WriteLn(text);
  SetColor(NormalColor);
}

void QzbCommand(Session&, Words&) {
  // Set directly: the makers' name blinks even with colours off.
  TextColor(NormalColor);
  Write("Roomkit was brought to you by ");
  TextColor(HighColor + 128);
  Write("the Roomkit developers");
  TextColor(NormalColor);
  WriteLn(".");
}

void FuckCommand(Session&, Words&) { WriteHighLine("Your place or mine?"); }

void BugCommand(Session& s, Words& w) {
  // A report starts with the current room's number; BUG without a text logs that number alone.
  std::string entry = std::to_string(s.room.vnum);
  std::string field;
  FieldStatus st = kFieldMore;
  int pos = 1;
  ExtractField(w.line, field, pos, ' ', st);  // the command word and its blank
  // Positions count from 1. For "bug Door stuck" the first extraction leaves pos at 5, and
  // substr(4) of the typed line gives "Door stuck"; in room 3001 the entry becomes "3001: Door
  // stuck".
  const int textStart = pos;
  // Only the status matters here: it tells whether any text follows the command word. The text
  // itself is cut from w.typed, which keeps the user's capitals and takes in all the words, not
  // just the next one.
  ExtractField(w.line, field, pos, ' ', st);
  if (st != kFieldNothing && textStart <= static_cast<int>(w.typed.size()))
    entry += ": " + w.typed.substr(textStart - 1);
  // On the disk before it is confirmed, so no report is lost to a crash. A
  // log that cannot be opened or written loses this report only: the
  // program goes on, and the next BUG tries the file again.
  Status written = OpenBugLog(s);
  // Each step runs only when the one before it succeeded, so written ends up holding the first
  // failure and its error number is the one reported.
  if (written) written = WriteTextLine(s.bugLog, entry);
  if (written) written = FlushTextFile(s.bugLog);
  if (!written) {
    CloseTextFile(s.bugLog);
    ReportFileFailure("Bug not reported: ", written.err);
    return;
  }
  WriteLn("Bug reported.");
}

void VarCommand(Session& s, Words& w) {
  // The saved and purged marks are kept per record type, so room and mobile are fetched
  // separately. The totals come from the world's records, ExtraNum and ExitNum from the room being
  // worked on.
  const RecordMarks& room = MarksOf(s, RecordType::Room);
  const RecordMarks& mobile = MarksOf(s, RecordType::Mobile);
  WriteLn("Internal variables:");
  CompactNewline(s.settings);
  WriteLn("TotalLocs:  " + std::to_string(RecordCount(s.world, RecordType::Room)));
  WriteLn("TotalMobs:  " + std::to_string(RecordCount(s.world, RecordType::Mobile)));
  // Shows 0 when Words carries no vocabulary. The leading words DIG, DOOR and MAP are not part of
  // it.
  WriteLn("TotalWords: " + std::to_string(w.vocabulary ? w.vocabulary->size() : 0));
  WriteLn("ExtraNum:   " + std::to_string(s.room.ExtraNum));
  WriteLn("ExitNum:    " + std::to_string(s.room.ExitNum));
  WriteLn("RSaved:     " + BoolText(room.saved));
  WriteLn("RPurged:    " + BoolText(room.purged));
  WriteLn("MSaved:     " + BoolText(mobile.saved));
  WriteLn("MPurged:    " + BoolText(mobile.purged));
}

void VersionCommand(Session&, Words&) { WriteHighLine(kVersionLine); }

}  // namespace rk
