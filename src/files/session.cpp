#include "files/session.h"

namespace rk {

std::vector<RecordFile>& FilesOf(World& world, RecordType type) { return world.files[TypeSlot(type)]; }

RecordFile& FileOf(World& world, RecordType type) {
  std::vector<RecordFile>& files = FilesOf(world, type);
  if (files.empty()) files.emplace_back(type, std::string());
  return files.front();
}

RecordAt FindRecord(World& world, RecordType type, Vnum vnum) {
  for (RecordFile& f : FilesOf(world, type))
    if (const int e = FindEntry(f, vnum)) return RecordAt{&f, e};
  return RecordAt{};
}

RecordFile& FileFor(World& world, RecordType type, Vnum vnum) {
  if (RecordAt at = FindRecord(world, type, vnum)) return *at.file;
  return FileOf(world, type);
}

int RecordCount(World& world, RecordType type) {
  int n = 0;
  for (const RecordFile& f : FilesOf(world, type)) n += f.total;
  return n;
}

Session::~Session() {
  CloseTextFile(bugLog);
  CloseTextFile(helpText);
}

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

}  // namespace rk
