// The extra descriptions of the room editor: six extras and the extra
// buffer, listed in the ListWindow.
#pragma once

#include <string>

#include "editors/editor_run.h"
#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

extern const PickList ExtraList;

// The first keyword as the list shows it: up to the first blank, at most 14.
std::string FirstKeyword(const std::string& keywords);

void ShowExtraList(EditorRun& run, Room& room);
void DrawExtraRow(EditorRun& run, Room& room, int row);  // 1..6 or 8 (the buffer)
void PreviewExtra(KitState& kit, const std::string& keywords, const TextBlock& description);
// Edits the extra under the bar on list row `current` (keywords, then the
// description).
void EditExtra(EditorRun& run, Room& room, int current, std::string& keywords, TextBlock& description);
void ExtraEditor(EditorRun& run, Room& room);

}  // namespace rk
