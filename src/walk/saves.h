// Saving and purging the current records as the builder sees it: SAVE and
// PURGE themselves, their texts (one table row for each kind of record),
// the messages that tell what a save or a purge did, and the question asked
// before a changed record is left. A save or a purge finds the record's
// place in the world once (FileToWrite) and acts there; a data file lost
// to the run on the way ends it.
#pragma once

#include <array>

#include "files/record_rewrite.h"
#include "files/session.h"

namespace rk {

struct RecordKind {
  RecordType type;
  // The current record of the kind: its number, the number of the file
  // record it stands for, and saving or purging it at its place.
  Vnum (*vnum)(const Session& s);
  int32_t (*savedAs)(const Session& s);
  RewriteResult (*save)(Session& s, const WritePlace& at);
  RewriteResult (*purge)(Session& s, const WritePlace& at);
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
  // Why the last record of the kind is kept (nullptr: it may go).
  const char* lastKept;
};
// The kinds a builder edits, saves and purges: locations, mobiles and
// objects, a row each in the order of RecordType.
inline constexpr int kEditedTypes = 3;
extern const std::array<RecordKind, kEditedTypes> kRecordKinds;
const RecordKind& KindOf(RecordType type);

// The lines that tell what a save did ("New size: ...", or why it failed),
// and a purge ("Purge failed: ...", nothing when it worked).
void ReportSave(const Settings& settings, const RewriteResult& r);
void ReportPurge(const Settings& settings, const RewriteResult& r);

// SAVE and PURGE of the current record of the kind: the questions, the
// save or purge, and what it did. PURGE's `tellNames`, when given, tells
// what still names the record (its kind and number) before the question.
void SaveRecordOf(Session& s, RecordType type);
using NamesTeller = void (*)(Session& s, RecordType type, Vnum vnum);
void PurgeRecordOf(Session& s, RecordType type, NamesTeller tellNames = nullptr);

// Saves (purges) the current record of the kind and tells what happened;
// true when it was written.
bool SaveCurrent(Session& s, RecordType type);
bool PurgeCurrent(Session& s, RecordType type);
// Whether a new record of this number has a file to go into (in a world
// directory: a zone that holds the number); says why not when it has none.
bool MayPlace(Session& s, RecordType type, Vnum vnum);
// A new location of a world directory takes the number of the zone its own
// number falls in (not that of the location it was made from).
void TakeZoneOfNumber(const Session& s, Room& room);
// The same for a location that is not the current one (DIG, DOOR).
bool SaveLocation(Session& s, Room& room);
bool PurgeLocation(Session& s, Room& room);

// The question before a changed or purged record is replaced. A save that
// would replace another record asks as SAVE does, keeping that record
// unless told otherwise. A save that fails or is not made asks again, so
// the changes are given up only on a "no". The record counts as saved
// afterwards.
void OfferSave(Session& s, RecordType type);

}  // namespace rk
