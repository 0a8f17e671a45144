// The one writer of records, through the rows of every kind: every field
// the rows name counts, so that a record with any one of them changed is
// no longer the record read, is written with the change and reads back
// with it; and what is written unchanged is the bytes read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/record_writer.h"
#include "formats/room_reader.h"
#include "test_support.h"

namespace rk {
namespace {

// Field `f` changed to another value it can hold and write.
void Change(const FieldRef& f, WordKind kind) {
  if (f.text) {
    const int n = TextBlockLength(*f.text);
    f.text->lines[static_cast<size_t>(n)] = "a line more";
    f.text->lines[static_cast<size_t>(n) + 1] = kEndOfText;
  }
  if (f.line) *f.line = kind == WordKind::kDice ? "2d3+1" : *f.line + " MORE";
  if (f.n16) *f.n16 = static_cast<int16_t>(*f.n16 == 7 ? 8 : 7);
  if (f.n32) *f.n32 = kind == WordKind::kFlags ? *f.n32 ^ 2 : *f.n32 + 1;
  if (f.flag) *f.flag = !*f.flag;
}

// Every field of the record's own and of its first block of each row, one
// at a time: the change counts, is written, and reads back.
template <typename Record>
void ExpectEveryFieldCounts(const RecordRows& rows, const RecordAccess& a, std::string_view bytes,
                            const std::function<void(std::string_view, Record&)>& parse) {
  Record read;
  parse(bytes, read);
  auto check = [&](const std::string& what, int block, int field, bool text, WordKind kind) {
    SCOPED_TRACE(what + " " + std::to_string(field));
    Record changed = read;
    Change(text ? a.text(&changed, block, 0, field) : a.word(&changed, block, 0, field), kind);
    if constexpr (std::is_same_v<Record, Mobile>) {
      if (!changed.enhanced) changed.namedValues.clear();
    }
    EXPECT_FALSE(SameByRows(rows, a, &changed, &read));
    const std::string written = WriteByRows(rows, a, &changed, changed.source.get(), &read, "\n");
    EXPECT_NE(written, bytes);
    Record back;
    parse(written, back);
    EXPECT_TRUE(SameByRows(rows, a, &back, &changed)) << written;
  };
  auto fields = [&](std::span<const Row> list, int block) {
    for (const Row& row : list) {
      if (row.kind == RowKind::kTilde || row.kind == RowKind::kText || row.kind == RowKind::kTextWords ||
          row.kind == RowKind::kTextLine)
        check("text", block, row.field, true, WordKind::kNumber32);
      for (const Group& g : row.groups) {
        const RecordLayout layout = block < 0 ? *a.layout(&read) : RecordLayout::kClassic;
        const WordsLayout* words = &g.layouts[0];
        for (const WordsLayout& w : g.layouts)
          if (w.layout == layout) words = &w;
        for (const WordField& w : words->words) check("word", block, w.field, false, w.kind);
      }
    }
  };
  fields(rows.rows, -1);
  for (size_t b = 0; b < rows.blocks.size(); ++b)
    if (rows.blocks[b].kind == BlockKind::kBlock && BlockFor(*read.source, static_cast<int>(b), 0))
      fields(rows.blocks[b].rows, static_cast<int>(b));
  EXPECT_EQ(WriteByRows(rows, a, &read, read.source.get(), &read, "\n"), bytes);
}

TEST(RecordWriter, EveryFieldTheRowsNameCounts) {
  for (const char* room : {"#1\nHall~\nA text.\n~\n30 ad 0 3\nD0\nNorth.\n~\ndoor~\n1 5 2\n"
                           "E\nsign~\nA sign.\n~\nS\nT 9\n",
                           "#2\nHall~\n~\n30 ad 0 0 b 3\nD0\n~\n~\n1 5 2\nE\nsign~\n~\nS\n"}) {
    SCOPED_TRACE(room);
    ExpectEveryFieldCounts<Room>(kRoomRecordRows, kRoomRecordAccess, room,
                                 [](std::string_view b, Room& r) { ParseRoom(b, r); });
  }
  for (const char* mobile : {"#1\ncat~\na cat~\nLong.\n~\n~\nab 0 -5 E\n1 20 9 1d4+2 1d2+0\n7 10\n8 8 2\n"
                             "Str: 18\nE\nT 3\n",
                             "#2\ncat~\na cat~\n~\n~\n1 2 3 4 5 6 7 8 -5 S\n1 20 9 1d4+2 1d2+0\n7 10\n8 8 2\n"}) {
    SCOPED_TRACE(mobile);
    ExpectEveryFieldCounts<Mobile>(kMobileRecordRows, kMobileRecordAccess, mobile,
                                   [](std::string_view b, Mobile& m) { ParseMobile(b, m); });
  }
  for (const char* object : {"#5\nkey~\na key~\nA key.~\n~\n18 a b c\n1 2 3 4\n5 6 7 8 9\n"
                             "E\nkey~\nIt shines.\n~\nA\n1 2\nT 7\n",
                             "#6\nkey~\na key~\n~\n~\n18 0 0 0 0 a 0 0 0 0 0 0 0\n1 2 3 4\n5 6 7 8 9\n"}) {
    SCOPED_TRACE(object);
    ExpectEveryFieldCounts<ObjectRecord>(kObjectRecordRows, kObjectRecordAccess, object,
                                         [](std::string_view b, ObjectRecord& o) { ParseObject(b, o); });
  }
}

}  // namespace
}  // namespace rk
