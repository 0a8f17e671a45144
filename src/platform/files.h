// Files: case-insensitive names, data files read at their positions, text
// files read line by line (LF or CR LF), advisory locks, file identities
// and small file-system operations. The code above this floor reaches the
// disk only through these.
//
// Operations that can fail return a Status (0, or the errno of the failure);
// on a failure errno holds the same number, for callers that still read it.
// Every open refuses anything but a regular file and never waits: a FIFO or
// a device under a file's name gives kNotRegularFile at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_text.h"
#include "platform/status.h"

namespace rk {

// The name to open for `name`: an exact match first, else the one entry of
// its directory whose name matches ignoring case, else `name` unchanged (a
// file created anew takes the name as the program spells it).
std::string ResolveName(const std::string& name);

// True when `name` (resolved) is a regular file that can be opened for reading.
bool IsReadableFile(const std::string& name);
bool FileExists(const std::string& name);
// True when `path` (links followed) is a directory.
bool IsDirectory(const std::string& path);
// Makes the directory `path` (not resolved); EEXIST when anything stands there.
Status MakeDirectory(const std::string& path);
// The entries of the directory `path` (not resolved) in the order it lists
// them, "." and ".." left out, each with what the listing tells of its
// kind: a name listed as a regular file needs no look of its own before it
// is opened (OpenListedFile). Empty when the directory cannot be read.
struct DirEntry {
  std::string name;
  enum class Kind { Regular, Other, Unknown } kind = Kind::Unknown;  // Unknown: a link, or not told
};
std::vector<DirEntry> ListDirectory(const std::string& path);
// The whole contents of the regular file `path` (not resolved).
Status ReadWholeFile(const std::string& path, std::string& out);
// Size in bytes, -1 when the file cannot be examined.
int64_t FileSize(const std::string& name);
// Where the program's data files (HELP.MUD) are looked for after the
// current directory, in this order: beside the running program
// (<prefix>/share/roomkit for <prefix>/bin/roomkit), then the data
// directory the build was configured with; each place once.
std::vector<std::string> DataDirectories();
// The most files the process may have open at once (its soft limit,
// RLIMIT_NOFILE); SIZE_MAX when there is no limit or it cannot be told.
size_t OpenFileLimit();
// The operating system's text for errno `err`, or the text of one of the
// codes of status.h.
std::string ErrorText(int err);
// A failure worded for the builder: the text and the number, as in
// "No space left on device (error 28)". Every message that names a
// system error says it so.
std::string FailureText(int err);

// Whether an open follows a symbolic link in the last component of the name.
// Refuse opens the link itself, which fails with kNotRegularFile, also for a
// dangling link (whose target is then never created).
enum class Symlinks { Follow, Refuse };

// Opens `path` (not resolved) with open(2) `flags` (O_CLOEXEC is added) when
// it is a regular file: O_NONBLOCK while the file is examined, so that a FIFO
// cannot make the open wait, cleared once fstat has shown a regular file.
// With O_CREAT a missing file is created with `mode` (less the umask).
// Nothing is truncated here, even with O_TRUNC in flags: the caller truncates
// once the file is known to be regular.
Status OpenRegularFile(const std::string& path, int flags, Symlinks links, int& fd,
                       unsigned mode = 0666);

// A data file kept open for byte access. Reads name their position: the
// file keeps none of its own, so that several threads may read one file.
struct DataFile {
  std::FILE* fp = nullptr;
  std::string path;  // resolved name on disk
  // A descriptor of the file kept from an earlier read (indexing), not yet
  // a stream: the next OpenDataFileKept takes it instead of opening the
  // file again. Closed with the file; a reopen after a rewrite drops it.
  int kept = -1;
};

Status OpenDataFile(DataFile& f, const std::string& name);
void CloseDataFile(DataFile& f);  // the path stays
Status ReopenDataFile(DataFile& f);  // close and open again (after a rewrite)
// Opens a closed data file for reading: its kept descriptor if it has one,
// else its path again.
Status OpenDataFileKept(DataFile& f);
// Opens `name` (resolved, a regular file) as a kept descriptor only, with
// no stream: for reading a file whole at its positions.
Status OpenDataDescriptor(DataFile& f, const std::string& name);
// Hands `from`'s kept descriptor to `to` (whose own is closed); `from` is
// left without one.
void KeepDescriptor(DataFile& to, DataFile& from);

// What a read gave: its Status, and the bytes read.
struct ReadCount {
  Status status;
  size_t bytes = 0;
};
// Reads bytes [pos, pos + n) of the open file (its stream or its kept
// descriptor) into `to`: all of them, fewer at the file's end, none behind
// it. A read that a signal interrupts is made again. EBADF when the file
// is not open.
ReadCount ReadDataInto(const DataFile& f, int64_t pos, char* to, size_t n);
// The same into `out`, which holds just the bytes read.
Status ReadDataAt(const DataFile& f, int64_t pos, size_t n, std::string& out);

// The line end a data file uses: "\r\n" or "\n" (CR LF when none is found).
std::string DetectLineEnd(const std::string& name);

// Text files read line by line, created or appended to. `links` decides
// whether a symbolic link under the name is followed; the settings and the
// bug log pass Symlinks::Refuse.
struct TextFile {
  std::FILE* fp = nullptr;
  std::string path;
};
Status OpenTextRead(TextFile& f, const std::string& name, Symlinks links = Symlinks::Follow);
// Creates the file, or empties an existing regular file.
Status OpenTextCreate(TextFile& f, const std::string& name, Symlinks links = Symlinks::Follow);
// Opens an existing file for appending (ENOENT when there is none).
Status OpenTextAppend(TextFile& f, const std::string& name, Symlinks links = Symlinks::Follow);
void CloseTextFile(TextFile& f);
Status RewindTextFile(TextFile& f);
// What a line read gave: a line, the end of the file (nothing read), or a
// read error (status), which is never taken for the end.
struct LineRead {
  Status status;
  bool ended = false;
  explicit operator bool() const { return status.ok() && !ended; }  // a line
};
// Reads the next line: up to LF, a CR right before the LF dropped, the
// first `cap` characters kept and the rest of the line passed over.
LineRead ReadTextLine(TextFile& f, std::string& line, size_t cap = 255);
// Writes text followed by CR LF.
Status WriteTextLine(TextFile& f, const std::string& text);
Status FlushTextFile(TextFile& f);  // to the disk (fflush and fsync)

Status RenameFile(const std::string& from, const std::string& to);
Status DeleteFile(const std::string& name);

// An exclusive advisory lock (flock) on a file, held through a descriptor
// of its own for as long as the handle lives; independent of the DataFile
// that reads the file, which may be closed and reopened meanwhile.
struct FileLock {
  int fd = -1;
};
// Locks the regular file `path` (links followed) without waiting:
// EWOULDBLOCK when another open file holds a lock on it, be it another
// process or another handle of this one. Where the file system has no locks
// at all the error is ENOLCK or EOPNOTSUPP. A lock taken on a file that was
// replaced by rename meanwhile is dropped and taken again on the file now
// under the name. Unlocks `lock` first.
Status LockFile(const std::string& path, FileLock& lock);
void Unlock(FileLock& lock);  // no effect on a handle that holds nothing

// What tells one version of a file from another: the inode, its size and
// the time of its last change in nanoseconds. A rewrite by rename gives a
// new inode; a write in place changes the size or the time.
struct FileIdentity {
  uint64_t dev = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file `path` names (links followed).
Status ReadFileIdentity(const std::string& path, FileIdentity& id);
// The identity of an open descriptor's file, and of an open data file's.
Status ReadFileIdentity(int fd, FileIdentity& id);
Status ReadFileIdentity(const DataFile& f, FileIdentity& id);

// Opens `path` (not resolved), which a directory listing showed as a
// regular file, for reading through a kept descriptor only, and tells the
// identity of what was opened: one open and one fstat. O_NONBLOCK stays on
// the descriptor, where it changes nothing for a regular file; anything
// else found under the name is closed again (kNotRegularFile).
Status OpenListedFile(DataFile& f, const std::string& path, FileIdentity& id);

}  // namespace rk
