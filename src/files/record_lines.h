// Reading the lines of one record of a data file. Reading stops where the
// next indexed record (or the file's tail) begins, so a damaged record never
// takes lines of the one after it; past that point every line reads as
// empty, as at the end of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace rk {

struct RecordLines {
  DataFile& file;
  int64_t pos;
  int64_t limit;

  template <typename Entry>
  RecordLines(DataFile& f, const std::vector<Entry>& index)
      : file(f), pos(DataFilePos(f)), limit(FileSize(f.path)) {
    for (size_t i = 1; i < index.size(); ++i) {
      if (index[i].filePos > pos) {
        limit = index[i].filePos;
        break;
      }
      if (index[i].vnum == -1) break;  // at or past the table's end
    }
  }
  bool Next(std::string& line) {
    line.clear();
    if (pos >= limit) return false;
    int64_t bytes = 0;
    bool got = ReadDataLine(file, line, &bytes);
    pos += bytes;
    return got;
  }
  std::string Line() {
    std::string line;
    Next(line);
    return line;
  }
};

}  // namespace rk
