// CHECK's findings about the object records themselves, as the games check
// them at boot or should: values wrong for the type (a weapon without
// dice, a container whose key names no object, or a locked one without a
// key, a liquid or spell outside the family's table, a drink container
// holding more than it takes, more charges than the maximum), a weight
// (or, where the loader checks it, a rent) below 0, a type to be carried
// whose wear flags lack TAKE, and a container's or a door's key whose
// object is not of type KEY. Pure: the caller hands in the records read.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/object_reader.h"
#include "formats/object_tables.h"
#include "formats/world_check.h"
#include "formats/zone_check.h"

namespace rk {

// What the checks read of an object record: its numbers, no text and no
// source. Read by the object's rows, so it follows ParseObject.
struct ObjectNumbers {
  int32_t vnum = 0;
  int line = 0;  // the head line, in the file
  ObjectLayout layout = ObjectLayout::kClassic;
  int32_t type = 0;
  int32_t wear = 0;  // the first word of the wear flags
  std::array<int32_t, kObjectValues> values{};
  int32_t weight = 0;
  int32_t rent = 0;
};
ObjectNumbers NumbersOf(const ObjectRecord& o);
// Reads the numbers of one object record as ParseObject reads them, its
// head at file line `firstLine`.
RecordReading ReadObjectNumbers(std::string_view record, ObjectNumbers& o, int firstLine = 1);

struct ObjectCheckInput {
  WorldFamily family = WorldFamily::kDiku;  // the world's (a tbaMUD record is read as tbaMUD's)
  std::vector<ObjectNumbers> numbers;         // every record read, in file order
  std::vector<ObjectRecord> objects;          // or the records parsed whole, when `numbers` is empty
  std::vector<int32_t> objectFiles;           // each one's file among `files` (-1: none)
  // Read in place, so they must outlive the check (and stay unchanged
  // while it runs).
  std::span<const std::string> files;         // names that lead the findings
  std::span<const RoomLinks> rooms;           // for the doors' keys
  std::span<const std::string> roomFiles;     // the names of RoomLinks::file
};

// Adds the findings to the report's object kinds and marks them checked.
void CheckObjectRecords(const ObjectCheckInput& in, ZoneCheckReport& report);

}  // namespace rk
