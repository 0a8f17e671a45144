/*
 * Wraps an open TextFile as a LineSource; f must outlive it.
 */
#include "core/text_block_io.h"

namespace rk {

LineSource TextLines(TextFile& f) {
  return [&f](std::string& line) { return static_cast<bool>(ReadTextLine(f, line)); };
}

}  // namespace rk
