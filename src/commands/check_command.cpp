#include "commands/check_command.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "commands/lifecycle.h"
#include "commands/world_start.h"
#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "files/check_reading.h"
#include "formats/records.h"
#include "files/world_files.h"
#include "files/object_files.h"
#include "files/world_zones.h"
#include "formats/object_check.h"
#include "formats/world_family.h"
#include "platform/console.h"
#include "platform/files.h"

namespace rk {

namespace {

constexpr const char* kUsage = "usage: roomkit --check WORLD[.WLD] [MOBILES[.MOB]] | --check DIR";

std::string Num(long v) { return std::to_string(v); }

std::string Count(long n, const std::string& what) {
  return Num(n) + " " + what + (n == 1 ? "" : "s");
}

// A report can hold tens of thousands of lines: each is built in one
// buffer, used again for the next, without temporaries. Append adds its
// pieces to `s`, numbers written in place.
void AppendNum(std::string& s, long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}
template <typename... Pieces>
void Append(std::string& s, const Pieces&... pieces) {
  auto one = [&s](const auto& p) {
    if constexpr (std::is_integral_v<std::decay_t<decltype(p)>>) AppendNum(s, static_cast<long>(p));
    else s += p;
  };
  (one(pieces), ...);
}

const char* DirName(int d) { return DirectionNames[static_cast<size_t>(d)]; }

void AppendRecord(std::string& s, const RecordRef& r) {
  Append(s, r.mobile ? "Mobile " : "Location ", r.vnum, " at line ", r.line);
}

void AppendMismatch(std::string& s, const DoorMismatch& m) {
  Append(s, m.here.room, " ", DirName(m.here.dir));
  const int room = m.back.room;
  const char* back = DirName(m.back.dir);
  switch (m.what) {
    case DoorMismatch::OnlyHere: Append(s, " has a door, ", room, " ", back, " has none."); break;
    case DoorMismatch::OnlyBack: Append(s, " has no door, ", room, " ", back, " has one."); break;
    case DoorMismatch::DoorType:
      Append(s, " has door type ", m.hereValue, ", ", room, " ", back, " has type ", m.backValue, ".");
      break;
    case DoorMismatch::Key:
      Append(s, " has key ", m.hereValue, ", ", room, " ", back, " has key ", m.backValue, ".");
      break;
  }
}

struct KindText {
  const char* heading;  // above the findings of the kind
  const char* count;    // its line in the counts
};

// In the order of CheckKind. The heading of unreachable locations names
// the start location behind it.
constexpr KindText kKinds[kCheckKinds] = {
    {"Exits to locations that do not exist:", "Exits to missing locations:"},
    {"One-way exits (information):", "One-way exits (information):"},
    {"Doors that do not match the other side:", "Door mismatches:"},
    {"Locations that cannot be reached from ", "Unreachable locations:"},
    {"Numbers used twice (Roomkit edits the first record):", "Numbers used twice:"},
    {"Records not read whole:", "Records not read whole:"},
    {"Lines stepped over (information):", "Lines stepped over (information):"},
    {"Locations without a name or a description:", "Empty names or descriptions:"},
    {"Dice that do not read as count d sides + bonus:", "Unreadable dice:"},
    {"Mobile levels outside 0 to 30 (information):", "Levels outside 0 to 30 (information):"},
};

// The file a finding stands in, as its number among the files checked.
int32_t FileNumber(const ExitRef& e) { return e.file; }
int32_t FileNumber(const DoorMismatch& m) { return m.here.file; }
template <typename Finding>
int32_t FileNumber(const Finding& x) { return x.record.file; }

// A record not read whole: where its reading fails, and why.
void AppendShortfall(std::string& s, const NotWholeRecord& x) {
  AppendRecord(s, x.record);
  const int line = x.record.line + x.why.line;
  switch (x.why.what) {
    case Shortfall::NoEnd: s += x.record.mobile ? ": \"E\" not found." : ": \"S\" not found."; break;
    case Shortfall::OpenText: Append(s, ": the text from line ", line, " has no \"~\"."); break;
    case Shortfall::ShortLine:
      // More words than the classic layout's line and fewer than
      // tbaMUD's: the line fits neither.
      if (const int classic = x.record.mobile ? 4 : 3; x.why.count > classic)
        Append(s, ": line ", line, " holds ", x.why.count, " numbers, which fit neither layout (", classic,
               " or ", x.why.wanted, ").");
      else
        Append(s, ": line ", line, " holds ", x.why.count, " of its ", x.why.wanted, " numbers.");
      break;
    case Shortfall::ShortNumbers: Append(s, ": its numbers stop short at line ", line, "."); break;
    case Shortfall::BehindMarker:
      Append(s, ": stands behind the end marker at line ", line, "; the game never reads it.");
      break;
    case Shortfall::None: break;
  }
}

// Puts out the finding lines of one kind, each indented by two blanks and,
// in a world of many files, led by the name of the finding's file, while
// `put` returns true; false when it stopped.
template <typename Put>
bool PutFindings(const CheckReport& r, CheckKind kind, const std::vector<std::string>& files, std::string& s,
                 Put put) {
  auto lead = [&](int32_t file) {
    s.assign("  ");
    if (file >= 0 && static_cast<size_t>(file) < files.size()) Append(s, files[static_cast<size_t>(file)], ": ");
  };
  // Each finding builds its line behind the indent, then the line goes out.
  auto each = [&](const auto& items, auto build) {
    for (const auto& x : items) {
      lead(FileNumber(x));
      build(x);
      if (!put(s)) return false;
    }
    return true;
  };
  auto fileOf = [&](int32_t file) -> std::string {
    return file >= 0 && static_cast<size_t>(file) < files.size() ? " of " + files[static_cast<size_t>(file)] : "";
  };
  switch (kind) {
    case CheckKind::MissingTarget:
      return each(r.missingTargets, [&s](const ExitRef& e) {
        Append(s, e.room, " ", DirName(e.dir), " leads to ", e.target, ", which does not exist.");
      });
    case CheckKind::OneWay:
      return each(r.oneWay, [&s](const ExitRef& e) {
        Append(s, e.room, " ", DirName(e.dir), " leads to ", e.target, ", which has no exit ",
               DirName(OppositeDirection(e.dir)), " back.");
      });
    case CheckKind::DoorMismatch:
      return each(r.doorMismatches, [&s](const DoorMismatch& m) { AppendMismatch(s, m); });
    case CheckKind::Unreachable:
      for (size_t i = 0; i < r.unreachable.size(); ++i) {
        lead(i < r.unreachableFiles.size() ? r.unreachableFiles[i] : -1);
        AppendNum(s, r.unreachable[i]);
        if (!put(s)) return false;
      }
      return true;
    case CheckKind::RepeatedVnum:
      return each(r.repeated, [&](const RepeatedVnum& x) {
        AppendRecord(s, x.record);
        Append(s, " repeats the one at line ", x.firstLine, x.firstFile != x.record.file ? fileOf(x.firstFile) : "",
               ".");
      });
    case CheckKind::NotWhole:
      return each(r.notWhole, [&s](const NotWholeRecord& x) { AppendShortfall(s, x); });
    case CheckKind::SteppedOver:
      return each(r.steppedOver, [&s](const SteppedLine& x) {
        AppendRecord(s, x.record);
        Append(s, ": line ", x.line, " stepped over.");
      });
    case CheckKind::EmptyText:
      return each(r.emptyTexts, [&s](const EmptyTexts& x) {
        AppendRecord(s, x.record);
        s += x.name && x.description ? " has no name and no description." : x.name ? " has no name." : " has no description.";
      });
    case CheckKind::BadDice:
      return each(r.badDice, [&s](const BadDice& x) {
        const char* which = x.damage ? "damage dice" : "hit dice";
        Append(s, "Mobile ", x.record.vnum);
        if (x.text.empty()) Append(s, " has no ", which, ".");
        else Append(s, " has ", which, " \"", x.text, "\".");
      });
    case CheckKind::LevelRange:
      return each(r.levels, [&s](const LevelOutOfRange& x) {
        Append(s, "Mobile ", x.record.vnum, " is level ", x.level, ".");
      });
  }
  return true;
}

// In the order of ZoneCheckKind.
constexpr KindText kZoneKinds[kZoneCheckKinds] = {
    {"Resets naming records that do not exist:", "Resets naming missing records:"},
    {"D resets on exits without a door:", "D resets without a door:"},
    {"Resets the game cannot run as written:", "Resets that fail:"},
    {"Door keys that name no object:", "Keys naming no object:"},
    {"Locations outside their zone's range:", "Locations outside their zone:"},
    {"Mobiles and objects no reset loads (information):", "Not loaded by resets (information):"},
    {"Objects whose values the game reads wrongly:", "Object values wrong for the type:"},
    {"Objects of a weight or rent the loader refuses:", "Object weights and rents refused:"},
    {"Objects to be carried that cannot be taken (information):", "Not takeable (information):"},
    {"Keys that are no KEY object:", "Keys that are no KEY:"},
};

}  // namespace

void WriteCheckReport(const CheckReport& r, const std::string& worldName, const std::string& mobName,
                      const ReportSink& out, const std::vector<std::string>& files, const ZoneCheckReport* zones) {
  const std::string world = worldName + " (" + Count(r.locations, "location") + ")";
  out(r.mobilesChecked ? "Checked " + world + " and " + mobName + " (" + Count(r.mobiles, "mobile") + ")."
                       : "Checked " + world + "; mobiles not checked.",
      ReportLine::Text);
  bool listing = true;
  std::string line;
  for (int k = 0; k < kCheckKinds && listing; ++k) {
    const CheckKind kind = static_cast<CheckKind>(k);
    if (r.Count(kind) == 0) continue;
    out("", ReportLine::Text);
    std::string heading = kKinds[k].heading;
    if (kind == CheckKind::Unreachable) heading += Num(*r.start) + ":";
    listing = out(heading, ReportLine::Heading) &&
              PutFindings(r, kind, files, line, [&out](const std::string& text) { return out(text, ReportLine::Finding); });
  }
  for (int k = 0; zones && k < kZoneCheckKinds && listing; ++k) {
    const std::vector<std::string>& found = zones->findings[static_cast<size_t>(k)];
    if (found.empty()) continue;
    out("", ReportLine::Text);
    listing = out(kZoneKinds[k].heading, ReportLine::Heading);
    for (size_t i = 0; i < found.size() && listing; ++i) listing = out("  " + found[i], ReportLine::Finding);
  }
  out("", ReportLine::Text);
  size_t width = 0;
  for (const KindText& t : kKinds) width = std::max(width, std::string(t.count).size());
  if (zones && (zones->zonesChecked || zones->objectsChecked || zones->objectRecordsChecked))
    for (const KindText& t : kZoneKinds) width = std::max(width, std::string(t.count).size());
  for (int k = 0; k < kCheckKinds; ++k) {
    const CheckKind kind = static_cast<CheckKind>(k);
    const bool checked = IsMobileKind(kind) ? r.mobilesChecked
                         : kind == CheckKind::Unreachable ? r.start.has_value()
                                                          : true;
    out(PadRight(kKinds[k].count, width + 1) + (checked ? Num(static_cast<long>(r.Count(kind))) : "not checked"),
        ReportLine::Count);
  }
  for (int k = 0; zones && k < kZoneCheckKinds; ++k) {
    const ZoneCheckKind kind = static_cast<ZoneCheckKind>(k);
    if (zones->Checked(kind))
      out(PadRight(kZoneKinds[k].count, width + 1) + Num(static_cast<long>(zones->Count(kind))), ReportLine::Count);
  }
}

namespace {

// What the zone checks take of the world checker, before it finishes.
ZoneCheckInput ZoneInputOf(const WorldChecker& checker, bool mobilesRead) {
  ZoneCheckInput in;
  in.rooms = checker.Rooms();
  in.mobiles = checker.Mobiles();
  in.mobilesRead = mobilesRead;
  return in;
}

// Reads every record of the file through its index into the checker, with
// a handle of its own, so the file's own stays as it is. A data file that
// cannot be read here is an unexpected file error.
void CheckFile(RecordFile& f, WorldChecker& checker) {
  DataFile own;
  Status st = OpenDataFile(own, f.data.path);
  if (st) {
    st = f.type == RecordType::Mobile ? CheckMobiles(own, f.index, f.total, checker)
                                      : CheckLocations(own, f.index, f.total, checker);
  }
  CloseDataFile(own);
  if (!st) FatalFileError(f.data.path, st.err ? st.err : EIO);
}

// Every location and mobile file of the world into one checker; in a
// world directory each record is told with its file's number, whose name
// `files` gets.
void CheckWorldFiles(World& world, WorldChecker& checker, std::vector<std::string>& files) {
  for (const RecordType type : {RecordType::Room, RecordType::Mobile}) {
    for (RecordFile& f : FilesOf(world, type)) {
      if (IsDirectoryWorld(world)) {
        checker.file = static_cast<int32_t>(files.size());
        files.push_back(ShownName(world, f));
      }
      CheckFile(f, checker);
    }
  }
}

// The object records' own checks (formats/object_check), each file read
// whole: `files` gives each one's path and the name its findings are led
// by ("" in a world of single files). A file that cannot be read is left
// out; the index was made from it, so the start or the check said so.
void CheckObjectFiles(const std::vector<std::pair<std::string, std::string>>& files, WorldFamily family,
                      const ZoneCheckInput& zones, ZoneCheckReport& report) {
  ObjectCheckInput in;
  in.family = family;
  in.rooms = zones.rooms;
  in.roomFiles = zones.files;
  for (const auto& [path, shown] : files) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) continue;
    const int32_t file = shown.empty() ? -1 : static_cast<int32_t>(in.files.size());
    if (!shown.empty()) in.files.push_back(shown);
    for (ObjectRecord& o : ReadObjectFile(bytes).objects) {
      in.objects.push_back(std::move(o));
      in.objectFiles.push_back(file);
    }
  }
  CheckObjectRecords(in, report);
}

std::vector<std::pair<std::string, std::string>> ObjectFilesOf(World& world) {
  std::vector<std::pair<std::string, std::string>> files;
  for (RecordFile& f : FilesOf(world, RecordType::Object))
    files.emplace_back(f.data.path.empty() ? f.name : f.data.path,
                       IsDirectoryWorld(world) ? ShownName(world, f) : std::string());
  return files;
}

// The names the report's first line gives a world directory's files.
std::string CheckedName(const World& world, RecordType type) {
  return world.directory + "/" + WorldKindOf(type).folder + "/";
}

// CHECK at the prompt: the report of the world as its files hold it, a
// screen at a time.
void CheckAtThePrompt(Session& s, Pager& pager) {
  if (!MarksOf(s, RecordType::Room).saved)
    WriteLn("The current location is changed and not saved; the check reads the file.");
  if (!MarksOf(s, RecordType::Mobile).saved)
    WriteLn("The current mobile is changed and not saved; the check reads the file.");
  if (!MarksOf(s, RecordType::Object).saved)
    WriteLn("The current object is changed and not saved; the check reads the file.");
  std::vector<std::string> files;
  WorldChecker checker;
  CheckWorldFiles(s.world, checker, files);
  // A world directory may have no mobiles: its M resets are not checked then.
  ZoneCheckInput zoneInput = ZoneInputOf(checker, !FilesOf(s.world, RecordType::Mobile).empty());
  zoneInput.zonesRead = ZonesFound(s.zones);
  zoneInput.zones = Zones(s).file.zones;
  zoneInput.files = files;
  zoneInput.objectsRead = !FilesOf(s.world, RecordType::Object).empty();
  for (const RecordFile& f : FilesOf(s.world, RecordType::Object)) AddIndexVnums(f, zoneInput.objects);
  ZoneCheckReport zoneReport = CheckZones(zoneInput);
  if (zoneInput.objectsRead) CheckObjectFiles(ObjectFilesOf(s.world), s.world.family, zoneInput, zoneReport);
  const CheckReport report = checker.Finish(s.room.vnum, true);
  const auto paged = [&pager](const std::string& line, ReportLine kind) {
    if (!MoreLines(pager)) return false;
    SetColor(kind == ReportLine::Heading ? HighColor : NormalColor);
    WriteLn(line);
    SetColor(NormalColor);
    return true;
  };
  const bool dir = IsDirectoryWorld(s.world);
  WriteCheckReport(report, dir ? CheckedName(s.world, RecordType::Room) : FileOf(s.world, RecordType::Room).name,
                   dir ? CheckedName(s.world, RecordType::Mobile) : FileOf(s.world, RecordType::Mobile).name, paged,
                   files, &zoneReport);
}

}  // namespace

void CheckCommand(Session& s, Words&) {
  PagedListing([&s](Pager& pager) { CheckAtThePrompt(s, pager); });
}

namespace {

// A file name from the command line, by the rule of the start-up
// questions, applied to its last part so that the folders stay as typed.
std::string NameArgument(const std::string& arg, const std::string& extension) {
  const size_t slash = arg.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : arg.substr(0, slash + 1);
  return dir + ApplyNameRule(arg.substr(dir.size()), "", extension);
}

bool OpenForCheck(DataFile& f, const std::string& name, std::FILE* err) {
  errno = 0;
  if (OpenDataFile(f, name)) return true;
  std::fprintf(err, "roomkit: %s: %s\n", name.c_str(),
               errno ? ErrorText(errno).c_str() : "not a regular file");
  return false;
}

// The object and zone files beside the world file, found as start-up
// finds them: the objects' numbers from an index of their file, the zones
// read whole. False, with the complaint on `err`, when one is found but
// cannot be read.
bool ReadZoneAndObjectFiles(const std::string& worldName, ZoneCheckInput& in, std::FILE* err) {
  if (const std::string name = FindBesideWorld(worldName, kObjectFile); !name.empty()) {
    RecordFile objects(RecordType::Object, name);
    if (const Status st = IndexRecordFile(objects); !st) {
      std::fprintf(err, "roomkit: %s: %s\n", name.c_str(), ErrorText(st.err ? st.err : EIO).c_str());
      return false;
    }
    AddIndexVnums(objects, in.objects);
    in.objectsRead = true;
  }
  if (const std::string name = FindBesideWorld(worldName, kZoneFile); !name.empty()) {
    std::string bytes;
    if (const Status st = ReadZoneBytes(name, bytes); !st) {
      std::fprintf(err, "roomkit: %s: %s\n", name.c_str(), ErrorText(st.err ? st.err : EIO).c_str());
      return false;
    }
    in.zones = ReadZoneFile(bytes).zones;
    in.zonesRead = true;
  }
  return true;
}

// The report in large writes: it may run to many thousands of lines.
// Returns the exit status.
int PutReport(const CheckReport& report, const std::string& worldName, const std::string& mobName,
              const std::vector<std::string>& files, const ZoneCheckReport* zones, std::FILE* out) {
  std::string text;
  auto flush = [&text, out] {
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    text.clear();
    return ok;
  };
  bool written = true;
  WriteCheckReport(
      report, worldName, mobName,
      [&](const std::string& line, ReportLine) {
        text += line;
        text += '\n';
        if (text.size() >= 1 << 16) written = flush() && written;
        return true;
      },
      files, zones);
  written = flush() && written;
  if (!written || std::fflush(out) != 0) return 2;
  return report.Errors() + (zones ? zones->Errors() : 0) > 0 ? 1 : 0;
}

// `roomkit --check DIR`: every file its indexes list, from the first
// location of the world; listed files that are missing are told on `err`.
int CheckDirectory(const std::string& dir, std::FILE* out, std::FILE* err) {
  World world;
  world.directory = dir;
  std::array<bool, kRecordTypes> indexed{};
  for (const WorldKind& kind : kWorldKinds) {
    const ListedFiles listed = ListFolder(dir, kind.folder);
    indexed[TypeSlot(kind.type)] = listed.indexFound;
    for (const std::string& missing : listed.missing)
      std::fprintf(err, "roomkit: %s is listed in %s/%s but not found\n", missing.c_str(), kind.folder, kIndexName);
    for (size_t k = 0; k < listed.paths.size(); ++k) {
      const std::string& path = listed.paths[k];
      RecordFile& f = FilesOf(world, kind.type).emplace_back(kind.type, path);
      f.data.path = path;
      f.listed = listed.listedRegular[k];
      if (Status st = IndexRecordFile(f); !st) {
        std::fprintf(err, "roomkit: %s: %s\n", ShownName(world, f).c_str(), ErrorText(st.err).c_str());
        return 2;
      }
    }
  }
  std::optional<Vnum> start;
  for (const RecordFile& f : FilesOf(world, RecordType::Room))
    if (!start && f.total > 0) start = f.index[1].vnum;
  std::vector<std::string> files;
  WorldChecker checker;
  CheckWorldFiles(world, checker, files);
  ZoneFolder zones = ReadZoneFolder(dir, false);
  for (const std::string& missing : zones.missing)
    std::fprintf(err, "roomkit: %s is listed in %s/%s but not found\n", missing.c_str(), kZoneFolder, kIndexName);
  ZoneCheckInput zoneInput = ZoneInputOf(checker, indexed[TypeSlot(RecordType::Mobile)]);
  zoneInput.zonesRead = zones.indexFound;
  zoneInput.zones = std::move(zones.zones);
  zoneInput.files = files;
  zoneInput.objectsRead = indexed[TypeSlot(RecordType::Object)];
  for (const RecordFile& f : FilesOf(world, RecordType::Object)) AddIndexVnums(f, zoneInput.objects);
  ZoneCheckReport zoneReport = CheckZones(zoneInput);
  if (zoneInput.objectsRead) CheckObjectFiles(ObjectFilesOf(world), FamilyOf(FamilySigns{.directory = true}), zoneInput, zoneReport);
  const CheckReport report = checker.Finish(start, true);
  return PutReport(report, CheckedName(world, RecordType::Room), CheckedName(world, RecordType::Mobile), files,
                   &zoneReport, out);
}

}  // namespace

int CheckCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.size() == 1 && IsWorldDirectory(args[0])) return CheckDirectory(args[0], out, err);
  const size_t files = args.size();
  if (files < 1 || files > 2 || args[0].empty() || (files == 2 && args[1].empty())) {
    std::fprintf(err, "%s\n", kUsage);
    return 2;
  }
  const std::string worldName = NameArgument(args[0], ".WLD");
  const std::string mobName = files == 2 ? NameArgument(args[1], ".MOB") : "";
  DataFile world, mobiles;
  if (!OpenForCheck(world, worldName, err) || (files == 2 && !OpenForCheck(mobiles, mobName, err))) {
    CloseDataFile(world);
    return 2;
  }
  // The mobiles are read beside the locations, on a thread of their own,
  // into a checker of their own.
  WorldChecker checker, mobileChecker;
  Status mobilesRead;
  std::exception_ptr mobileFault;
  std::jthread mobileReader;
  if (files == 2) {
    mobileReader = std::jthread([&] {
      try {
        mobilesRead = ScanAndCheckMobiles(mobiles, mobileChecker);
      } catch (...) {
        mobileFault = std::current_exception();
      }
    });
  }
  std::optional<Vnum> start;  // the first location of the file
  const Status worldRead = ScanAndCheckLocations(world, checker, start);
  if (mobileReader.joinable()) mobileReader.join();
  if (mobileFault) std::rethrow_exception(mobileFault);
  CloseDataFile(world);
  CloseDataFile(mobiles);
  if (!worldRead || !mobilesRead) {
    const int error = !worldRead ? worldRead.err : mobilesRead.err;
    std::fprintf(err, "roomkit: %s: %s\n", (!worldRead ? worldName : mobName).c_str(),
                 ErrorText(error ? error : EIO).c_str());
    return 2;
  }
  checker.TakeMobiles(mobileChecker);
  ZoneCheckInput zoneInput = ZoneInputOf(checker, files == 2);
  if (!ReadZoneAndObjectFiles(worldName, zoneInput, err)) return 2;
  ZoneCheckReport zoneReport = CheckZones(zoneInput);
  if (const std::string objects = FindBesideWorld(worldName, kObjectFile); !objects.empty())
    CheckObjectFiles({{objects, ""}}, WorldFamily::kDiku, zoneInput, zoneReport);
  const CheckReport report = checker.Finish(start, files == 2);
  return PutReport(report, worldName, mobName, {}, &zoneReport, out);
}

}  // namespace rk
