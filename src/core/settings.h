// The builder's settings and the three edit buffers, kept in MUDDEFS.MUD.
#pragma once

#include <cstdint>
#include <string>

#include "core/text_block.h"
#include "platform/status.h"

namespace rk {

extern bool BriefMode;
extern bool ColorsOn;
extern bool CompactMode;
extern bool ShowExits;
extern bool TrackMode;
extern int16_t PaletteNumber;
extern int32_t OffSet;  // added to typed record numbers 1..999
// What EDIT opens and SAVE, RESTORE, PURGE and STAT act on by default.
enum class EditorTarget : int16_t { None = 0, Room = 1, Mobile = 2 };
extern EditorTarget DefaultEditor;
extern std::string DefWorld;
extern std::string DefMob;
extern TextBlock DefExit;
extern ExtraDesc DefExtra;
extern TextBlock DefDesc;

constexpr const char* kSettingsFile = "MUDDEFS.MUD";

void SetDefaults();  // the built-in values
// A link, a FIFO or a directory under the name reads as no settings file.
void ReadSettings();
// Replaces the file (atomically) from the current settings and the file
// names in use. Refused with kNotRegularFile when anything but a regular
// file holds the name, a link included.
Status WriteSettings(const std::string& worldFile, const std::string& mobFile);

}  // namespace rk
