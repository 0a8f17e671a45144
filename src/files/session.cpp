#include "files/session.h"

namespace rk {

Session::~Session() {
  Unlock(world.lock);
  CloseTextFile(bugLog);
  CloseTextFile(helpText);
}

WorldZones& Zones(Session& s) { return ZonesOf(s.zones, s.world); }

RecordMarks& MarksOf(Session& s, RecordType type) { return s.marks[TypeSlot(type)]; }
const RecordMarks& MarksOf(const Session& s, RecordType type) { return s.marks[TypeSlot(type)]; }

void ChangeRoom(Session& s, const std::function<void(Room&)>& change) {
  change(s.room);
  MarksOf(s, RecordType::Room).saved = false;
}

void ChangeMobile(Session& s, const std::function<void(Mobile&)>& change) {
  change(s.mobile);
  MarksOf(s, RecordType::Mobile).saved = false;
}

void ChangeObject(Session& s, const std::function<void(ObjectRecord&)>& change) {
  change(s.object);
  MarksOf(s, RecordType::Object).saved = false;
}

}  // namespace rk
