/*
 * Notes which records the command under way has touched, by kind and once by number, and finds a
 * step by its id or a step's change by its kind.
 */
#include "files/journal.h"

#include <algorithm>

namespace rk {

void AddRecordRef(Step& step, RecordType type, Vnum vnum) {
  const StepRecord ref{type, vnum};
  if (std::find(step.records.begin(), step.records.end(), ref) == step.records.end()) step.records.push_back(ref);
}

void TouchRecord(Journal& j, RecordType type, Vnum vnum) {
  if (!j.open.active) return;
  j.open.touched[TypeSlot(type)] = true;
  AddRecordRef(j.open.step, type, vnum);
}

// The result points into step.memory and holds only until that vector grows or shrinks.
MemoryChange* ChangeOf(Step& step, RecordType type) {
  for (MemoryChange& m : step.memory)
    if (m.type == type) return &m;
  return nullptr;
}

const MemoryChange* ChangeOf(const Step& step, RecordType type) {
  for (const MemoryChange& m : step.memory)
    if (m.type == type) return &m;
  return nullptr;
}

Step* StepById(Journal& j, uint64_t id) {
  for (Step& st : j.steps)
    if (st.id == id) return &st;
  return nullptr;
}

}  // namespace rk
