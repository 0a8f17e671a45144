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

namespace rk {

const Menu RoomMenu = {
    {0, 0, ""},
    {5, 3, "Room Number"}, {28, 3, "Zone Number"},
    {5, 5, "Name"},        {28, 5, "Sector Type"},
    {5, 6, "Description"}, {28, 6, "Room Flags"},
    {5, 8, "Edit Exits"},  {28, 8, "Edit Extras"},
    {20, 10, "QUIT"},
};

const PickList SectorList = {"     Sector Type", "Inside", "City",        "Field",         "Forest",
                             "Hills",            "Mountain", "Water(Swim)", "Water(No Swin)", ""};

const PickList RoomFlagList = {"     Room Flags", "Dark",     "DeathTrap", "No Mobiles", "Indoors",
                               "No Magic",        "Private",  "",          "",           ""};

const std::array<int16_t, 7> RoomFlagValues = {0, 1, 2, 4, 8, 128, 512};

namespace {

constexpr int kRoomItems = 9;
constexpr int kSectorEntries = 8;
constexpr int kFlagEntries = 6;
using namespace key;

// The sixteen-bit number items (room number and zone): the typed text is read
// by the number rule, then the new value goes into the header line.
void EditHeaderNumber(int16_t& field, bool offset, int column, size_t width) {
  std::string text;
  EditLineField(text, false);
  if (StoreNumber16(text, field) == NumberOutcome::OutOfRange) {
    ShowNumberField(field);  // the EditLine shows the value that stayed
  } else if (offset) {
    AddOffset(field);
  }
  TextColor(NormalColor);
  TextBackground(BackColor);
  GotoXY(column, 1);
  Write(PadLeft(std::to_string(field), width));
}

void ClearTextWindow() {
  int keep = Kit.currentWindow;
  SelectWindow(TextWindow);
  ClrScr();
  SelectWindow(keep);
}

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
      r.description.lines[0] = "@";
      ClearTextWindow();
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

CheckMarks RoomFlagMarks(int16_t roomFlags) {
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

int16_t RoomFlagsFromMarks(const CheckMarks& marks, int16_t old) {
  int listed = 0, marked = 0;
  for (int i = 1; i <= kFlagEntries; ++i) {
    listed |= RoomFlagValues[i];
    if (marks[i]) marked |= RoomFlagValues[i];
  }
  return static_cast<int16_t>((old & ~listed) | marked);
}

void CompactExtras() {
  Room& r = CurrentRoom;
  std::vector<ExtraDesc> used;
  for (ExtraDesc& x : r.extras)
    if (!x.keywords.empty()) used.push_back(std::move(x));
  r.ExtraNum = static_cast<int16_t>(std::min<size_t>(used.size(), 32767));
  if (used.size() < static_cast<size_t>(kExtraSlots)) used.resize(kExtraSlots);
  r.extras = std::move(used);
}

void NormaliseExits() {
  Room& r = CurrentRoom;
  int16_t count = 0;
  for (Exit& e : r.exits) {
    if (e.toRoom <= -2) {
      e.doorType = 0;
      e.key = -1;
      e.description.lines[0] = "@";
      e.keywords.clear();
    } else {
      ++count;
    }
  }
  r.ExitNum = count;
}

void RoomEditor() {
  Room& r = CurrentRoom;
  HideCursor();
  SelectWindow(MenuWindow);
  Kit.menuCount = kRoomItems;
  int item = kRoomItems;
  CheckMarks sectorMarks = SectorMarks(r.sectorType);
  CheckMarks flagMarks = RoomFlagMarks(r.roomFlags);

  DrawMenu(RoomMenu, RoomHeaderLine(), item);
  PutDescBufferMark();

  MenuHandlers handlers;
  handlers.preview = [&](int it) {
    switch (it) {
      case 1: ShowNumberField(r.vnum); break;
      case 2: ShowNumberField(r.zone); break;
      case 3: ShowStringField(r.name); break;
      case 4: ShowCheckList(SectorList, sectorMarks); break;
      case 5: ShowBlockField(r.description); break;
      case 6: ShowCheckList(RoomFlagList, flagMarks); break;
      case 7: ShowExitTable(); break;
      case 8: ShowExtraList(); break;
    }
  };
  handlers.action = [&](int it) {
    switch (it) {
      case 1: EditHeaderNumber(r.vnum, true, 9, 5); break;
      case 2: EditHeaderNumber(r.zone, false, 23, 3); break;
      case 3: EditLineField(r.name, false); break;
      case 4: RunCheckList(SectorList, sectorMarks, true); break;
      case 5:
        EditBlockField(r.description);
        ShowBlockField(r.description);
        break;
      case 6: RunCheckList(RoomFlagList, flagMarks, false); break;
      case 7: ExitEditor(); break;
      case 8: ExtraEditor(); break;
    }
  };
  handlers.otherKey = [&](int it, int key) {
    if (it == 5) DescriptionBufferKey(key);
  };
  RunMainMenu(RoomMenu, item, handlers);

  r.sectorType = SectorFromMarks(sectorMarks, r.sectorType);
  r.roomFlags = RoomFlagsFromMarks(flagMarks, r.roomFlags);
  CompactExtras();
  NormaliseExits();
}

}  // namespace rk
