// Saving and purging the records in memory, and the questions asked before
// a changed record is replaced or the program ends.
#pragma once

#include <cstdint>

namespace rk {

// Each prints the two size lines (a save) or nothing (a purge); on a
// failure it says so ("Save failed: ...") and changes nothing: false.
bool SaveRoom();
bool SaveMobile();
bool PurgeRoom();
bool PurgeMobile();
void OfferSaveRoom();
void OfferSaveMobile();

// The texts and operations that differ between the location and the
// mobile: one table serves SAVE, PURGE and the save questions.
struct RecordKind {
  bool& saved;
  bool& purged;
  bool (*save)();
  bool (*purge)();
  bool (*inFile)();
  int32_t (*vnum)();
  const char* resaving;
  const char* noNeed;
  const char* createNew;
  const char* erase;
  const char* saving;
  const char* notFound;
  const char* purgedAlready;
  const char* aboutToPurge;
  const char* fromFile;
  const char* purgedDone;
  const char* notSavedQuestion;
  const char* purgedQuestion;
};
RecordKind RoomKind();
RecordKind MobileKind();

}  // namespace rk
