#include "editors/mobile_editor.h"

#include <algorithm>
#include <optional>

#include "editors/number_fields.h"
#include "core/console_utils.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList AffectionList = {"     Affection Flags", "Invisible", "Detect Invisible", "Sanctuary",
                                "Sneak",                "Hide",      "Charm",            "",
                                "",                     ""};
const std::array<int32_t, 9> AffectionValues = {0, 2, 8, 128, 524288, 1048576, 4194304, 0, 0};

const PickList ActionList = {"     Action Flags", "Special Routine", "Sentinel",     "Scavenger",
                             "Nice to thieves",   "Aggressive",      "Stay in zone", "Wimpy",
                             "Oxmoor Citizen",    ""};
const std::array<int32_t, 9> ActionValues = {0, 1, 2, 4, 16, 32, 64, 128, 256};

const PickList MobileDataList = {"     Mobile Data", "Gold", "Alignment", "Sex", "Default pos.",
                                 "Position",         "",     "",          "",    ""};

const PickList FightingList = {"     Fighting Abilities", "Hitpoints", "Damage", "Armor Class",
                               "Thac0",                   "Experience", "*",     "<Reset to Default>",
                               "",                        ""};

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

std::string ValueColumn(const std::string& value) { return PadLeft(Cut(value, kValueRoom), 9); }

void DrawEntry(const PickList& list, int entry, int foreground, int background) {
  Colors(foreground, background);
  GotoXY(6, entry + 2);
  Write(list[entry]);
  TextBackground(BackColor);
}

void WriteFightingRow(int row) {
  Colors(HighColor, BackColor);
  if (FightingList[row] != "*") {
    GotoXY(6, row + 2);
    Write(FightingList[row]);
  }
  if (row <= kFightingValues) {
    TextColor(NormalColor);
    GotoXY(19, row + 2);
    Write(ValueColumn(FightingValue(row)));
    ClrEol();
  }
}

// A dice field takes the typed text only when the game reads it as dice;
// otherwise it keeps its value, shown again, and the status field gives the
// form.
void EditDice(std::string& field) {
  std::string text;
  {
    EditedText kind(TextKind::Dice);
    EditLineField(text, false);
  }
  if (std::optional<std::string> dice = WritableDice(text)) {
    field = *dice;
    return;
  }
  ShowStringField(field);
  RefuseValue(kDiceForm);
}

// A sixteen-bit number typed into the EditLine of a sub-menu.
void EditNumber16(int16_t& field) {
  std::string text;
  EditLineField(text, false);
  if (StoreNumber16(text, field) == NumberOutcome::OutOfRange) ShowNumberField(field);
}

}  // namespace

std::string MobileHeaderLine() {
  const Mobile& m = CurrentMobile;
  return "  Mobile: " + PadLeft(std::to_string(m.vnum), 5) + "   Level: " +
         PadLeft(std::to_string(m.level), 2) + "   Offset: " + PadLeft(std::to_string(OffSet), 5);
}

CheckMarks FlagMarks(int32_t flags, const std::array<int32_t, 9>& values) {
  CheckMarks marks{};
  for (int i = 1; i <= 8; ++i) marks[i] = values[i] != 0 && (flags & values[i]) != 0;
  return marks;
}

int32_t FlagsFromMarks(const CheckMarks& marks, const std::array<int32_t, 9>& values, int32_t old) {
  int32_t listed = 0, marked = 0;
  for (int i = 1; i <= 8; ++i) {
    listed |= values[i];
    if (marks[i]) marked |= values[i];
  }
  return (old & ~listed) | marked;
}

std::string MobileDataValue(int entry) {
  const Mobile& m = CurrentMobile;
  switch (entry) {
    case 1: return std::to_string(m.gold);
    case 2: return std::to_string(m.alignment);
    case 3: return SexName(m.sex);
    case 4: return PositionName(m.defaultPos);
    case 5: return PositionName(m.position);
  }
  return "";
}

std::string FightingValue(int entry) {
  const Mobile& m = CurrentMobile;
  switch (entry) {
    case 1: return m.hitDice;
    case 2: return m.damageDice;
    case 3: return std::to_string(m.armorClass);
    case 4: return std::to_string(m.thac0);
    case 5: return std::to_string(m.exp);
  }
  return "";
}

void ShowMobileDataList() {
  SelectWindow(ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(MobileDataList[0]);
  Write(std::string(31, '\xC4'));
  for (int i = 1; i <= kDataEntries; ++i) {
    TextColor(HighColor);
    Write("     " + MobileDataList[i]);
    GotoXY(19, i + 2);
    TextColor(NormalColor);
    WriteLn(ValueColumn(MobileDataValue(i)));
  }
  SelectWindow(Kit.previousWindow);
}

void ShowFightingList() {
  SelectWindow(ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(FightingList[0]);
  Write(std::string(31, '\xC4'));
  for (int i = 1; i <= kFightingValues; ++i) WriteFightingRow(i);
  SelectWindow(Kit.previousWindow);
}

void ResetFighting() {
  Mobile& m = CurrentMobile;
  const LevelDefault& d = LevelDefaults[std::clamp<int>(m.level, 0, 30)];
  m.hitDice = d.hitDice;
  m.damageDice = d.damageDice;
  m.armorClass = d.armorClass;
  m.exp = d.exp;
  m.thac0 = d.thac0;
}

int16_t NextPosition(int16_t position) {
  switch (position) {
    case 4: return 5;
    case 5: return 6;
    case 6: return 8;
    case 8: return 4;
  }
  return position;
}

int16_t NextSex(int16_t sex) {
  if (sex < 0 || sex >= 2) return 0;
  return static_cast<int16_t>(sex + 1);
}

void MobileDataMenu() {
  Mobile& m = CurrentMobile;
  int current = 1;
  SelectWindow(ListWindow);
  MoveListBar(MobileDataList, current, 0);
  ShowStringField(MobileDataValue(current));
  for (;;) {
    int key = ReadKey();
    if (key == kEsc) break;
    if (key == 0) {
      int code = ReadKey();
      if (code == scan::kDown || code == scan::kUp) {
        MoveListBar(MobileDataList, current, code == scan::kDown ? +1 : -1);
        if (current <= 2) ShowStringField(MobileDataValue(current));
        else ClearWindow(EditLine);
      }
    } else if (key == kEnter) {
      DrawEntry(MobileDataList, current, InputColor, BackColor);
      std::string text;
      switch (current) {
        case 1:
          EditLineField(text, false);
          StoreNumber32(text, m.gold);
          break;
        case 2:
          EditNumber16(m.alignment);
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
      ShowMobileDataList();
      MoveListBar(MobileDataList, current, 0);
    }
  }
  DrawEntry(MobileDataList, current, HighColor, BackColor);
  SelectWindow(EditLine);
  ClrScr();
  SelectWindow(MenuWindow);
}

void FightingMenu() {
  Mobile& m = CurrentMobile;
  int current = 1;
  SelectWindow(ListWindow);
  MoveListBar(FightingList, current, 0);
  ShowStringField(FightingValue(current));
  WriteFightingRow(kResetEntry);
  for (;;) {
    int key = ReadKey();
    if (key == kEsc) break;
    if (key == 0) {
      int code = ReadKey();
      if (code == scan::kDown || code == scan::kUp) {
        MoveListBar(FightingList, current, code == scan::kDown ? +1 : -1);
        if (current <= kFightingValues) ShowStringField(FightingValue(current));
        else ClearWindow(EditLine);
      }
    } else if (key == kEnter) {
      if (current == kResetEntry) {
        ResetFighting();
        for (int i = 1; i <= kFightingValues; ++i) WriteFightingRow(i);
        continue;
      }
      DrawEntry(FightingList, current, InputColor, BackColor);
      std::string text;
      switch (current) {
        case 1:
          EditDice(m.hitDice);
          break;
        case 2:
          EditDice(m.damageDice);
          break;
        case 3:
          EditNumber16(m.armorClass);
          break;
        case 4:
          EditNumber16(m.thac0);
          break;
        case 5:
          EditLineField(text, false);
          StoreNumber32(text, m.exp);
          break;
      }
      WriteFightingRow(current);
      MoveListBar(FightingList, current, 0);
    }
  }
  if (current <= kFightingValues) DrawEntry(FightingList, current, HighColor, BackColor);
  Colors(HighColor, BackColor);
  GotoXY(6, kResetEntry + 2);
  ClrEol();
  SelectWindow(EditLine);
  ClrScr();
  SelectWindow(MenuWindow);
}

Menu MobileMenu(MobileEditorState& st) {
  Mobile& m = CurrentMobile;
  return {
      {},
      {5, 3, "Mobile Number", [&m] { ShowNumberField(m.vnum); },
       [&m] { EditHeaderNumber(m.vnum, true, MobileHeaderLine); }, {}},
      {28, 3, "Data", ShowMobileDataList, MobileDataMenu, {}},
      {5, 4, "Level", [&m] { ShowNumberField(m.level); },
       [&m] { EditHeaderNumber(m.level, false, MobileHeaderLine); }, {}},
      {28, 4, "Affection", [&st] { ShowCheckList(AffectionList, st.affectionMarks); },
       [&st] { RunCheckList(AffectionList, st.affectionMarks, false); }, {}},
      {5, 5, "Fighting", ShowFightingList, FightingMenu, {}},
      {28, 5, "Action Flags", [&st] { ShowCheckList(ActionList, st.actionMarks); },
       [&st] { RunCheckList(ActionList, st.actionMarks, false); }, {}},
      {5, 7, "Long Name", [&m] { ShowBlockField(m.longDesc); }, [&m] {
         EditedText kind(TextKind::Text);
         EditBlockField(m.longDesc);
       }, {}},
      {28, 7, "Short Name", [&m] { ShowStringField(m.shortDesc); },
       [&m] {
         EditedText kind(TextKind::Name);
         EditLineField(m.shortDesc, false);
       }, {}},
      {5, 8, "Description", [&m] { ShowBlockField(m.description); },
       [&m] {
         EditedText kind(TextKind::Text);
         EditBlockField(m.description);
         ShowBlockField(m.description);
       },
       {}},
      {28, 8, "Keywords", [&m] { ShowStringField(m.keywords); },
       [&m] {
         EditedText kind(TextKind::Keywords);
         EditLineField(m.keywords, true);
       }, {}},
      {20, 10, "QUIT", {}, {}, {}},
  };
}

void MobileEditor() {
  Mobile& m = CurrentMobile;
  MobileEditorState st{FlagMarks(m.actionFlags, ActionValues),
                       FlagMarks(m.affectionFlags, AffectionValues)};
  HideCursor();
  SelectWindow(MenuWindow);
  const Menu menu = MobileMenu(st);
  Kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = Kit.menuCount;  // the bar starts on QUIT
  DrawMenu(menu, MobileHeaderLine(), item);
  RunMainMenu(menu, item);

  m.actionFlags = FlagsFromMarks(st.actionMarks, ActionValues, m.actionFlags);
  m.affectionFlags = FlagsFromMarks(st.affectionMarks, AffectionValues, m.affectionFlags);
}

}  // namespace rk
