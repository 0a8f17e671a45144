// Text blocks from open text files: the lines of a file as a block's source.
#pragma once

#include "core/text_block.h"
#include "platform/files.h"

namespace rk {

// The file's next lines, up to its end; a read error ends them too (the
// settings, which read blocks this way, then keep what they have).
LineSource TextLines(TextFile& f);

}  // namespace rk
