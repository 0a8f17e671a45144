/*
 * Picks the tables that name an object, and gathers a directory world's trigger names into the
 * session.
 */
#include "files/object_files.h"

#include "files/world_files.h"
#include "platform/files.h"

namespace rk {

const ObjectTables& ObjectTablesOf(const Session& s, const ObjectRecord& object) {
  return ObjectTablesOf(ObjectNamesFamily(s.world.family, object.layout));
}

const std::vector<TriggerName>& TriggerNames(Session& s) {
  if (s.triggerNames) return *s.triggerNames;
  // Filled before the reading starts, so a world without triggers, or with unreadable files,
  // counts as read and is not tried again.
  s.triggerNames.emplace();
  if (!IsDirectoryWorld(s.world)) return *s.triggerNames;
  for (const std::string& path : ListFolder(s.world.directory, kTriggerFolder).paths) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) continue;
    std::vector<TriggerName> names = ReadTriggerNames(bytes);
    s.triggerNames->insert(s.triggerNames->end(), names.begin(), names.end());
  }
  return *s.triggerNames;
}

}  // namespace rk
