// The zones' reset commands told in words, with the names of the records
// they name ("load the cityguard (3060) in The Temple Square (3005), at
// most 2"), for STAT ZONE, STAT MOBILE and STAT OBJECT.
#pragma once

#include <string>

#include "files/session.h"

namespace rk {

// What the command does, in words.
std::string ResetInWords(Session& s, const ResetCommand& c);
// The same as a line of the tree shows it: the room left out where the
// tree names it above (`namesRoom` false), and for M and O the copies in
// the world beside the max ("2 of max 5") when `copies` is not negative.
struct ResetWording {
  bool namesRoom = true;
  int copies = -1;
};
std::string ResetInWords(Session& s, const ResetCommand& c, const ResetWording& how);
// What the boot made of it: "" when it was done, else a note in brackets.
std::string ResetResultNote(ResetResult r);
// "worn on its body", "held", ...: where an E reset puts an object.
std::string WearPlace(int32_t position);
// "Zone 30 line 12": where a reset command stands.
std::string ResetPlace(const Session& s, const ResetRef& ref);
// "the cityguard (3060)", "a rusty key (3012)", "The Temple Square (3005)".
std::string NamedMobile(Session& s, int32_t vnum);
std::string NamedObject(Session& s, int32_t vnum);
std::string NamedRoom(Session& s, int32_t vnum);

}  // namespace rk
