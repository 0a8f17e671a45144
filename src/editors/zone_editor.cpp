/*
 * Edits a zone's header through a menu whose length depends on the zone's layout. Most items write
 * straight into the ZoneHeader given by the caller, with ranges checked as each number is typed.
 * The reset mode alone is held as check marks, which ZoneEditor turns into a number once the menu
 * ends. HeaderOf takes the header out of a zone and SameHeader tells whether two differ.
 */
#include "editors/zone_editor.h"

#include <optional>
#include <sstream>
#include <vector>

#include "core/text_utils.h"
#include "talk/console_utils.h"
#include "widgets/field_editor.h"
#include "widgets/screen_kit.h"

namespace rk {

// Entry 0 is the title, so mode n stands at entry n + 1; kResetModes counts the names.
const PickList ResetModeList = {"     Reset Mode", "Never", "When empty", "Always", "", "", "", "", "", ""};

namespace {

constexpr int kResetModes = 3;
constexpr int32_t kHighestLevel = 1000;

// The number typed for the field shown: taken when it lies in low..high,
// else refused with the value kept and shown again.
void EditRange(KitState& kit, int32_t& value, int32_t low, int32_t high, const char* outside = nullptr) {
  std::string text;
  EditLineField(kit, text, false);
  const NumberText n = ReadNumberText(text);
  if (n.valid && n.value >= low && n.value <= high) {
    value = n.value;
    return;
  }
  const std::string range = "Must be " + std::to_string(low) + ".." + std::to_string(high);
  // A readable number out of range gets the caller's message, if there is one; text that is no
  // number gets the range itself.
  RefuseValue(kit, n.valid && outside ? outside : range.c_str());
  ShowNumberField(kit, value);
}

// The same form EditFlags reads: four numbers with blanks between them.
std::string FlagText(const std::array<int32_t, 4>& f) {
  return std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + " " + std::to_string(f[3]);
}

// The four words of flags typed as numbers; refused unless there are four.
void EditFlags(KitState& kit, std::array<int32_t, 4>& flags) {
  std::string text;
  EditLineField(kit, text, false);
  std::istringstream in(text);
  std::array<int32_t, 4> typed{};
  size_t count = 0;
  // A word that is no number, or a fifth one, sets the count to 0 and ends the loop. "1 2 3" ends
  // with 3, so only exactly four good numbers leave the count at 4.
  for (std::string w; in >> w; ++count) {
    const NumberText n = ReadNumberText(w);
    if (!n.valid || count >= typed.size()) {
      count = 0;
      break;
    }
    typed[count] = n.value;
  }
  // The words are gathered apart and copied together, so a refused line changes none of the flags.
  if (count == typed.size()) flags = typed;
  else RefuseValue(kit, "Four numbers");
  ShowStringField(kit, FlagText(flags));
}

CheckMarks ModeMarks(int32_t mode) {
  CheckMarks marks{};
  // Mode 1 marks entry 2. A mode outside 0..2 marks nothing and is kept at the end unless the
  // builder picks one.
  if (mode >= 0 && mode < kResetModes) marks[static_cast<size_t>(mode + 1)] = true;
  return marks;
}

// The menu: one item a field; a header with a line of its own for each.
Menu ZoneMenu(EditorRun& run, ZoneHeader& h, int32_t number, ZoneLayout layout, bool bottomFixed,
              CheckMarks& modeMarks) {
  KitState& kit = run.kit;
  // Redraws the top line from the header's present values. The items that change a bound hold
  // their own copy of this function, because they run after ZoneMenu has returned; the ZoneHeader
  // it refers to must still be there.
  const auto header = [&h, number] {
    TextColor(NormalColor);
    GotoXY(1, 1);
    WriteInRow(ZoneHeaderLine(h, number));
    ClrEol();
  };
  Menu menu = {
      {},
      {5, 3, "Name", [&kit, &h] { ShowStringField(kit, h.name); },
       [&kit, &h] { EditLineField(kit, h.name, false, TextKind::Name); }, {}},
      {28, 3, "Reset Mode", [&kit, &modeMarks] { ShowCheckList(kit, ResetModeList, modeMarks); },
       [&kit, &modeMarks] { RunCheckList(kit, ResetModeList, modeMarks, true); }, {}},
      {5, 5, "Lowest", [&kit, &h] { ShowNumberField(kit, h.bottom); },
       [&kit, &h, header, bottomFixed] {
         // With a fixed bottom nothing is read from the keyboard. Otherwise the highest number is
         // the upper limit: with a top of 3099, 3099 is taken and 3100 refused.
         if (bottomFixed) RefuseValue(kit, "The zone before's");
         else EditRange(kit, h.bottom, 0, h.top, "Above the highest");
         ShowNumberField(kit, h.bottom);
         header();
       },
       {}},
      {28, 5, "Highest", [&kit, &h] { ShowNumberField(kit, h.top); },
       [&kit, &h, header] {
         // The counterpart of the check on the lowest: each bound limits the other, so a range
         // that starts in order stays in order. To move a zone upwards past its present top, the
         // highest must be changed first.
         EditRange(kit, h.top, h.bottom, INT32_MAX, "Below the lowest");
         header();
       },
       {}},
      {5, 7, "Lifespan", [&kit, &h] { ShowNumberField(kit, h.lifespan); },
       [&kit, &h] { EditRange(kit, h.lifespan, 0, INT32_MAX); }, {}},
  };
  // Four more items for tbaMUD's layout, making ten with QUIT instead of six.
  if (layout == ZoneLayout::kTba) {
    menu.push_back({28, 7, "Builders", [&kit, &h] { ShowStringField(kit, h.builders); },
                    [&kit, &h] { EditLineField(kit, h.builders, false, TextKind::Name); }, {}});
    menu.push_back({5, 8, "Flags", [&kit, &h] { ShowStringField(kit, FlagText(h.flags)); },
                    [&kit, &h] { EditFlags(kit, h.flags); }, {}});
    // Both levels take -1 as well as 0 to kHighestLevel. They are not compared with each other.
    menu.push_back({28, 8, "Min Level", [&kit, &h] { ShowNumberField(kit, h.minLevel); },
                    [&kit, &h] { EditRange(kit, h.minLevel, -1, kHighestLevel); }, {}});
    menu.push_back({5, 9, "Max Level", [&kit, &h] { ShowNumberField(kit, h.maxLevel); },
                    [&kit, &h] { EditRange(kit, h.maxLevel, -1, kHighestLevel); }, {}});
  }
  // QUIT has to be added last, since ZoneEditor starts the bar on the last item.
  menu.push_back({20, 10, "QUIT", {}, {}, {}});
  return menu;
}

}  // namespace

ZoneHeader HeaderOf(const Zone& z) {
  // The values are given by position and must follow the order of ZoneHeader's fields.
  return {z.name, z.builders, z.bottom, z.top, z.lifespan, z.resetMode, z.flags, z.minLevel, z.maxLevel};
}

// Compares the same nine fields HeaderOf copies; one added there but not here would let a change
// to it pass as no change.
bool SameHeader(const ZoneHeader& a, const ZoneHeader& b) {
  return a.name == b.name && a.builders == b.builders && a.bottom == b.bottom && a.top == b.top &&
         a.lifespan == b.lifespan && a.resetMode == b.resetMode && a.flags == b.flags && a.minLevel == b.minLevel &&
         a.maxLevel == b.maxLevel;
}

std::string ZoneHeaderLine(const ZoneHeader& h, int32_t number) {
  return "  Zone: " + PadLeft(std::to_string(number), 4) + "   Lowest: " + PadLeft(std::to_string(h.bottom), 6) +
         "   Highest: " + PadLeft(std::to_string(h.top), 6);
}

void ZoneEditor(EditorRun& run, ZoneHeader& h, int32_t number, ZoneLayout layout, bool bottomFixed) {
  HideCursor();
  SelectWindow(run.kit, MenuWindow);
  // The menu refers to these marks, so they are declared before it and live until the mode is read
  // from them below.
  CheckMarks modeMarks = ModeMarks(h.resetMode);
  const Menu menu = ZoneMenu(run, h, number, layout, bottomFixed, modeMarks);
  // Less one for the blank entry in front, so it is also the place of QUIT.
  run.kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = run.kit.menuCount;  // the bar starts on QUIT
  DrawMenu(run.kit, menu, ZoneHeaderLine(h, number), item);
  RunMainMenu(run.kit, menu, item);
  // Entry m + 1 stands for mode m. Without a mark the header keeps the mode it came with.
  for (int m = 0; m < kResetModes; ++m)
    if (modeMarks[static_cast<size_t>(m + 1)]) h.resetMode = m;
}

}  // namespace rk
