// Finding a text in the records of a data file, as fast as the file can be
// read: it is read whole once and searched with letter case ignored, and
// only the records whose bytes hold the text somewhere are handed on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/record_file.h"
#include "platform/status.h"

namespace rk {

// A record whose bytes hold the text: its entry in the file's index, its
// bytes up to where the next record begins, and where in them the text
// stands first.
using RecordVisitor = std::function<void(int entry, std::string_view record, size_t at)>;

// Calls `each` for every record of the indexed file whose bytes hold
// `text` (ASCII letters matched in either case), in file order, each once.
// errno's Status when the file cannot be read.
Status ForRecordsHolding(const RecordFile& f, const std::string& text, const RecordVisitor& each);

// Calls `each` for every record of the indexed file, in file order, with
// its bytes (and 0 for `at`); the file is read whole once.
Status ForEveryRecord(const RecordFile& f, const RecordVisitor& each);

// ASCII letters in lower case, other bytes as they are.
std::string AsciiLower(std::string_view text);

}  // namespace rk
