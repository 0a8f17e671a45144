// STAT: the world file, the current location or the current mobile, raw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/word_reader.h"
#include "files/session.h"

namespace rk {

void StatCommand(Session& s, Words& w);
void StatWorld(Session& s);
void StatRoom(const Room& room);
// The same with each door's key named: "Key [3012] a rusty key", and the
// names of the world's family (a CircleMUD or tbaMUD world's also name the
// flags).
using KeyNamer = std::function<std::string(int32_t key)>;
void StatRoom(const Room& room, const KeyNamer& keyName, WorldFamily family = WorldFamily::kDiku);
void StatMobile(const Session& s);

// The current location with its keys named, and what the resets place
// there with their numbers.
void StatLocation(Session& s);
// Where the resets load the current mobile, and what they give it and
// make it wear; nothing for a world without zones.
void StatMobileLoads(Session& s);
// STAT OBJECT [<n>]: the current object, or object n as its file holds it,
// as STAT MOBILE shows a mobile (type, flags and values by the names of
// the world's family), and where the resets load it.
void StatObjectCommand(Session& s, Words& w);
void StatCurrentObject(Session& s);
void StatObjectLoads(Session& s, Vnum vnum);
// STAT ZONE [<n>]: the zone that holds the current location (or zone n),
// its header and its resets in words.
void StatZoneCommand(Session& s, Words& w);

}  // namespace rk
