// What the tests of the location and mobile records share: the fixtures
// of tests/data/realworld, every value of a record on one line, the lines
// a change touched, and a table of single changes with what they write.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/text_utils.h"
#include "formats/mobile_reader.h"
#include "formats/mobile_writer.h"
#include "formats/record_check.h"
#include "formats/room_reader.h"
#include "formats/room_writer.h"
#include "test_support.h"

namespace rk::test {

using LineList = std::vector<std::string>;

inline std::string RealWorldFixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/realworld/" + name);
}

template <typename Word>
std::string Words(Word word) {
  return N(word(0)) + "," + N(word(1)) + "," + N(word(2)) + "," + N(word(3));
}

inline std::string ShortfallOf(const RecordShortfall& f) {
  if (f.what == Shortfall::None) return "";
  return " NOT-WHOLE " + N(static_cast<int>(f.what)) + "@" + N(f.line) + " " + N(f.count) + "/" + N(f.wanted);
}

// Every value of a record that its layout concerns, on one line, and where
// reading it found it does not read whole.
inline std::string Summary(const Room& r, const RecordReading& read = {}) {
  std::string s = N(r.vnum) + (r.layout == RecordLayout::kTba ? " tba" : " classic") + " zone " + N(r.zone) +
                  " flags " + Words([&r](int k) { return RoomFlagWord(r, k); }) + " sector " + N(r.sectorType) +
                  " exits";
  for (int d = 0; d < kExitSlots; ++d) {
    const Vnum to = r.exits[static_cast<size_t>(d)].toRoom;
    if (to != kNoExit) s += " " + N(d) + ">" + N(to);
  }
  s += " T" + List(r.triggers, N);
  s += ShortfallOf(read.shortfall);
  return s;
}

inline std::string Summary(const Mobile& m, const RecordReading& read = {}) {
  std::string s = N(m.vnum) + (m.layout == RecordLayout::kTba ? " tba" : " classic") +
                  (m.enhanced ? " E" : " -") + " action " +
                  Words([&m](int k) { return ActionFlagWord(m, k); }) + " affect " +
                  Words([&m](int k) { return AffectionFlagWord(m, k); }) + " align " + N(m.alignment) + " level " +
                  N(m.level) + " " + N(m.thac0) + " " + N(m.armorClass) + " " + m.hitDice + " " + m.damageDice +
                  " gold " + N(m.gold) + " " + N(m.exp) + " pos " + N(m.position) + " " + N(m.defaultPos) + " " +
                  N(m.sex);
  s += " values" + List(m.namedValues, [](const NamedValue& v) { return "'" + v.name + "'=" + v.value; });
  s += " T" + List(m.triggers, N);
  if (m.source) s += " type " + m.source->type + ShortfallOf(read.shortfall);
  return s;
}

// The lines that differ between two records: what a change removed and
// what it added in their place.
struct LineChange {
  LineList removed, added;
};
inline LineChange Diff(const std::string& before, const std::string& after) {
  const LineList a = SplitLines(before), b = SplitLines(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  return {LineList(a.begin() + static_cast<long>(head), a.end() - static_cast<long>(tail)),
          LineList(b.begin() + static_cast<long>(head), b.end() - static_cast<long>(tail))};
}

template <typename Record>
const test::RecordBytes& RecordOf(const std::vector<test::RecordBytes>& records, Vnum vnum) {
  for (const test::RecordBytes& r : records)
    if (r.vnum == vnum) return r;
  ADD_FAILURE() << "no record " << vnum;
  return records.front();
}

template <typename Record>
struct ChangeCase {
  const char* name;
  const char* fixture;
  Vnum vnum;
  std::function<void(Record&)> change;
  LineList removed, added;
};
template <typename Record>
void PrintTo(const ChangeCase<Record>& c, std::ostream* os) {
  *os << c.name;
}
template <typename Record>
std::string CaseName(const testing::TestParamInfo<ChangeCase<Record>>& info) {
  return info.param.name;
}

// The change made to the record read, written; the lines that differ, and
// the record read back from what was written with the values set.
template <typename Record>
void ExpectOnlyItsLines(const ChangeCase<Record>& c, bool mobiles) {
  const std::string file = RealWorldFixture(std::string(c.fixture) + (mobiles ? ".mob" : ".wld"));
  const std::vector<test::RecordBytes> records = test::RecordsOf(file, mobiles);
  const std::string_view bytes = RecordOf<Record>(records, c.vnum).bytes;
  Record r;
  if constexpr (std::is_same_v<Record, Room>) ParseRoom(bytes, r);
  else ParseMobile(bytes, r);
  c.change(r);
  const std::string written = [&] {
    if constexpr (std::is_same_v<Record, Room>) return WriteRoomRecord(r, "\n");
    else return WriteMobileRecord(r, "\n");
  }();
  const LineChange d = Diff(std::string(bytes), written);
  EXPECT_EQ(d.removed, c.removed);
  EXPECT_EQ(d.added, c.added);
  Record back;
  if constexpr (std::is_same_v<Record, Room>) {
    EXPECT_EQ(RoomRecordFault(r, written), "");
    ParseRoom(std::string_view(written), back);
  } else {
    EXPECT_EQ(MobileWriteProblem(r), "");
    EXPECT_EQ(MobileRecordFault(r, written), "");
    ParseMobile(std::string_view(written), back);
  }
  back.source.reset();
  r.source.reset();
  EXPECT_EQ(Summary(back), Summary(r));
}

}  // namespace rk::test
