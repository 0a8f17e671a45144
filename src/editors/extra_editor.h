// The extra descriptions of the room editor: six extras and the extra buffer
// DefExtra, listed in the ListWindow.
#pragma once

#include <string>

#include "widgets/screen_kit.h"
#include "files/records.h"

namespace rk {

extern const PickList ExtraList;

// The first keyword as the list shows it: up to the first blank, at most 14.
std::string FirstKeyword(const std::string& keywords);

void ShowExtraList();
void DrawExtraRow(int row);  // 1..6 or 8 (the buffer)
void PreviewExtra(const std::string& keywords, const TextBlock& description);
// Edits the extra under the bar on list row `current` (keywords, then the
// description).
void EditExtra(int current, std::string& keywords, TextBlock& description);
void ExtraEditor();

}  // namespace rk
