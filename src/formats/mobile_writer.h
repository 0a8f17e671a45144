// Writing a mobile record in the mobile-file format.
#pragma once

#include <string>

#include "formats/records.h"

namespace rk {

// The mobile as one record, every line ended by lineEnd. A mobile read from
// a file keeps the bytes of every field that was not changed.
std::string WriteMobileRecord(const Mobile& mobile, const std::string& lineEnd);
// Why the mobile cannot be written as it is, or nothing: a changed number
// that a layout Roomkit does not know holds somewhere it cannot tell.
std::string MobileWriteProblem(const Mobile& mobile);

}  // namespace rk
