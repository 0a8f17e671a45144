// The two data files of the run: their names, their open handles, the locks
// held on them and the versions their indexes were made from.
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/status.h"

namespace rk {

extern std::string WorldFile;  // upper case, with extension
extern std::string MobFile;
extern DataFile WorldData;  // the world file, open for byte access
extern DataFile MobData;    // the mobile file

// What the run keeps beside a data file's handle: an advisory lock, so that
// a second program working the same way stays out, and the identity of the
// version the index was made from, so that a file changed by someone else
// is never rewritten from offsets that no longer hold.
struct DataFileGuard {
  FileLock lock;
  bool locked = false;    // false on a file system without locks
  FileIdentity indexed;   // the version the index describes
};
extern DataFileGuard WorldGuard;
extern DataFileGuard MobGuard;
// WorldGuard for WorldData, MobGuard for MobData.
DataFileGuard& GuardOf(const DataFile& data);

// Takes the lock on the data file `data` (opened already). A file system
// without locks is no failure: the file is used unlocked. EWOULDBLOCK when
// another program holds the lock.
Status LockDataFile(DataFile& data);

// True when the file under data.path is still the version the index was
// made from (or cannot be examined, which the rewrite itself then reports).
bool StillIndexedVersion(const DataFile& data);

// Closes both files, drops their locks and forgets their names.
void ResetDataFiles();

}  // namespace rk
