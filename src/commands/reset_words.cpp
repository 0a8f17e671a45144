/*
 * Builds an English phrase from a reset command's letter and numbers. ResetInWords puts "then "
 * before a command whose ifFlag is set, picks the wording by letter and takes the record names
 * from the session. Door states, directions, wear positions and trigger targets outside the known
 * ranges are written as numbers, so an odd zone line can still be shown.
 */
#include "commands/reset_words.h"

#include "formats/records.h"
#include "walk/room_contents.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

std::string AtMost(int32_t max) { return ", at most " + Num(max); }

const char* DoorStateWords(int32_t state) {
  switch (state) {
    case 0: return "open";
    case 1: return "closed";
    case 2: return "closed and locked";
  }
  // Null tells the caller to write the number itself, as in "to state 7".
  return nullptr;
}

std::string Direction(int32_t d) {
  return d >= 0 && d < kExitSlots ? DirectionNames[static_cast<size_t>(d)] : "direction " + Num(d);
}

}  // namespace

std::string NamedMobile(Session& s, int32_t vnum) { return MobileName(s, vnum) + " (" + Num(vnum) + ")"; }
std::string NamedObject(Session& s, int32_t vnum) { return ObjectName(s, vnum) + " (" + Num(vnum) + ")"; }
std::string NamedRoom(Session& s, int32_t vnum) { return RoomName(s, vnum) + " (" + Num(vnum) + ")"; }

std::string WearPlace(int32_t position) {
  // The index is the wear position, so the order is fixed. Fewer texts than kWearPositions would
  // leave null pointers at the end.
  static constexpr const char* kPlaces[kWearPositions] = {
      "as a light",        "on its right finger", "on its left finger", "around its neck",
      "around its neck",   "on its body",         "on its head",        "on its legs",
      "on its feet",       "on its hands",        "on its arms",        "as a shield",
      "about its body",    "around its waist",    "around its right wrist",
      "around its left wrist", "wielded",         "held"};
  if (position >= 0 && position < kWearPositions) return kPlaces[position];
  return "at wear position " + Num(position);
}

std::string ResetInWords(Session& s, const ResetCommand& c) { return ResetInWords(s, c, ResetWording{}); }

std::string ResetInWords(Session& s, const ResetCommand& c, const ResetWording& how) {
  const auto& a = c.args;
  std::string w = c.ifFlag != 0 ? "then " : "";
  // The arguments of an incomplete line are not put in words; the letter is all that is shown.
  if (!c.whole) return w + c.command + ": its line lacks numbers";
  // The linking word goes together with the room, so leaving the room out leaves no stray " in ".
  const auto in = [&](const char* word, int32_t room) {
    return how.namesRoom ? std::string(word) + NamedRoom(s, room) : std::string();
  };
  // With a max of 5, copies of 2 give ", 2 of max 5" and -1 gives ", at most 5"; 0 is a real
  // count.
  const std::string max = how.copies >= 0 ? ", " + Num(how.copies) + " of max " + Num(a[1]) : AtMost(a[1]);
  switch (c.command) {
    case 'M': return w + "load " + NamedMobile(s, a[0]) + in(" in ", a[2]) + max;
    // A negative room is told even when `namesRoom` is false, since there is no room to look up.
    case 'O': return w + "load " + NamedObject(s, a[0]) + (a[2] < 0 ? " into no room" : in(" in ", a[2])) + max;
    case 'G': return w + "give it " + NamedObject(s, a[0]) + AtMost(a[1]);
    case 'E': return w + "equip it with " + NamedObject(s, a[0]) + " " + WearPlace(a[2]) + AtMost(a[1]);
    case 'P': return w + "put " + NamedObject(s, a[0]) + " in " + NamedObject(s, a[2]) + AtMost(a[1]);
    case 'D': {
      const char* state = DoorStateWords(a[2]);
      return w + "set the door " + Direction(a[1]) + in(" of ", a[0]) + " " + (state ? state : "to state " + Num(a[2]));
    }
    case 'R': return w + "remove " + NamedObject(s, a[1]) + in(" from ", a[0]);
    case 'T': {
      static constexpr const char* kTargets[] = {"the mobile before", "the object before", "the room"};
      const std::string target = a[0] >= 0 && a[0] <= 2 ? kTargets[a[0]] : "target type " + Num(a[0]);
      // Only target type 2 has its room in args[2] put in words.
      return w + "attach trigger " + Num(a[1]) + " to " + target + (a[0] == 2 ? in(" ", a[2]) : "");
    }
    // A variable's name and value are texts, so they come from TextsOf and not from the numbers.
    case 'V': return w + "set variable " + TextsOf(c).name + " to \"" + TextsOf(c).value + "\"";
  }
  // An unknown letter is shown as it stands.
  return w + c.command;
}

std::string ResetResultNote(ResetResult r) {
  switch (r) {
    case ResetResult::kDone: return "";
    case ResetResult::kSkipped: return " (not run: the command before did not succeed)";
    case ResetResult::kAtMax: return " (none: at its max already)";
    case ResetResult::kPresent: return " (none: one lies there already)";
    case ResetResult::kFailed: return " (fails)";
  }
  return "";
}

std::string ResetPlace(const Session& s, const ResetRef& ref) {
  // Both indexes of `ref` must lie within the loaded zones; they are not checked here.
  const Zone& z = s.zones.file.zones[static_cast<size_t>(ref.zone)];
  return "zone " + Num(z.number) + " line " + Num(z.commands[static_cast<size_t>(ref.command)].line);
}

}  // namespace rk
