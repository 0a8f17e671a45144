#include "commands/diff_command.h"

#include <optional>

#include "files/world_diff.h"
#include "formats/record_diff.h"
#include "platform/console.h"
#include "talk/errors.h"
#include "walk/saves.h"

namespace rk {

namespace {

// R... the location, M... the mobile, O... the object, nothing the default
// editor's record.
std::optional<RecordType> DiffTarget(Session& s, Words& words) {
  const std::string w = NextWord(words);
  if (w.empty()) {
    if (s.settings.defaultEditor == EditorTarget::Room) return RecordType::Room;
    if (s.settings.defaultEditor == EditorTarget::Mobile) return RecordType::Mobile;
    if (s.settings.defaultEditor == EditorTarget::Object) return RecordType::Object;
    WriteLn("Diff what??? Use DIFF R, DIFF M or DIFF O.");
    return std::nullopt;
  }
  if (w[0] == 'R') return RecordType::Room;
  if (w[0] == 'M') return RecordType::Mobile;
  if (w[0] == 'O') return RecordType::Object;
  WriteLn("Diff what??? Use DIFF R, DIFF M or DIFF O.");
  return std::nullopt;
}

void WriteDiff(Vnum vnum, const std::vector<std::string>& lines) {
  if (lines.empty()) WriteLn("Same as in the file: SAVE would change nothing.");
  for (const std::string& line : lines) WriteLn(std::to_string(vnum) + " " + line);
}

}  // namespace

void DiffCommand(Session& s, Words& w) {
  const std::optional<RecordType> t = DiffTarget(s, w);
  if (!t) return;
  const bool room = *t == RecordType::Room;
  const Vnum vnum = KindOf(*t).vnum(s);
  if (MarksOf(s, *t).purged)
    WriteLn(room                          ? "Purged from the file: SAVE would write the location anew."
            : *t == RecordType::Mobile ? "Purged from the file: SAVE would write the mobile anew."
                                       : "Purged from the file: SAVE would write the object anew.");
  if (*t == RecordType::Object) {
    const std::optional<ObjectRecord> file = RecordOrEnd(FindObject(s.world, vnum));
    if (!file) {
      WriteLn("Object " + std::to_string(vnum) + " is not in the file: SAVE would add it.");
      return;
    }
    WriteDiff(vnum, DiffObjects(*file, s.object));
  } else if (room) {
    const std::optional<Room> file = RecordOrEnd(FindRoomRecord(s.world, vnum));
    if (!file) {
      WriteLn("Location " + std::to_string(vnum) + " is not in the file: SAVE would add it.");
      return;
    }
    WriteDiff(vnum, DiffRooms(*file, s.room));
  } else {
    const std::optional<Mobile> file = RecordOrEnd(FindMobileRecord(s.world, vnum));
    if (!file) {
      WriteLn("Mobile " + std::to_string(vnum) + " is not in the file: SAVE would add it.");
      return;
    }
    WriteDiff(vnum, DiffMobiles(*file, s.mobile));
  }
}

int DiffCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const WorldDiff d = DiffPaths(args.at(0), args.at(1));
  if (d.status == kDiffTrouble) {
    std::fprintf(err, "roomkit: %s\n", d.trouble.c_str());
    return kDiffTrouble;
  }
  for (const std::string& line : d.lines) std::fprintf(out, "%s\n", line.c_str());
  return d.status;
}

int GitDiffCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const std::string& path = args.at(0);
  const std::optional<DiffKind> kind = DiffKindOfName(path);
  if (!kind) {
    std::fprintf(err, "roomkit: %s: not a world file (.wld, .mob, .obj or .zon)\n", path.c_str());
    return kDiffTrouble;
  }
  const WorldDiff d = DiffFilesAs(*kind, args.at(1), args.at(4));
  if (d.status == kDiffTrouble) {
    std::fprintf(err, "roomkit: %s\n", d.trouble.c_str());
    return kDiffTrouble;
  }
  if (d.lines.empty()) return 0;
  std::fprintf(out, "roomkit --diff a/%s b/%s\n", path.c_str(), path.c_str());
  for (const std::string& line : d.lines) std::fprintf(out, "%s\n", line.c_str());
  return 0;
}

}  // namespace rk
