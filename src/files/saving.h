// Saving and purging the records in memory, and the questions asked before
// a changed record is replaced or the program ends.
#pragma once

#include <cstdint>

#include "files/records.h"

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
  // The file holds a record under the record's number that it does not
  // stand for (it was renumbered, or took another's contents): a save
  // would replace that record.
  bool (*replacesOther)();
  Vnum (*vnum)();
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
  // The records of the file, and why its last one is kept (nullptr: it may go).
  const int& total;
  const char* lastKept;
};
RecordKind RoomKind();
RecordKind MobileKind();

// Before a save that would replace another record: SAVE's question whether
// to erase it, the default keeping it. True when the save may go on.
bool MayReplace(const RecordKind& k);

}  // namespace rk
