#include "files/data_files.h"

#include <cerrno>

namespace rk {

std::string WorldFile;
std::string MobFile;
DataFile WorldData;
DataFile MobData;
DataFileGuard WorldGuard;
DataFileGuard MobGuard;

DataFileGuard& GuardOf(const DataFile& data) { return &data == &MobData ? MobGuard : WorldGuard; }

Status LockDataFile(DataFile& data) {
  DataFileGuard& g = GuardOf(data);
  Status st = LockFile(data.path, g.lock);
  g.locked = st.ok();
  if (st.err == ENOLCK || st.err == EOPNOTSUPP) return Status{};
  return st;
}

bool StillIndexedVersion(const DataFile& data) {
  FileIdentity now;
  if (!ReadFileIdentity(data.path, now)) return true;
  return now == GuardOf(data).indexed;
}

void ResetDataFiles() {
  CloseDataFile(WorldData);
  CloseDataFile(MobData);
  Unlock(WorldGuard.lock);
  Unlock(MobGuard.lock);
  // Forget the names too: a data file with a name left from an earlier run
  // would be opened again by the next look-up.
  WorldData = DataFile{};
  MobData = DataFile{};
  WorldGuard = DataFileGuard{};
  MobGuard = DataFileGuard{};
  WorldFile.clear();
  MobFile.clear();
}

}  // namespace rk
