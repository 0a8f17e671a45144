// SAVE, RESTORE and PURGE, and the questions asked before a changed record
// is replaced or the program ends.
#pragma once

namespace rk {

void SaveCommand();
void RestoreCommand();
void PurgeCommand();
bool PurgeRoom();    // false (and a message) when the file could not be rewritten
bool PurgeMobile();
void OfferSaveRoom();
void OfferSaveMobile();

}  // namespace rk
