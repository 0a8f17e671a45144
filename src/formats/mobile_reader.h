// Reading one mobile record of the mobile file: the mobile's rows, read by
// the one reader of records (record_reader).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/record_rows.h"
#include "formats/records.h"

namespace rk {

// The rows of a mobile, and the access to a mobile's fields.
extern const RecordRows kMobileRecordRows;
extern const RecordAccess kMobileRecordAccess;

// Parses the bytes of one mobile record (its "#" line first) into
// `mobile`, as the game's own loader reads it (see ParseRoom): the flags
// line's count of words tells its layout (classic, or tbaMUD's four words
// each of action and affect flags), a type "E" has its named values up to
// a line "E", and trigger lines follow. Numbers that the record does not
// hold keep the values `mobile` had; a missing dice word leaves its field
// empty. The mobile keeps its source. The result is whole when the numbers
// its type takes are all there (and for type "E" its line "E"), and names
// where it first does not read whole: a text without its "~", numbers that
// stop short of the layout's, a type "E" without its line "E".
RecordReading ParseMobile(std::string_view record, Mobile& mobile);
// The same for lines without their line ends; the mobile keeps no source.
RecordReading ParseMobile(const std::vector<std::string>& lines, Mobile& mobile);

}  // namespace rk
