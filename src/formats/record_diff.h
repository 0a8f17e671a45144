// The field-by-field comparison of two versions of one record: of a
// location, a mobile, an object or a zone. Each kind's fields are rows of a
// table (a name, and how the value is read and printed); two versions give
// one line for each field whose printed value differs, "north exit: to 3014
// (was 3005)". A text of many lines names its first line that differs. A
// zone's reset commands are matched as a sequence, so that one command put
// in names only that command: "command 14: M 0 3062 2 3014 added".
#pragma once

#include <string>
#include <vector>

#include "formats/object_reader.h"
#include "formats/records.h"
#include "formats/zone_reader.h"

namespace rk {

// One field of a record as printed: its name and its value, one string a
// line (a one-line field has one; an absent value none).
struct FieldValue {
  std::string name;
  std::vector<std::string> lines;
  // A word that leads both values and is said once: "to 3014 (was 3005)".
  std::string lead = {};
};

// The fields of a record, in the order they are listed.
std::vector<FieldValue> RoomFields(const Room& room);
std::vector<FieldValue> MobileFields(const Mobile& mobile);
std::vector<FieldValue> ObjectFields(const ObjectRecord& object);
std::vector<FieldValue> ZoneFields(const Zone& zone);  // without its commands

// The lines for the fields that differ between `was` and `now`, in the
// order of `now`'s fields (then those only `was` has): "name: new (was
// old)", a missing value shown as "(none)".
std::vector<std::string> DiffFields(const std::vector<FieldValue>& was, const std::vector<FieldValue>& now);

std::vector<std::string> DiffRooms(const Room& was, const Room& now);
std::vector<std::string> DiffMobiles(const Mobile& was, const Mobile& now);
std::vector<std::string> DiffObjects(const ObjectRecord& was, const ObjectRecord& now);
// The fields, then the commands removed and added, each numbered by its
// place in the list it stands in (1 up).
std::vector<std::string> DiffZones(const Zone& was, const Zone& now);

// A reset command as written, without its comment: "M 0 3062 2 3014".
std::string ResetCommandText(const ResetCommand& c);

}  // namespace rk
