// The full-screen editor of CurrentRoom.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "widgets/screen_kit.h"

namespace rk {

extern const PickList SectorList;
extern const PickList RoomFlagList;
extern const std::array<int16_t, 7> RoomFlagValues;  // entries 1..6

// The first line of the editor: room number, zone and the offset.
std::string RoomHeaderLine();
// "B" in cell (75, 25) while DefDesc holds text, a blank otherwise.
void PutDescBufferMark();

// Marks from the record and back. Bits no entry stands for are kept, and a
// sector type no mark stands for stays unless a mark is set.
CheckMarks SectorMarks(int16_t sectorType);
CheckMarks RoomFlagMarks(int32_t roomFlags);
int16_t SectorFromMarks(const CheckMarks& marks, int16_t old);
int32_t RoomFlagsFromMarks(const CheckMarks& marks, int32_t old);

// The tidying when the editor ends: the used extras to the front (ExtraNum
// counts them), the absent exits reset (ExitNum counts the others).
void CompactExtras();
void NormaliseExits();

// The editor's working copy of the sector and flag choices; they reach the
// record when the editor ends.
struct RoomEditorState {
  CheckMarks sectorMarks;
  CheckMarks flagMarks;
};
// The nine items of the main menu, working on CurrentRoom and `state`.
Menu RoomMenu(RoomEditorState& state);

void RoomEditor();

}  // namespace rk
