// The full-screen editor of CurrentMobile.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "widgets/screen_kit.h"
#include "files/records.h"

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
std::string MobileHeaderLine();

// Marks from a flag field and back; bits no entry stands for are kept.
CheckMarks FlagMarks(int32_t flags, const std::array<int32_t, 9>& values);
int32_t FlagsFromMarks(const CheckMarks& marks, const std::array<int32_t, 9>& values, int32_t old);

// The value text of entry i of the data list and of the fighting list.
std::string MobileDataValue(int entry);
std::string FightingValue(int entry);
void ShowMobileDataList();
void ShowFightingList();

// The LevelDefaults row of the mobile's level (levels below 0 take row 0,
// above 30 row 30) into its fighting values.
void ResetFighting();
// Sleeping, Resting, Sitting, Standing and round again; others unchanged.
int16_t NextPosition(int16_t position);
// Neutral, Male, Female and round again; an unknown sex becomes Neutral.
int16_t NextSex(int16_t sex);

// The editor's working copy of the flag choices; they reach the record when
// the editor ends.
struct MobileEditorState {
  CheckMarks actionMarks;
  CheckMarks affectionMarks;
};
// The eleven items of the main menu, working on CurrentMobile and `state`.
Menu MobileMenu(MobileEditorState& state);

void MobileDataMenu();
void FightingMenu();
void MobileEditor();

}  // namespace rk
