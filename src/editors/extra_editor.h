// The extra descriptions of the room and object editors: six extras and
// the extra buffer, listed in the ListWindow. The extras are the record's
// list; it is given at least six slots (the editors drop the ones left
// empty when they end).
#pragma once

#include <string>
#include <vector>

#include "editors/editor_run.h"
#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

extern const PickList ExtraList;

// The first keyword as the list shows it: up to the first blank, at most 14.
std::string FirstKeyword(const std::string& keywords);

void ShowExtraList(EditorRun& run, std::vector<ExtraDesc>& extras);
void DrawExtraRow(EditorRun& run, std::vector<ExtraDesc>& extras, int row);  // 1..6 or 8 (the buffer)
void PreviewExtra(KitState& kit, const std::string& keywords, const TextBlock& description);
// Edits the extra under the bar on list row `current` (keywords, then the
// description).
void EditExtra(EditorRun& run, std::vector<ExtraDesc>& extras, int current, std::string& keywords, TextBlock& description);
void ExtraEditor(EditorRun& run, std::vector<ExtraDesc>& extras);

}  // namespace rk
