/*
 * Turns the nesting NestResets gives for a zone's commands into indented lines of text, and
 * searches the zones for the commands that load a given record. Both listings pair commands, tree
 * nodes and the results of the boot run by the same zone and command indexes. WriteZoneTree walks
 * one zone in file order and prints a heading when a top-level command acts in another room.
 * WhereCommand settles whether the number is a mobile, an object or both; WriteWhere then collects
 * the commands with LoadersOf and prints an entry for each. MoreLines is asked before an entry is
 * written.
 */
#include "commands/reset_tree.h"

#include <algorithm>
#include <optional>

#include "commands/reset_words.h"
#include "core/text_utils.h"
#include "files/object_files.h"
#include "talk/console_utils.h"
#include "walk/reading.h"
#include "walk/room_contents.h"

namespace rk {

namespace {

std::string Num(long v) { return std::to_string(v); }

// A line that may run past the screen's width, broken at blanks, each
// further line indented by `indent` blanks.
void WriteBroken(const std::string& text, size_t indent) {
  // Text no longer than this goes out in one piece; an empty text writes no line at all.
  constexpr size_t kWidth = 79;
  std::string rest = text;
  bool first = true;
  while (!rest.empty()) {
    // Later lines give up the indent: with an indent of 9 they hold 70 characters. The subtraction
    // is unsigned, so the indent must stay below the width.
    const size_t room = first ? kWidth : kWidth - indent;
    size_t cut = rest.size();
    if (cut > room) {
      // A blank at index `room` itself counts, since the characters before it just fill the line.
      cut = rest.rfind(' ', room);
      // A blank within the first `indent` characters is no place to break: a cut of 0 would leave
      // `rest` unchanged and loop for ever, and a small one would put the line number alone on a
      // line. The word is split at the full width instead.
      if (cut == std::string::npos || cut <= indent) cut = room;
    }
    WriteLn((first ? "" : std::string(indent, ' ')) + rest.substr(0, cut));
    rest.erase(0, cut);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    first = false;
  }
}

}  // namespace

std::string TreeLineText(Session& s, const ResetCommand& c, const ResetNode& node, const BootCopies& copies,
                         const ResetRef& at, bool namesRoom, const ResetResult* result) {
  ResetWording how;
  // The heading "In no room:" gives no number, so a command without a room keeps its room in its
  // own line.
  how.namesRoom = namesRoom || !node.inRoom;
  // Commands left out here keep `copies` at -1, which words a max as "at most".
  if (c.whole && (c.command == 'M' || c.command == 'O')) how.copies = CopiesAfter(copies, c.args[0], c.command == 'M', at);
  return std::string(static_cast<size_t>(node.depth) * 2, ' ') + ResetInWords(s, c, how) +
         (result ? ResetResultNote(*result) : "");
}

std::string RoomHeading(Session& s, const ResetNode& node) {
  return node.inRoom ? "In " + NamedRoom(s, node.room) + ":" : "In no room:";
}

void WriteZoneTree(Session& s, int z, Pager& pager) {
  WorldZones& zones = Zones(s);
  const Zone& zone = zones.file.zones[static_cast<size_t>(z)];
  const std::vector<ResetResult>& results = zones.outcome.results[static_cast<size_t>(z)];
  const std::vector<ResetNode> tree = NestResets(zone);
  const BootCopies copies = CountBootCopies(zones.outcome);
  // No value yet, so the first top-level command gets its heading whatever the text is.
  std::optional<std::string> heading;
  for (size_t k = 0; k < zone.commands.size(); ++k) {
    const ResetNode& n = tree[k];
    if (n.depth == 0) {
      std::string h = RoomHeading(s, n);
      // Only the last heading is remembered: commands in rooms 3001, 3001, 3005 and 3001 give
      // three headings.
      if (h != heading) {
        if (!MoreLines(pager)) return;
        WriteLn(h);
        heading = std::move(h);
      }
    }
    if (!MoreLines(pager)) return;
    const ResetCommand& c = zone.commands[k];
    // A command without a result is still listed, just without a note.
    const ResetResult* r = k < results.size() ? &results[k] : nullptr;
    // Seven is the five places of the line number plus ": "; two more a level put the broken lines
    // under the first word, so 9 blanks at depth 1.
    WriteBroken(PadLeft(Num(c.line), 5) + ": " + TreeLineText(s, c, n, copies, {z, static_cast<int>(k)}, false, r),
                7 + static_cast<size_t>(n.depth) * 2);
  }
}

namespace {

// The mobile the M above a G or E loads (0 when none stands above it).
int32_t ParentMobile(WorldZones& zones, const ResetRef& ref, const ResetNode& n) {
  if (n.parent < 0) return 0;
  return zones.file.zones[static_cast<size_t>(ref.zone)].commands[static_cast<size_t>(n.parent)].args[0];
}

// One command that loads the record: where it stands and acts, its max,
// and what the boot made of it.
void WriteWhereLine(Session& s, const ResetRef& ref, const std::vector<ResetNode>& tree, Pager& pager) {
  WorldZones& zones = Zones(s);
  const ResetCommand& c = CommandOf(zones.file.zones, ref);
  const ResetNode& n = tree[static_cast<size_t>(ref.command)];
  const ResetResult r = zones.outcome.results[static_cast<size_t>(ref.zone)][static_cast<size_t>(ref.command)];
  std::string what;
  switch (r) {
    case ResetResult::kDone: what = "loaded one"; break;
    case ResetResult::kSkipped: what = "none: the command before did not succeed"; break;
    case ResetResult::kAtMax: what = "none: at its max already"; break;
    case ResetResult::kPresent: what = "none: one lies there already"; break;
    case ResetResult::kFailed: what = "none: it fails"; break;
  }
  const std::string room = n.inRoom ? NamedRoom(s, n.room) : "no room";
  // M and O stay a bare letter; the others name what takes the object. LoadersOf passes only whole
  // commands, so the arguments can be read here.
  std::string letter(1, c.command);
  if (c.command == 'G') letter += ", given to " + NamedMobile(s, ParentMobile(zones, ref, n));
  if (c.command == 'E') letter += ", worn " + WearPlace(c.args[2]) + " by " + NamedMobile(s, ParentMobile(zones, ref, n));
  if (c.command == 'P') letter += ", put in " + NamedObject(s, c.args[2]);
  if (!MoreLines(pager)) return;
  WriteBroken("  " + ResetPlace(s, ref) + " (" + letter + "): in " + room + ", max " + Num(c.args[1]) + ": " + what,
              4);
}

// Every command of the world that loads `vnum`: M for a mobile, O, G, E
// and P for an object.
std::vector<ResetRef> LoadersOf(const std::vector<Zone>& zones, int32_t vnum, bool mobile) {
  std::vector<ResetRef> refs;
  for (size_t z = 0; z < zones.size(); ++z)
    for (size_t k = 0; k < zones[z].commands.size(); ++k) {
      const ResetCommand& c = zones[z].commands[k];
      // The number alone proves nothing, as args[0] is the room for D and R; the letter must match
      // too.
      if (!c.whole || c.args[0] != vnum) continue;
      const bool loads = mobile ? c.command == 'M' : (c.command == 'O' || c.command == 'G' || c.command == 'E' ||
                                                       c.command == 'P');
      if (loads) refs.push_back({static_cast<int>(z), static_cast<int>(k)});
    }
  // The order is by zone, then by command; WriteWhere relies on the commands of a zone standing
  // together.
  return refs;
}

void WriteWhere(Session& s, int32_t vnum, bool mobile, Pager& pager) {
  const std::vector<Zone>& zones = Zones(s).file.zones;
  const std::vector<ResetRef> refs = LoadersOf(zones, vnum, mobile);
  if (!MoreLines(pager)) return;
  const std::string name = mobile ? "Mobile [" + Num(vnum) + "] " + MobileName(s, vnum)
                                  : "Object [" + Num(vnum) + "] " + ObjectName(s, vnum);
  if (refs.empty()) {
    WriteLn(name + ": no reset loads it.");
    return;
  }
  const std::vector<int> loaded = mobile ? LoadsOfMobile(s.zones.outcome, vnum) : std::vector<int>{};
  int copies = static_cast<int>(loaded.size());
  // An object counts when it was loaded and not removed: three loads with one removed make 2
  // copies.
  if (!mobile)
    for (const ObjectLoad& o : s.zones.outcome.objects) copies += o.vnum == vnum && !o.removed;
  WriteLn(name + ": " + Num(static_cast<long>(refs.size())) + (refs.size() == 1 ? " command" : " commands") +
          ", " + Num(copies) + (copies == 1 ? " copy" : " copies") + " in the world after a boot.");
  // No zone has the index -1, so the first reference builds a tree, and later ones only when the
  // zone changes. References in zones 0, 0 and 2 need two trees.
  int zone = -1;
  std::vector<ResetNode> tree;
  for (const ResetRef& ref : refs) {
    if (ref.zone != zone) tree = NestResets(zones[static_cast<size_t>(zone = ref.zone)]);
    WriteWhereLine(s, ref, tree, pager);
  }
}

}  // namespace

void WhereCommand(Session& s, Words& w) {
  if (Zones(s).file.zones.empty()) {
    WriteLn("The world has no zone file.");
    return;
  }
  std::string word = NextWord(w);
  int kinds = 3;  // 1 mobile, 2 object, 3 whichever the number is
  // The beginning of the word is enough, such as M or MOBI. An empty word must be ruled out first,
  // since it would equal the empty beginning.
  if (!word.empty() && (word == std::string("MOBILE").substr(0, word.size()) ||
                        word == std::string("MOB").substr(0, std::min<size_t>(word.size(), 3)))) {
    kinds = 1;
    word = NextWord(w);
  } else if (!word.empty() && word == std::string("OBJECT").substr(0, word.size())) {
    kinds = 2;
    word = NextWord(w);
  }
  std::optional<Vnum> n = ParseNumber32(word);
  // A missing number ends here too, also when a kind was typed before it.
  if (!n) {
    WriteLn("Where is what? (WHERE <Mobile#/Object#>)");
    return;
  }
  Vnum v = *n;
  AddOffset(s.settings.offset, v);
  // The kinds are bits: 3 lets both lookups run, 1 or 2 just one of them.
  const bool isMobile = (kinds & 1) && FindMobile(s, v);
  const bool isObject = (kinds & 2) && FindObjectNumber(s, v);
  if (!isMobile && !isObject) {
    WriteLn(kinds == 1 ? "Unknown mobile." : kinds == 2 ? "Unknown object." : "No mobile or object has that number.");
    return;
  }
  // A number can be both a mobile and an object; one pager then serves both lists, the mobile's
  // first.
  PagedListing([&](Pager& pager) {
    if (isMobile) WriteWhere(s, v, true, pager);
    if (isObject) WriteWhere(s, v, false, pager);
  });
}

}  // namespace rk
