// Writes CurrentMobile back into the mobile file.
#pragma once

#include <string>

namespace rk {

std::string WriteMobileRecord(const std::string& lineEnd);
bool SaveMobile();

}  // namespace rk
