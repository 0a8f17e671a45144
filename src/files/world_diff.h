// Two world files of one kind, or two world directories, compared record
// by record: the records only in the first, only in the second, and for
// those in both the fields that differ, in number order. Records whose
// bytes are the same are not parsed; files whose bytes are the same are not
// cut into records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/diff_reading.h"

namespace rk {

// As diff(1) tells it: the same, different, or no comparison made.
enum DiffStatus { kDiffEqual = 0, kDiffDifferent = 1, kDiffTrouble = 2 };

struct WorldDiff {
  int status = kDiffEqual;
  std::vector<std::string> lines;  // one for each difference (and a heading for each kind of a directory)
  std::string trouble;             // why no comparison was made
};

// The kind of a world file by its extension (.wld, .mob, .obj, .zon, in
// any case); none for another name.
std::optional<DiffKind> DiffKindOfName(const std::string& path);

// The records of two files' bytes of one kind compared: "3001 north exit:
// to 3014 (was 3005)", "3090 added: The Hall", "zone 30 command 14: ...".
WorldDiff DiffBytes(DiffKind kind, std::string_view was, std::string_view now);

// Two files (their kind from their names, which must agree) or two world
// directories. The same for two files of the kind given, whatever their
// names, "/dev/null" standing for an empty file (as a version control
// tool names a file that one side lacks).
WorldDiff DiffPaths(const std::string& was, const std::string& now);
WorldDiff DiffFilesAs(DiffKind kind, const std::string& was, const std::string& now);

}  // namespace rk
