#include "files/data_files.h"

namespace rk {

std::string WorldFile;
std::string MobFile;
DataFile WorldData;
DataFile MobData;

void ResetDataFiles() {
  CloseDataFile(WorldData);
  CloseDataFile(MobData);
  // Forget the names too: a data file with a name left from an earlier run
  // would be opened again by the next look-up.
  WorldData = DataFile{};
  MobData = DataFile{};
  WorldFile.clear();
  MobFile.clear();
}

}  // namespace rk
