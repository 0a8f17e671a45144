// The builder's settings and the three copy buffers, kept in MUDDEFS.MUD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text_block.h"
#include "platform/status.h"

namespace rk {

// What EDIT opens and SAVE, RESTORE, PURGE and STAT act on by default.
enum class EditorTarget : int16_t { None = 0, Room = 1, Mobile = 2, Object = 3 };

// The word the settings file and DEFAULT give a target ("ROOM" for none).
const char* EditorTargetName(EditorTarget target);

// The built-in values are the ones a run without a settings file starts with.
struct Settings {
  bool brief = false;    // BRIEF: moving shows no description
  bool colors = true;    // COLOR
  bool compact = false;  // COMPACT: no empty lines between answers
  bool exits = true;     // EXITS: the exits line under a location
  bool track = false;    // TRACK
  bool mapNumbers = false;  // MAP NUMBERS ON: MAP draws the locations' numbers
  int16_t palette = 1;   // 1..4
  int32_t offset = 0;    // OFFSET: added to typed record numbers 1..999
  EditorTarget defaultEditor = EditorTarget::Room;
  std::string defWorld = "WORK.WLD";  // the names the file questions offer
  std::string defMob = "WORK.MOB";
  // The family whose names the world is shown with ("DikuMUD", "CircleMUD",
  // "tbaMUD"); empty: the one its files tell.
  std::string family;
  // The locations players enter the game at, for CHECK's reach; empty: the
  // game's own (3001 and, for CircleMUD and tbaMUD, 1204 and 1202).
  std::vector<int32_t> startRooms;
};

// A typed record number with OFFSET's offset added (to 1..999 only).
void AddOffset(int32_t offset, int32_t& number);

// The editors' copy buffers: an exit's description, an extra, a location's
// description.
struct CopyBuffers {
  TextBlock exit;
  ExtraDesc extra;
  TextBlock desc;
};

constexpr const char* kSettingsFile = "MUDDEFS.MUD";

// Fills both from the settings file; what the file does not hold keeps the
// values passed in. A link, a FIFO or a directory under the name reads as no
// settings file.
void ReadSettings(Settings& settings, CopyBuffers& buffers);
// Replaces the file (atomically) from the settings, the buffers and the file
// names in use. Refused with kNotRegularFile when anything but a regular
// file holds the name, a link included.
Status WriteSettings(const Settings& settings, const CopyBuffers& buffers, const std::string& worldFile,
                     const std::string& mobFile);

}  // namespace rk
