// The full-screen editor of a location.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/settings.h"
#include "editors/editor_run.h"
#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

extern const PickList SectorList;
extern const PickList RoomFlagList;
extern const std::array<int16_t, 7> RoomFlagValues;  // entries 1..6

// The first line of the editor: room number, zone and the offset.
std::string RoomHeaderLine(const Room& room, int32_t offset);
// "B" in cell (75, 25) while the description buffer holds text, a blank otherwise.
void PutDescBufferMark(const CopyBuffers& buffers);

// Marks from the record and back. Bits no entry stands for are kept, and a
// sector type no mark stands for stays unless a mark is set.
CheckMarks SectorMarks(int16_t sectorType);
CheckMarks RoomFlagMarks(int32_t roomFlags);
int16_t SectorFromMarks(const CheckMarks& marks, int16_t old);
int32_t RoomFlagsFromMarks(const CheckMarks& marks, int32_t old);

// The tidying when the editor ends: the used extras to the front (ExtraNum
// counts them), the absent exits reset (ExitNum counts the others).
void CompactExtras(Room& room);
void NormaliseExits(Room& room);

// The editor's run, the location it edits, and its working copy of the
// sector and flag choices, which reach the location when the editor ends
// (one of tbaMUD's layout has them changed in the location as they are
// marked).
struct RoomEditorState {
  EditorRun& run;
  Room& room;
  CheckMarks sectorMarks;
  CheckMarks flagMarks;
};
// The nine items of the main menu, working on the state's location.
Menu RoomMenu(RoomEditorState& state);

// Edits `room` (the caller's working copy) until the builder leaves.
void RoomEditor(EditorRun& run, Room& room);

}  // namespace rk
