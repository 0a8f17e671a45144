#include "core/text_block_io.h"

#include "platform/console.h"

namespace rk {

LineSource TextLines(TextFile& f) {
  return [&f](std::string& line) { return static_cast<bool>(ReadTextLine(f, line)); };
}

bool WriteTextBlock(TextFile& f, const TextBlock& block) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i)
    if (!WriteTextLine(f, block.lines[i])) return false;
  return WriteTextLine(f, "~").ok();
}

void PrintTextBlock(const TextBlock& block) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) WriteLn(block.lines[i]);
}

}  // namespace rk
