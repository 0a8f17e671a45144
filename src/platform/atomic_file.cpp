#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/retry.h"

namespace rk {

namespace {

bool gHardLinksDisabled = false;
bool gKernelCopyDisabled = false;

// "dir/" for a path with a directory part, "" for a bare name.
std::string DirPrefix(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr char kTempMark[] = ".tmp-";
constexpr size_t kTempMarkLen = sizeof kTempMark - 1;
constexpr size_t kTempSuffixLen = 8;

// A name for a temporary entry next to the data file, different on each call.
std::string TempCandidate(const std::string& prefix, const std::string& base) {
  static uint64_t counter = 0;
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  uint64_t x = (static_cast<uint64_t>(ts.tv_nsec) << 20) ^ static_cast<uint64_t>(ts.tv_sec) ^
               (static_cast<uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (size_t i = 0; i < kTempSuffixLen; ++i) {
    suffix.push_back(kDigits[x % 36]);
    x /= 36;
  }
  return prefix + base + kTempMark + suffix;
}

// True for a name that TempCandidate makes for `base`.
bool IsTempName(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + kTempMarkLen + kTempSuffixLen) return false;
  if (name.compare(0, base.size(), base) != 0) return false;
  if (name.compare(base.size(), kTempMarkLen, kTempMark) != 0) return false;
  for (size_t i = base.size() + kTempMarkLen; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Creates a new, empty temporary file with `mode` (less the umask); returns
// its descriptor or -1 (errno set).
int CreateTemp(const std::string& prefix, const std::string& base, std::string& name,
               mode_t mode = 0600) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TempCandidate(prefix, base);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives `target` a second name; returns 0 or errno.
int LinkTemp(const std::string& target, const std::string& prefix, const std::string& base,
             std::string& name) {
  if (gHardLinksDisabled) return EPERM;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TempCandidate(prefix, base);
    if (::link(target.c_str(), name.c_str()) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int WriteAll(int fd, const char* data, size_t len) {
  while (len > 0) {
    const ssize_t n = RetryInterrupted([&] { return ::write(fd, data, len); });
    if (n < 0) return errno;
    data += n;
    len -= static_cast<size_t>(n);
  }
  return 0;
}

constexpr size_t kCopyBufferSize = 1 << 20;

// Copies in[from, to) to the current end of out, byte for byte: in the
// kernel where it can, else through the buffer, which is made on first need.
int CopyRange(int in, int out, int64_t from, int64_t to, std::vector<char>& buffer) {
  int64_t pos = from;
  bool inKernel = !gKernelCopyDisabled;
  while (pos < to) {
    if (inKernel) {
      off_t off = static_cast<off_t>(pos);
      const ssize_t n = RetryInterrupted(
          [&] { return ::copy_file_range(in, &off, out, nullptr, static_cast<size_t>(to - pos), 0); });
      if (n > 0) {
        pos += n;
        continue;
      }
      if (n == 0) return EIO;  // the old file got shorter under us
      if (errno != ENOSYS && errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP &&
          errno != EBADF && errno != EPERM)
        return errno;
      inKernel = false;  // not offered here: copy through the buffer
    }
    if (buffer.empty()) buffer.resize(kCopyBufferSize);
    size_t want = static_cast<size_t>(std::min<int64_t>(to - pos, static_cast<int64_t>(buffer.size())));
    const ssize_t n = RetryInterrupted([&] { return ::pread(in, buffer.data(), want, static_cast<off_t>(pos)); });
    if (n < 0) return errno;
    if (n == 0) return EIO;
    if (int err = WriteAll(out, buffer.data(), static_cast<size_t>(n))) return err;
    pos += n;
  }
  return 0;
}

int FinishFile(int fd) {
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return err;
  }
  if (::close(fd) != 0) return errno;
  return 0;
}

// A full copy of the open old file under a new temporary name, flushed.
int CopyTemp(int in, int64_t size, mode_t mode, const std::string& prefix,
             const std::string& base, std::string& name, std::vector<char>& buffer) {
  int fd = CreateTemp(prefix, base, name);
  if (fd < 0) return errno;
  ::fchmod(fd, mode);
  int err = CopyRange(in, fd, 0, size, buffer);
  if (err) {
    ::close(fd);
  } else {
    err = FinishFile(fd);
  }
  if (err) ::unlink(name.c_str());
  return err;
}

void SyncDirectory(const std::string& prefix) {
  std::string dir = prefix.empty() ? std::string(".") : prefix;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the renames are done; a failure here cannot be undone
  ::close(fd);
}

// The file that `path` names: the target when it is a symbolic link (so that
// a rewrite replaces the target and leaves the link), else path itself.
Status LinkTarget(const std::string& path, std::string& target) {
  struct stat st;
  target = path;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Status{};
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return ErrnoStatus();
  target = real;
  std::free(real);
  return Status{};
}

}  // namespace

std::string BackupPathFor(const std::string& path, const std::string& backupName) {
  std::string target;
  if (!LinkTarget(path, target)) target = path;
  return ResolveName(DirPrefix(target) + backupName);
}

void SetHardLinksDisabledForTests(bool disabled) { gHardLinksDisabled = disabled; }
void SetKernelCopyDisabledForTests(bool disabled) { gKernelCopyDisabled = disabled; }

namespace {

// One rewrite of a data file: the file itself (a link's target), its
// directory part and name, the old file open and what it is, the backup's
// path and what stood there, and the new file as it is written.
struct Rewrite {
  std::string path, prefix, base;
  int in = -1;
  struct stat st {};
  int64_t size = 0;
  mode_t mode = 0;
  std::string backupPath;
  struct stat bst {};
  bool backupExisted = false;
  std::string lead;          // put in front of the record: a line end, or nothing
  std::vector<char> buffer;  // only where the kernel cannot copy
  std::string tempName;      // the new file's, once created
  int out = -1;
  FileIdentity written;
};

// Opens the old file and looks at what the rewrite needs of it: the range
// (EINVAL when the file does not hold it), the backup's name (EINVAL when
// it is the data file itself), and whether a record added at its end needs
// a line end in front. The old file is closed again on a failure.
Status OpenOld(Rewrite& rw, const std::string& backupName, int64_t a, int64_t b, const std::string& lineEnd) {
  if (Status s = OpenRegularFile(rw.path, O_RDONLY, Symlinks::Follow, rw.in); !s) return s;
  auto fail = [&rw](int err) {
    ::close(rw.in);
    rw.in = -1;
    return Status{err};
  };
  if (::fstat(rw.in, &rw.st) != 0) return fail(errno);
  rw.size = rw.st.st_size;
  rw.mode = rw.st.st_mode & 07777;
  if (a < 0 || a > b || b > rw.size) return fail(EINVAL);
  rw.backupPath = BackupPathFor(rw.path, backupName);
  rw.backupExisted = ::lstat(rw.backupPath.c_str(), &rw.bst) == 0;
  if (rw.backupExisted && rw.bst.st_dev == rw.st.st_dev && rw.bst.st_ino == rw.st.st_ino)
    return fail(EINVAL);  // the backup name is the data file itself
  // A record added behind a last line without its line end starts a line.
  if (a == rw.size && rw.size > 0) {
    char last = 0;
    if (RetryInterrupted([&] { return ::pread(rw.in, &last, 1, static_cast<off_t>(rw.size - 1)); }) != 1)
      return fail(errno ? errno : EIO);
    if (last != '\n') rw.lead = lineEnd;
  }
  return Status{};
}

// Writes old[0, a) + lead + record + old[b, end) to a new temporary file
// with the old one's mode and owner, flushed, and takes its identity. With
// a lock the new file is locked first and stays open to hold it. 0 or the
// errno of the failure.
int WriteNew(Rewrite& rw, int64_t a, int64_t b, const std::string& record, bool locked) {
  rw.out = CreateTemp(rw.prefix, rw.base, rw.tempName);
  if (rw.out < 0) {
    rw.tempName.clear();  // nothing of ours stands under the name
    return errno;
  }
  ::fchmod(rw.out, rw.mode);
  if (::fchown(rw.out, rw.st.st_uid, rw.st.st_gid) != 0) {
    // Only the owner's own files can be given away; keep ours then.
  }
  int err = 0;
  if (locked && ::flock(rw.out, LOCK_EX | LOCK_NB) != 0) err = errno;
  if (!err) err = CopyRange(rw.in, rw.out, 0, a, rw.buffer);
  if (!err) err = WriteAll(rw.out, rw.lead.data(), rw.lead.size());
  if (!err) err = WriteAll(rw.out, record.data(), record.size());
  if (!err) err = CopyRange(rw.in, rw.out, b, rw.size, rw.buffer);
  if (!err && ::fsync(rw.out) != 0) err = errno;
  if (!err) err = ReadFileIdentity(rw.out, rw.written).err;
  if (!locked) {
    if (::close(rw.out) != 0 && !err) err = errno;
    rw.out = -1;
  }
  return err;
}

// The old contents become the backup, then the new file takes the data
// file's name. The previous backup stays reachable under a second name
// (keptBackup, when haveKept) until the new data file is in place, so that
// a late failure can put it back. 0 or the errno of the failure.
int PutInPlace(Rewrite& rw, std::string& keptBackup, bool& haveKept) {
  if (rw.backupExisted && S_ISREG(rw.bst.st_mode))
    haveKept = LinkTemp(rw.backupPath, rw.prefix, rw.base, keptBackup) == 0;
  // The old contents under a temporary name: a hard link, or a copy where
  // the file system has none. Renaming it over the backup name replaces the
  // backup in one step.
  std::string oldCopy;
  int err = 0;
  if (LinkTemp(rw.path, rw.prefix, rw.base, oldCopy) != 0)
    err = CopyTemp(rw.in, rw.size, rw.mode, rw.prefix, rw.base, oldCopy, rw.buffer);
  if (!err && ::rename(oldCopy.c_str(), rw.backupPath.c_str()) != 0) {
    err = errno;
    ::unlink(oldCopy.c_str());
  }
  if (!err && ::rename(rw.tempName.c_str(), rw.path.c_str()) != 0) {
    err = errno;
    // Undo the backup step; the data file was never touched. Without a
    // second name for the previous backup (no hard links) the backup now
    // holds the current contents, which are whole as well.
    if (haveKept) {
      if (::rename(keptBackup.c_str(), rw.backupPath.c_str()) == 0) haveKept = false;
    } else if (!rw.backupExisted) {
      ::unlink(rw.backupPath.c_str());
    }
  }
  return err;
}

}  // namespace

Status RewriteFileRange(const std::string& linkPath, const std::string& backupName, int64_t a,
                        int64_t b, const std::string& record, const std::string& lineEnd,
                        int64_t* recordPos, FileLock* lock, FileIdentity* written) {
  Rewrite rw;
  if (Status s = LinkTarget(linkPath, rw.path); !s) return s;
  rw.prefix = DirPrefix(rw.path);
  rw.base = BaseName(rw.path);
  if (Status s = OpenOld(rw, backupName, a, b, lineEnd); !s) return s;
  int err = WriteNew(rw, a, b, record, lock != nullptr);
  std::string keptBackup;
  bool haveKept = false;
  if (!err) err = PutInPlace(rw, keptBackup, haveKept);
  if (err) {
    if (!rw.tempName.empty()) ::unlink(rw.tempName.c_str());
    if (rw.out >= 0) ::close(rw.out);
  } else if (lock) {
    Unlock(*lock);  // the old file's lock; the new one is held by out
    lock->fd = rw.out;
  }
  if (haveKept) ::unlink(keptBackup.c_str());
  ::close(rw.in);
  if (err) return Status{err};

  SyncDirectory(rw.prefix);
  if (recordPos) *recordPos = a + static_cast<int64_t>(rw.lead.size());
  if (written) *written = rw.written;
  return Status{};
}

Status WriteFileAtomically(const std::string& name, const std::string& contents) {
  const std::string path = ResolveName(name);
  struct stat st;
  const bool existed = ::lstat(path.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) return Status{kNotRegularFile};
  if (!existed && errno != ENOENT) return ErrnoStatus();
  const std::string prefix = DirPrefix(path);

  std::string tempName;
  int out = CreateTemp(prefix, BaseName(path), tempName, existed ? 0600 : 0666);
  if (out < 0) return ErrnoStatus();
  int err = 0;
  if (existed) {
    ::fchmod(out, st.st_mode & 07777);
    if (::fchown(out, st.st_uid, st.st_gid) != 0) {
      // Only the owner's own files can be given away; keep ours then.
    }
  }
  err = WriteAll(out, contents.data(), contents.size());
  if (!err && ::fsync(out) != 0) err = errno;
  if (::close(out) != 0 && !err) err = errno;
  if (!err && ::rename(tempName.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tempName.c_str());
    return Status{err};
  }
  SyncDirectory(prefix);
  return Status{};
}

Status RemoveStaleTempFiles(const std::string& path, int* removed) {
  if (removed) *removed = 0;
  std::vector<std::string> names{path};
  std::string target;
  if (LinkTarget(path, target).ok() && target != path) names.push_back(target);
  Status result;
  for (const std::string& name : names) {
    const std::string prefix = DirPrefix(name);
    const std::string base = BaseName(name);
    DIR* d = ::opendir(prefix.empty() ? "." : prefix.c_str());
    if (!d) {
      if (result.ok()) result = ErrnoStatus();
      continue;
    }
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d))
      if (IsTempName(e->d_name, base)) stale.push_back(prefix + e->d_name);
    ::closedir(d);
    for (const std::string& entry : stale) {
      struct stat st;
      if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::unlink(entry.c_str()) == 0) {
        if (removed) ++*removed;
      } else if (result.ok()) {
        result = ErrnoStatus();
      }
    }
  }
  return result;
}

}  // namespace rk
