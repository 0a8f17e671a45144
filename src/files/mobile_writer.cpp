// Placeholder until the module is written.
#include "files/mobile_writer.h"

namespace rk {

std::string WriteMobileRecord(const std::string&) { return {}; }
bool SaveMobile() { return false; }

}  // namespace rk
