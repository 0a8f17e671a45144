// The current zone as a builder changes it from the prompt: LOAD and
// UNLOAD of this location's mobiles and objects, a door's starting state
// (DOOR ... CLOSED / LOCKED), SAVE ZONE, and the question asked before a
// changed zone is left. Every change goes through ChangeZone (files/session),
// so the resets run again and what is walked follows at once.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"
#include "walk/undo.h"

namespace rk {

// LOAD MOBILE <Mobile#> [<max>], LOAD OBJECT <Object#> [<max>].
void LoadCommand(Session& s, Words& w);
// UNLOAD [MOBILE|OBJECT] <Mobile#/Object#>.
void UnloadCommand(Session& s, Words& w);

// The starting state (0 open, 1 closed, 2 locked) of the doors of the
// given (location, direction) sides, by D commands of the current zone;
// the kept states of those doors are forgotten so that they start anew.
// Says why when refused; true when set.
bool SetDoorStarts(Session& s, const std::vector<std::pair<int32_t, int>>& sides, int32_t state);

// SAVE ZONE.
void SaveZoneCommand(Session& s);
// The question before a changed zone is left: a "no" gives the changes up
// (the zone is read again from its file), a failed save asks again.
void OfferZoneSave(Session& s);
// Asks it when location `to` lies outside the changed zone.
void LeaveZoneFor(Session& s, int32_t to);

// The zones' row of the journal (walk/undo): the changed zone taken (a
// copy, its place and number; nothing when no zone is changed, the zones
// then being as their files hold them) and put back. Putting it back runs
// the resets again, and the doors whose D commands it changes forget the
// states they were left in. Ready: a zone that was not changed becomes
// changed again only while its file holds it as read.
RecordImage TakeZoneImage(const Session& s);
void PutZoneImage(Session& s, const RecordImage& image);
Readiness ZoneImageReady(Session& s, const Step& step, const RecordImage& image);

}  // namespace rk
