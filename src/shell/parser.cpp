/*
 * Turns a typed line into a call of the matching command handler. ReadCommand fills CommandLine,
 * and ExecuteCommand then upper-cases it, takes its first word through NextWord and branches on
 * the group that MatchWord left in LastGroup. The position in the line, the last group and the
 * current word are shared globals, so each NextWord call continues where the previous one stopped
 * and overwrites LastGroup.
 */
#include "shell/parser.h"

#include "files/save_commands.h"
#include "files/stat_command.h"
#include "platform/console.h"
#include "shell/console_utils.h"
#include "shell/help_commands.h"
#include "shell/lifecycle.h"
#include "shell/mode_commands.h"
#include "shell/text_utils.h"
#include "walk/doors.h"
#include "walk/movement.h"
#include "walk/player_commands.h"
#include "walk/quick_edits.h"
#include "walk/room_display.h"

namespace rk {

// MatchWord takes the first entry that lists a word, so an abbreviation belongs in one entry only:
// "ex" gives EXITS, but "exa" gives LOOK. Abbreviations work only when spelled out here; PURGE has
// none. Keep kVocabularySize equal to the number of rows, since a missing row would leave a null
// word list that WordInList cannot take.
const std::array<VocabEntry, kVocabularySize> Vocabulary = {{
    {"LOOK", 1, "l lo loo look x exa exam examine"},
    {"INVENTORY", 1, "i in inv inven invent inventory"},
    {"STAT", 1, "st sta stat stats"},
    {"GOTO", 1, "goto jump"},
    {"BOUNCE", 1, "b bo bou boun bounc bounce"},
    {"SMILE", 1, "sm smi smil smile"},
    {"SWITCH", 1, "sw swi swit switc switch"},
    {"SHOW", 1, "sh sho show"},
    {"TIME", 1, "ti tim time"},
    {"QUIT", 2, "q qu qui quit"},
    {"SAVE", 2, "sa sav save"},
    {"RESTORE", 2, "r re res rest resto restor restore"},
    {"PURGE", 2, "purge"},
    {"HELP", 2, "h he hel help"},
    {"INFO", 2, "inf info"},
    {"SCORE", 2, "sc sco scor score"},
    {"WHO", 2, "wh who"},
    {"FUCK", 2, "fuck"},
    {"QZB", 2, "qobevorpa qzb"},
    {"SECRET", 2, "secret"},
    {"BUG", 2, "bug bugs typo"},
    {"VAR", 2, "v va var"},
    {"BRIEF", 2, "br brief verb verbose"},
    {"COMPACT", 2, "c co com comp compa compac compact"},
    {"EXITS", 2, "ex exi exit exits"},
    {"COLOR", 2, "col colo color colou colour"},
    {"PALETTE", 2, "pa pal pale palle palet palett palette"},
    {"TRACK", 2, "tr tra trac track"},
    {"EDIT", 2, "ed edi edit"},
    {"OFFSET", 2, "of off offs offse offset"},
    {"DEFAULT", 2, "def defa defau defaul default"},
    {"GET", 3, "ge get"},
    {"DROP", 3, "dr dro drop"},
    {"OPEN", 4, "o op ope open"},
    {"CLOSE", 4, "cl clo clos close"},
    {"PICK", 4, "p pi pic pick"},
    {"LOCK", 4, "lock"},
    {"UNLOCK", 4, "un unl unlo unloc unlock"},
    {"SOUTH", 5, "s so sou sout south"},
    {"NORTH", 5, "n no nor nort north"},
    {"EAST", 5, "e ea eas east"},
    {"WEST", 5, "w we wes west"},
    {"UP", 5, "u up"},
    {"DOWN", 5, "d do dow down"},
    {"GO", 5, "go"},
    {"RNAME", 7, "rn rna rnam rname"},
    {"RCOPY", 7, "rc rco rcop rcopy"},
    {"RFLAGS", 7, "rf rfl rfla rflag rflags"},
    {"ZONE", 7, "zo zon zone"},
    {"AREA", 7, "ar are area"},
    {"LINK", 7, "li lin link"},
    {"RCREATE", 7, "rcr rcre rcrea rcreat rcreate recreate"},
    {"DUMMYWORD", 6, "at the to"},
}};

std::string CommandLine;
// Holds the line as typed, before upper-casing, for "!" to repeat.
std::string LastLine;
std::string CurrentWord;
// Counts from 1, not 0, and stands where the next word search begins.
int16_t WordCursor = 1;
int16_t LastGroup = 0;
std::string CommandState;

void ResetParser() {
  CommandLine.clear();
  LastLine.clear();
  CurrentWord.clear();
  WordCursor = 1;
  LastGroup = 0;
  CommandState.clear();
}

void ReadCommand() {
  // After an empty line the state is "NewCommand", and the spacing before the prompt is skipped.
  if (CommandState != "NewCommand") CompactNewline();
  SetColor(HighColor);
  Write("> ");
  SetColor(InputColor);
  CommandLine = ReadLine(kLineCap);
  SetColor(NormalColor);
  // Must be tested before trimming, which would make a single blank look like an empty line.
  if (CommandLine == " ") {
    WriteLn("You feel spacy.");
  } else {
    TrimBlanks(CommandLine);
  }
}

// Compares whole words, so "loo" matches only because it is listed. The list's pieces are
// upper-cased but `word` is not, so it must arrive in upper case.
bool WordInList(const std::string& list, const std::string& word) {
  int pos = 1;
  FieldStatus st = kFieldMore;
  std::string piece;
  while (!list.empty()) {
    ExtractField(list, piece, pos, ' ', st);
    if (st == kFieldNothing) break;
    UpperCase(piece);
    if (piece == word) return true;
    // The last piece has already been compared by now, so stopping here loses nothing.
    if (st == kFieldAtEnd) break;
  }
  return false;
}

// Replaces `word` with its canonical name, so "S" becomes "SOUTH". An unlisted word stays
// unchanged, with LastGroup at kUnknownWord.
void MatchWord(std::string& word) {
  LastGroup = kUnknownWord;
  for (const VocabEntry& e : Vocabulary) {
    if (WordInList(e.words, word)) {
      word = e.name;
      LastGroup = e.group;
      return;
    }
  }
}

// Skips filler words: for "LOOK AT THE DOOR", the call after LOOK passes over AT and THE and
// returns DOOR in one go. At the end of the line it returns an empty string with LastGroup at
// kNoWord.
std::string NextWord() {
  std::string field;
  do {
    FieldStatus st = kFieldMore;
    int pos = WordCursor;
    do {
      ExtractField(CommandLine, field, pos, ' ', st);
      if (!field.empty()) {
        char last = field.back();
        // Cuts one mark only. A lone "." becomes empty, and the inner loop moves on to the next
        // field.
        if (last == '.' || last == ',' || last == ';') field.pop_back();
      }
    } while (field.empty() && st == kFieldMore);
    WordCursor = static_cast<int16_t>(pos);
    if (!field.empty()) {
      MatchWord(field);
      UpperCase(field);
    } else {
      LastGroup = kNoWord;
    }
  } while (LastGroup == kFillerGroup);
  return field;
}

void ExecuteCommand() {
  WordCursor = 1;
  CommandState.clear();
  if (CommandLine.empty()) {
    CommandState = "NewCommand";
    return;
  }
  // "!" itself is never stored in LastLine, so it can be given repeatedly. With no earlier line it
  // leaves CommandLine empty, and the empty-word check below ends the call.
  if (CommandLine == "!") {
    CommandLine = LastLine;
    SetColor(NormalColor);
    WriteLn(CommandLine);
  } else {
    LastLine = CommandLine;
  }
  // Has to precede NextWord, because the vocabulary match expects upper case. LastLine was copied
  // earlier and keeps the typed case.
  UpperCase(CommandLine);
  CurrentWord = NextWord();
  // Reached with an empty word when the line holds only fillers, such as "the"; nothing is
  // printed.
  if (CurrentWord.empty()) return;
  switch (LastGroup) {
    case kUnknownWord:
      WriteLn("Huh?");
      break;
    case kSimulationGroup:
      SimulationCommand();
      break;
    case kSystemGroup:
      SystemCommand();
      break;
    case kObjectGroup:
      ObjectCommand();
      break;
    case kDoorGroup:
      DoorCommand();
      break;
    case kDirectionGroup:
      MoveCommand();
      break;
    case kQuickEditGroup:
      QuickEditCommand();
      break;
    default:
      break;
  }
}

// Compares canonical names, so a new group 1 entry in Vocabulary also needs a branch here; without
// one the command does nothing, silently.
void SimulationCommand() {
  const std::string& w = CurrentWord;
  if (w == "LOOK") LookCommand();
  else if (w == "INVENTORY") InventoryCommand();
  else if (w == "STAT") StatCommand();
  else if (w == "GOTO") GotoCommand();
  else if (w == "BOUNCE") BounceCommand();
  else if (w == "SMILE") SmileCommand();
  else if (w == "SWITCH") SwitchCommand();
  else if (w == "SHOW") ShowCommand();
  else if (w == "TIME") TimeCommand();
}

void SystemCommand() {
  // A reference to the global, not a copy. The else-if chain keeps it to one handler per call,
  // even if that handler changes CurrentWord.
  const std::string& w = CurrentWord;
  if (w == "HELP") HelpCommand();
  else if (w == "INFO") InfoCommand();
  else if (w == "SAVE") SaveCommand();
  else if (w == "RESTORE") RestoreCommand();
  else if (w == "PURGE") PurgeCommand();
  else if (w == "QUIT") QuitCommand();
  else if (w == "SCORE") ScoreCommand();
  else if (w == "WHO") WhoCommand();
  else if (w == "SECRET") SecretCommand();
  else if (w == "QZB") QzbCommand();
  else if (w == "FUCK") FuckCommand();
  else if (w == "BUG") BugCommand();
  else if (w == "VAR") VarCommand();
  else if (w == "BRIEF") BriefCommand();
  else if (w == "COMPACT") CompactCommand();
  else if (w == "EXITS") ExitsCommand();
  else if (w == "COLOR") ColorCommand();
  else if (w == "PALETTE") PaletteCommand();
  else if (w == "TRACK") TrackCommand();
  else if (w == "EDIT") EditCommand();
  else if (w == "OFFSET") OffsetCommand();
  else if (w == "DEFAULT") DefaultCommand();
}

}  // namespace rk
