/*
 * Makes new objects as the session's current object. Both commands check that the world has an
 * object file, settle on a number and ask MayPlace before they touch the current object, so a
 * refusal up to there leaves it as it was. The new object is not written here; the closing message
 * names the command that does it.
 */
#include "walk/object_commands.h"

#include <optional>
#include <string>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "files/object_files.h"
#include "platform/console.h"
#include "walk/digging.h"
#include "walk/reading.h"
#include "walk/saves.h"

namespace rk {

namespace {

bool HaveObjectFile(Session& s) {
  if (!FilesOf(s.world, RecordType::Object).empty()) return true;
  WriteLn("The world has no object file.");
  return false;
}

// The number a new object is to take: the one typed (with the offset), or
// the lowest free one near the current location. Says why there is none.
std::optional<Vnum> NewObjectNumber(Session& s, Words& w, const char* syntax) {
  // Takes the next unread word, so OCOPY must have read its source number before calling this.
  const std::string word = NextWord(w);
  if (w.group == kNoWord) {
    const std::optional<int64_t> v = FreeNumberNear(s, RecordType::Object, s.room);
    return v ? std::optional<Vnum>(static_cast<Vnum>(*v)) : std::nullopt;
  }
  const std::optional<Vnum> n = ParseNumber32(word);
  if (!n || *n < 0) {
    WriteLn(syntax);
    return std::nullopt;
  }
  // The offset goes on before the lookup, so the number tested for being taken is the same one
  // that is returned.
  Vnum v = *n;
  AddOffset(s.settings.offset, v);
  if (FindObjectNumber(s, v)) {
    WriteLn("That object already exists.");
    return std::nullopt;
  }
  return v;
}

void SayMade(const char* what, Vnum vnum) { WriteLabelled({what, std::to_string(vnum), " made; SAVE OBJECT writes it."}); }

}  // namespace

ObjectRecord BlankObject(const World& world, Vnum vnum) {
  ObjectRecord o;
  o.vnum = vnum;
  o.layout = world.family == WorldFamily::kTba ? ObjectLayout::kTba : ObjectLayout::kClassic;
  return o;
}

void OcreateCommand(Session& s, Words& w) {
  if (!HaveObjectFile(s)) return;
  const std::optional<Vnum> vnum = NewObjectNumber(s, w, "Syntax: OCREATE [<Object#>]");
  if (!vnum || !MayPlace(s, RecordType::Object, *vnum)) return;
  // The change below overwrites the whole record, so the former object has to be left first.
  LeaveObject(s);
  ChangeObject(s, [&s, vnum](ObjectRecord& o) { o = BlankObject(s.world, *vnum); });
  SayMade("Empty object ", *vnum);
}

void OcopyCommand(Session& s, Words& w) {
  if (!HaveObjectFile(s)) return;
  const std::string word = NextWord(w);
  std::optional<Vnum> from = w.group == kNoWord ? std::nullopt : ParseNumber32(word);
  if (!from) {
    WriteLn("Syntax: OCOPY <from#> [<to#>]");
    return;
  }
  AddOffset(s.settings.offset, *from);
  if (!FindObjectNumber(s, *from)) {
    WriteLn("Object " + std::to_string(*from) + " not found.");
    return;
  }
  const std::optional<Vnum> to = NewObjectNumber(s, w, "Syntax: OCOPY <from#> [<to#>]");
  if (!to || !MayPlace(s, RecordType::Object, *to)) return;
  // Reading makes the source the current object, so the copy needs nothing but its new number.
  ReadObject(s, *from);
  if (s.object.vnum != *from) return;  // the offered save made it disappear
  ChangeObject(s, [to](ObjectRecord& o) { o.vnum = *to; });
  SayMade(("A copy of object " + std::to_string(*from) + " as object ").c_str(), *to);
}

}  // namespace rk
