/*
 * Reads a line at the prompt and runs the command it names. One table ties the spellings of a
 * command to its name, group, handler and help entry, and both the vocabulary and the dispatch are
 * built on that table. ReadCommand fetches the line, and ExecuteCommand turns its first word into
 * a row and hands the row to Run, which calls the handler inside a step of the journal. The
 * RunState that comes back tells the caller whether to quit, and given to the next ReadCommand it
 * decides the spacing before the prompt.
 */
#include "commands/command_table.h"

#include "commands/check_command.h"
#include "commands/diff_command.h"
#include "commands/find_command.h"
#include "commands/help_commands.h"
#include "commands/lifecycle.h"
#include "commands/mode_commands.h"
#include "commands/reset_tree.h"
#include "commands/save_commands.h"
#include "commands/stat_command.h"
#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "platform/console.h"
#include "walk/area_map.h"
#include "walk/digging.h"
#include "walk/doors.h"
#include "walk/movement.h"
#include "walk/object_commands.h"
#include "walk/player_commands.h"
#include "walk/quick_edits.h"
#include "walk/room_display.h"
#include "walk/undo.h"
#include "walk/zone_changes.h"

namespace rk {

// The search takes the first row whose words hold the typed word; no word
// stands in two rows, so the order only decides the order of listings.
const std::vector<Command> CommandTable = {
    {{"LOOK", kSimulationGroup, "l lo loo look x exa exam examine"}, LookCommand,
     3, "    - You can look, look <object> and look <direction>"},
    {{"INVENTORY", kSimulationGroup, "i in inv inven invent inventory"}, InventoryCommand, kHelpNotListed, nullptr},
    {{"STAT", kSimulationGroup, "st sta stat stats"}, StatCommand,
     5, "    - Prints stats for a room, mobile or the world."},
    {{"GOTO", kSimulationGroup, "goto jump"}, GotoCommand, 4, "    - Use GOTO <Room#>."},
    {{"BOUNCE", kSimulationGroup, "b bo bou boun bounc bounce"}, BounceCommand, kHelpNotListed, nullptr},
    {{"SMILE", kSimulationGroup, "sm smi smil smile"}, SmileCommand, kHelpNotListed, nullptr},
    {{"SWITCH", kSimulationGroup, "sw swi swit switc switch"}, SwitchCommand,
     12, "  - Switches to another monster."},
    {{"SHOW", kSimulationGroup, "sh sho show"}, ShowCommand,
     13, "    - Shows the v-numbers for monsters."},
    {{"TIME", kSimulationGroup, "ti tim time"}, TimeCommand, kHelpNotListed, nullptr},
    {{"QUIT", kSystemGroup, "q qu qui quit"}, nullptr, kHelpNotListed, nullptr, QuitCommand},
    {{"SAVE", kSystemGroup, "sa sav save"}, SaveCommand,
     14, "    - Saves the current location to disk."},
    {{"RESTORE", kSystemGroup, "r re res rest resto restor restore"}, RestoreCommand,
     15, " - Restore the current location from disk if it's been modified"},
    {{"PURGE", kSystemGroup, "purge"}, PurgeCommand,
     16, "   - Purges a location from disk. Use PURGE <Room#> or just PURGE."},
    {{"UNDO", kSystemGroup, "und undo"}, UndoCommand,
     kHelpFurther, nullptr},
    {{"REDO", kSystemGroup, "red redo"}, RedoCommand, kHelpFurther, nullptr},
    {{"HISTORY", kSystemGroup, "hi his hist histo histor history"}, HistoryCommand, kHelpFurther, nullptr},
    {{"HELP", kSystemGroup, "h he hel help"}, HelpCommand,
     1, "    - Prints the build-in help. Use HELP ? to list subjects."},
    {{"INFO", kSystemGroup, "inf info"}, InfoCommand, 2, "    - Info about Roomkit."},
    {{"SCORE", kSystemGroup, "sc sco scor score"}, ScoreCommand, kHelpNotListed, nullptr},
    {{"WHO", kSystemGroup, "wh who"}, WhoCommand, kHelpNotListed, nullptr},
    {{"FUCK", kSystemGroup, "fuck"}, FuckCommand, kHelpNotListed, nullptr},
    {{"QZB", kSystemGroup, "qobevorpa qzb"}, QzbCommand, kHelpNotListed, nullptr},
    {{"SECRET", kSystemGroup, "secret"}, SecretCommand, kHelpNotListed, nullptr},
    {{"BUG", kSystemGroup, "bug bugs typo"}, BugCommand,
     6, "     - Reports a bug to 'BUGS.MUD'. Use BUG or BUG <Text>."},
    {{"VAR", kSystemGroup, "v va var"}, VarCommand, kHelpNotListed, nullptr},
    {{"BRIEF", kSystemGroup, "br brief verb verbose"}, BriefCommand, kHelpNotListed, nullptr},
    {{"COMPACT", kSystemGroup, "c co com comp compa compac compact"}, CompactCommand, kHelpNotListed, nullptr},
    {{"EXITS", kSystemGroup, "ex exi exit exits"}, ExitsCommand, kHelpNotListed, nullptr},
    {{"COLOR", kSystemGroup, "col colo color colou colour"}, ColorCommand, kHelpNotListed, nullptr},
    {{"CHECK", kSystemGroup, "ch che chec check"}, CheckCommand, kHelpFurther, nullptr},
    {{"DIFF", kSystemGroup, "di dif diff"}, DiffCommand, kHelpFurther, nullptr},
    {{"PALETTE", kSystemGroup, "pa pal pale palle palet palett palette"}, PaletteCommand,
     7, " - Changes the palette. Use PALETTE <Palette#>."},
    {{"TRACK", kSystemGroup, "tr tra trac track"}, TrackCommand,
     10, "   - Toggles track mode On/Off."},
    {{"EDIT", kSystemGroup, "ed edi edit"}, EditCommand,
     11, "    - Enters one of the build-in editors."},
    {{"OFFSET", kSystemGroup, "of off offs offse offset"}, OffsetCommand,
     8, "  - Displays/alters current offset for rooms."},
    {{"DEFAULT", kSystemGroup, "def defa defau defaul default"}, DefaultCommand,
     9, " - Sets the default for editing. Use DEFAULT M or Default R"},
    {{"GET", kObjectGroup, "ge get"}, ObjectCommand, kHelpNotListed, nullptr},
    {{"DROP", kObjectGroup, "dr dro drop"}, ObjectCommand, kHelpNotListed, nullptr},
    {{"OPEN", kDoorGroup, "o op ope open"}, DoorCommand, kHelpNotListed, nullptr},
    {{"CLOSE", kDoorGroup, "cl clo clos close"}, DoorCommand, kHelpNotListed, nullptr},
    {{"PICK", kDoorGroup, "p pi pic pick"}, DoorCommand, kHelpNotListed, nullptr},
    {{"LOCK", kDoorGroup, "lock"}, DoorCommand, kHelpNotListed, nullptr},
    {{"UNLOCK", kDoorGroup, "un unl unlo unloc unlock"}, DoorCommand, kHelpNotListed, nullptr},
    {{"SOUTH", kDirectionGroup, "s so sou sout south"}, MoveCommand, kHelpNotListed, nullptr},
    {{"NORTH", kDirectionGroup, "n no nor nort north"}, MoveCommand, kHelpNotListed, nullptr},
    {{"EAST", kDirectionGroup, "e ea eas east"}, MoveCommand, kHelpNotListed, nullptr},
    {{"WEST", kDirectionGroup, "w we wes west"}, MoveCommand, kHelpNotListed, nullptr},
    {{"UP", kDirectionGroup, "u up"}, MoveCommand, kHelpNotListed, nullptr},
    {{"DOWN", kDirectionGroup, "d do dow down"}, MoveCommand, kHelpNotListed, nullptr},
    {{"GO", kDirectionGroup, "go"}, MoveCommand, kHelpNotListed, nullptr},
    {{"RNAME", kQuickEditGroup, "rn rna rnam rname"}, RnameCommand, kHelpNotListed, nullptr},
    {{"RCOPY", kQuickEditGroup, "rc rco rcop rcopy"}, RcopyCommand, kHelpNotListed, nullptr},
    {{"RFLAGS", kQuickEditGroup, "rf rfl rfla rflag rflags"}, RflagsCommand, kHelpNotListed, nullptr},
    {{"ZONE", kQuickEditGroup, "zo zon zone"}, ZoneCommand, kHelpNotListed, nullptr},
    {{"AREA", kQuickEditGroup, "ar are area"}, AreaCommand, kHelpNotListed, nullptr},
    {{"LINK", kQuickEditGroup, "li lin link"}, LinkCommand, kHelpNotListed, nullptr},
    {{"RCREATE", kQuickEditGroup, "rcr rcre rcrea rcreat rcreate recreate"}, RcreateCommand, kHelpNotListed, nullptr},
    {{"OCREATE", kQuickEditGroup, "ocr ocre ocrea ocreat ocreate"}, OcreateCommand, kHelpFurther, nullptr},
    {{"OCOPY", kQuickEditGroup, "oco ocop ocopy"}, OcopyCommand, kHelpFurther, nullptr},
    {{"VERSION", kSystemGroup, "ver vers versi versio version"}, VersionCommand, kHelpFurther, nullptr},
    {{"DUMMYWORD", kFillerGroup, "at the to"}, nullptr, kHelpNotListed, nullptr},
    {{"DIG", kLeadingWordGroup, "dig"}, DigCommand, kHelpFurther, nullptr},
    {{"DOOR", kLeadingWordGroup, "door"}, DoorSetCommand, kHelpFurther, nullptr},
    {{"MAP", kLeadingWordGroup, "map"}, MapCommand, kHelpFurther, nullptr},
    {{"FIND", kLeadingWordGroup, "find"}, FindCommand, kHelpFurther, nullptr},
    {{"LOAD", kLeadingWordGroup, "load"}, LoadCommand, kHelpFurther, nullptr},
    {{"UNLOAD", kLeadingWordGroup, "unload"}, UnloadCommand, kHelpFurther, nullptr},
    {{"WHERE", kLeadingWordGroup, "where"}, WhereCommand, kHelpFurther, nullptr},
};

namespace {

// Looks for the typed word among the rows CommandVocabulary leaves out, and returns null when none
// has it. These rows list whole words without short forms, so WHERE is found here while WH and WHO
// belong to the WHO row. The pointer returned goes into CommandTable itself, which is const and
// lives as long as the program.
const Command* FindLeadingCommand(const std::string& word) {
  for (const Command& c : CommandTable)
    if (c.word.group == kLeadingWordGroup && WordInList(c.word.words, word)) return &c;
  return nullptr;
}

}  // namespace

// The words of the table as a Vocabulary, without the leading-word group. A lookup through it
// therefore finds DIG, DOOR or MAP unknown, wherever in the line they stand, and ExecuteCommand
// has to try them separately as the first word. A new row in the table needs no second entry here.
const Vocabulary& CommandVocabulary() {
  // Built from CommandTable at the first call and kept from then on, so the reference returned,
  // and the pointer ExecuteCommand puts in its Words, stay valid.
  static const Vocabulary vocabulary = [] {
    std::vector<VocabEntry> words;
    for (const Command& c : CommandTable)
      if (c.word.group != kLeadingWordGroup) words.push_back(c.word);
    return Vocabulary(std::move(words));
  }();
  return vocabulary;
}

// Shows the prompt and reads one line into `line`. `last` is the state the previous command ended
// with. Returns false, with `line` empty, when the input was broken off; an empty line still
// returns true and is left to ExecuteCommand.
bool ReadCommand(Session& s, std::string& line, RunState last) {
  // After an empty line the state is NewCommand and this call is skipped; after other commands the
  // settings go along to it.
  if (last != RunState::NewCommand) CompactNewline(s.settings);
  SetColor(HighColor);
  Write("> ");
  SetColor(InputColor);
  LineEnd ended;
  line = ReadLine(kLineCap, &ended);
  // Set back before the test for a break, so that both ways out leave the normal colour behind.
  SetColor(NormalColor);
  if (ended == LineEnd::Break) {
    // Drops whatever was typed before the break, so that no half line is left for the caller to
    // run.
    line.clear();
    return false;
  }
  // A line of exactly one blank is answered here and stays as it is. It is not empty for
  // ExecuteCommand, which remembers it as the last line.
  if (line == " ") {
    WriteLn("You feel spacy.");
  } else {
    TrimBlanks(line);
  }
  return true;
}

namespace {

// Runs a row's handler; a filler word has none.
// The command is one step of the session's journal when it changes
// anything (walk/undo).
RunState Run(const Command& c, Session& s, Words& w) {
  // The step carries the line as typed, before the change to capitals. BeginStep and EndStep must
  // stay paired, so a handler's result goes into `state` and there is no return between them.
  BeginStep(s, w.typed);
  RunState state = RunState::Running;
  // A row with `ends` decides by its result whether the program quits: true gives Quit, false goes
  // on as after any other command. `handler` is not looked at for such a row.
  if (c.ends) state = c.ends(s, w) ? RunState::Quit : RunState::Running;
  else if (c.handler) c.handler(s, w);
  EndStep(s);
  return state;
}

}  // namespace

// Runs one line and returns the state for the main loop. `line` is a copy, because "!" replaces it
// with the last one.
RunState ExecuteCommand(Session& s, std::string line) {
  // An empty line leaves lastLine alone, so "!" still repeats the command before it.
  if (line.empty()) return RunState::NewCommand;
  // "!" itself is never stored: after LOOK, typing "!" twice looks two more times. The repeated
  // line is shown first, then goes through the same steps as a typed one.
  if (line == "!") {
    line = s.lastLine;
    SetColor(NormalColor);
    WriteLn(line);
  } else {
    s.lastLine = line;
  }
  Words w;
  w.vocabulary = &CommandVocabulary();
  w.typed = line;
  // Words are read from the copy in capitals, while `typed` keeps the case as it was entered.
  w.line = Upper(line);
  w.command = NextWord(w);
  // No word to run: the line ends quietly, without "Huh?" and without a step in the journal.
  if (w.command.empty()) return RunState::Running;
  // Unknown to the vocabulary can still mean a leading word. Its name and group are then filled in
  // from the row, so that the handler finds in `w` what it would for a word of the vocabulary:
  // "dig" arrives as DIG in kLeadingWordGroup.
  if (w.group == kUnknownWord) {
    if (const Command* c = FindLeadingCommand(w.command)) {
      w.command = c->word.name;
      w.group = c->word.group;
      return Run(*c, s, w);
    }
    WriteLn("Huh?");
    return RunState::Running;
  }
  // The group and the name must both match the row. Several rows share a handler, as NORTH and
  // SOUTH share MoveCommand, and `w.command` is what tells them apart there.
  for (const Command& c : CommandTable)
    if (c.word.group == w.group && w.command == c.word.name) return Run(c, s, w);
  return RunState::Running;
}

}  // namespace rk
