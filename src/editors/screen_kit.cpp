// Placeholder until the module is written.
#include "editors/screen_kit.h"

namespace rk {

void FullScreenEdit(int) {}

}  // namespace rk
