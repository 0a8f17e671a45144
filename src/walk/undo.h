// UNDO, REDO and HISTORY over the session's steps (files/journal.h). Each
// command line is a step when it changes a current record or rewrites a
// data file: the command table opens it before the handler and closes it
// after. A save joins the step whose changes it writes, so that UNDO of
// that step takes the save back with it; a rewrite of a step already saved
// is taken back by rewriting the file, at once, through its backup.
#pragma once

#include <any>
#include <array>
#include <string>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

// Whether an image can be put back: the reason when not, and whether what
// refused it (a file changed by another program) was read again.
struct Readiness {
  Status status;
  bool readAgain = false;
};

// A kind of record as the journal sees it: its words, and the current
// record taken (a copy, with its number and marks) and put back. A row per
// kind of the journal (kJournalTypes: the record types, then the zones).
struct JournalKind {
  RecordType type;
  const char* one;   // "Location"
  const char* many;  // "Locations"
  RecordImage (*take)(const Session& s);
  void (*put)(Session& s, const RecordImage& image);
  // Whether the image can be put back once the step's files are rewritten,
  // asked before anything is done (nullptr: always); the reason when not.
  Readiness (*ready)(Session& s, const Step& step, const RecordImage& image);
  // A rewrite of its files adds, removes or replaces whole records (a
  // zone's rewrite changes lines of the zone).
  bool wholeRecords;
};
extern const std::array<JournalKind, kJournalTypes> kJournalKinds;

// The command's step, opened before its handler runs and closed after: a
// step when the command touched a current record or rewrote a file.
void BeginStep(Session& s, const std::string& line);
void EndStep(Session& s);

// A save of the current record of the kind wrote `edit` into file f: it
// joins the step whose unsaved changes it writes (the newest of them), or
// the command's own step.
// `file` is the record file's name, or the zone file's as shown.
void NoteSave(Session& s, RecordType type, Vnum vnum, const std::string& file, const RangeEdit& edit);
// Any other rewrite (a purge, DIG's and DOOR's saves): the command's step.
void NoteRewrite(Session& s, RecordType type, Vnum vnum, const std::string& file, const RangeEdit& edit, bool purge);

// Takes back the last step in effect (puts back the first undone); false,
// having said why, when there is none or its files refuse.
bool UndoStep(Session& s);
bool RedoStep(Session& s);

// UNDO [<n>], REDO [<n>], HISTORY.
void UndoCommand(Session& s, Words& w);
void RedoCommand(Session& s, Words& w);
void HistoryCommand(Session& s, Words& w);

}  // namespace rk
