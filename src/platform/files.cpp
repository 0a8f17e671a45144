/*
 * Wraps POSIX file calls and stdio for data files, text files, locks and directory listings,
 * reporting a failure as a Status with errno set to match. Most opens pass through
 * OpenRegularFile, which yields a bare descriptor. That descriptor is then kept for positioned
 * reads or handed to StreamOf to become a stdio stream. A DataFile can hold a stream, a kept
 * descriptor or both, and CloseDataFile releases whichever are there but leaves the path for
 * ReopenDataFile. ReadDataInto needs one of the two open and uses pread, so it moves no shared
 * file position.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <utility>

#include "platform/retry.h"

namespace rk {

namespace {

// "a/b" gives "a" and "b", "b" gives "." and "b", and "/b" gives "/" and "b". A name ending in "/"
// leaves base empty, which ResolveName checks for.
void SplitPath(const std::string& name, std::string& dir, std::string& base) {
  size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = name;
  } else {
    dir = slash == 0 ? "/" : name.substr(0, slash);
    base = name.substr(slash + 1);
  }
}

// A failure, with errno set to it for callers that read errno.
Status Fail(int err) {
  errno = err;
  return Status{err};
}

// Must run before another call can change errno. EIO stands in for an errno of 0, since a Status
// of 0 would read as success.
Status FailErrno() { return Fail(errno != 0 ? errno : EIO); }

FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity id;
  id.dev = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.size = static_cast<int64_t>(st.st_size);
  // The seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
  id.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}


// A stdio stream over a descriptor from OpenRegularFile; closes fd on failure.
Status StreamOf(int fd, const char* mode, std::FILE*& fp) {
  fp = ::fdopen(fd, mode);
  if (fp) return Status{};
  // close may overwrite errno, so the failure is saved first and Fail puts it back afterwards. The
  // other error paths that close a descriptor keep the same order.
  Status s = FailErrno();
  ::close(fd);
  return Fail(s.err);
}

}  // namespace

// Only the last component is matched ignoring case; the directory part must be spelled as it is on
// disk.
std::string ResolveName(const std::string& name) {
  if (name.empty()) return name;
  struct stat st;
  // lstat looks at the name itself, so even a dangling link counts as an exact match.
  if (::lstat(name.c_str(), &st) == 0) return name;
  std::string dir, base;
  SplitPath(name, dir, base);
  if (base.empty()) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    // If several entries differ only in case, the first one readdir returns wins.
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return name;
  size_t slash = name.find_last_of('/');
  // The directory part stays as given: "data/help.mud" with an entry "HELP.MUD" becomes
  // "data/HELP.MUD".
  return slash == std::string::npos ? found : name.substr(0, slash + 1) + found;
}

bool FileExists(const std::string& name) {
  struct stat st;
  // True for a directory or a device too, and false for a dangling link, because stat follows
  // links.
  return ::stat(ResolveName(name).c_str(), &st) == 0;
}

bool IsReadableFile(const std::string& name) {
  int fd = -1;
  // Opening the file tests type and permission together, under the same rules a later open will
  // meet.
  if (!OpenRegularFile(ResolveName(name), O_RDONLY, Symlinks::Follow, fd)) return false;
  ::close(fd);
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) return FailErrno();
  return Status{};
}

Status ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  DataFile f;
  f.path = path;
  // The descriptor goes straight into f.kept, which is still -1 after a failed open, so the early
  // return has nothing to close.
  if (Status s = OpenRegularFile(path, O_RDONLY, Symlinks::Follow, f.kept); !s) return s;
  char buf[8192];
  for (;;) {
    // The length of out doubles as the read position. A file of 10000 bytes gives 8192 at position
    // 0, 1808 at 8192 and none at 10000, which ends the loop.
    const ReadCount r = ReadDataInto(f, static_cast<int64_t>(out.size()), buf, sizeof buf);
    if (!r.status) {
      CloseDataFile(f);
      out.clear();
      return Fail(r.status.err);
    }
    if (r.bytes == 0) break;
    out.append(buf, r.bytes);
  }
  CloseDataFile(f);
  return Status{};
}

std::vector<DirEntry> ListDirectory(const std::string& path) {
  std::vector<DirEntry> out;
  DIR* d = ::opendir(path.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    DirEntry entry;
    entry.name = e->d_name;
    // d_type comes with the listing, so no stat per entry is made. A link's target type is not in
    // it, and some file systems give DT_UNKNOWN, so both are left for the caller to examine.
    entry.kind = e->d_type == DT_REG                           ? DirEntry::Kind::Regular
                 : e->d_type == DT_LNK || e->d_type == DT_UNKNOWN ? DirEntry::Kind::Unknown
                                                                  : DirEntry::Kind::Other;
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  return out;
}

int64_t FileSize(const std::string& name) {
  struct stat st;
  if (::stat(ResolveName(name).c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

namespace {

// A path with "." and ".." parts taken out, and no "/" at its end: the
// folder part of "<prefix>/bin/roomkit/../../share/roomkit" is
// "<prefix>/share/roomkit".
std::string NormalPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  // The bound includes path.size() so that an empty path or a trailing "/" yields one last empty
  // part, which is skipped. After the last part pos is size + 1 and the loop ends.
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    if (part == "..") {
      // ".." removes the part before it. With nothing to remove, a relative path keeps it
      // ("../../a" stays as it is), while an absolute path drops it, since the root is its own
      // parent. This works on text alone and looks up no links.
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (path[0] != '/') parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = slash + 1;
  }
  std::string out = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

}  // namespace

std::vector<std::string> DataDirectories() {
  std::vector<std::string> dirs;
#ifdef ROOMKIT_DATADIR_FROM_BINDIR
  // readlink writes no terminating zero, so the string below is built from the length n.
  char exe[4096];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    // The first "/../" cancels the program's own file name, leaving its directory:
    // "/opt/bin/roomkit/../" comes down to "/opt/bin".
    dirs.push_back(NormalPath(std::string(exe, static_cast<size_t>(n)) + "/../" + ROOMKIT_DATADIR_FROM_BINDIR));
  }
#endif
#ifdef ROOMKIT_DATADIR
  const std::string configured = ROOMKIT_DATADIR;
#else
  const std::string configured = "/usr/local/share/roomkit";
#endif
  if (std::find(dirs.begin(), dirs.end(), configured) == dirs.end()) dirs.push_back(configured);
  return dirs;
}

size_t OpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  // Clamps the limit where rlim_t is wider than size_t, so that the cast cannot cut off high bits.
  return limit.rlim_cur < SIZE_MAX ? static_cast<size_t>(limit.rlim_cur) : SIZE_MAX;
}

std::string ErrorText(int err) {
  if (err == kNotRegularFile) return "Not a regular file";
  if (err == kRefused) return "Refused";
  return std::strerror(err);
}

std::string FailureText(int err) { return ErrorText(err) + " (error " + std::to_string(err) + ")"; }

Status OpenRegularFile(const std::string& path, int flags, Symlinks links, int& fd,
                       unsigned mode) {
  // Set before any check, so a caller sees -1 after every failure and a descriptor it must close
  // only on success.
  fd = -1;
  const bool refuseLinks = links == Symlinks::Refuse;
  // What is plainly no regular file is refused before an open could touch
  // it (opening a device can have effects of its own).
  struct stat st;
  // A failed look is not reported here: with O_CREAT the file may rightly be missing, and
  // otherwise the open below gives the reason.
  int found = refuseLinks ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
  if (found == 0 && !S_ISREG(st.st_mode)) return Fail(kNotRegularFile);

  // O_TRUNC is masked out because the open would empty the file before its type is confirmed.
  int openFlags = (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0);
  int got = ::open(path.c_str(), openFlags, static_cast<mode_t>(mode));
  if (got < 0) {
    // A FIFO without a reader (ENXIO), a link refused (ELOOP) or a directory
    // that took the place of the file since the look above.
    if (errno == ENXIO || errno == EISDIR || (refuseLinks && errno == ELOOP))
      return Fail(kNotRegularFile);
    return FailErrno();
  }
  // The name may have come to mean another file since the first look, so the type is checked again
  // on the descriptor, which cannot change under us.
  if (::fstat(got, &st) != 0) {
    Status s = FailErrno();
    ::close(got);
    return Fail(s.err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(got);
    return Fail(kNotRegularFile);
  }
  // F_SETFL replaces the whole set of status flags, so they are read first and only O_NONBLOCK is
  // cleared; O_APPEND must survive for OpenTextAppend.
  int fl = ::fcntl(got, F_GETFL);
  if (fl < 0 || ::fcntl(got, F_SETFL, fl & ~O_NONBLOCK) != 0) {
    Status s = FailErrno();
    ::close(got);
    return Fail(s.err);
  }
  fd = got;
  return Status{};
}

// Unlike OpenRegularFile, this makes no look by path before the open, and it follows links. id and
// f.kept are set only on success, but f.path is already changed when the open fails.
Status OpenListedFile(DataFile& f, const std::string& path, FileIdentity& id) {
  CloseDataFile(f);
  f.path = path;
  const int got = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (got < 0) return errno == ENXIO || errno == EISDIR ? Fail(kNotRegularFile) : FailErrno();
  struct stat st;
  if (::fstat(got, &st) != 0) {
    Status s = FailErrno();
    ::close(got);
    return Fail(s.err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(got);
    return Fail(kNotRegularFile);
  }
  id = IdentityOf(st);
  f.kept = got;
  return Status{};
}

Status OpenDataFile(DataFile& f, const std::string& name) {
  CloseDataFile(f);
  std::string path = ResolveName(name);
  int fd = -1;
  if (Status s = OpenRegularFile(path, O_RDONLY, Symlinks::Follow, fd); !s) return s;
  // StreamOf owns fd from here on and closes it if it fails, so this function must not close it
  // again.
  if (Status s = StreamOf(fd, "rb", f.fp); !s) return s;
  f.path = path;
  return Status{};
}

void CloseDataFile(DataFile& f) {
  if (f.fp) std::fclose(f.fp);
  f.fp = nullptr;
  // A stream and a kept descriptor are separate descriptors, so each needs its own close.
  // Resetting both fields makes a second call harmless.
  if (f.kept >= 0) ::close(f.kept);
  f.kept = -1;
}

Status ReopenDataFile(DataFile& f) {
  CloseDataFile(f);
  int fd = -1;
  if (Status s = OpenRegularFile(f.path, O_RDONLY, Symlinks::Follow, fd); !s) return s;
  return StreamOf(fd, "rb", f.fp);
}

Status OpenDataFileKept(DataFile& f) {
  // An open stream is used as it is, and with neither stream nor descriptor the file is opened
  // again by its path. Only a kept descriptor without a stream goes on to the lines below.
  if (f.fp || f.kept < 0) return f.fp ? Status{} : ReopenDataFile(f);
  // f.kept is given up before the call because StreamOf closes fd on failure; left in place,
  // CloseDataFile would later close the same number again.
  const int fd = std::exchange(f.kept, -1);
  return StreamOf(fd, "rb", f.fp);
}

Status OpenDataDescriptor(DataFile& f, const std::string& name) {
  CloseDataFile(f);
  f.path = ResolveName(name);
  return OpenRegularFile(f.path, O_RDONLY, Symlinks::Follow, f.kept);
}

void KeepDescriptor(DataFile& to, DataFile& from) {
  if (to.kept >= 0) ::close(to.kept);
  // Ownership moves, so exactly one of the two closes the descriptor. The stream and path of from
  // are not carried over.
  to.kept = std::exchange(from.kept, -1);
}

namespace {

int DescriptorOf(const DataFile& f) { return f.fp ? ::fileno(f.fp) : f.kept; }

}  // namespace

ReadCount ReadDataInto(const DataFile& f, int64_t pos, char* to, size_t n) {
  const int fd = DescriptorOf(f);
  if (fd < 0) return ReadCount{Fail(EBADF)};
  if (pos < 0) return ReadCount{Fail(EINVAL)};
  size_t got = 0;
  // pread may return less than asked: for n = 100 a first read of 60 is followed by one for 40 at
  // pos + 60. Only a return of 0 means the end of the file.
  while (got < n) {
    const ssize_t r = RetryInterrupted(
        [&] { return ::pread(fd, to + got, n - got, static_cast<off_t>(pos) + static_cast<off_t>(got)); });
    // The count tells how many bytes arrived before the error; ReadDataAt discards them.
    if (r < 0) return ReadCount{FailErrno(), got};
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return ReadCount{Status{}, got};
}

Status ReadDataAt(const DataFile& f, int64_t pos, size_t n, std::string& out) {
  // The string is sized first because the read writes straight into its memory, then cut to what
  // arrived, or to nothing on an error.
  out.resize(n);
  const ReadCount r = ReadDataInto(f, pos, out.data(), n);
  out.resize(r.status ? r.bytes : 0);
  return r.status;
}

std::string DetectLineEnd(const std::string& name) {
  int fd = -1;
  std::FILE* fp = nullptr;
  if (!OpenRegularFile(ResolveName(name), O_RDONLY, Symlinks::Follow, fd) ||
      !StreamOf(fd, "rb", fp))
    return "\r\n";
  int prev = 0, c;
  std::string result = "\r\n";
  // The first LF decides for the whole file, and the byte before it tells CR LF from a bare LF.
  // Without an LF, the preset CR LF stands.
  while ((c = std::fgetc(fp)) != EOF) {
    if (c == '\n') {
      result = prev == '\r' ? "\r\n" : "\n";
      break;
    }
    prev = c;
  }
  std::fclose(fp);
  return result;
}

namespace {

Status OpenText(TextFile& f, const std::string& name, Symlinks links, int flags,
                const char* mode) {
  CloseTextFile(f);
  f.path = ResolveName(name);
  int fd = -1;
  if (Status s = OpenRegularFile(f.path, flags, links, fd); !s) return s;
  // OpenRegularFile strips O_TRUNC, so the emptying happens here, once the descriptor is known to
  // be a regular file.
  if ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0) {
    Status s = FailErrno();
    ::close(fd);
    return Fail(s.err);
  }
  return StreamOf(fd, mode, f.fp);
}

}  // namespace

Status OpenTextRead(TextFile& f, const std::string& name, Symlinks links) {
  return OpenText(f, name, links, O_RDONLY, "rb");
}

Status OpenTextCreate(TextFile& f, const std::string& name, Symlinks links) {
  return OpenText(f, name, links, O_WRONLY | O_CREAT | O_TRUNC, "wb");
}

Status OpenTextAppend(TextFile& f, const std::string& name, Symlinks links) {
  return OpenText(f, name, links, O_WRONLY | O_APPEND, "ab");
}

void CloseTextFile(TextFile& f) {
  if (f.fp) std::fclose(f.fp);
  f.fp = nullptr;
}

Status RewindTextFile(TextFile& f) {
  if (!f.fp) return Fail(EBADF);
  // rewind also clears the stream's end-of-file and error marks, so reading can start over after
  // the end was reached.
  std::rewind(f.fp);
  return Status{};
}

LineRead ReadTextLine(TextFile& f, std::string& line, size_t cap) {
  line.clear();
  if (!f.fp) return LineRead{Fail(EBADF)};
  size_t n = 0;
  bool endedByLf = false;
  int c;
  while ((c = std::fgetc(f.fp)) != EOF) {
    // Counts the LF as well, so an empty line gives n = 1 and is a line. A last line without LF is
    // returned too, and only the next call, with n = 0, reports the end.
    ++n;
    if (c == '\n') {
      endedByLf = true;
      break;
    }
    // With cap 3, "abc" CR LF stores four characters and LineText drops the CR, leaving "abc";
    // "abcd" LF also stores four and is cut to "abc". Reading goes on past the cap so that the
    // next call starts at a new line.
    if (line.size() <= cap) line.push_back(static_cast<char>(c));  // one more for a CR
  }
  // A failed read is no end of the file: it is told as what it is.
  if (c == EOF && std::ferror(f.fp)) {
    line.clear();
    return LineRead{FailErrno()};
  }
  // LineText only cuts from the end, so its length is enough to shorten line in place.
  line.resize(LineText(line, endedByLf, cap).size());
  return LineRead{Status{}, n == 0};
}

Status WriteTextLine(TextFile& f, const std::string& text) {
  if (!f.fp) return Fail(EBADF);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f.fp) != text.size())
    return FailErrno();
  // Success means the bytes were accepted by the stream's buffer; a full disk may show only in
  // FlushTextFile.
  if (std::fwrite("\r\n", 1, 2, f.fp) != 2) return FailErrno();
  return Status{};
}

Status FlushTextFile(TextFile& f) {
  if (!f.fp) return Fail(EBADF);
  // fflush must come first: fsync covers only what has reached the kernel, not what still sits in
  // the stdio buffer.
  if (std::fflush(f.fp) != 0) return FailErrno();
  if (::fsync(::fileno(f.fp)) != 0) return FailErrno();
  return Status{};
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return FailErrno();
  return Status{};
}

Status DeleteFile(const std::string& name) {
  // unlink removes a link itself, not its target.
  if (::unlink(ResolveName(name).c_str()) != 0) return FailErrno();
  return Status{};
}

Status LockFile(const std::string& path, FileLock& lock) {
  // flock locks belong to the open file, so a lock still held by this handle would make the new
  // attempt on the same file fail with EWOULDBLOCK.
  Unlock(lock);
  // A rewrite replaces the file by rename: a lock won on the file that was
  // under the name a moment ago guards nothing, so it is taken again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    int fd = -1;
    if (Status s = OpenRegularFile(path, O_RDONLY, Symlinks::Follow, fd); !s) return s;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      Status s = FailErrno();
      ::close(fd);
      return Fail(s.err);
    }
    struct stat held, named;
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) {
      Status s = FailErrno();
      ::close(fd);
      return Fail(s.err);
    }
    // Inode numbers are unique only within one device, so both are compared. The check follows the
    // lock, because a rename before it would leave the lock on a file no longer under the name.
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      lock.fd = fd;
      return Status{};
    }
    ::close(fd);
  }
  return Fail(EWOULDBLOCK);  // replaced again and again: another program is at work
}

void Unlock(FileLock& lock) {
  if (lock.fd >= 0) ::close(lock.fd);  // closing the descriptor drops the lock
  lock.fd = -1;
}

Status ReadFileIdentity(const std::string& path, FileIdentity& id) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FailErrno();
  id = IdentityOf(st);
  return Status{};
}

Status ReadFileIdentity(int fd, FileIdentity& id) {
  struct stat st;
  // Describes the file that was opened, even if its name now leads elsewhere. After a rewrite by
  // rename, the overload taking a path gives the new inode and this one the old.
  if (::fstat(fd, &st) != 0) return FailErrno();
  id = IdentityOf(st);
  return Status{};
}

Status ReadFileIdentity(const DataFile& f, FileIdentity& id) {
  const int fd = DescriptorOf(f);
  return fd < 0 ? Fail(EBADF) : ReadFileIdentity(fd, id);
}

}  // namespace rk
