// Start-up's pass over a world file and its row of the index table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_utils.h"
#include "files/record_file.h"
#include "formats/index_scanner.h"
#include "files/record_rewrite.h"
#include "platform/console.h"
#include "platform/files.h"
#include "reference_index.h"
#include "commands/lifecycle.h"
#include "test_support.h"

namespace rk {
namespace {

using Strings = std::vector<std::string>;

using reference::ReferenceIndex;

using reference::Describe;
using reference::NamedEntry;

// Start-up's pass over a file larger than one read, with a head across the
// boundary between reads: the table and the final row.
TEST(IndexWorldFile, FileLargerThanOneReadAndItsRow) {
  test::ResetAll();
  test::TempDir dir;
  std::string data;
  // Numbers count up from 0 until the data passes 200000 bytes. Every seventh description is 3000
  // bytes long instead of 40, which keeps the heads from falling at regular distances.
  for (int v = 0; data.size() < 200000; ++v) {
    data += "#" + std::to_string(v) + "\nRoom " + std::to_string(v) + "~\n";
    data += std::string(v % 7 == 0 ? 3000 : 40, 'd') + "\n~\nS\n";
  }
  data += "$~\n";
  dir.Write("T.WLD", data);
  RecordFile f(RecordType::Room, "T.WLD");
  // Fills the index and writes the table row in one pass; both results are checked below.
  IndexFileWithRow(f);
  std::vector<NamedEntry> got;
  // Room files are indexed without names, so the name stays empty here as in the reference.
  for (const IndexEntry& e : f.index) got.push_back({e.vnum, "", e.filePos});
  const std::vector<NamedEntry> want = ReferenceIndex(data, false);
  ASSERT_EQ(Describe(got), Describe(want));
  // The table has one entry before the first record and one after the last: 5 records make 7
  // entries. The last record is therefore at size minus 2.
  ASSERT_EQ(f.total, static_cast<int>(want.size()) - 2);
  const NamedEntry& last = want[want.size() - 2];
  // Columns are 13 characters for the file name, then 5, 12, 11 and 12 for the record count, last
  // number, last offset and file size, each right-aligned.
  const std::string row = "T.WLD        " + PadLeft(std::to_string(f.total), 5) +
                          PadLeft(std::to_string(last.vnum), 12) +
                          PadLeft(std::to_string(last.filePos), 11) +
                          PadLeft(std::to_string(data.size()), 12);
  // back() on an empty transcript would be undefined, so this has to stop the test first.
  ASSERT_FALSE(test::Transcript().empty());
  EXPECT_EQ(test::Transcript().back(), row);
}





}  // namespace
}  // namespace rk
