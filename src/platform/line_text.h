// How the data and text files cut a line: pure, shared by the file readers
// and the index scanner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace rk {

// A line's text as data and text files are read: a CR right before the LF
// belongs to the line end, and the first `cap` characters are kept.
inline std::string_view LineText(std::string_view content, bool endedByLf, size_t cap = 255) {
  if (endedByLf && !content.empty() && content.back() == '\r') content.remove_suffix(1);
  return content.substr(0, std::min(content.size(), cap));
}

}  // namespace rk
