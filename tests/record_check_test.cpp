// The last check before a record is written: the text the writer made must
// read back as the record in memory, and no line of it may look like the
// start or the end of a record; a fault names the field and its line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/record_check.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"

namespace rk {
namespace {

void SetText(TextBlock& b, const std::vector<std::string>& lines) {
  b.more.clear();
  for (size_t k = 0; k < lines.size(); ++k) b.lines[k] = lines[k];
  b.lines[lines.size()] = kEndOfText;
}

TEST(RecordCheck, ALocationThatWouldNotReadBackNamesItsField) {
  const std::string_view record = "#1\nHall~\nA hall.\n~\n0 0 0\nD0\n~\ndoor~\n1 -1 2\nE\nsign~\nA sign.\n~\nS\n";
  const struct {
    const char* what;
    std::function<void(Room&)> change;
    const char* fault;
  } cases[] = {
      {"nothing", [](Room&) {}, ""},
      {"a text line that is a head", [](Room& r) { SetText(r.description, {"A hall.", "#12"}); },
       "the description (line 4) starts with \"#\""},
      {"a name that is an end marker", [](Room& r) { r.name = "$"; }, "the name (line 2) starts with \"$\""},
      {"a \"~\" in the name", [](Room& r) { r.name = "A~B"; }, "the name (line 2) would read back changed"},
      {"a \"~\" in an exit's keywords", [](Room& r) { r.exits[0].keywords = "DOOR~X"; },
       "the north exit's keywords (line 8) would read back changed"},
      {"an extra's text that ends early", [](Room& r) { SetText(r.extras[0].description, {"A ~ sign."}); },
       "extra description 1's text (line 12) would read back changed"},
      {"a flag word a classic line has no place for", [](Room& r) { RoomFlagWord(r, 1) = 4; },
       "the numbers line (line 5) would read back changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, so one case's change can't show up in the next.
    Room r;
    ParseRoom(record, r);
    c.change(r);
    EXPECT_EQ(RoomRecordFault(r, WriteRoomRecord(r, "\n")), c.fault);
  }
}

TEST(RecordCheck, AMobileThatWouldNotReadBackNamesItsField) {
  const std::string_view record =
      "#1\ncat~\na cat~\nLong.\n~\n~\n0 0 0 E\n1 20 9 1d4+2 1d2+0\n0 10\n8 8 2\nStr: 18\nE\n";
  const struct {
    const char* what;
    std::function<void(Mobile&)> change;
    const char* fault;
  } cases[] = {
      {"nothing", [](Mobile&) {}, ""},
      {"a \"~\" in the keywords", [](Mobile& m) { m.keywords = "CAT~DOG"; },
       "the keywords (line 2) would read back changed"},
      {"a text line that is a head", [](Mobile& m) { SetText(m.longDesc, {"#5"}); },
       "the long description (line 4) starts with \"#\""},
      {"a named value whose name holds a \":\"", [](Mobile& m) { SetNamedValue(m, "A:B", "1"); },
       "the named values would read back changed"},
      {"a trigger the record has no place for", [](Mobile& m) { m.triggers.push_back(3); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mobile m;
    ParseMobile(record, m);
    c.change(m);
    EXPECT_EQ(MobileRecordFault(m, WriteMobileRecord(m, "\n")), c.fault);
  }
}

}  // namespace
}  // namespace rk
