/*
 * Finds records by number across a world's files and tells which file a save acts on. The lookups
 * and FileToWrite go through FindRecord, which leaves its hit in world.found so that the next call
 * for the same number can skip the search. In a world directory, hits and the files picked for new
 * records also move to the end of world.used, from whose front files are closed. That list holds
 * addresses of elements of world.files, so those vectors must not grow or move once lookups have
 * begun.
 */
#include "files/world.h"

#include <algorithm>
#include <utility>

#include "formats/mobile_reader.h"
#include "formats/room_reader.h"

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
  // The floor of 1 keeps the file just noted open even when keepOpen is 0.
  while (used.size() > std::max<size_t>(world.keepOpen, 1)) {
    CloseDataFile(used.front()->data);
    used.erase(used.begin());
  }
}

}  // namespace

RecordAt FindRecord(World& world, RecordType type, Vnum vnum) {
  std::vector<RecordFile>& files = FilesOf(world, type);
  // The remembered hit is checked again before use, since the file list or the index may have
  // changed. Entry 0 means nowhere, so a real entry starts at 1, and FindEntry must still give
  // this same entry for the number.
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

WritePlace FileForNew(World& world, RecordType type, Vnum vnum) {
  if (!IsDirectoryWorld(world)) return WritePlace{Status{}, &FileOf(world, type)};
  const ZoneRange* zone = ZoneHolding(world.zones, vnum);
  if (!zone) return WritePlace{Refused(NoZoneText(world.zones, vnum))};
  // Files belong together by base name: for a zone read from "zon/30.zon" the base is "30", which
  // picks "wld/30.wld" among the world files.
  for (RecordFile& f : FilesOf(world, type))
    if (ZoneBase(f.data.path) == zone->base) {
      NoteUse(world, f);  // a save opens it
      return WritePlace{Status{}, &f};
    }
  return WritePlace{Refused(ZoneText(*zone) + " has no file in " + WorldKindOf(type).folder + "/")};
}

WritePlace FileToWrite(World& world, RecordType type, Vnum vnum) {
  // A record already held is saved back where it stands, even when its number lies in another
  // zone's range.
  if (RecordAt at = FindRecord(world, type, vnum)) return WritePlace{Status{}, at.file, at.entry};
  return FileForNew(world, type, vnum);
}

size_t ZoneFilesKeptOpen(size_t openFileLimit) {
  // Testing before subtracting keeps the unsigned difference from wrapping. A limit of 10 gives 0
  // and so 2 files, 100 gives 84, and 1024 gives 1008, cut to 256.
  const size_t room = openFileLimit > kOtherOpenFiles ? openFileLimit - kOtherOpenFiles : 0;
  return std::clamp<size_t>(room, 2, kOpenZoneFiles);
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

namespace {

template <typename Record, typename Parse>
FoundRecord<Record> FindParsed(World& world, RecordType type, Vnum vnum, Parse parse) {
  FoundRecord<Record> found;
  const RecordAt at = FindRecord(world, type, vnum);
  if (!at) return found;
  RecordRead r = ReadRecord(*at.file, at.entry);
  // A failed read leaves the record empty as a missing one does; the filled `lost` is what tells
  // the two apart.
  if (!r.status) {
    found.lost = FileFailure{at.file->data.path, std::move(r.status)};
    return found;
  }
  found.record = parse(std::string_view(r.bytes));
  return found;
}

}  // namespace

FoundRecord<ObjectRecord> FindObject(World& world, Vnum vnum) {
  return FindParsed<ObjectRecord>(world, RecordType::Object, vnum,
                                  [](std::string_view bytes) {
                                    ObjectRecord o;
                                    ParseObject(bytes, o);
                                    return o;
                                  });
}

FoundRecord<Mobile> FindMobileRecord(World& world, Vnum vnum) {
  return FindParsed<Mobile>(world, RecordType::Mobile, vnum, [](std::string_view bytes) {
    Mobile m;
    ParseMobile(bytes, m);
    return m;
  });
}

FoundRecord<Room> FindRoomRecord(World& world, Vnum vnum) {
  return FindParsed<Room>(world, RecordType::Room, vnum, [](std::string_view bytes) {
    Room r;
    (void)ParseRoom(bytes, r);
    return r;
  });
}

}  // namespace rk
