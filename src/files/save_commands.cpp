// Placeholder until the module is written.
#include "files/save_commands.h"

#include "files/records.h"

namespace rk {

void SaveCommand() {}
void RestoreCommand() {}
void PurgeCommand() {}
bool PurgeRoom() { return false; }
bool PurgeMobile() { return false; }
void OfferSaveRoom() { RSaved = true; RPurged = false; }
void OfferSaveMobile() { MSaved = true; MPurged = false; }

}  // namespace rk
