// The one place the world comparison calls the record readers: a file's
// bytes cut into its records, and two versions of one record parsed and
// compared field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// The kinds of world file a comparison takes, by their extension.
enum class DiffKind { Room, Mobile, Object, Zone };

// One record of a file: its number and its bytes (a view of the file's).
struct RecordBytes {
  int32_t number = 0;
  std::string_view bytes;
};
// The records of a file of the kind, in file order, up to its table's end.
std::vector<RecordBytes> CutRecords(DiffKind kind, std::string_view file);

// The lines for the fields that differ between two versions of a record.
std::vector<std::string> DiffRecordBytes(DiffKind kind, std::string_view was, std::string_view now);

// What names a record added or removed: a location's name, a mobile's or
// an object's short description, a zone's name.
std::string RecordTitle(DiffKind kind, std::string_view bytes);

}  // namespace rk
