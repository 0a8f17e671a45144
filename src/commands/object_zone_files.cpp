/*
 * Looks beside the world file for its object and zone files and gives them their place in the
 * index table. FindObjectsAndZones has to run first, because it sets the zone file name that
 * ReadZonesAhead copies and IndexZones tests. The future then carries the parsed zones to
 * IndexZones, which moves them into the session.
 */
#include "commands/object_zone_files.h"

#include "commands/lifecycle.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "platform/console.h"

namespace rk {

void FindObjectsAndZones(Session& s) {
  std::vector<RecordFile>& objects = FilesOf(s.world, RecordType::Object);
  objects.clear();
  s.zones = WorldZones{};
  const std::string world = FileOf(s.world, RecordType::Room).name;
  if (const std::string name = FindBesideWorld(world, kObjectFile); !name.empty()) {
    RecordFile f(RecordType::Object, name);
    // Locked beside the world and mobile files (OpenFiles), as SAVE OBJECT
    // rewrites it.
    if (OpenDataFile(f.data, f.name)) objects.push_back(std::move(f));
  }
  s.zones.fileName = FindBesideWorld(world, kZoneFile);
}

namespace {

void NoneFound(const CompanionFile& row) {
  SetColor(NormalColor);
  WriteLn(std::string("No ") + row.what + " file found.");
}

}  // namespace

std::future<ZonesRead> ReadZonesAhead(const Session& s) {
  if (s.zones.fileName.empty()) return {};
  // The name is captured by value, so the thread reads nothing of the session.
  return std::async(std::launch::async, [name = s.zones.fileName] {
    ZonesRead read;
    read.status = ReadWorldZones(name, read.zones);
    return read;
  });
}

void IndexZones(Session& s, std::future<ZonesRead>& ahead) {
  if (FilesOf(s.world, RecordType::Object).empty()) NoneFound(kObjectFile);
  const std::string name = s.zones.fileName;
  if (name.empty()) {
    NoneFound(kZoneFile);
    return;
  }
  // Waits for the thread and empties the future, so a second call would need a new read.
  ZonesRead read = ahead.get();
  if (!read.status) FatalFileError(name, read.status.err);
  s.zones = std::move(read.zones);
  WriteIndexRow(name, s.zones.count, s.zones.lastNumber, s.zones.lastHead, s.zones.size);
}

}  // namespace rk
