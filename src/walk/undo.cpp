/*
 * Turns what a command changed into a journal step, and moves the session back and forth over
 * those steps. BeginStep copies the current records; while the handler runs, touches and file
 * edits gather in the open step; EndStep pairs the copies with the records as left and appends the
 * step. Steps below `done` are in effect, those from `done` on are undone. Undo and redo ask first
 * whether the zone image can return, then plan the file rewrites, write them, and at last put the
 * images back and move `done`. A save may instead be added to an earlier step whose changes it
 * wrote.
 */
#include "walk/undo.h"

#include <algorithm>
#include <optional>

#include "core/text_utils.h"
#include "platform/console.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "walk/room_display.h"
#include "walk/saves.h"
#include "walk/doors.h"
#include "walk/zone_changes.h"
#include "files/zone_saving.h"

namespace rk {

namespace {

// The member pointer picks which current record of the session is copied, so one template serves
// the three record kinds; the zone has its own function.
template <typename Record, Record Session::*member, RecordType type>
RecordImage Take(const Session& s) {
  return RecordImage{s.*member, KindOf(type).vnum(s), MarksOf(s, type)};
}

template <typename Record, Record Session::*member, RecordType type>
void Put(Session& s, const RecordImage& image) {
  // The cast throws when the image holds another record type, so an image must go back through the
  // same row that took it.
  s.*member = std::any_cast<const Record&>(image.record);
  MarksOf(s, type) = image.marks;
}

}  // namespace

// RowOf indexes this table by TypeSlot, so each row must stand at the slot of its type. The order
// also sets the order of a step's memory changes and of the kinds in RecordsText.
const std::array<JournalKind, kJournalTypes> kJournalKinds = {{
    {RecordType::Room, "Location", "Locations", Take<Room, &Session::room, RecordType::Room>,
     Put<Room, &Session::room, RecordType::Room>, nullptr, true},
    {RecordType::Mobile, "Mobile", "Mobiles", Take<Mobile, &Session::mobile, RecordType::Mobile>,
     Put<Mobile, &Session::mobile, RecordType::Mobile>, nullptr, true},
    {RecordType::Object, "Object", "Objects", Take<ObjectRecord, &Session::object, RecordType::Object>,
     Put<ObjectRecord, &Session::object, RecordType::Object>, nullptr, true},
    {RecordType::Zone, "Zone", "Zones", TakeZoneImage, PutZoneImage, ZoneImageReady, false},
}};

namespace {

const JournalKind& RowOf(RecordType t) { return kJournalKinds[TypeSlot(t)]; }

RecordImage TakeImage(const Session& s, RecordType t) { return RowOf(t).take(s); }

void PutImage(Session& s, RecordType t, const RecordImage& image) { RowOf(t).put(s, image); }

// Steps undone are REDO's only while nothing else has changed: a new step
// or a rewrite drops them.
void DropRedo(Journal& j) { j.steps.erase(j.steps.begin() + static_cast<std::ptrdiff_t>(j.done), j.steps.end()); }

// The steps in effect whose unsaved changes of the kind lead to the record
// numbered vnum, newest first, back to a change already in the file.
std::vector<uint64_t> UnsavedChain(Journal& j, RecordType type, Vnum vnum) {
  // Walks back from the last step in effect. With steps 4 and 7 both changing location 3001
  // unsaved, a save of 3001 gives {7, 4}.
  std::vector<uint64_t> chain;
  Vnum at = vnum;
  for (size_t i = j.done; i-- > 0;) {
    const MemoryChange* m = ChangeOf(j.steps[i], type);
    if (!m) continue;
    // A saved change, or one that left a different record current, ends the chain: what lies
    // before it is not part of what this save writes.
    if (m->saved || m->after.vnum != at) break;
    chain.push_back(j.steps[i].id);
    // Goes on with the number the record had before this change, so a step that turned 3001 into
    // 3050 still links to the earlier changes of 3001.
    at = m->before.vnum;
  }
  return chain;
}

// A step after `target` (or the command's own) rewrote the same file: a
// save joined to the target would be taken back out of order.
bool EditedSince(const Journal& j, const Step& target, const FileEdit& e) {
  auto same = [&e](const Step& st) {
    return std::any_of(st.edits.begin(), st.edits.end(),
                       [&e](const FileEdit& o) { return o.type == e.type && o.file == e.file; });
  };
  // Edits of the running command count as later than any finished step.
  if (same(j.open.step)) return true;
  bool after = false;
  for (size_t i = 0; i < j.done; ++i) {
    if (after && same(j.steps[i])) return true;
    // Set after the comparison above, so the target's own edits of the file do not count against
    // it.
    if (j.steps[i].id == target.id) after = true;
  }
  return false;
}

}  // namespace

void BeginStep(Session& s, const std::string& line) {
  Journal& j = s.journal;
  j.open = OpenStep{};
  j.open.active = true;
  // Ids keep naming the same step when undone steps are dropped and their positions are taken by
  // new ones; `covers` refers to steps by id.
  j.open.step.id = j.nextId++;
  j.open.step.what = line;
  // The handler's changes are not known yet, so every kind is copied; EndStep uses just the copies
  // of the kinds that were touched.
  for (const JournalKind& k : kJournalKinds) j.open.start[TypeSlot(k.type)] = TakeImage(s, k.type);
}

void EndStep(Session& s) {
  Journal& j = s.journal;
  if (!j.open.active) return;
  OpenStep o = std::move(j.open);
  // The open step is reset at once, so a second EndStep, or a note made outside a command, finds
  // none active and does nothing.
  j.open = OpenStep{};
  Step step = std::move(o.step);
  for (const JournalKind& k : kJournalKinds) {
    const size_t t = TypeSlot(k.type);
    if (!o.touched[t]) continue;
    MemoryChange m{k.type, std::move(o.start[t]), TakeImage(s, k.type)};
    m.saved = m.after.marks.saved;
    m.written = std::any_of(step.edits.begin(), step.edits.end(),
                            [&k](const FileEdit& e) { return e.type == k.type; });
    step.memory.push_back(std::move(m));
  }
  // Leaving before DropRedo matters: a command that touched and rewrote nothing keeps the undone
  // steps available to REDO.
  if (step.memory.empty() && step.edits.empty()) return;
  DropRedo(j);
  j.steps.push_back(std::move(step));
  j.done = j.steps.size();
}

void NoteSave(Session& s, RecordType type, Vnum vnum, const std::string& file, const RangeEdit& edit) {
  Journal& j = s.journal;
  if (!j.open.active) return;
  DropRedo(j);
  FileEdit fe{type, file, vnum, false, edit};
  const std::vector<uint64_t> chain = UnsavedChain(j, type, vnum);
  // When this command has already touched the kind, its own changes are in what is saved, so the
  // edit stays with the open step. Otherwise it goes to the newest step of the chain.
  Step* target = j.open.touched[TypeSlot(type)] || chain.empty() ? nullptr : StepById(j, chain.front());
  if (target && EditedSince(j, *target, fe)) target = nullptr;
  Step& to = target ? *target : j.open.step;
  // The one file edit wrote the whole chain. With chain {7, 4} and the edit joined to 7, step 4
  // goes into its `covers`, so undoing 7 marks 4 as unsaved again. If the edit stays with the open
  // step, both 7 and 4 are covered.
  for (const uint64_t id : chain) {
    MemoryChange* m = ChangeOf(*StepById(j, id), type);
    m->saved = m->written = true;
    if (id != to.id) to.covers.push_back(Covered{id, type});
  }
  to.edits.push_back(std::move(fe));
  if (!target) {
    // Makes EndStep record the memory change too, with the image taken at BeginStep as its
    // "before".
    TouchRecord(j, type, vnum);
    return;
  }
  // What the step left is now the record as saved.
  MemoryChange* m = ChangeOf(*target, type);
  // REDO puts this image back after writing the edit again, so it must match the record at the
  // save and carry default marks, not those of an unsaved change.
  m->after = TakeImage(s, type);
  m->after.marks = RecordMarks{};
  AddRecordRef(*target, type, vnum);
}

void NoteRewrite(Session& s, RecordType type, Vnum vnum, const std::string& file, const RangeEdit& edit, bool purge) {
  Journal& j = s.journal;
  if (!j.open.active) return;
  DropRedo(j);
  j.open.step.edits.push_back(FileEdit{type, file, vnum, purge, edit});
  TouchRecord(j, type, vnum);
}

namespace {

// "Location 3001", "Locations 3001, 3050; Mobile 3000".
std::string RecordsText(std::vector<StepRecord> refs) {
  std::sort(refs.begin(), refs.end(), [](const StepRecord& a, const StepRecord& b) { return a.vnum < b.vnum; });
  std::string text;
  for (const JournalKind& k : kJournalKinds) {
    std::string numbers;
    int count = 0;
    for (const StepRecord& r : refs) {
      if (r.type != k.type) continue;
      numbers += (count++ ? ", " : " ") + std::to_string(r.vnum);
    }
    if (count) text += (text.empty() ? "" : "; ") + std::string(count > 1 ? k.many : k.one) + numbers;
  }
  return text;
}

// The edits of a step in one data file, and the rewrite planned for them.
struct FileWork {
  RecordFile* file = nullptr;  // none for a zone file
  RecordType type = RecordType::Room;
  std::string name;
  // These point into the step's own list, so the step must stay unaltered while the work is in
  // use.
  std::vector<const FileEdit*> edits;
  EditPlan plan;
};

RecordFile* OpenFileNamed(Session& s, RecordType type, const std::string& name) {
  for (RecordFile& f : FilesOf(s.world, type))
    if (f.name == name) return &f;
  return nullptr;
}

// Edits of the same file are gathered in their recorded order, so that one plan and one rewrite
// cover them together.
std::vector<FileWork> FilesOfStep(Session& s, const Step& st) {
  std::vector<FileWork> work;
  for (const FileEdit& e : st.edits) {
    auto it = std::find_if(work.begin(), work.end(),
                           [&e](const FileWork& w) { return w.type == e.type && w.name == e.file; });
    if (it == work.end()) {
      RecordFile* file = e.type == RecordType::Zone ? nullptr : OpenFileNamed(s, e.type, e.file);
      work.push_back(FileWork{file, e.type, e.file, {}, {}});
      // The push_back may have moved the vector's storage, so the iterator is taken anew.
      it = work.end() - 1;
    }
    it->edits.push_back(&e);
  }
  return work;
}

std::vector<StepRecord> RefsOf(const FileWork& w) {
  std::vector<StepRecord> refs;
  for (const FileEdit* e : w.edits)
    if (std::find(refs.begin(), refs.end(), StepRecord{e->type, e->vnum}) == refs.end())
      refs.push_back(StepRecord{e->type, e->vnum});
  std::sort(refs.begin(), refs.end(), [](const StepRecord& a, const StepRecord& b) { return a.vnum < b.vnum; });
  return refs;
}

// What the rewrite did to a record, as the first edit of it tells.
const char* DoneWord(const FileEdit& e, bool undo) {
  if (!RowOf(e.type).wholeRecords) return undo ? " written back to " : " written again to ";
  // An edit that removed nothing had added the record, so undoing it takes the record out; one
  // that inserted nothing was a purge, so undoing it puts the record back.
  if (undo) return e.edit.removed.empty() ? " taken out of " : e.edit.inserted.empty() ? " put back into " : " written back to ";
  return e.edit.inserted.empty() ? " purged again from " : " written again to ";
}

void TellRecordsWritten(const FileWork& w, bool undo) {
  for (const StepRecord& r : RefsOf(w)) {
    // The search cannot fail, since RefsOf built its list from these same edits. The number alone
    // is enough, as they share one type.
    const FileEdit* first = *std::find_if(w.edits.begin(), w.edits.end(),
                                          [&r](const FileEdit* e) { return e->vnum == r.vnum; });
    WriteLn(std::string(RowOf(r.type).one) + " " + std::to_string(r.vnum) + DoneWord(*first, undo) + w.name + ".");
  }
}

// The plan of one file's rewrite: a record file's, or a zone file's.
bool PlanFile(Session& s, FileWork& w, bool undo) {
  const char* verb = undo ? "UNDO" : "REDO";
  const bool zone = w.type == RecordType::Zone;
  // Zone files have no RecordFile here, so a null pointer means a closed file just for the other
  // kinds.
  if (!zone && !w.file) {
    WriteLn(std::string(verb) + " refused: " + w.name + " is no longer open. Nothing done.");
    return false;
  }
  std::vector<const RangeEdit*> edits;
  for (const FileEdit* e : w.edits) edits.push_back(&e->edit);
  w.plan = zone ? PlanZoneEdits(s.world, s.zones, w.name, edits, undo) : PlanEdits(*w.file, edits, undo);
  EndIfLost(w.plan.lost);
  if (w.plan.status) return true;
  WriteLn(std::string(verb) + " refused: " + w.plan.status.message + " (" + RecordsText(RefsOf(w)) + ").");
  if (w.plan.reindexed) WriteLn("It has been read again.");
  WriteLn("Nothing done.");
  return false;
}

// Whether every image the step puts back can be put, asked before any file
// is written.
bool ImagesReady(Session& s, const Step& st, bool undo) {
  for (const MemoryChange& m : st.memory) {
    const JournalKind& k = RowOf(m.type);
    if (!k.ready) continue;
    if (const Readiness r = k.ready(s, st, undo ? m.before : m.after); !r.status) {
      std::vector<StepRecord> refs;
      // Names the records of the refused kind alone, not the others the step changed.
      for (const StepRecord& ref : st.records)
        if (ref.type == m.type) refs.push_back(ref);
      WriteLn(std::string(undo ? "UNDO" : "REDO") + " refused: " + r.status.message + " (" + RecordsText(refs) + ").");
      if (r.readAgain) WriteLn("It has been read again.");
      WriteLn("Nothing done.");
      return false;
    }
  }
  return true;
}

// Plans the rewrite of every file the step wrote, and only when all of
// them hold what the step left (undo) or found (redo) writes them.
bool RewriteFiles(Session& s, const Step& st, bool undo) {
  const char* verb = undo ? "UNDO" : "REDO";
  if (!ImagesReady(s, st, undo)) return false;
  std::vector<FileWork> work = FilesOfStep(s, st);
  // Planning is finished for the whole list before the first write, so a refusal for the second
  // file leaves the first as it was.
  for (FileWork& w : work)
    if (!PlanFile(s, w, undo)) return false;
  for (FileWork& w : work) {
    const RewriteResult r = w.type == RecordType::Zone ? RewriteZonePlanned(s.world, s.zones, w.name, w.plan)
                                                       : RewritePlanned(*w.file, w.plan);
    EndIfLost(r.lost);
    if (!r.status) {
      ReportFileFailure(std::string(verb) + " failed: ", r.status.err);
      return false;
    }
    TellRecordsWritten(w, undo);
    ReportSave(s.settings, r);
  }
  return true;
}

// The changes of other steps a step's save wrote are in the file, or not.
void MarkCovered(Journal& j, const Step& st, bool saved) {
  // A covered step may no longer be in the journal, hence the null checks.
  for (const Covered& c : st.covers)
    if (Step* other = StepById(j, c.step))
      if (MemoryChange* m = ChangeOf(*other, c.type)) m->saved = m->written = saved;
}

}  // namespace

bool UndoStep(Session& s) {
  Journal& j = s.journal;
  if (j.done == 0) {
    WriteLn("There is nothing to undo.");
    return false;
  }
  const Step& st = j.steps[j.done - 1];
  WriteLn("Undoing: " + st.what + " (" + RecordsText(st.records) + ").");
  // Files come before memory: on a refusal the current records, the marks and `done` stay as they
  // were.
  if (!RewriteFiles(s, st, true)) return false;
  // Runs opposite to EndStep's order, so the zone goes back first and the locations last.
  for (auto m = st.memory.rbegin(); m != st.memory.rend(); ++m) PutImage(s, m->type, m->before);
  // Door states follow the zone's commands, and are applied once all images are in place.
  if (ChangeOf(st, RecordType::Zone)) ApplyDoorStates(s);
  MarkCovered(j, st, false);
  --j.done;
  return true;
}

bool RedoStep(Session& s) {
  Journal& j = s.journal;
  if (j.done == j.steps.size()) {
    WriteLn("There is nothing to redo.");
    return false;
  }
  // The step at `done` is the oldest undone one, so repeated REDOs replay steps in the order they
  // were made.
  const Step& st = j.steps[j.done];
  WriteLn("Redoing: " + st.what + " (" + RecordsText(st.records) + ").");
  if (!RewriteFiles(s, st, false)) return false;
  for (const MemoryChange& m : st.memory) PutImage(s, m.type, m.after);
  if (ChangeOf(st, RecordType::Zone)) ApplyDoorStates(s);
  MarkCovered(j, st, true);
  ++j.done;
  return true;
}

namespace {

// UNDO's and REDO's count: 1 without one; nothing (said why) when the
// word is not a count of 1 or more.
std::optional<int> CountOf(Words& w, const char* syntax) {
  const std::string word = NextWord(w);
  if (word.empty()) return 1;
  const std::optional<int32_t> n = ParseNumber32(word);
  if (n && *n >= 1) return *n;
  WriteLn(syntax);
  return std::nullopt;
}

const char* StateOf(const Step& st) {
  bool written = !st.edits.empty();
  for (const MemoryChange& m : st.memory) {
    // One unsaved change is enough to call the whole step unsaved.
    if (!m.saved) return "not saved";
    written = written || m.written;
  }
  return written ? "saved" : "nothing to save";
}

}  // namespace

namespace {

// Takes back (puts back) up to n steps; the location is shown again when
// one of them changed it or its zone.
void Walk(Session& s, Words& w, bool undo) {
  const std::optional<int> n = CountOf(w, undo ? "Syntax: UNDO [<number of steps>]" : "Syntax: REDO [<number of steps>]");
  bool room = false;
  for (int i = 0; n && i < *n; ++i) {
    Journal& j = s.journal;
    // With nothing to undo this wraps to the largest size_t; the bounds test below then skips the
    // lookup, and UndoStep tells the user.
    const size_t at = undo ? j.done - 1 : j.done;
    // Must be asked before the step runs, because running it moves `done`.
    const bool touchesRoom =
        at < j.steps.size() && (ChangeOf(j.steps[at], RecordType::Room) || ChangeOf(j.steps[at], RecordType::Zone));
    if (!(undo ? UndoStep(s) : RedoStep(s))) break;
    room = room || touchesRoom;
  }
  // The location is shown once for the whole walk: UNDO 5 with two steps in effect takes back
  // both, says there is nothing more, then shows it.
  if (!room) return;
  CompactNewline(s.settings);
  ShowRoom(s);
}

}  // namespace

void UndoCommand(Session& s, Words& w) { Walk(s, w, true); }
void RedoCommand(Session& s, Words& w) { Walk(s, w, false); }

void HistoryCommand(Session& s, Words&) {
  const Journal& j = s.journal;
  if (j.steps.empty()) {
    WriteLn("No changes in this session yet.");
    return;
  }
  PagedListing([&](Pager& pager) {
    if (!MoreLines(pager)) return;
    WriteLn("Steps of this session, newest first:");
    for (size_t i = j.steps.size(); i-- > 0;) {
      if (!MoreLines(pager)) return;
      const Step& st = j.steps[i];
      std::string number = std::to_string(i + 1);
      // Pads to four columns, 12 becoming "  12"; the size test keeps the unsigned subtraction
      // from wrapping for longer numbers.
      number.insert(0, number.size() < 4 ? 4 - number.size() : 0, ' ');
      // The position against `done` decides first, since an undone step's saved marks say nothing
      // about the present.
      const std::string state = i >= j.done ? "undone (REDO)" : StateOf(st);
      WriteLn(number + "  " + Cut(st.what, 30) + ": " + RecordsText(st.records) + ", " + state + ".");
    }
  });
}

}  // namespace rk
