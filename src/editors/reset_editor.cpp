#include "editors/reset_editor.h"

#include <algorithm>
#include <optional>

#include "core/text_utils.h"
#include "editors/full_screen.h"
#include "formats/records.h"
#include "formats/zone_edit.h"
#include "talk/console_utils.h"
#include "widgets/screen_kit.h"

namespace rk {

const char* const kResetKeys[2] = {
    "M mobile here  O object here  G give  E equip  P put in  R remove  D door",
    "Enter max or state  Del or X delete  - up  + down  Esc leave"};

namespace {

using namespace key;

constexpr int kListRows = 10;  // the rows of ResetsWindow
constexpr int kTextWidth = 80;

// The list being edited: the zone's working copy, the rows (places in its
// commands) that act on the location, their words, the bar and the first
// row shown, and the line the text window says last.
struct ResetList {
  EditorRun& run;
  Zone& zone;
  const ResetEditorWorld& world;
  std::vector<int> rows;
  std::vector<std::string> texts;
  int current = 0;
  int top = 0;
  std::string message;

  bool Empty() const { return rows.empty(); }
  int Command() const { return rows[static_cast<size_t>(current)]; }
  const ResetCommand& Bar() const { return zone.commands[static_cast<size_t>(Command())]; }
};

// The rows anew from the zone, the bar on the command at `select` where
// it is one of them (else where it stood).
void Refresh(ResetList& l, int select = -1) {
  l.rows.clear();
  for (const ResetGroup& g : RoomGroups(l.zone, l.world.room)) {
    l.rows.push_back(g.head);
    l.rows.insert(l.rows.end(), g.dependents.begin(), g.dependents.end());
  }
  l.texts = l.world.rowTexts(l.zone, l.rows);
  const auto at = std::find(l.rows.begin(), l.rows.end(), select);
  if (at != l.rows.end()) l.current = static_cast<int>(at - l.rows.begin());
  l.current = std::clamp(l.current, 0, std::max(static_cast<int>(l.rows.size()) - 1, 0));
  if (l.current < l.top) l.top = l.current;
  if (l.current >= l.top + kListRows) l.top = l.current - kListRows + 1;
  l.top = std::clamp(l.top, 0, std::max(static_cast<int>(l.rows.size()) - kListRows, 0));
}

void DrawRow(const ResetList& l, int i) {
  GotoXY(1, i - l.top + 1);
  const bool bar = i == l.current;
  TextColor(bar ? InputColor : HighColor);
  TextBackground(bar ? BarColor : BackColor);
  WriteInRow(PadRight(l.texts[static_cast<size_t>(i)], 78));
  TextBackground(BackColor);
}

// The command as its zone file line holds it (the numbers, without a comment).
std::string AsWritten(const ResetCommand& c) {
  std::string s(1, c.command);
  s += " " + std::to_string(c.ifFlag);
  for (int k = 0; k < std::min<int>(c.argCount, 3); ++k) s += " " + std::to_string(c.args[static_cast<size_t>(k)]);
  if (c.command == 'V') s += " " + TextsOf(c).name + " " + TextsOf(c).value;
  return s;
}

// Writes `text` from row `first` of the current window over at most
// `rows` rows, broken at blanks.
void WriteRows(std::string text, int first, int rows) {
  for (int row = first; row < first + rows && !text.empty(); ++row) {
    size_t cut = text.size() <= kTextWidth - 1 ? text.size() : text.rfind(' ', kTextWidth - 1);
    if (cut == std::string::npos || cut == 0) cut = kTextWidth - 1;
    GotoXY(1, row);
    WriteInRow(text.substr(0, cut));
    text.erase(0, std::min(text.size(), cut + 1));
  }
}

// The text window: the message, the words of the command under the bar
// and its line, the keys; each text on two rows where one does not hold it.
void ShowDetail(ResetList& l) {
  SelectWindow(l.run.kit, TextWindow);
  ClrScr();
  TextColor(HighColor);
  WriteRows(l.message, 1, 2);
  TextColor(NormalColor);
  if (!l.Empty()) {
    const std::string& row = l.texts[static_cast<size_t>(l.current)];
    WriteRows(row.substr(row.find_first_not_of(' ')), 3, 2);
    GotoXY(1, 5);
    const ResetCommand& c = l.Bar();
    WriteInRow("As written: " + AsWritten(c) + (c.line > 0 ? "  (line " + std::to_string(c.line) + ")" : "  (new)"));
  }
  GotoXY(1, 6);
  WriteInRow(kResetKeys[0]);
  GotoXY(1, 7);
  WriteInRow(kResetKeys[1]);
  SelectWindow(l.run.kit, ResetsWindow);
}

void DrawList(ResetList& l) {
  SelectWindow(l.run.kit, ResetsWindow);
  ClrScr();
  if (l.Empty()) {
    GotoXY(1, 1);
    TextColor(NormalColor);
    WriteInRow("No reset acts here: M loads a mobile, O an object, D sets a door.");
  }
  const int end = std::min(static_cast<int>(l.rows.size()), l.top + kListRows);
  for (int i = l.top; i < end; ++i) DrawRow(l, i);
  ShowDetail(l);
}

void Move(ResetList& l, int step) {
  l.message.clear();
  if (l.Empty()) return;
  const int to = std::clamp(l.current + step, 0, static_cast<int>(l.rows.size()) - 1);
  if (to == l.current) return;
  const int oldTop = l.top;
  const int from = l.current;
  l.current = to;
  if (l.current < l.top) l.top = l.current;
  if (l.current >= l.top + kListRows) l.top = l.current - kListRows + 1;
  if (l.top != oldTop) {
    DrawList(l);
    return;
  }
  DrawRow(l, from);
  DrawRow(l, l.current);
}

// A line typed into the edit line after a prompt in the text window;
// nothing typed (or only blanks) is no answer.
std::optional<std::string> Prompt(ResetList& l, const std::string& prompt, const std::string& start = "") {
  SelectWindow(l.run.kit, TextWindow);
  GotoXY(1, 1);
  ClrEol();
  TextColor(HighColor);
  WriteInRow(prompt);
  SelectWindow(l.run.kit, ResetsWindow);
  ShowStringField(l.run.kit, start);
  std::string text = start;
  EditLineField(l.run.kit, text, false);
  ClearWindow(l.run.kit, EditLine);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number typed after the prompt; `fallback` when nothing is typed.
std::optional<int32_t> PromptNumber(ResetList& l, const std::string& prompt, std::optional<int32_t> fallback,
                                    const std::string& start = "") {
  const std::optional<std::string> text = Prompt(l, prompt, start);
  if (!text) return fallback;
  const NumberText n = ReadNumberText(*text);
  if (!n.valid) l.message = "\"" + *text + "\" is no number.";
  return n.valid ? std::optional<int32_t>(n.value) : std::nullopt;
}

std::optional<int32_t> PickRecord(ResetList& l, bool mobile, const std::string& prompt) {
  const std::optional<std::string> typed = Prompt(l, prompt);
  if (!typed) return std::nullopt;
  const RecordPick p = l.world.pick(*typed, mobile);
  if (!p.refusal.empty()) {
    l.message = p.refusal;
    return std::nullopt;
  }
  return p.vnum;
}

// The result of an edit: the bar on what it touched, or its refusal said.
void Settle(ResetList& l, const ZoneEditResult& r) {
  if (!r.status.ok()) l.message = "Refused: " + r.status.message;
  Refresh(l, r.at);
}

}  // namespace

namespace {

bool LoadsAnObject(const ResetCommand& c) {
  return c.command == 'O' || c.command == 'G' || c.command == 'E' || c.command == 'P';
}

// The M the command under the bar belongs to (the bar on it or on what it
// is given or wears), or -1.
int MobileOfBar(const ResetList& l) {
  if (l.Empty()) return -1;
  for (int k = l.Command(); k >= 0; --k) {
    const char letter = l.zone.commands[static_cast<size_t>(k)].command;
    if (letter == 'M') return k;
    if (HeadsGroup(letter)) return -1;
  }
  return -1;
}

void AddHere(ResetList& l, bool mobile) {
  const std::optional<int32_t> vnum =
      PickRecord(l, mobile, mobile ? "Mobile to load here (number or words):" : "Object to load here (number or words):");
  if (!vnum) return;
  const std::optional<int32_t> max = PromptNumber(l, "Max (copies in the world; Enter for 1):", 1);
  if (!max) return;
  Settle(l, mobile ? AddMobile(l.zone, l.world.room, *vnum, *max) : AddObject(l.zone, l.world.room, *vnum, *max));
}

void GiveOrEquip(ResetList& l, bool equip) {
  const int mobileAt = MobileOfBar(l);
  if (mobileAt < 0) {
    l.message = "Put the bar on a mobile (an M) or on what it carries first.";
    return;
  }
  const std::optional<int32_t> vnum =
      PickRecord(l, false, equip ? "Object to equip it with (number or words):" : "Object to give it (number or words):");
  if (!vnum) return;
  int32_t position = -1;
  if (equip) {
    const std::optional<std::string> word = Prompt(l, "Wear position (wield, hold, body, head, light, rfinger, ...):");
    if (!word) return;
    const std::optional<int32_t> p = WearPositionOf(*word);
    if (!p) {
      l.message = "No wear position is called \"" + *word + "\".";
      return;
    }
    if (const std::string why = l.world.wearRefusal(*vnum, *p); !why.empty()) {
      l.message = "Refused: " + why;
      return;
    }
    position = *p;
  }
  const std::optional<int32_t> max = PromptNumber(l, "Max (copies in the world; Enter for 1):", 1);
  if (!max) return;
  Settle(l, equip ? EquipObject(l.zone, mobileAt, *vnum, *max, position) : GiveObject(l.zone, mobileAt, *vnum, *max));
}

void PutInto(ResetList& l) {
  if (l.Empty() || !LoadsAnObject(l.Bar())) {
    l.message = "Put the bar on an object of the list (an O, G, E or P) first.";
    return;
  }
  if (const std::string why = l.world.notContainer(l.Bar().args[0]); !why.empty()) {
    l.message = "Refused: " + why;
    return;
  }
  const int containerAt = l.Command();
  const std::optional<int32_t> vnum = PickRecord(l, false, "Object to put into it (number or words):");
  if (!vnum) return;
  const std::optional<int32_t> max = PromptNumber(l, "Max (copies in the world; Enter for 1):", 1);
  if (!max) return;
  Settle(l, PutObject(l.zone, containerAt, *vnum, *max));
}

std::optional<int> DirectionOf(const std::string& word) {
  const std::string w = LowerCase(word);
  for (int d = 0; d < kExitSlots; ++d) {
    const std::string name = DirectionNames[static_cast<size_t>(d)];
    if (!w.empty() && name.compare(0, w.size(), w) == 0) return d;
  }
  return std::nullopt;
}

std::optional<int32_t> DoorStateOf(const std::string& word) {
  static constexpr const char* kStates[3] = {"open", "closed", "locked"};
  const std::string w = LowerCase(word);
  for (int32_t k = 0; k < 3; ++k)
    if (!w.empty() && std::string(kStates[k]).compare(0, w.size(), w) == 0) return k;
  if (w == "0" || w == "1" || w == "2") return w[0] - '0';
  return std::nullopt;
}

// A door's starting state: of the exit under the bar (a D), else of the
// exit typed.
void SetDoor(ResetList& l, std::optional<int> exit) {
  if (!exit) {
    const std::optional<std::string> word = Prompt(l, "Which door (north, east, south, west, up, down)?");
    if (!word) return;
    exit = DirectionOf(*word);
    if (!exit) {
      l.message = "\"" + *word + "\" is no direction.";
      return;
    }
  }
  const std::string dir = DirectionNames[static_cast<size_t>(*exit)];
  const int door = l.world.door(*exit);
  if (door < 0 || door == 0) {
    l.message = door < 0 ? "Refused: there is no exit " + dir + "." : "Refused: the exit " + dir + " has no door.";
    return;
  }
  const std::optional<std::string> word = Prompt(l, "The door " + dir + " starts (open, closed, locked):");
  if (!word) return;
  const std::optional<int32_t> state = DoorStateOf(*word);
  if (!state) {
    l.message = "\"" + *word + "\" is no state: open, closed or locked.";
    return;
  }
  Settle(l, SetDoorState(l.zone, l.world.room, *exit, *state));
}

void AddRemove(ResetList& l) {
  const std::optional<int32_t> vnum = PickRecord(l, false, "Object to remove from here at each reset (number or words):");
  if (vnum) Settle(l, AddRemoval(l.zone, l.world.room, *vnum));
}

// Enter: the max of the command under the bar, or its door's state.
void ChangeBar(ResetList& l) {
  if (l.Empty()) return;
  const ResetCommand& c = l.Bar();
  if (c.command == 'D') {
    if (c.args[1] >= 0 && c.args[1] < kExitSlots) SetDoor(l, c.args[1]);
    else l.message = "Refused: the command names no direction.";
    return;
  }
  if (c.command != 'M' && !LoadsAnObject(c)) {
    l.message = std::string(1, c.command) + " has nothing to change here: delete it and add it anew.";
    return;
  }
  const int at = l.Command();
  const std::optional<int32_t> max = PromptNumber(l, "Max (copies in the world):", std::nullopt, std::to_string(c.args[1]));
  if (max) Settle(l, SetMax(l.zone, at, *max));
}

// Deletes the command under the bar with the commands that depend on it,
// after the question.
void DeleteBar(ResetList& l) {
  if (l.Empty()) return;
  const int at = l.Command();
  const std::vector<int> gone = Dependents(l.zone, at);
  const std::string what = gone.empty() ? "Delete this command?"
                                        : "Delete this command and the " + std::to_string(gone.size()) +
                                              (gone.size() == 1 ? " command that depends on it?" : " commands that depend on it?");
  if (!AskInTextWindow(l.run.kit, l.texts[static_cast<size_t>(l.current)].substr(
                                       l.texts[static_cast<size_t>(l.current)].find_first_not_of(' ')),
                       what)) {
    SelectWindow(l.run.kit, ResetsWindow);
    return;
  }
  SelectWindow(l.run.kit, ResetsWindow);
  DeleteCommand(l.zone, at);
  Refresh(l);
}

// Moves the group under the bar (the one its command belongs to) up or
// down among the location's.
void MoveBar(ResetList& l, bool up) {
  if (l.Empty()) return;
  int head = l.Command();
  while (head > 0 && !HeadsGroup(l.zone.commands[static_cast<size_t>(head)].command)) --head;
  Settle(l, MoveGroup(l.zone, head, up));
}

// A key of the list besides the arrows and Enter; true when it took it.
bool OtherKey(ResetList& l, int key) {
  l.message.clear();
  const int k = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
  switch (k) {
    case 'M': AddHere(l, true); break;
    case 'O': AddHere(l, false); break;
    case 'G': GiveOrEquip(l, false); break;
    case 'E': GiveOrEquip(l, true); break;
    case 'P': PutInto(l); break;
    case 'D': SetDoor(l, std::nullopt); break;
    case 'R': AddRemove(l); break;
    case 'X':
    case kDel: DeleteBar(l); break;
    case '-': MoveBar(l, true); break;
    case '+':
    case '=': MoveBar(l, false); break;
    case kPgUp: Move(l, -kListRows); return false;
    case kPgDn: Move(l, kListRows); return false;
    default: return false;
  }
  return true;
}

}  // namespace

void DrawResetScreen(EditorRun& run) {
  TextBackground(BackColor);
  TextColor(NormalColor);
  ClearWholeScreen();
  GotoXY(23, kScreenHeight);
  WriteInRow(kCreditLine);
  DrawFramedWindow(run.kit, ResetsWindow, EditorFrame);
  DrawTextBand(run.kit);
  DrawFramedWindow(run.kit, EditLine, EditorFrame);
}

void ResetEditor(EditorRun& run, Zone& zone, const ResetEditorWorld& world) {
  HideCursor();
  ResetList l{run, zone, world, {}, {}, 0, 0, {}};
  Refresh(l);
  // The title in the list's top frame.
  Window(1, 1, kScreenWidth, kScreenHeight);
  GotoXY(4, 1);
  TextColor(HighColor);
  WriteInRow(" " + world.title.substr(0, 72) + " ");
  DrawList(l);
  ListLoop loop;
  loop.move = [&l](int rows, int) {
    Move(l, rows);
    ShowDetail(l);
  };
  loop.enter = [&l] {
    l.message.clear();
    ChangeBar(l);
  };
  loop.other = [&l](int key) { return OtherKey(l, key); };
  loop.settle = [&l] { DrawList(l); };
  RunList(loop);
}

}  // namespace rk
