// Object records (.obj files) and their reading, as the game's loaders read
// them: the object's rows, read by the one reader of records
// (record_reader), one record from its bytes and a whole file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"
#include "formats/record_rows.h"
#include "formats/records.h"

namespace rk {

// The shape of a record, told from the words of its flags line: three (or
// four, with a word of permanent affects) for the classic layout of DikuMUD
// and CircleMUD 3.0 (the flags as numbers or letters), thirteen for tbaMUD's
// four words (kFlagWords) each of extra, wear and permanent-affect flags.
using ObjectLayout = RecordLayout;

constexpr int kObjectValues = 4;
constexpr int32_t kItemKey = 18;
constexpr int32_t kItemContainer = 15;

struct ObjectAffect {
  int32_t location = 0;
  int32_t modifier = 0;
  int line = 0;  // the "A" line, in the file
};

struct ObjectTrigger {
  int32_t vnum = 0;
  int line = 0;  // the "T" line, in the file
};

struct ObjectRecord;
using ObjectSource = SourceOf<ObjectRecord>;

struct ObjectRecord {
  int32_t vnum = 0;
  int line = 0;  // the head line, in the file
  ObjectLayout layout = ObjectLayout::kClassic;
  // The "~" fields. Keywords are the words of all the lines of their field,
  // upper case as all keywords in memory; the short description is the
  // lines of its field joined by blanks; the long description is the text
  // shown in a room.
  std::string keywords;
  std::string shortDesc;
  TextBlock longDesc;
  TextBlock actionDesc;
  int32_t type = 0;  // kItemKey, kItemContainer, ...
  std::array<int32_t, kFlagWords> extraFlags{};
  std::array<int32_t, kFlagWords> wearFlags{};
  std::array<int32_t, kFlagWords> permFlags{};
  std::array<int32_t, kObjectValues> values{};  // a container's key is values[2]
  int32_t weight = 0;
  int32_t cost = 0;
  int32_t rent = 0;
  int32_t level = 0;  // tbaMUD; 0 where the line does not hold it
  int32_t timer = 0;
  std::vector<ExtraDesc> extras;  // in file order
  std::vector<ObjectAffect> affects;
  std::vector<ObjectTrigger> triggers;  // tbaMUD's "T" lines
  // The record this object was read from, so that a save writes every
  // field that was not changed in the bytes it was read from (as Room's).
  std::shared_ptr<const ObjectSource> source;
  int32_t savedAs = kNoRecord;  // as for Room
};

// The fields of an object and of its blocks, as its source places them.
constexpr int kObjectKeywords = 0;
constexpr int kObjectShortDesc = 1;
constexpr int kObjectLongDesc = 2;
constexpr int kObjectActionDesc = 3;
constexpr int kObjectTypeWord = 0;
constexpr int kObjectExtraWord = 1;  // word k of the extra flags is kObjectExtraWord + k
constexpr int kObjectWearWord = 5;
constexpr int kObjectPermWord = 9;
constexpr int kObjectValueWord = 13;  // value k is kObjectValueWord + k
constexpr int kObjectWeightWord = 17;
constexpr int kObjectCostWord = 18;
constexpr int kObjectRentWord = 19;
constexpr int kObjectLevelWord = 20;
constexpr int kObjectTimerWord = 21;
constexpr int kAffectLocationWord = 0;
constexpr int kAffectModifierWord = 1;
constexpr int kTriggerWord = 0;
// The block rows of an object: extra descriptions ("E"), affects ("A"),
// triggers ("T"); extra descriptions have the fields of a location's.
constexpr int kObjectExtraBlocks = 0;
constexpr int kObjectAffectBlocks = 1;
constexpr int kObjectTriggerBlocks = 2;

// The rows of an object, and the access to an object's fields.
extern const RecordRows kObjectRecordRows;
extern const RecordAccess kObjectRecordAccess;

// Parses the bytes of one object record, its head line first, into
// `object` (made anew); `firstLine` is the file line of that head, so that
// the lines the record gives are lines of its file. A head that is not a
// number reads as 0 and leaves the record not whole. Numbers are read line
// by line: the flags line (whose count of words tells the layout), the
// four values, then weight, cost and rent (and tbaMUD's level and timer);
// words of a line that the layout does not take are passed over. Then "E"
// (keywords~, description~), "A" (location and modifier, on the next line)
// and "T <trigger>" lines in any order; blank and other lines are stepped
// over. The object keeps its source. The result is whole when every "~"
// field ended and each numbers line holds the numbers the loaders take.
RecordReading ParseObject(std::string_view record, ObjectRecord& object, int firstLine = 1);

// The objects of a whole file's bytes, in file order, up to the end of its
// table, what reading each found, and the lines in front of the first
// record.
struct ObjectFile {
  std::vector<ObjectRecord> objects;
  std::vector<RecordReading> reads;
  std::vector<int> blank;
  std::vector<int> stepped;
};
ObjectFile ReadObjectFile(std::string_view bytes);

}  // namespace rk
