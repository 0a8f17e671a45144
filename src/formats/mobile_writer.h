// Writing a mobile record in the mobile-file format: the mobile's rows
// (mobile_reader), written by the one writer of records (record_writer).
#pragma once

#include <string>

#include "formats/records.h"

namespace rk {

// The mobile as one record, every line ended by lineEnd. A mobile read from
// a file keeps the bytes of every field that was not changed; named values
// added go in front of its line "E" (a mobile that becomes of type "E"
// gets them and its line "E" behind its numbers, and one that no longer is
// loses them), triggers added behind the last one read, else the record.
std::string WriteMobileRecord(const Mobile& mobile, const std::string& lineEnd);
// Why the mobile cannot be written as it is, or nothing: a changed number
// that a layout Roomkit does not know holds somewhere it cannot tell.
std::string MobileWriteProblem(const Mobile& mobile);

}  // namespace rk
