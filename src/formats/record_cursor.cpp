/*
 * Counts lines on demand: CountedLine adds only the line ends between the last counted place and
 * the cursor.
 */
#include "formats/record_cursor.h"

#include <algorithm>
#include <cstring>

#include "core/text_utils.h"
#include "formats/record_words.h"

namespace rk {

int RecordCursor::CountedLine() const {
  if (counted_ != pos_) {
    line_ += CountLineEnds(bytes_.substr(counted_, pos_ - counted_));
    counted_ = pos_;
  }
  // Behind a last line without its line end: one line more.
  return line_ + (pos_ == bytes_.size() && pos_ > 0 && bytes_.back() != '\n' ? 1 : 0);
}

int RecordCursor::LineCount() const {
  return CountLineEnds(bytes_) + (bytes_.empty() || bytes_.back() == '\n' ? 0 : 1);
}

void RecordCursor::SkipBlank() {
  while (More() && BlankLine(Peek())) Next();
}

void RecordCursor::MoveToLineOf(size_t at) {
  // No LF before `at` means it stands on the current line, so the cursor stays.
  const void* lf = at > pos_ ? memrchr(bytes_.data() + pos_, '\n', at - pos_) : nullptr;
  if (!lf) return;
  pos_ = static_cast<size_t>(static_cast<const char*>(lf) + 1 - bytes_.data());
  // Forgets the line looked at before, so that Peek finds the new one.
  next_ = std::string_view::npos;
}

}  // namespace rk
