// The cursor over a record's lines: lines and their numbers as the record's
// split lines have them, whatever the line ends; texts and "~" fields read
// line by line or passed over at once end in the same place; a cursor that
// counts no lines still tells which texts have no end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/record_cursor.h"
#include "formats/records.h"

namespace rk {
namespace {

TEST(RecordCursor, LinesAndTheirNumbersAreThoseOfTheSplitLines) {
  for (const char* bytes : {"", "a", "a\n", "#1\r\nA~\r\n", "a\nb", "a\rb\r", "\n\n\n", "x\r\n\ny\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    const std::vector<RawLine> split = SplitRawLines(bytes);
    for (bool overLines : {false, true}) {
      RecordCursor c = overLines ? RecordCursor(bytes, &split) : RecordCursor(bytes);
      EXPECT_EQ(c.LineCount(), static_cast<int>(split.size()));
      for (const RawLine& l : split) {
        ASSERT_TRUE(c.More());
        EXPECT_EQ(c.Peek(), l.text);
        EXPECT_EQ(c.Line(), static_cast<int>(&l - split.data()));
        EXPECT_EQ(c.Next(), l.text);
      }
      EXPECT_FALSE(c.More());
      EXPECT_EQ(c.Line(), static_cast<int>(split.size()));
      EXPECT_EQ(c.Next(), "");  // past the end: nothing, and no line more
      EXPECT_EQ(c.Line(), static_cast<int>(split.size()));
    }
  }
}

// A text read from line 1 of `bytes`, kept or passed over.
struct Read {
  TextPlace place;
  int line;  // the cursor's behind it
  std::string next;
};
Read ReadFrom(const std::string& bytes, bool keep, bool tildeField, bool lines = true) {
  RecordCursor c(bytes);
  if (!lines) c.PlacesWithoutLines();
  c.Next();
  TextBlock block;
  std::string value;
  Read r;
  r.place = tildeField ? c.ReadTildeField(keep ? &value : nullptr) : c.ReadText(keep ? &block : nullptr);
  r.line = c.Line();
  r.next = std::string(c.Peek());
  return r;
}

TEST(RecordCursor, TextsKeptOrPassedOverEndInTheSamePlace) {
  const struct {
    const char* bytes;
    int endLine;  // the text's "~" line, -1 for none
  } cases[] = {
      {"#1\n~\nnext", 1},
      {"#1\nText.~ behind\nnext", 1},
      {"#1\nline one\nline two\n~\nnext", 3},
      {"#1\r\nCR LF\r\n~\r\nnext", 2},
      {"#1\nno end\nat all", -1},
      {"#1\n", -1},
      {"#1\nx ~ y ~\nnext", 1},
  };
  for (const auto& c : cases) {
    for (bool tildeField : {false, true}) {
      if (tildeField && std::string(c.bytes) == "#1\n") continue;  // a field is read where a line is
      SCOPED_TRACE(std::string(c.bytes) + (tildeField ? " (a \"~\" field)" : " (a text)"));
      const Read kept = ReadFrom(c.bytes, true, tildeField), passed = ReadFrom(c.bytes, false, tildeField);
      EXPECT_EQ(kept.place.first, 1);
      EXPECT_EQ(passed.place.first, 1);
      EXPECT_EQ(kept.place.endLine, passed.place.endLine);
      EXPECT_EQ(kept.line, passed.line);
      EXPECT_EQ(kept.next, passed.next);
      // A "~" field whose "~" never comes is its first line alone.
      EXPECT_EQ(kept.place.endLine, tildeField && c.endLine < 0 ? -1 : c.endLine);
      if (tildeField && c.endLine < 0) {
        EXPECT_EQ(kept.line, 2);
      }
      // Without lines counted, a place tells only whether the text ended.
      const Read uncounted = ReadFrom(c.bytes, false, tildeField, false);
      EXPECT_EQ(uncounted.place.endLine < 0, kept.place.endLine < 0);
      EXPECT_EQ(uncounted.next, kept.next);
    }
  }
}

TEST(RecordCursor, ATextsLinesAndAFieldsValue) {
  RecordCursor c("#1\nOne\n\tTwo ~ gone\nThe Hall\nof Kings~\nS");
  c.Next();
  TextBlock text;
  c.ReadText(&text);
  EXPECT_EQ(text.lines[0], "One");
  EXPECT_EQ(text.lines[1], "\tTwo ");
  EXPECT_EQ(text.lines[2], kEndOfText);
  std::string name;
  const TextPlace p = c.ReadTildeField(&name);
  EXPECT_EQ(name, "The Hall of Kings");
  EXPECT_EQ(p.first, 3);
  EXPECT_EQ(p.endLine, 4);
  EXPECT_EQ(c.Next(), "S");
  // A text of more than twenty lines keeps the rest.
  std::string many = "#1\n";
  for (int k = 0; k < 23; ++k) many += "line " + std::to_string(k) + "\n";
  many += "~\n";
  RecordCursor m(many);
  m.Next();
  m.ReadText(&text);
  EXPECT_EQ(text.more, (std::vector<std::string>{"line 20", "line 21", "line 22"}));
}

}  // namespace
}  // namespace rk
