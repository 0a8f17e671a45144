// The two data files of the run: their names and their open handles.
#pragma once

#include <string>

#include "platform/files.h"

namespace rk {

extern std::string WorldFile;  // upper case, with extension
extern std::string MobFile;
extern DataFile WorldData;  // the world file, open for byte access
extern DataFile MobData;    // the mobile file

// Closes both files and forgets their names.
void ResetDataFiles();

}  // namespace rk
