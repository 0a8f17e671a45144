// Text blocks to and from open files and the console: the lines of a text
// file as a block's source, a block written to a file or printed.
#pragma once

#include "core/text_block.h"
#include "platform/files.h"

namespace rk {

LineSource TextLines(TextFile& f);
bool WriteTextBlock(TextFile& f, const TextBlock& block);
void PrintTextBlock(const TextBlock& block);

}  // namespace rk
