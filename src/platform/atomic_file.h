// Rewriting a data file atomically: a byte range of the old contents is
// replaced by new bytes, the result goes to a temporary file in the same
// directory, and only a finished, flushed file replaces the data file. The
// previous contents become the backup file. Small files (the settings) are
// replaced whole the same way.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// Rewrites the file `path` as old[0, a) + record + old[b, end).
//
// Everything outside [a, b) is copied byte for byte. When a is the old size
// and the old file does not end with a line end, `lineEnd` is put in front
// of the record so that it starts on a line of its own; *recordPos (when
// given) receives where the record starts in the new file.
//
// When `path` is a symbolic link, the file it leads to is rewritten: the
// temporary file and the backup go into the target's directory, and the
// link stays a link.
//
// `backupName` (a plain file name, such as BACKUP.WLD) is resolved ignoring
// case in the directory of the file rewritten; afterwards it holds the
// previous contents.
//
// `lock` (when given) is the caller's lock on the data file. The new file is
// locked before it takes the data file's name, and lock->fd then holds that
// lock, so the file under the name is never unlocked; the old file's lock is
// released. On a failure *lock is unchanged.
//
// *written (when given) receives the identity of the new file, which
// ReadFileIdentity(path) gives as long as no one else changes it.
//
// On a failure the data file and the backup are as they were and no
// temporary file is left behind. At no moment is the data file missing or
// partly written.
Status RewriteFileRange(const std::string& path, const std::string& backupName, int64_t a,
                        int64_t b, const std::string& record, const std::string& lineEnd,
                        int64_t* recordPos = nullptr, FileLock* lock = nullptr,
                        FileIdentity* written = nullptr);

// Where a rewrite of `path` keeps its backup `backupName`: beside the file
// (beside its target when `path` is a symbolic link), resolved ignoring case.
std::string BackupPathFor(const std::string& path, const std::string& backupName);

// Replaces the file `name` (resolved ignoring case) with `contents`: a
// temporary file in the same directory is written, flushed and renamed over
// the name, and the directory is flushed. A file that exists keeps its mode.
// Refused with kNotRegularFile, writing nothing, when the name is held by
// anything but a regular file, a symbolic link included (the link is never
// written through). On a failure the old file is untouched and no temporary
// file is left.
Status WriteFileAtomically(const std::string& name, const std::string& contents);

// Removes the temporary files that an interrupted rewrite of the data file
// `path` left behind: the entries named "<name>.tmp-" and eight characters
// of [0-9a-z] beside it (and beside its target, when it is a link). Nothing
// else is touched. Run it only while holding the data file's lock, so that
// no other rewrite of the same file is under way. *removed (when given)
// receives how many went.
Status RemoveStaleTempFiles(const std::string& path, int* removed = nullptr);

// Tests only: behave as on a file system without hard links (the backup is
// then made by copying), or without copying inside the kernel (the bytes go
// through a buffer).
void SetHardLinksDisabledForTests(bool disabled);
void SetKernelCopyDisabledForTests(bool disabled);

}  // namespace rk
