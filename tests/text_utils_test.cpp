/*
 * Checks the field scanners, number parsers and small text helpers of core/text_utils.h on literal
 * inputs. The scanners share a position that counts from 1 and is passed by reference: a call
 * moves it past the field and its separator, so repeated calls walk a line while the status tells
 * whether more follows. As a call starts where the last one stopped, the tests set the position
 * back to 1 before a new text.
 */
#include <gtest/gtest.h>

#include "core/text_utils.h"

namespace rk {
namespace {

TEST(ExtractField, WalksFieldsAndReportsStatus) {
  std::string text = "ab cd", field;
  int pos = 1;
  FieldStatus st;
  ExtractField(text, field, pos, ' ', st);
  EXPECT_EQ(field, "ab");
  EXPECT_EQ(st, kFieldMore);
  // "ab" takes positions 1 and 2 and the blank 3, so the next field starts at 4.
  EXPECT_EQ(pos, 4);
  ExtractField(text, field, pos, ' ', st);
  EXPECT_EQ(field, "cd");
  EXPECT_EQ(st, kFieldAtEnd);
  // One past the five characters, which is how the next call knows that nothing is left.
  EXPECT_EQ(pos, 6);
  ExtractField(text, field, pos, ' ', st);
  EXPECT_EQ(field, "");
  EXPECT_EQ(st, kFieldNothing);

  // A separator at the very end opens no further field, so the status is already "at end".
  pos = 1;
  ExtractField("ab ", field, pos, ' ', st);
  EXPECT_EQ(field, "ab");
  EXPECT_EQ(st, kFieldAtEnd);

  pos = 1;
  ExtractField("a  b", field, pos, ' ', st);
  ExtractField("a  b", field, pos, ' ', st);
  EXPECT_EQ(field, "");  // two separators in a row
  EXPECT_EQ(st, kFieldMore);
}

struct TableCase {
  const char* text;
  bool valid16;
  int32_t value;
};

class Table : public ::testing::TestWithParam<TableCase> {};

TEST_P(Table, Each) {
  const TableCase& c = GetParam();
  auto v = ParseNumber16(c.text);
  EXPECT_EQ(v.has_value(), c.valid16) << c.text;
  // A refused text gives an empty optional, and the check above does not stop the test.
  if (v) {
    EXPECT_EQ(*v, c.value) << c.text;
  }
}

// Blanks are taken before a number but not after it, a sign stands before the "$", and 40000 is
// refused because it passes 32767.
INSTANTIATE_TEST_SUITE_P(NumberSyntax, Table, ::testing::ValuesIn(std::vector<TableCase>{
    {"12", true, 12},        {"  -5", true, -5},     {"+7", true, 7},
    {"$1F", true, 31},       {"$ff", true, 255},     {"-$10", true, -16},
    {"12x", false, 0},       {"", false, 0},         {"-", false, 0},
    {"$", false, 0},         {"40000", false, 0},    {"-32768", true, -32768},
    {"32767", true, 32767},  {"1 ", false, 0},       {"x", false, 0},
}));

TEST(NumberSyntax, ThirtyTwoBitEdges) {
  EXPECT_EQ(ParseNumber32("2147483647").value(), 2147483647);
  EXPECT_FALSE(ParseNumber32("2147483648"));
  EXPECT_EQ(ParseNumber32("-2147483648"), INT32_MIN);
  EXPECT_FALSE(ParseNumber32("-2147483649"));
  EXPECT_FALSE(ParseNumber32("99999999999"));
  // Eight hex digits fill all 32 bits, so the value wraps to -1; a ninth digit is refused.
  EXPECT_EQ(ParseNumber32("$FFFFFFFF").value(), -1);
  EXPECT_FALSE(ParseNumber32("$100000000"));
  // Nine plain digits are read at once, ten by the full syntax.
  EXPECT_EQ(ParseNumber32("999999999").value(), 999999999);
  EXPECT_EQ(ParseNumber32("-999999999").value(), -999999999);
  EXPECT_EQ(ParseNumber32("1000000000").value(), 1000000000);
  EXPECT_EQ(ParseNumber32("-0").value(), 0);
  EXPECT_FALSE(ParseNumber32("--1"));
}

TEST(TextOps, CountsLineEndsInBlocksAndTails) {
  // The lengths lie on and around 32, so a line end missed or counted twice at a block's edge
  // would show.
  for (size_t n : {0, 1, 31, 32, 33, 64, 100}) {
    std::string text;
    int expected = 0;
    for (size_t i = 0; i < n; ++i) {
      const bool lf = i % 3 == 1;
      text += lf ? '\n' : 'x';
      expected += lf;
    }
    EXPECT_EQ(CountLineEnds(text), expected) << n;
  }
}

TEST(IntField, KeepsValueWhenNothingIsLeft) {
  int16_t v = 9;
  int pos = 1;
  FieldStatus st;
  IntField("12x", v, pos, ' ', st);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(st, kFieldInvalid);
  IntField("12x", v, pos, ' ', st);  // past the end
  EXPECT_EQ(st, kFieldNothing);
  // A bad field stores 0, but a call past the end stores nothing; 9 is put back to tell the two
  // apart.
  v = 9;
  IntField("12x", v, pos, ' ', st);
  EXPECT_EQ(v, 9);
}

TEST(BoolAndSkipField, Forms) {
  bool b = false;
  int pos = 1;
  FieldStatus st;
  BoolField("true", b, pos, ' ', st);
  EXPECT_TRUE(b);
  pos = 1;
  // Unlike IntField, a bad word leaves the old value: b is still true from the call before.
  BoolField("yes", b, pos, ' ', st);
  EXPECT_EQ(st, kFieldInvalid);
  EXPECT_TRUE(b);
  pos = 1;
  SkipField("Key: value", pos, ' ', st);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(st, kFieldMore);
  // With no separator at all the status is "nothing"; a trailing blank, as below, makes it "at
  // end".
  pos = 1;
  SkipField("Key:", pos, ' ', st);
  EXPECT_EQ(st, kFieldNothing);
  pos = 1;
  SkipField("Key: ", pos, ' ', st);
  EXPECT_EQ(st, kFieldAtEnd);
}

TEST(TextOps, TrimAndCase) {
  std::string s = "  a b  ";
  TrimBlanks(s);
  EXPECT_EQ(s, "a b");
  s = "\ta ";
  TrimBlanks(s);
  EXPECT_EQ(s, "\ta");  // only blanks count
  // Bytes above 127 pass through unchanged in both directions.
  EXPECT_EQ(Upper("ab\x86z-1"), "AB\x86Z-1");
  EXPECT_EQ(LowerCase("AB-1\x8F"), "ab-1\x8F");
}

}  // namespace
}  // namespace rk
