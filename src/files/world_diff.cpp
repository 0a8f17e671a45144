/*
 * Compares two world files or two world directories and reports the differences as lines of text.
 * DiffPaths sends directories to DiffDirectories and files to DiffFilesAs; both try SameBytes
 * first and read and cut the files into records only when that fails. DiffRecords then walks both
 * record lists in number order. Finish sets the status from the lines alone, so bytes that differ
 * without giving a line count as equal. A read failure ends the whole comparison through Trouble,
 * which drops the lines gathered so far.
 */
#include "files/world_diff.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "files/world_files.h"
#include "platform/files.h"

namespace rk {

namespace {

// Matched by this exact spelling and not opened: ReadSide gives empty bytes for it.
constexpr const char* kNoFile = "/dev/null";

struct DiffFolder {
  DiffKind kind;
  const char* folder;
  const char* heading;
};
// The order here is the order of a directory's report. The folder names double as file extensions
// in DiffKindOfName, which compares them with a lower-case extension without its dot.
constexpr std::array<DiffFolder, 4> kDiffFolders = {{
    {DiffKind::Room, "wld", "locations:"},
    {DiffKind::Mobile, "mob", "mobiles:"},
    {DiffKind::Object, "obj", "objects:"},
    {DiffKind::Zone, "zon", "zones:"},
}};

// The records by number, the first of a number kept (the one a lookup finds).
std::vector<RecordBytes> ByNumber(std::vector<RecordBytes> records) {
  // The sort must be stable, because unique keeps the first of each run and that has to be the
  // first in file order. Numbers 3005, 3001, 3005 become 3001, 3005, with the bytes of the earlier
  // 3005.
  std::stable_sort(records.begin(), records.end(),
                   [](const RecordBytes& a, const RecordBytes& b) { return a.number < b.number; });
  records.erase(std::unique(records.begin(), records.end(),
                            [](const RecordBytes& a, const RecordBytes& b) { return a.number == b.number; }),
                records.end());
  return records;
}

std::string Lead(DiffKind kind, int32_t number) {
  return (kind == DiffKind::Zone ? "zone " : "") + std::to_string(number) + " ";
}

void DiffRecords(DiffKind kind, std::vector<RecordBytes> was, std::vector<RecordBytes> now,
                 std::vector<std::string>& out) {
  was = ByNumber(std::move(was));
  now = ByNumber(std::move(now));
  // Both lists are now sorted without duplicates, so one pass pairs them. With 1, 2, 4 before and
  // 2, 3, 4 now, 1 is removed, 2 is compared, 3 is added and 4 is compared.
  size_t i = 0, j = 0;
  while (i < was.size() || j < now.size()) {
    // The end of a list is tested before its number is read, so neither index runs past its list.
    if (j == now.size() || (i < was.size() && was[i].number < now[j].number)) {
      out.push_back(Lead(kind, was[i].number) + "removed: " + RecordTitle(kind, was[i].bytes));
      ++i;
    } else if (i == was.size() || now[j].number < was[i].number) {
      out.push_back(Lead(kind, now[j].number) + "added: " + RecordTitle(kind, now[j].bytes));
      ++j;
    } else {
      if (was[i].bytes != now[j].bytes)
        for (const std::string& line : DiffRecordBytes(kind, was[i].bytes, now[j].bytes))
          out.push_back(Lead(kind, now[j].number) + line);
      ++i;
      ++j;
    }
  }
}

// Whether two files hold the same bytes, read side by side in pieces, so
// that two copies are told alike without holding either whole; false too
// when either cannot be read (the whole read then says why).
bool SameBytes(const std::string& a, const std::string& b) {
  // Answering false sends the caller on to the whole read, which knows how to treat this name.
  if (a == kNoFile || b == kNoFile) return false;
  DataFile fa, fb;
  if (!OpenDataDescriptor(fa, a) || !OpenDataDescriptor(fb, b)) {
    // Either file may be the one that failed to open, so both are closed.
    CloseDataFile(fa);
    CloseDataFile(fb);
    return false;
  }
  constexpr size_t kPiece = size_t{1} << 17;
  std::vector<char> pa(kPiece), pb(kPiece);
  bool same = true;
  for (int64_t pos = 0;; pos += static_cast<int64_t>(kPiece)) {
    const ReadCount ra = ReadDataInto(fa, pos, pa.data(), kPiece);
    const ReadCount rb = ReadDataInto(fb, pos, pb.data(), kPiece);
    // The counts are compared before the bytes, so the comparison stays within what both reads
    // filled.
    if (!ra.status || !rb.status || ra.bytes != rb.bytes || !std::equal(pa.begin(), pa.begin() + static_cast<std::ptrdiff_t>(ra.bytes), pb.begin())) {
      same = false;
      break;
    }
    // The counts are equal here, so a short piece ends both files at once. Files of exactly 131072
    // bytes take a second read, which gets 0 bytes.
    if (ra.bytes < kPiece) break;
  }
  CloseDataFile(fa);
  CloseDataFile(fb);
  return same;
}

Status ReadSide(const std::string& path, std::string& bytes) {
  if (path == kNoFile) {
    bytes.clear();
    return {};
  }
  return ReadWholeFile(path, bytes);
}

WorldDiff Trouble(std::string why) {
  WorldDiff d;
  d.status = kDiffTrouble;
  d.trouble = std::move(why);
  return d;
}

WorldDiff Finish(WorldDiff d) {
  d.status = d.lines.empty() ? kDiffEqual : kDiffDifferent;
  return d;
}

// The files of one folder of a world directory, and their bytes once read.
struct FolderRead {
  std::vector<std::string> names;  // as shown ("wld/30.wld")
  std::vector<std::string> paths;
  // Empty until ReadFolderFiles fills it, in the order of paths.
  std::vector<std::string> bytes;
  std::string trouble;
};
FolderRead ListDiffFolder(const std::string& dir, const char* folder) {
  FolderRead out;
  const ListedFiles files = ListFolder(dir, folder);
  // A listed file that is not there stops the comparison; otherwise its records would be reported
  // as removed or added. A folder without a readable index lists nothing and so counts as empty.
  if (!files.missing.empty()) {
    out.trouble = InWorld(dir, files.missing.front()) + ": listed in its index but not there";
    return out;
  }
  out.paths = files.paths;
  for (const std::string& path : files.paths) out.names.push_back(ShownPath(dir, path));
  return out;
}
bool ReadFolderFiles(FolderRead& f) {
  for (const std::string& path : f.paths) {
    std::string bytes;
    if (const Status st = ReadWholeFile(path, bytes); !st) {
      f.trouble = path + ": " + FailureText(st.err);
      return false;
    }
    f.bytes.push_back(std::move(bytes));
  }
  return true;
}
bool SameFiles(const FolderRead& a, const FolderRead& b) {
  // The names are relative to each world and in index order, so the same files listed in another
  // order go on to the record comparison. Equal names also mean equally many paths, which the loop
  // below relies on.
  if (a.names != b.names) return false;
  for (size_t k = 0; k < a.paths.size(); ++k)
    if (!SameBytes(a.paths[k], b.paths[k])) return false;
  return true;
}

WorldDiff DiffDirectories(const std::string& was, const std::string& now) {
  WorldDiff d;
  for (const DiffFolder& f : kDiffFolders) {
    FolderRead a = ListDiffFolder(was, f.folder);
    if (!a.trouble.empty()) return Trouble(a.trouble);
    FolderRead b = ListDiffFolder(now, f.folder);
    if (!b.trouble.empty()) return Trouble(b.trouble);
    if (SameFiles(a, b)) continue;
    if (!ReadFolderFiles(a)) return Trouble(a.trouble);
    if (!ReadFolderFiles(b)) return Trouble(b.trouble);
    // The records of all files of a kind are pooled before they are compared, so a record moved
    // unchanged from one file to another is no difference. Of a number held twice, the one from
    // the file listed first counts.
    std::vector<RecordBytes> ra, rb;
    for (const std::string& bytes : a.bytes) {
      const std::vector<RecordBytes> cut = CutRecords(f.kind, bytes);
      ra.insert(ra.end(), cut.begin(), cut.end());
    }
    for (const std::string& bytes : b.bytes) {
      const std::vector<RecordBytes> cut = CutRecords(f.kind, bytes);
      rb.insert(rb.end(), cut.begin(), cut.end());
    }
    std::vector<std::string> lines;
    DiffRecords(f.kind, std::move(ra), std::move(rb), lines);
    // Files can differ while their records give no line, as when only the order of records
    // changed; such a kind gets no heading, which would make the worlds count as different.
    if (lines.empty()) continue;
    d.lines.push_back(f.heading);
    d.lines.insert(d.lines.end(), lines.begin(), lines.end());
  }
  return Finish(std::move(d));
}

const char* KindWord(DiffKind kind) {
  switch (kind) {
    case DiffKind::Room: return "a world file (.wld)";
    case DiffKind::Mobile: return "a mobile file (.mob)";
    case DiffKind::Object: return "an object file (.obj)";
    case DiffKind::Zone: return "a zone file (.zon)";
  }
  return "";
}

}  // namespace

std::optional<DiffKind> DiffKindOfName(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot in front of the last slash belongs to a folder: "area.d/rooms" has no extension, while
  // "area.d/30.WLD" gives "wld".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  // tolower is defined only for unsigned char values and EOF, so a negative char is converted
  // first.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const DiffFolder& f : kDiffFolders)
    if (ext == f.folder) return f.kind;
  return std::nullopt;
}

WorldDiff DiffBytes(DiffKind kind, std::string_view was, std::string_view now) {
  WorldDiff d;
  if (was != now) DiffRecords(kind, CutRecords(kind, was), CutRecords(kind, now), d.lines);
  return Finish(std::move(d));
}

WorldDiff DiffFilesAs(DiffKind kind, const std::string& was, const std::string& now) {
  // A default WorldDiff already has the status for equal.
  if (SameBytes(was, now)) return WorldDiff{};
  std::string a, b;
  if (const Status st = ReadSide(was, a); !st) return Trouble(was + ": " + FailureText(st.err));
  if (const Status st = ReadSide(now, b); !st) return Trouble(now + ": " + FailureText(st.err));
  return DiffBytes(kind, a, b);
}

WorldDiff DiffPaths(const std::string& was, const std::string& now) {
  // Directories are told first, since their names need no extension. Below that, both names must
  // have a known one, so "/dev/null" is accepted by DiffFilesAs but not here.
  const bool dirA = IsDirectory(was), dirB = IsDirectory(now);
  if (dirA || dirB) {
    if (!dirA || !dirB) return Trouble("a world directory is compared only with another");
    if (!IsWorldDirectory(was)) return Trouble(was + ": no world directory (no wld/index)");
    if (!IsWorldDirectory(now)) return Trouble(now + ": no world directory (no wld/index)");
    return DiffDirectories(was, now);
  }
  const std::optional<DiffKind> a = DiffKindOfName(was), b = DiffKindOfName(now);
  if (!a) return Trouble(was + ": not a world file (.wld, .mob, .obj or .zon)");
  if (!b) return Trouble(now + ": not a world file (.wld, .mob, .obj or .zon)");
  if (*a != *b) return Trouble(was + " is " + KindWord(*a) + ", " + now + " " + KindWord(*b));
  return DiffFilesAs(*a, was, now);
}

}  // namespace rk
