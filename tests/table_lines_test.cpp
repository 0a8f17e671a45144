// A whole file cut into its records at their heads, up to the end of its
// table, with the lines in front of the first; and "~" fields of several
// lines read as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/record_cursor.h"
#include "formats/table_lines.h"
#include "test_support.h"

namespace rk {
namespace {

using test::List;
using test::N;

// The split as one line: each record's first line and the line it starts
// at, the lines in front, and where the table ended.
std::string Split(std::string_view bytes) {
  const TableSplit t = SplitTable(bytes);
  return List(t.records,
              [](const RecordSpan& r) { return N(r.firstLine) + ":" + std::string(SplitRawLines(r.bytes)[0].text); }) +
         " blank" + List(t.blank, N) + " stepped" + List(t.stepped, N) + " end " + N(t.endLine);
}

TEST(TableLines, AFileIsCutAtItsHeadsUpToTheEndOfItsTable) {
  const struct {
    const char* bytes;
    const char* split;
  } cases[] = {
      {"", "[] blank[] stepped[] end 0"},
      {"\n\n", "[] blank[1,2] stepped[] end 0"},
      {"no records here\n", "[] blank[] stepped[1] end 0"},
      {"#1\na~\n#2\nb~\n", "[1:#1,3:#2] blank[] stepped[] end 0"},
      {"\nstray\n#1\na~\n", "[3:#1] blank[1] stepped[2] end 0"},
      // A head with an end marker behind it ends the table; "#-1" too.
      {"#1\na~\n#99999\n$~\n#2\nnever\n", "[1:#1] blank[] stepped[] end 3"},
      {"#1\na~\n#-1\n#2\n", "[1:#1] blank[] stepped[] end 3"},
      {"#99999\n$~\n", "[] blank[] stepped[] end 1"},
      // An end marker alone lies inside the last record: its reader finds it.
      {"#1\na~\n$\n#2\nb~\n", "[1:#1,4:#2] blank[] stepped[] end 0"},
      // Lines that begin with "#" and are no heads belong to their record.
      {"#1\n##00 to ##99\n#1 rule\n#2 \r\nb\r\n", "[1:#1,4:#2 ] blank[] stepped[] end 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.bytes), c.split) << testing::PrintToString(std::string(c.bytes));
}

TEST(TableLines, TildeFieldsReadAsOneLine) {
  const struct {
    const char* text;
    const char *words, *line;
  } cases[] = {
      {"bread loaf~", "bread loaf", "bread loaf"},
      {"key rusty\niron~", "key rusty iron", "key rusty iron"},
      {"  two  blanks \n\tand a tab~", "two blanks and a tab", "  two  blanks  \tand a tab"},
      {"a rusty key\n~", "a rusty key", "a rusty key"},
      {"~", "", ""},
  };
  for (const auto& c : cases) {
    RecordCursor cursor(c.text);
    TextBlock block;
    cursor.ReadText(&block);
    EXPECT_EQ(FieldWords(block), c.words) << c.text;
    EXPECT_EQ(FieldLine(block), c.line) << c.text;
  }
}

}  // namespace
}  // namespace rk
