#include "editors/room_editor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editors/exit_editor.h"
#include "editors/extra_editor.h"
#include "editors/number_fields.h"
#include "files/records.h"
#include "core/console_utils.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList SectorList = {"     Sector Type", "Inside", "City",        "Field",         "Forest",
                             "Hills",            "Mountain", "Water(Swim)", "Water(No Swin)", ""};

const PickList RoomFlagList = {"     Room Flags", "Dark",     "DeathTrap", "No Mobiles", "Indoors",
                               "No Magic",        "Private",  "",          "",           ""};

const std::array<int16_t, 7> RoomFlagValues = {0, 1, 2, 4, 8, 128, 512};

namespace {

constexpr int kSectorEntries = 8;
constexpr int kFlagEntries = 6;
using namespace key;

void DescriptionBufferKey(int key) {
  Room& r = CurrentRoom;
  switch (key) {
    case kCtrlC:
      DefDesc = r.description;
      break;
    case kCtrlX:
      DefDesc = r.description;
      [[fallthrough]];
    case kCtrlE:
      ClearText(r.description);
      ClearWindow(TextWindow);
      break;
    case kCtrlP:
      r.description = DefDesc;
      ShowBlockField(DefDesc);
      break;
    default:
      return;
  }
  PutDescBufferMark();
}

}  // namespace

std::string RoomHeaderLine() {
  const Room& r = CurrentRoom;
  return "  Room: " + PadLeft(std::to_string(r.vnum), 5) + "   Zone: " +
         PadLeft(std::to_string(r.zone), 3) + "   Offset: " + PadLeft(std::to_string(OffSet), 5);
}

void PutDescBufferMark() { PutCellChar(75, 25, TextBlockEmpty(DefDesc) ? ' ' : 'B'); }

CheckMarks SectorMarks(int16_t sectorType) {
  CheckMarks marks{};
  if (sectorType >= 0 && sectorType < kSectorEntries) marks[sectorType + 1] = true;
  return marks;
}

CheckMarks RoomFlagMarks(int32_t roomFlags) {
  CheckMarks marks{};
  for (int i = 1; i <= kFlagEntries; ++i) marks[i] = (roomFlags & RoomFlagValues[i]) != 0;
  return marks;
}

int16_t SectorFromMarks(const CheckMarks& marks, int16_t old) {
  int16_t sector = old;
  for (int i = 1; i <= kSectorEntries; ++i)
    if (marks[i]) sector = static_cast<int16_t>(i - 1);
  return sector;
}

int32_t RoomFlagsFromMarks(const CheckMarks& marks, int32_t old) {
  int listed = 0, marked = 0;
  for (int i = 1; i <= kFlagEntries; ++i) {
    listed |= RoomFlagValues[i];
    if (marks[i]) marked |= RoomFlagValues[i];
  }
  return (old & ~listed) | marked;
}

void CompactExtras() {
  Room& r = CurrentRoom;
  // An extra read from the file without keywords is kept as long as it is
  // as it was read: it stands in the file, and an unchanged save keeps it.
  auto readAsItIs = [&r](size_t i, const ExtraDesc& x) {
    if (!r.source || i >= static_cast<size_t>(std::max<int16_t>(r.source->read.ExtraNum, 0)) ||
        i >= r.source->read.extras.size())
      return false;
    const ExtraDesc& was = r.source->read.extras[i];
    return was.keywords.empty() && x.keywords.empty() && SameText(x.description, was.description);
  };
  std::vector<ExtraDesc> used;
  for (size_t i = 0; i < r.extras.size(); ++i)
    if (!r.extras[i].keywords.empty() || readAsItIs(i, r.extras[i])) used.push_back(std::move(r.extras[i]));
  r.ExtraNum = static_cast<int16_t>(std::min<size_t>(used.size(), 32767));
  if (used.size() < static_cast<size_t>(kExtraSlots)) used.resize(kExtraSlots);
  r.extras = std::move(used);
}

void NormaliseExits() {
  Room& r = CurrentRoom;
  int16_t count = 0;
  for (Exit& e : r.exits) {
    if (e.toRoom <= kNoExit) {
      e.doorType = 0;
      e.key = -1;
      ClearText(e.description);
      e.keywords.clear();
    } else {
      ++count;
    }
  }
  r.ExitNum = count;
}

Menu RoomMenu(RoomEditorState& st) {
  Room& r = CurrentRoom;
  return {
      {},
      {5, 3, "Room Number", [&r] { ShowNumberField(r.vnum); },
       [&r] { EditHeaderNumber(r.vnum, true, RoomHeaderLine); }, {}},
      {28, 3, "Zone Number", [&r] { ShowNumberField(r.zone); },
       [&r] { EditHeaderNumber(r.zone, false, RoomHeaderLine); }, {}},
      {5, 5, "Name", [&r] { ShowStringField(r.name); }, [&r] {
         EditedText kind(TextKind::Name);
         EditLineField(r.name, false);
       }, {}},
      {28, 5, "Sector Type", [&st] { ShowCheckList(SectorList, st.sectorMarks); },
       [&st] { RunCheckList(SectorList, st.sectorMarks, true); }, {}},
      {5, 6, "Description", [&r] { ShowBlockField(r.description); },
       [&r] {
         EditedText kind(TextKind::Text);
         EditBlockField(r.description);
         ShowBlockField(r.description);
       },
       DescriptionBufferKey},
      {28, 6, "Room Flags", [&st] { ShowCheckList(RoomFlagList, st.flagMarks); },
       [&st] { RunCheckList(RoomFlagList, st.flagMarks, false); }, {}},
      {5, 8, "Edit Exits", ShowExitTable, ExitEditor, {}},
      {28, 8, "Edit Extras", ShowExtraList, ExtraEditor, {}},
      {20, 10, "QUIT", {}, {}, {}},
  };
}

void RoomEditor() {
  Room& r = CurrentRoom;
  HideCursor();
  SelectWindow(MenuWindow);
  RoomEditorState st{SectorMarks(r.sectorType), RoomFlagMarks(r.roomFlags)};
  const Menu menu = RoomMenu(st);
  Kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = Kit.menuCount;  // the bar starts on QUIT

  DrawMenu(menu, RoomHeaderLine(), item);
  PutDescBufferMark();
  RunMainMenu(menu, item);

  r.sectorType = SectorFromMarks(st.sectorMarks, r.sectorType);
  r.roomFlags = RoomFlagsFromMarks(st.flagMarks, r.roomFlags);
  CompactExtras();
  NormaliseExits();
}

}  // namespace rk
