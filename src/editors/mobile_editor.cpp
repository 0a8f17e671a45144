/*
 * Edits one mobile through a main menu whose items open number fields, text fields or lists.
 * MobileMenu binds each item to the mobile in the state, so most edits reach it at once. Flags go
 * one of two ways: long named lists change the mobile's flag words directly, while the short check
 * lists change marks that MobileEditor turns back into flags after the menu ends. The two
 * sub-menus share RunMenuList and keep their bar position in a local `current`, by which their
 * callbacks choose the field.
 */
#include "editors/mobile_editor.h"

#include <algorithm>
#include <optional>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "editors/number_fields.h"
#include "editors/tba_lists.h"
#include "formats/family_names.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList AffectionList = {"     Affection Flags", "Invisible", "Detect Invisible", "Sanctuary",
                                "Sneak",                "Hide",      "Charm",            "",
                                "",                     ""};
// Each value belongs to the AffectionList entry of the same index. A 0 stands for no flag:
// FlagMarks leaves it unmarked, and in FlagsFromMarks it adds nothing to the mask.
const std::array<int32_t, 9> AffectionValues = {0, 2, 8, 128, 524288, 1048576, 4194304, 0, 0};

const PickList ActionList = {"     Action Flags", "Special Routine", "Sentinel",     "Scavenger",
                             "Nice to thieves",   "Aggressive",      "Stay in zone", "Wimpy",
                             "Oxmoor Citizen",    ""};
// Bit 8 has no entry here, so FlagsFromMarks carries it over from the old flags unchanged.
const std::array<int32_t, 9> ActionValues = {0, 1, 2, 4, 16, 32, 64, 128, 256};

const PickList MobileDataList = {"     Mobile Data", "Gold", "Alignment", "Sex", "Default pos.",
                                 "Position",         "",     "",          "",    ""};

// The entry numbers are the cases of FightingValue and FightingMenu, and the reset text must stay
// at kResetEntry. The "*" entry is never written out by WriteFightingRow.
const PickList FightingList = {"     Fighting Abilities", "Hitpoints", "Damage", "Armor Class",
                               "Thac0",                   "Experience", "*",     "<Reset to Default>",
                               "",                        ""};

// The index is the level and the columns follow LevelDefault, not the order of the fighting list:
// level 10 has hit dice 1d12+122, 9000 experience, thac0 11, armor class 2 and damage 2d6+1. Thac0
// and armor class have the same type, so swapping them would still compile.
const std::array<LevelDefault, 31> LevelDefaults = {{
    {"1d8+2", 25, 20, 10, "1d4+0"},
    {"1d12+10", 100, 20, 9, "1d5+0"},
    {"1d12+22", 200, 19, 8, "1d6+0"},
    {"1d12+35", 350, 18, 7, "1d7+0"},
    {"1d12+47", 600, 17, 6, "1d8+0"},
    {"1d12+60", 900, 16, 5, "2d4+0"},
    {"1d12+72", 1500, 15, 4, "1d8+1"},
    {"1d12+85", 2250, 14, 4, "2d4+1"},
    {"1d12+97", 3750, 13, 3, "2d5+1"},
    {"1d12+110", 6000, 12, 3, "2d5+1"},
    {"1d12+122", 9000, 11, 2, "2d6+1"},
    {"1d12+135", 11000, 10, 2, "2d6+1"},
    {"1d12+147", 13000, 9, 2, "2d7+1"},
    {"1d12+160", 16000, 8, 2, "2d7+1"},
    {"1d12+172", 18000, 7, 1, "2d8+1"},
    {"1d12+185", 21000, 6, 1, "2d8+2"},
    {"1d12+197", 24000, 5, 1, "2d8+2"},
    {"1d12+210", 28000, 4, 1, "3d6+2"},
    {"1d12+222", 30000, 3, 0, "3d6+2"},
    {"1d12+235", 35000, 2, 0, "3d6+3"},
    {"1d12+247", 40000, 1, 0, "3d6+4"},
    {"3d30+260", 50000, 0, -1, "3d7+4"},
    {"4d12+350", 60000, 0, -1, "3d8+4"},
    {"4d12+400", 80000, 0, -2, "3d8+4"},
    {"4d12+450", 100000, 0, -3, "3d8+4"},
    {"4d12+500", 130000, 0, -4, "4d6+4"},
    {"4d12+550", 155000, 0, -6, "4d6+4"},
    {"4d12+600", 200000, 0, -7, "4d6+4"},
    {"4d12+650", 310000, 0, -8, "4d6+5"},
    {"2d100+700", 450000, 0, -9, "4d7+5"},
    {"1d100+900", 600000, 0, -10, "4d8+5"},
}};

namespace {

constexpr int kAffectionEntries = 6;
constexpr int kActionEntries = 8;
constexpr int kDataEntries = 5;
constexpr int kFightingValues = 5;
constexpr int kResetEntry = 7;
using namespace key;
// A value column starts at window column 19; what does not fit before the
// window's last column is cut, so a long dice text never wraps into the
// next row.
constexpr size_t kValueRoom = 12;

void Colors(int foreground, int background) {
  TextColor(foreground);
  TextBackground(background);
}

// Right-aligned in nine columns, up to twelve when longer: "1d12+122" gets one blank in front,
// while a ten-character text runs one column further right.
std::string ValueColumn(const std::string& value) { return PadLeft(Cut(value, kValueRoom), 9); }

// Draws the name alone, in the selected window; title and rule take rows 1 and 2, so entry 1 is on
// row 3. The background goes back to BackColor so that later writing does not carry the bar's
// color.
void DrawEntry(const PickList& list, int entry, int foreground, int background) {
  Colors(foreground, background);
  GotoXY(6, entry + 2);
  Write(list[entry]);
  TextBackground(BackColor);
}

void WriteFightingRow(const Mobile& m, int row) {
  Colors(HighColor, BackColor);
  if (FightingList[row] != "*") {
    GotoXY(6, row + 2);
    Write(FightingList[row]);
  }
  // Rows past the values, such as the reset entry, get a name alone. ClrEol removes what a longer
  // value left behind: after twelve characters, a new nine-column value would leave three old ones
  // standing.
  if (row <= kFightingValues) {
    TextColor(NormalColor);
    GotoXY(19, row + 2);
    Write(ValueColumn(FightingValue(m, row)));
    ClrEol();
  }
}

// A dice field takes the typed text only when the game reads it as dice;
// otherwise it keeps its value, shown again, and the status field gives the
// form.
void EditDice(KitState& kit, std::string& field) {
  // Typed into a string of its own, so the field stays as it was until WritableDice accepts the
  // text; what is stored is the form WritableDice returns.
  std::string text;
  EditLineField(kit, text, false, TextKind::Dice);
  if (std::optional<std::string> dice = WritableDice(text)) {
    field = *dice;
    return;
  }
  ShowStringField(kit, field);
  RefuseValue(kit, kDiceForm);
}

// A list of a sub-menu run by the screen kit's list loop: the bar over the
// entries, `shown` telling what the EditLine shows for the entry under it,
// and `enter` what Enter does there.
void RunMenuList(const PickList& list, int& current, const std::function<void()>& shown,
                 const std::function<void()>& enter) {
  // `current` is the caller's variable, shared with `shown` and `enter`; after the return it tells
  // the caller which entry the bar was left on.
  ListLoop loop;
  loop.move = [&list, &current](int step, int) { MoveListBar(list, current, step); };
  loop.preview = shown;
  loop.enter = enter;
  RunList(loop);
}

}  // namespace

// The line is 43 columns wide while the numbers fit their padding; a longer number pushes the rest
// to the right.
std::string MobileHeaderLine(const Mobile& m, int32_t offset) {
  return "  Mobile: " + PadLeft(std::to_string(m.vnum), 5) + "   Level: " +
         PadLeft(std::to_string(m.level), 2) + "   Offset: " + PadLeft(std::to_string(offset), 5);
}

CheckMarks FlagMarks(int32_t flags, const std::array<int32_t, 9>& values) {
  CheckMarks marks{};
  // Flags 10 (2 + 8) with AffectionValues mark entries 1 and 2. Index 0 is the title and stays
  // unmarked.
  for (int i = 1; i <= 8; ++i) marks[i] = values[i] != 0 && (flags & values[i]) != 0;
  return marks;
}

int32_t FlagsFromMarks(const CheckMarks& marks, const std::array<int32_t, 9>& values, int32_t old) {
  int32_t listed = 0, marked = 0;
  for (int i = 1; i <= 8; ++i) {
    listed |= values[i];
    if (marks[i]) marked |= values[i];
  }
  // Takes every listed bit out of the old flags, then puts the marked ones in. With
  // AffectionValues, old flags 14 (2 + 4 + 8) and entry 1 alone marked, the unlisted 4 stays, 2 is
  // set and 8 goes, giving 6.
  return (old & ~listed) | marked;
}

// The entry numbers are those of MobileDataList; any other entry gives an empty text. The family
// matters for the two positions alone.
std::string MobileDataValue(const Mobile& m, int entry, WorldFamily family) {
  switch (entry) {
    case 1: return std::to_string(m.gold);
    case 2: return std::to_string(m.alignment);
    case 3: return SexName(m.sex);
    case 4: return FamilyPositionName(family, m.defaultPos);
    case 5: return FamilyPositionName(family, m.position);
  }
  return "";
}

std::string FightingValue(const Mobile& m, int entry) {
  switch (entry) {
    case 1: return m.hitDice;
    case 2: return m.damageDice;
    case 3: return std::to_string(m.armorClass);
    case 4: return std::to_string(m.thac0);
    case 5: return std::to_string(m.exp);
  }
  return "";
}

void ShowMobileDataList(KitState& kit, const Mobile& m, WorldFamily family) {
  SelectWindow(kit, ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(MobileDataList[0]);
  // The rule is as wide as the window, so the cursor wraps to row 3, where the first name is
  // written without a GotoXY. A shorter rule would leave that name on row 2.
  Write(std::string(31, '\xC4'));
  for (int i = 1; i <= kDataEntries; ++i) {
    TextColor(HighColor);
    Write("     " + MobileDataList[i]);
    GotoXY(19, i + 2);
    TextColor(NormalColor);
    WriteLn(ValueColumn(MobileDataValue(m, i, family)));
  }
  SelectWindow(kit, kit.previousWindow);
}

void ShowFightingList(KitState& kit, const Mobile& m) {
  SelectWindow(kit, ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(FightingList[0]);
  Write(std::string(31, '\xC4'));
  for (int i = 1; i <= kFightingValues; ++i) WriteFightingRow(m, i);
  SelectWindow(kit, kit.previousWindow);
}

void ResetFighting(Mobile& m) {
  // The Level field takes values up to 127 but the table ends at 30, so without the clamp a level
  // such as 45 would read past its end.
  const LevelDefault& d = LevelDefaults[std::clamp<int>(m.level, 0, 30)];
  m.hitDice = d.hitDice;
  m.damageDice = d.damageDice;
  m.armorClass = d.armorClass;
  m.exp = d.exp;
  m.thac0 = d.thac0;
}

int16_t NextPosition(int16_t position) {
  // 7 is not part of the round: 6 goes on to 8, and a mobile that holds 7 keeps it however often
  // Enter is pressed.
  switch (position) {
    case 4: return 5;
    case 5: return 6;
    case 6: return 8;
    case 8: return 4;
  }
  return position;
}

int16_t NextSex(int16_t sex) {
  // The upper test covers both the end of the round (2) and larger unknown values.
  if (sex < 0 || sex >= 2) return 0;
  return static_cast<int16_t>(sex + 1);
}

void MobileDataMenu(KitState& kit, Mobile& m, WorldFamily family) {
  int current = 1;
  SelectWindow(kit, ListWindow);
  MoveListBar(MobileDataList, current, 0);
  ShowStringField(kit, MobileDataValue(m, current, family));
  RunMenuList(MobileDataList, current,
      [&] {
        // Gold and alignment are typed into the EditLine, so their value is shown there. The other
        // entries step to their next value on Enter and leave it empty.
        if (current <= 2) ShowStringField(kit, MobileDataValue(m, current, family));
        else ClearWindow(kit, EditLine);
      },
      [&] {
        DrawEntry(MobileDataList, current, InputColor, BackColor);
        switch (current) {
          case 1:
            EditNumber(kit, NumberField::Gold, m.gold);
            break;
          case 2:
            EditNumber(kit, NumberField::Alignment, m.alignment);
            break;
          case 3:
            m.sex = NextSex(m.sex);
            break;
          case 4:
            m.defaultPos = NextPosition(m.defaultPos);
            break;
          case 5:
            m.position = NextPosition(m.position);
            break;
        }
        // Redraws the whole list, which brings the new value in and takes the input color off the
        // name; the bar is lost with it and has to be drawn again.
        ShowMobileDataList(kit, m, family);
        MoveListBar(MobileDataList, current, 0);
      });
  // Takes the bar off the entry, as the list stays on the screen after the menu ends.
  DrawEntry(MobileDataList, current, HighColor, BackColor);
  SelectWindow(kit, EditLine);
  ClrScr();
  SelectWindow(kit, MenuWindow);
}

void FightingMenu(KitState& kit, Mobile& m) {
  int current = 1;
  SelectWindow(kit, ListWindow);
  MoveListBar(FightingList, current, 0);
  ShowStringField(kit, FightingValue(m, current));
  // ShowFightingList leaves this entry out: it is written when the menu opens and wiped when it
  // closes.
  WriteFightingRow(m, kResetEntry);
  RunMenuList(FightingList, current,
      [&] {
        if (current <= kFightingValues) ShowStringField(kit, FightingValue(m, current));
        else ClearWindow(kit, EditLine);
      },
      [&] {
        // A reset can change all five values, so all five rows are written again. The bar is on
        // row 9, which this does not touch, so it needs no redrawing.
        if (current == kResetEntry) {
          ResetFighting(m);
          for (int i = 1; i <= kFightingValues; ++i) WriteFightingRow(m, i);
          return;
        }
        DrawEntry(FightingList, current, InputColor, BackColor);
        switch (current) {
          case 1:
            EditDice(kit, m.hitDice);
            break;
          case 2:
            EditDice(kit, m.damageDice);
            break;
          case 3:
            EditNumber(kit, NumberField::ArmorClass, m.armorClass);
            break;
          case 4:
            EditNumber(kit, NumberField::Thac0, m.thac0);
            break;
          case 5:
            EditNumber(kit, NumberField::Experience, m.exp);
            break;
        }
        WriteFightingRow(m, current);
        MoveListBar(FightingList, current, 0);
      });
  // With the bar on the reset entry there is no name to restore, since the ClrEol below wipes that
  // row from column 6, bar included.
  if (current <= kFightingValues) DrawEntry(FightingList, current, HighColor, BackColor);
  Colors(HighColor, BackColor);
  GotoXY(6, kResetEntry + 2);
  ClrEol();
  SelectWindow(kit, EditLine);
  ClrScr();
  SelectWindow(kit, MenuWindow);
}

// The functions in the menu hold references to the run, the mobile and the marks, so the state
// must outlive the returned menu.
Menu MobileMenu(MobileEditorState& st) {
  EditorRun& run = st.run;
  KitState& kit = run.kit;
  Mobile& m = st.mobile;
  const auto header = [&run, &m] { return MobileHeaderLine(m, run.offset); };
  // In the long lists (tbaMUD's layout, CircleMUD's and tbaMUD's worlds)
  // the flag words are changed in the working copy as they are marked.
  const bool tba = m.layout == RecordLayout::kTba;
  // Chooses between the long lists, which write into the mobile, and the check lists, which write
  // into the marks. MobileEditor makes the same test at its end, and the two must agree.
  const bool named = NamedLists(run.family, m.layout);
  const FamilyTables& names = TablesOf(NamesFamily(run.family, m.layout));
  const int words = tba ? kFlagWords : 1;
  const WorldFamily family = run.family;
  // The accessor returns a reference to the mobile's own flag word k, so a change made through the
  // list lands in the mobile.
  const LongList actions = FlagWordsList(kit, "     Action Flags", FlagEntriesOf(names.actionFlags, words),
                                         [&m](int k) -> int32_t& { return ActionFlagWord(m, k); });
  const LongList affects = FlagWordsList(kit, "     Affection Flags", FlagEntriesOf(names.affectFlags, words),
                                         [&m](int k) -> int32_t& { return AffectionFlagWord(m, k); });
  // Entry 0 is a blank, so that item numbers start at 1. In each item the first function shows the
  // value and the second edits it; QUIT has neither.
  Menu menu = {
      {},
      {5, 3, "Mobile Number", [&kit, &m] { ShowNumberField(kit, m.vnum); },
       [&run, &m, header] { EditRecordNumber(run, NumberField::MobileNumber, m.vnum, "mobile", header); }, {}},
      {28, 3, "Data", [&kit, &m, family] { ShowMobileDataList(kit, m, family); },
       [&kit, &m, family] { MobileDataMenu(kit, m, family); }, {}},
      {5, 4, "Level", [&kit, &m] { ShowNumberField(kit, m.level); },
       [&run, &m, header] { EditHeaderNumber(run, NumberField::Level, m.level, header); }, {}},
      named ? MenuEntry{28, 4, "Affection", [&kit, list = affects] { ShowLongList(kit, list); },
                      [&kit, list = affects] { RunLongList(kit, list); }, {}}
          : MenuEntry{28, 4, "Affection", [&kit, &st] { ShowCheckList(kit, AffectionList, st.affectionMarks); },
                      [&kit, &st] { RunCheckList(kit, AffectionList, st.affectionMarks, false); }, {}},
      {5, 5, "Fighting", [&kit, &m] { ShowFightingList(kit, m); }, [&kit, &m] { FightingMenu(kit, m); }, {}},
      named ? MenuEntry{28, 5, "Action Flags", [&kit, list = actions] { ShowLongList(kit, list); },
                      [&kit, list = actions] { RunLongList(kit, list); }, {}}
          : MenuEntry{28, 5, "Action Flags", [&kit, &st] { ShowCheckList(kit, ActionList, st.actionMarks); },
                      [&kit, &st] { RunCheckList(kit, ActionList, st.actionMarks, false); }, {}},
      {5, 7, "Long Name", [&kit, &m] { ShowBlockField(kit, m.longDesc); },
       [&kit, &m] { EditBlockField(kit, m.longDesc, TextKind::Text); }, {}},
      {28, 7, "Short Name", [&kit, &m] { ShowStringField(kit, m.shortDesc); },
       [&kit, &m] { EditLineField(kit, m.shortDesc, false, TextKind::Name); }, {}},
      {5, 8, "Description", [&kit, &m] { ShowBlockField(kit, m.description); },
       [&kit, &m] {
         EditBlockField(kit, m.description, TextKind::Text);
         ShowBlockField(kit, m.description);
       },
       {}},
      {28, 8, "Keywords", [&kit, &m] { ShowStringField(kit, m.keywords); },
       [&kit, &m] { EditLineField(kit, m.keywords, true, TextKind::Keywords); }, {}},
      {20, 10, "QUIT", {}, {}, {}},
  };
  // One with named values, or of tbaMUD's layout, has them (and its type)
  // as an item of its own before QUIT.
  if (tba || m.enhanced)
    menu.insert(menu.end() - 1, MenuEntry{5, 9, "Named Values",
                                          [&kit, list = NamedValuesList(kit, m)] { ShowLongList(kit, list); },
                                          [&kit, list = NamedValuesList(kit, m)] { RunLongList(kit, list); }, {}});
  // QUIT is still the last entry, with or without Named Values, and MobileEditor relies on that to
  // start the bar there.
  return menu;
}

void MobileEditor(EditorRun& run, Mobile& m) {
  // The marks are read from the flags once, here; later changes to the flag words do not reach
  // them.
  MobileEditorState st{run, m, FlagMarks(m.actionFlags, ActionValues), FlagMarks(m.affectionFlags, AffectionValues)};
  HideCursor();
  SelectWindow(run.kit, MenuWindow);
  const Menu menu = MobileMenu(st);
  // The blank entry 0 is not counted: twelve entries make eleven items, or twelve items with Named
  // Values.
  run.kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = run.kit.menuCount;  // the bar starts on QUIT
  DrawMenu(run.kit, menu, MobileHeaderLine(m, run.offset), item);
  RunMainMenu(run.kit, menu, item);

  // With named lists the flags in the mobile are already up to date, while the marks still show
  // the state at the start; writing those back would undo the builder's changes to the listed
  // flags.
  if (!NamedLists(run.family, m.layout)) {
    m.actionFlags = FlagsFromMarks(st.actionMarks, ActionValues, m.actionFlags);
    m.affectionFlags = FlagsFromMarks(st.affectionMarks, AffectionValues, m.affectionFlags);
  }
}

}  // namespace rk
