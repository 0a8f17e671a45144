// Rewriting a data file atomically: a byte range of the old contents is
// replaced by new bytes, the result goes to a temporary file in the same
// directory, and only a finished, flushed file replaces the data file. The
// previous contents become the backup file.
#pragma once

#include <cstdint>
#include <string>

namespace rk {

// Rewrites the file `path` as old[0, a) + record + old[b, end).
//
// Everything outside [a, b) is copied byte for byte. When a is the old size
// and the old file does not end with a line end, `lineEnd` is put in front
// of the record so that it starts on a line of its own; *recordPos (when
// given) receives where the record starts in the new file.
//
// `backupName` (a plain file name, such as BACKUP.WLD) is resolved ignoring
// case in the directory of `path`; afterwards it holds the previous contents.
//
// Returns 0, or the errno of the failure. On a failure the data file and the
// backup are as they were and no temporary file is left behind. At no moment
// is the data file missing or partly written.
int RewriteFileRange(const std::string& path, const std::string& backupName, int64_t a,
                     int64_t b, const std::string& record, const std::string& lineEnd,
                     int64_t* recordPos = nullptr);

// Tests only: behave as on a file system without hard links (the backup is
// then made by copying), or without copying inside the kernel (the bytes go
// through a buffer).
void SetHardLinksDisabledForTests(bool disabled);
void SetKernelCopyDisabledForTests(bool disabled);

}  // namespace rk
