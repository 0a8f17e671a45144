// Records of tbaMUD's layout and of the classic one, alone and mixed in one
// file (tba.* and mixed.* of tests/data/realworld): named values and
// triggers go with a copy of the record, and what a layout cannot hold is
// refused. (Each kind's reading and writing of them: room_reader_test,
// mobile_reader_test, room_writer_test, mobile_writer_test.)
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/record_check.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "layout_support.h"
#include "test_support.h"

namespace rk {
namespace {

using test::Diff;
using Lines = test::LineList;
using test::RecordOf;
using test::Summary;
const auto Fixture = test::RealWorldFixture;

// A copy of a record carries its layout, named values and triggers: one
// that shares the record read writes it with only its own changes, one
// made anew writes them all in the record's layout, and reads back to the
// same values.
TEST(RecordLayouts, CopiesCarryTheLayoutValuesAndTriggers) {
  const std::string world = Fixture("tba.wld"), mobileFile = Fixture("tba.mob");
  const std::vector<test::RecordBytes> rooms = test::RecordsOf(world, false);
  const std::vector<test::RecordBytes> mobiles = test::RecordsOf(mobileFile, true);
  Room room;
  ParseRoom(RecordOf<Room>(rooms, 2501).bytes, room);
  Room copy = room;
  copy.vnum = 2510;
  EXPECT_EQ(Diff(std::string(RecordOf<Room>(rooms, 2501).bytes), WriteRoomRecord(copy, "\n")).added, Lines{"#2510"});
  copy.source.reset();
  const std::string fresh = WriteRoomRecord(copy, "\n");
  EXPECT_EQ(fresh, test::Lines({"#2510", "The Dark Hall~", "   Shadows move along the walls.", "~",
                                "25 9 2 0 268435456 2", "D2", "~", "gate~", "1 2501 2500", "D5", "~", "~",
                                "0 -1 2502", "S", "T 2502"},
                               false));
  Room back;
  EXPECT_TRUE(ParseRoom(std::string_view(fresh), back).whole);
  back.source.reset();
  EXPECT_EQ(Summary(back), Summary(copy));

  Mobile mobile;
  ParseMobile(RecordOf<Mobile>(mobiles, 2500).bytes, mobile);
  Mobile made = mobile;
  made.source.reset();
  const std::string freshMobile = WriteMobileRecord(made, "\n");
  EXPECT_EQ(freshMobile,
            test::Lines({"#2500", "shadow guardian~", "the shadow guardian~",
                         "A shadow guardian screams a challenge and attacks.", "~",
                         "   It seems to be made of nothing more than darkness...", "~",
                         "2058 0 0 0 524368 0 0 0 -350 E", "9 17 4 1d1+90 1d2+1", "90 8100", "8 8 0",
                         "BareHandAttack: 12", "Str: 18", "StrAdd: 50", "SavingPara: -2", "E", "T 2500"},
                        false));
  Mobile mobileBack;
  ParseMobile(std::string_view(freshMobile), mobileBack);
  mobileBack.source.reset();
  EXPECT_EQ(Summary(mobileBack), Summary(made));
}

// The save's last check refuses what a record's layout cannot hold, and a
// change of the named values or triggers of a layout Roomkit does not know.
TEST(RecordLayouts, WhatALayoutCannotHoldIsRefused) {
  Room room;
  ParseRoom(RecordOf<Room>(test::RecordsOf(Fixture("mixed.wld"), false), 3000).bytes, room);
  // The classic line "30 8 1" has room for one flag word. The second word cannot be written there
  // and would read back as 0 instead of 4, which is what the check reports.
  RoomFlagWord(room, 1) = 4;
  EXPECT_EQ(RoomRecordFault(room, WriteRoomRecord(room, "\n")), "the numbers line (line 5) would read back changed");

  Mobile mobile;
  ParseMobile(RecordOf<Mobile>(test::RecordsOf(Fixture("mixed.mob"), true), 3000).bytes, mobile);
  // The same for mobiles: "2 0 500 S" holds one affect word, so a bit in the fourth one has no
  // place in the line.
  AffectionFlagWord(mobile, 3) = 1;
  EXPECT_EQ(MobileRecordFault(mobile, WriteMobileRecord(mobile, "\n")), "the numbers would read back changed");

  Mobile old;
  ParseMobile(RecordOf<Mobile>(test::RecordsOf(Fixture("layout.mob"), true), 203).bytes, old);
  // Unchanged, the record may be written even though its type is unknown. This expectation comes
  // first to show that the refusal below is caused by the added trigger.
  EXPECT_EQ(MobileWriteProblem(old), "");
  old.triggers.push_back(5);
  EXPECT_EQ(MobileWriteProblem(old),
            "mobile 203 has a layout of type \"N\", whose named values and triggers Roomkit cannot change");
}

}  // namespace
}  // namespace rk
