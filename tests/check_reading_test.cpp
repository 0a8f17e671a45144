// What --check reads for speed, held to what it stands for: an object's
// numbers read without a source are those ParseObject reads, in the
// fixtures and every shared world; the zone found by binary search is the
// one ZoneHolding finds; and files checked on several threads are handed
// over in order, stop when asked, and pass a job's exception on.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/check_reading.h"
#include "formats/object_check.h"
#include "formats/table_lines.h"
#include "formats/world_check.h"
#include "test_support.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

void ExpectNumbersAsParsed(const fs::path& dir, size_t& objects) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".obj") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = test::ReadFile(entry.path().string());
    for (const RecordSpan& span : SplitTable(bytes).records) {
      ObjectRecord o;
      const RecordReading whole = ParseObject(span.bytes, o, span.firstLine);
      ObjectNumbers n;
      const RecordReading lean = ReadObjectNumbers(span.bytes, n, span.firstLine);
      const ObjectNumbers want = NumbersOf(o);
      ++objects;
      EXPECT_EQ(n.vnum, want.vnum);
      EXPECT_EQ(n.line, want.line) << o.vnum;
      EXPECT_EQ(n.layout, want.layout) << o.vnum;
      EXPECT_EQ(n.type, want.type) << o.vnum;
      EXPECT_EQ(n.wear, want.wear) << o.vnum;
      EXPECT_EQ(n.values, want.values) << o.vnum;
      EXPECT_EQ(n.weight, want.weight) << o.vnum;
      EXPECT_EQ(n.rent, want.rent) << o.vnum;
      EXPECT_EQ(lean.whole, whole.whole) << o.vnum;
    }
  }
}

TEST(CheckReading, ObjectNumbersAreThoseTheParserReads) {
  size_t objects = 0;
  ExpectNumbersAsParsed(ROOMKIT_TEST_DATA, objects);
  const fs::path shared = fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
  if (fs::is_directory(shared)) ExpectNumbersAsParsed(shared, objects);
  EXPECT_GT(objects, 5u);
}

TEST(CheckReading, ZoneFinderFindsTheZoneZoneHoldingFinds) {
  auto zone = [](int32_t bottom, int32_t top) {
    Zone z;
    z.bottom = bottom;
    z.top = top;
    return z;
  };
  // Apart and out of order, one empty; then overlapping (the first wins).
  const std::vector<std::vector<Zone>> tables = {
      {},
      {zone(200, 299), zone(0, 99), zone(150, 140), zone(100, 149)},
      {zone(0, 199), zone(100, 299), zone(50, 60)},
      {zone(-100, -1), zone(0, 0), zone(1, 2147483647)},
  };
  for (const std::vector<Zone>& zones : tables) {
    const ZoneFinder finder(zones);
    for (int32_t v : {-2147483647 - 1, -101, -100, -1, 0, 1, 55, 99, 100, 140, 145, 149, 150, 199, 200, 299, 300,
                      2147483647})
      EXPECT_EQ(finder.Holding(v), ZoneHolding(zones, v)) << v;
  }
}

TEST(CheckReading, JobsRunAheadAndAreTakenInOrder) {
  for (const size_t workers : {size_t{1}, size_t{4}}) {
    std::vector<int> results(200, -1);
    std::vector<size_t> taken;
    RunInOrder(results.size(), workers, 8, [&](size_t k) { results[k] = static_cast<int>(k) * 2; },
               [&](size_t k) {
                 EXPECT_EQ(results[k], static_cast<int>(k) * 2);
                 taken.push_back(k);
                 return k < 120;
               });
    ASSERT_EQ(taken.size(), 121u) << workers;  // up to the one that said stop
    for (size_t k = 0; k < taken.size(); ++k) EXPECT_EQ(taken[k], k);
  }
  std::atomic<int> ran{0};
  std::vector<size_t> taken;
  EXPECT_THROW(RunInOrder(
                   50, 4, 4,
                   [&](size_t k) {
                     ++ran;
                     if (k == 10) throw std::runtime_error("job 10");
                   },
                   [&](size_t k) {
                     taken.push_back(k);
                     return true;
                   }),
               std::runtime_error);
  EXPECT_EQ(taken.size(), 10u);  // those in front of the one that threw
}

}  // namespace
}  // namespace rk
