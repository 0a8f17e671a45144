// The full-screen editor of a mobile.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editors/editor_run.h"
#include "formats/records.h"
#include "widgets/screen_kit.h"

namespace rk {

extern const PickList AffectionList;
extern const PickList ActionList;
extern const PickList MobileDataList;
extern const PickList FightingList;
extern const std::array<int32_t, 9> AffectionValues;  // entries 1..6
extern const std::array<int32_t, 9> ActionValues;     // entries 1..8

struct LevelDefault {
  const char* hitDice;
  int32_t exp;
  int16_t thac0;
  int16_t armorClass;
  const char* damageDice;
};
extern const std::array<LevelDefault, 31> LevelDefaults;  // levels 0..30

// The first line of the editor: mobile number, level and the offset.
std::string MobileHeaderLine(const Mobile& mobile, int32_t offset);

// Marks from a flag field and back; bits no entry stands for are kept.
CheckMarks FlagMarks(int32_t flags, const std::array<int32_t, 9>& values);
int32_t FlagsFromMarks(const CheckMarks& marks, const std::array<int32_t, 9>& values, int32_t old);

// The value text of entry i of the data list and of the fighting list.
std::string MobileDataValue(const Mobile& mobile, int entry, WorldFamily family = WorldFamily::kDiku);
std::string FightingValue(const Mobile& mobile, int entry);
void ShowMobileDataList(KitState& kit, const Mobile& mobile, WorldFamily family = WorldFamily::kDiku);
void ShowFightingList(KitState& kit, const Mobile& mobile);

// The LevelDefaults row of the mobile's level (levels below 0 take row 0,
// above 30 row 30) into its fighting values.
void ResetFighting(Mobile& mobile);
// Sleeping, Resting, Sitting, Standing and round again; others unchanged.
int16_t NextPosition(int16_t position);
// Neutral, Male, Female and round again; an unknown sex becomes Neutral.
int16_t NextSex(int16_t sex);

// The editor's run, the mobile it edits, and its working copy of the flag
// choices, which reach the mobile when the editor ends (one of tbaMUD's
// layout has its flags changed in the mobile as they are marked).
struct MobileEditorState {
  EditorRun& run;
  Mobile& mobile;
  CheckMarks actionMarks;
  CheckMarks affectionMarks;
};
// The eleven items of the main menu, working on the state's mobile, and
// Named Values before QUIT for one of tbaMUD's layout or of type E.
Menu MobileMenu(MobileEditorState& state);

void MobileDataMenu(KitState& kit, Mobile& mobile, WorldFamily family = WorldFamily::kDiku);
void FightingMenu(KitState& kit, Mobile& mobile);
// Edits `mobile` (the caller's working copy) until the builder leaves.
void MobileEditor(EditorRun& run, Mobile& mobile);

}  // namespace rk
