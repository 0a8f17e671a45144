/*
 * Prints and searches what the zone resets leave in the current room, and gives display names for
 * record numbers. LoadsHere brings the zone outcome up to date and returns this room's lists,
 * which hold positions in that outcome. ObjectAt and MobileAt turn a position into a vnum, whose
 * record is then looked up in the world. LoadsHere must therefore run before either of them.
 */
#include "walk/room_contents.h"

#include "talk/console_utils.h"
#include "talk/errors.h"
#include "platform/console.h"
#include "walk/room_display.h"

namespace rk {

namespace {

// The zones are parsed and run on the first look, as far as this room needs.
const RoomLoads* LoadsHere(Session& s) { return LoadsIn(ZonesHere(s).outcome, s.room.vnum); }

// Here k is a position in the outcome's list, not a vnum, and it is not range-checked.
int32_t ObjectAt(const Session& s, int k) { return s.zones.outcome.objects[static_cast<size_t>(k)].vnum; }
int32_t MobileAt(const Session& s, int k) { return s.zones.outcome.mobiles[static_cast<size_t>(k)].vnum; }

}  // namespace

void ShowRoomContents(Session& s) {
  const RoomLoads* here = LoadsHere(s);
  if (!here) return;
  SetColor(NormalColor);
  // A reset may name an object that has no record; it is passed over without a message.
  for (int k : here->objects)
    if (const auto o = RecordOrEnd(FindObject(s.world, ObjectAt(s, k)))) PrintTextBlock(o->longDesc);
  SetColor(HighColor);
  for (int k : here->mobiles)
    if (const auto m = RecordOrEnd(FindMobileRecord(s.world, MobileAt(s, k)))) PrintTextBlock(m->longDesc);
  SetColor(NormalColor);
}

bool LookAtContents(Session& s, const std::string& word) {
  const RoomLoads* here = LoadsHere(s);
  if (!here) return false;
  for (int k : here->objects) {
    const auto o = RecordOrEnd(FindObject(s.world, ObjectAt(s, k)));
    if (!o || !MatchKeyword(o->keywords, word)) continue;
    // Extra descriptions are tried only once the object's own keywords hold the word, and the
    // first match ends the search.
    for (const ExtraDesc& x : o->extras) {
      if (MatchKeyword(x.keywords, word)) {
        PrintTextBlock(x.description);
        return true;
      }
    }
    PrintTextBlock(o->longDesc);
    return true;
  }
  for (int k : here->mobiles) {
    const auto m = RecordOrEnd(FindMobileRecord(s.world, MobileAt(s, k)));
    if (!m || !MatchKeyword(m->keywords, word)) continue;
    PrintTextBlock(TextBlockEmpty(m->description) ? m->longDesc : m->description);
    return true;
  }
  return false;
}

std::string ObjectName(Session& s, int32_t vnum) {
  const auto o = RecordOrEnd(FindObject(s.world, vnum));
  return o ? o->shortDesc : "(no such object)";
}

std::string MobileName(Session& s, int32_t vnum) {
  const auto m = RecordOrEnd(FindMobileRecord(s.world, vnum));
  return m ? m->shortDesc : "(no such mobile)";
}

std::string RoomName(Session& s, int32_t vnum) {
  // The current room answers from memory, so a new name shows before it is saved.
  if (vnum == s.room.vnum) return s.room.name;
  const auto r = RecordOrEnd(FindRoomRecord(s.world, vnum));
  return r ? r->name : "(no such location)";
}

}  // namespace rk
