// What the saves and purges of the current records tell the builder: the
// lines of each outcome, the table of texts, and the question asked before a
// changed record is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/console.h"
#include "platform/files.h"
#include "save_support.h"
#include "test_support.h"
#include "walk/saves.h"

namespace rk {
namespace {

using namespace test;  // the shared fixtures, keys and readers

struct ReportCase {
  const char* what;
  bool purge;
  RewriteResult result;
  std::vector<std::string> lines;  // with compact mode off
};

RewriteResult Result(Status status, bool reindexed = false, int64_t newSize = 0, int64_t oldSize = 0) {
  RewriteResult r;
  r.status = std::move(status);
  r.reindexed = reindexed;
  r.newSize = newSize;
  r.oldSize = oldSize;
  return r;
}

class ReportOf : public ::testing::TestWithParam<ReportCase> {};

// What a save or a purge tells the builder, for every outcome a rewrite has.
TEST_P(ReportOf, EachOutcome) {
  const ReportCase& c = GetParam();
  for (bool compact : {false, true}) {
    ResetAll();
    Settings settings;
    settings.compact = compact;
    if (c.purge) ReportPurge(settings, c.result);
    else ReportSave(settings, c.result);
    WriteLn("--");
    std::vector<std::string> want = c.lines;
    // Compact mode drops the empty line in front (a purge that worked, or
    // failed on the disk, has none).
    if (compact && !want.empty() && want.front().empty()) want.erase(want.begin());
    want.push_back("--");
    EXPECT_EQ(test::Transcript(), want) << c.what << (compact ? " (compact)" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, ReportOf, ::testing::ValuesIn(std::vector<ReportCase>{
    {"saved", false, Result(Status{}, false, 120, 98), {"", "New size: 120 bytes.", "Old Size: 98 bytes."}},
    {"refused", false, Result(Refused("the name (line 2) starts with \"#\"")),
     {"", "Save failed: the name (line 2) starts with \"#\"."}},
    {"changed on disk", false, Result(Refused("WORK.WLD was changed on disk by another program"), true),
     {"", "Save failed: WORK.WLD was changed on disk by another program.",
      "It has been read again; save again to write your changes."}},
    {"disk full", false, Result(Status{ENOSPC}), {"", "Save failed: " + ErrorText(ENOSPC) + " (error 28)."}},
    {"purged", true, Result(Status{}, false, 0, 40), {}},
    {"purge refused: nothing to purge", true, Result(Refused("the file holds no record 5")), {}},
    {"purge, changed on disk", true, Result(Refused("WORK.MOB was changed on disk by another program"), true),
     {"", "Purge failed: WORK.MOB was changed on disk by another program.",
      "It has been read again; purge again to write your changes."}},
    {"purge, disk full", true, Result(Status{ENOSPC}), {"Purge failed: " + ErrorText(ENOSPC) + " (error 28)."}},
}));

// One row of texts for each kind of record, in the order of the kinds.
TEST(Saves, OneRowForEachKind) {
  for (int t = 0; t < kEditedTypes; ++t) {
    const RecordType type = static_cast<RecordType>(t);
    EXPECT_EQ(KindOf(type).type, type);
    EXPECT_NE(KindOf(type).notSavedQuestion, nullptr);
  }
  Session s;
  s.room.vnum = 12;
  s.room.savedAs = 10;
  s.mobile.vnum = 3;
  EXPECT_EQ(KindOf(RecordType::Room).vnum(s), 12);
  EXPECT_EQ(KindOf(RecordType::Room).savedAs(s), 10);
  EXPECT_EQ(KindOf(RecordType::Mobile).vnum(s), 3);
  // Only the last location is kept: a world needs one room to stand in.
  EXPECT_NE(KindOf(RecordType::Room).lastKept, nullptr);
  EXPECT_EQ(KindOf(RecordType::Mobile).lastKept, nullptr);
}

// The question before a changed record is left asks until it is answered:
// a save that fails asks again, "no" gives the changes up; afterwards the
// record counts as saved.
TEST(Saves, OfferSaveAsksUntilAnswered) {
  ResetAll();
  test::TempDir dir;
  test::StartExamples();
  ChangeRoom(S(), [](Room& r) {
    r.vnum = -1;  // a save is refused
    r.name = "Nowhere";
  });
  test::ScriptKeys("y\nn\n");
  test::ClearTranscript();
  OfferSave(S(), RecordType::Room);
  const std::vector<std::string>& out = test::Transcript();
  EXPECT_TRUE(test::SaysInOrder(out, {"Location not saved. Save it now? [Y/n] y",
                                      "Save failed: a location numbered -1 would end the worldfile.",
                                      "Location not saved. Save it now? [Y/n] n", "Nothing done."}))
      << test::Joined(out);
  EXPECT_TRUE(RoomMarks().saved);
  EXPECT_FALSE(RoomMarks().purged);
  EndSession();
}

}  // namespace
}  // namespace rk
