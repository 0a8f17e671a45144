// Writing a mobile record in the mobile-file format.
#pragma once

#include <string>

#include "files/records.h"

namespace rk {

// The mobile as one record, every line ended by lineEnd.
std::string WriteMobileRecord(const Mobile& mobile, const std::string& lineEnd);

}  // namespace rk
