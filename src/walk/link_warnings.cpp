/*
 * Prints notes about exit targets and door keys that the world cannot resolve; neither function
 * returns a result, so a caller goes on the same way whether or not a note was printed.
 */
#include "walk/link_warnings.h"

#include <string>

#include "files/world.h"
#include "formats/object_reader.h"
#include "platform/console.h"
#include "talk/errors.h"

namespace rk {

void WarnOfMissingLocation(Session& s, Vnum target) {
  // The current location is exempt because a newly made one can be current before the world holds
  // it.
  if (target < 0 || target == s.room.vnum || FindRecord(s.world, RecordType::Room, target)) return;
  WriteLn("There is no location " + std::to_string(target) + " yet.");
}

void WarnOfKey(Session& s, int32_t key) {
  if (key < 0 || FilesOf(s.world, RecordType::Object).empty()) return;
  const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, key));
  if (!o) {
    WriteLn("Key " + std::to_string(key) + " names no object.");
  } else if (o->type != kItemKey) {
    WriteLn("Key " + std::to_string(key) + " is " + o->shortDesc + ", which is no key.");
  }
}

}  // namespace rk
