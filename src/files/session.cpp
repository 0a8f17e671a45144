#include "files/session.h"

#include <algorithm>

namespace rk {

std::vector<RecordFile>& FilesOf(World& world, RecordType type) { return world.files[TypeSlot(type)]; }

RecordFile& FileOf(World& world, RecordType type) {
  std::vector<RecordFile>& files = FilesOf(world, type);
  if (files.empty()) files.emplace_back(type, std::string());
  return files.front();
}

namespace {

// A directory of hundreds of zone files keeps open only the ones used last.
void NoteUse(World& world, RecordFile& f) {
  std::vector<RecordFile*>& used = world.used;
  if (!used.empty() && used.back() == &f) return;
  const auto at = std::find(used.begin(), used.end(), &f);
  if (at != used.end()) used.erase(at);
  used.push_back(&f);
  while (used.size() > std::max<size_t>(world.keepOpen, 1)) {
    CloseDataFile(used.front()->data);
    used.erase(used.begin());
  }
}

}  // namespace

size_t ZoneFilesKeptOpen(size_t openFileLimit) {
  const size_t room = openFileLimit > kOtherOpenFiles ? openFileLimit - kOtherOpenFiles : 0;
  return std::clamp<size_t>(room, 2, kOpenZoneFiles);
}

RecordAt FindRecord(World& world, RecordType type, Vnum vnum) {
  std::vector<RecordFile>& files = FilesOf(world, type);
  if (const std::optional<World::Found>& m = world.found; m && m->type == type && m->vnum == vnum &&
                                                          m->file < files.size()) {
    RecordFile& f = files[m->file];
    if (m->entry > 0 && static_cast<size_t>(m->entry) < f.index.size() && f.index[m->entry].vnum == vnum &&
        FindEntry(f, vnum) == m->entry) {
      if (IsDirectoryWorld(world)) NoteUse(world, f);
      return RecordAt{&f, m->entry};
    }
  }
  world.found.reset();
  for (RecordFile& f : files) {
    // Most files of a world directory hold no such number, as their range
    // says (FindEntry's own first test, here without a call for each file).
    const Lookup& lk = f.lookup;
    if (lk.built && lk.size == f.index.size() && (vnum < lk.low || vnum > lk.high)) continue;
    if (const int e = FindEntry(f, vnum)) {
      if (IsDirectoryWorld(world)) NoteUse(world, f);
      world.found = World::Found{type, vnum, static_cast<size_t>(&f - files.data()), e};
      return RecordAt{&f, e};
    }
  }
  return RecordAt{};
}

RecordFile& FileFor(World& world, RecordType type, Vnum vnum) {
  if (RecordAt at = FindRecord(world, type, vnum)) return *at.file;
  return FileOf(world, type);
}

RecordFile* FileForNew(World& world, RecordType type, Vnum vnum, std::string& why) {
  if (!IsDirectoryWorld(world)) return &FileOf(world, type);
  const ZoneRange* zone = ZoneHolding(world.zones, vnum);
  if (!zone) {
    why = NoZoneText(world.zones, vnum);
    return nullptr;
  }
  for (RecordFile& f : FilesOf(world, type)) {
    if (ZoneBase(f.data.path) == zone->base) {
      NoteUse(world, f);  // a save opens it
      return &f;
    }
  }
  why = ZoneText(*zone) + " has no file in " + WorldKindOf(type).folder + "/";
  return nullptr;
}

RecordFile* FileToWrite(World& world, RecordType type, Vnum vnum, std::string& why) {
  if (RecordAt at = FindRecord(world, type, vnum)) return at.file;
  return FileForNew(world, type, vnum, why);
}

std::optional<int32_t> ZoneNumberFor(const World& world, Vnum vnum) {
  if (!IsDirectoryWorld(world)) return std::nullopt;
  const ZoneRange* zone = ZoneHolding(world.zones, vnum);
  return zone ? std::optional<int32_t>(zone->number) : std::nullopt;
}

int RecordCount(World& world, RecordType type) {
  int n = 0;
  for (const RecordFile& f : FilesOf(world, type)) n += f.total;
  return n;
}

Session::~Session() {
  Unlock(world.lock);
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
