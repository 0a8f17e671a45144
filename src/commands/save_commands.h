// SAVE, RESTORE and PURGE.
#pragma once

namespace rk {

void SaveCommand();
void RestoreCommand();
void PurgeCommand();

}  // namespace rk
