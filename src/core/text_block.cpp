/*
 * Moves text between line sources and fixed blocks. ReadTextBlock pulls lines from a LineSource,
 * such as a LineCursor's, and marks a short text's end with "@". Comparing, writing and measuring
 * all rely on TextBlockLength finding that marker.
 */
#include "core/text_block.h"


namespace rk {

bool LineCursor::Next(std::string& line) {
  if (next >= lines.size()) {
    line.clear();
    return false;
  }
  line = lines[next++];
  return true;
}

std::string LineCursor::Line() {
  std::string line;
  Next(line);
  return line;
}

LineSource LineCursor::Source() {
  // The source keeps a pointer to this cursor, so the cursor must outlive it; both advance the
  // same position.
  return [this](std::string& line) { return Next(line); };
}

void ReadTextBlock(const LineSource& source, TextBlock& block, bool padAtEnd) {
  std::string line;
  bool more = source(line);
  int n = 0;
  while (line.find('~') == std::string::npos && n < kBlockLines) {
    if (!more && !padAtEnd) break;  // the end of the source ends the field
    block.lines[n++] = line;
    if (more) more = source(line);
  }
  // Text before a closing "~" still counts: "abc~" stores "abc", while a lone "~" adds no line.
  if (n < kBlockLines && more && line.find('~') != std::string::npos && line != "~") {
    block.lines[n++] = line.substr(0, line.size() - 1);
  }
  // A field longer than 20 lines: read on to its end line.
  while (n >= kBlockLines && more && line.find('~') == std::string::npos) more = source(line);
  // A full block has no room for the marker; its length is then kBlockLines.
  if (n < kBlockLines) block.lines[n] = kEndOfText;
}

int TextBlockLength(const TextBlock& block) {
  int n = 0;
  while (n < kBlockLines && block.lines[n] != kEndOfText) ++n;
  return n;
}

bool TextBlockEmpty(const TextBlock& block) { return block.lines[0] == kEndOfText; }

bool SameText(const TextBlock& a, const TextBlock& b) {
  const int n = TextBlockLength(a);
  if (n != TextBlockLength(b)) return false;
  for (int i = 0; i < n; ++i)
    if (a.lines[i] != b.lines[i]) return false;
  // Below twenty lines `more` is no part of the text, so leftovers there are ignored.
  return n < kBlockLines || a.more == b.more;
}

std::string TextBlockToString(const TextBlock& block, const std::string& lineEnd) {
  std::string out;
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) out += block.lines[i] + lineEnd;
  if (n == kBlockLines)
    for (const std::string& line : block.more) out += line + lineEnd;
  out += "~" + lineEnd;
  return out;
}

void ClearText(TextBlock& block) { block.lines[0] = kEndOfText; }

}  // namespace rk
