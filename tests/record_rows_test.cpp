// The rows of every kind hold together: the fields they name fit the places
// a source keeps (texts, words, groups of numbers, of the record and of its
// blocks), each field is one its access reaches, block tags are told apart,
// and one group tells the record's layout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/record_rows.h"
#include "formats/room_reader.h"

namespace rk {
namespace {

bool IsText(RowKind k) {
  return k == RowKind::kTilde || k == RowKind::kText || k == RowKind::kTextWords || k == RowKind::kTextLine;
}

// One kind's rows against the places of a source and a record of its own.
void ExpectRowsHoldTogether(const RecordRows& rows, const RecordAccess& a, void* record) {
  int tellers = 0, groups = 0;
  auto check = [&](std::span<const Row> list, int block) {
    const int texts = block < 0 ? kRecordTexts : kBlockTexts, words = block < 0 ? kRecordWords : kBlockWords;
    for (const Row& row : list) {
      if (IsText(row.kind)) {
        EXPECT_LT(row.field, texts);
        const FieldRef f = a.text(record, block, 0, row.field);
        EXPECT_TRUE(f.text || f.line) << "text " << row.field << " of block " << block;
      }
      if (row.kind == RowKind::kNumbers || row.kind == RowKind::kGroups) {
        EXPECT_FALSE(row.groups.empty());
        if (block < 0) {
          EXPECT_LE(row.field + static_cast<int>(row.groups.size()), kRecordGroups);
        }
        groups += block < 0 ? static_cast<int>(row.groups.size()) : 0;
      }
      for (const Group& g : row.groups) {
        tellers += g.tellsLayout;
        EXPECT_TRUE(!g.typed || !rows.types.empty());
        for (const WordsLayout& layout : g.layouts)
          for (const WordField& w : layout.words) {
            EXPECT_LT(w.field, words);
            const FieldRef f = a.word(record, block, 0, w.field);
            EXPECT_TRUE(f.n16 || f.n32 || f.line || f.flag) << "word " << w.field << " of block " << block;
          }
      }
    }
  };
  check(rows.rows, -1);
  std::set<char> tags;
  for (size_t b = 0; b < rows.blocks.size(); ++b) {
    EXPECT_TRUE(tags.insert(rows.blocks[b].tag).second) << rows.blocks[b].tag;
    check(rows.blocks[b].rows, static_cast<int>(b));
  }
  EXPECT_EQ(tellers, 1);
  EXPECT_GT(groups, 0);
}

TEST(RecordRows, TheRowsOfEveryKindHoldTogether) {
  Room room;
  Mobile mobile;
  ObjectRecord object;
  {
    SCOPED_TRACE("locations");
    ExpectRowsHoldTogether(kRoomRecordRows, kRoomRecordAccess, &room);
  }
  {
    SCOPED_TRACE("mobiles");
    ExpectRowsHoldTogether(kMobileRecordRows, kMobileRecordAccess, &mobile);
  }
  {
    SCOPED_TRACE("objects");
    ExpectRowsHoldTogether(kObjectRecordRows, kObjectRecordAccess, &object);
  }
}

}  // namespace
}  // namespace rk
