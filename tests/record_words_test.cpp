// The words of a record's lines: heads and end markers told as the game's
// loaders tell them, a head's shape fed byte by byte, numbers and flags of
// either spelling, the layouts a line's count of words tells, trigger lines
// and named values, "~" fields of several lines, and the lines written back
// with words replaced in their places.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {
namespace {

// A line and the number its head should give; nullopt marks a line that is no head.
struct HeadCase {
  const char* line;
  std::optional<int32_t> number;
};

TEST(RecordWords, HeadsAndEndMarkersReadAsTheLoaderReadsThem) {
  // A blank between "#" and the number is accepted, as are blanks behind it, but a blank before
  // "#" or a word after the number is not. "#99999999999" is refused because it does not fit 32
  // bits.
  const HeadCase cases[] = {
      {"#3012", 3012}, {"#3012  \t", 3012}, {"# 3012", 3012}, {"#-1", -1}, {"#65599", 65599},
      {"##00 to ##99", std::nullopt}, {"#1 rule: be kind", std::nullopt}, {"#abc", std::nullopt},
      {"#", std::nullopt}, {" #3012", std::nullopt}, {"#99999999999", std::nullopt},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(HeadNumber(c.line), c.number) << c.line;
  for (const char* end : {"$", "$~", "$~  ", "$\t"}) EXPECT_TRUE(EndMarkerLine(end)) << end;
  for (const char* other : {"$c0013Hideaway~", "$$", " $", "~$"}) EXPECT_FALSE(EndMarkerLine(other)) << other;
}

TEST(RecordWords, AHeadsShapeFedByteByByteTellsWhatTheLineTells) {
  for (const char* line : {"#3012", "#3012  \t", "# 3012", "#-1", "#+7", "##00 to ##99", "#1 rule", "#", "#-",
                           "#2147483647", "#2147483648", "#-2147483648", "#3012\r", "x#1"}) {
    HeadShape shape;
    // Feeding stops as soon as the shape rules a head out, so Head() must still answer false for a
    // line of which only the first bytes were seen.
    for (const char* p = line; *p && !shape.Never(); ++p) shape.Add(*p);
    const std::optional<Vnum> head = HeadNumber(line);
    EXPECT_EQ(shape.Head(), head.has_value()) << line;
    if (head) {
      EXPECT_EQ(shape.Number(), *head) << line;
    }
  }
}

TEST(RecordWords, FlagsAreNumbersOrLettersAndWrittenAsRead) {
  // Letters stand for bits, "a" for bit 0 up to "z" for 25, then "A" for 26 up to "F" for 31. So
  // "ad" is 1 + 8 = 9, "F" is the sign bit alone, and "G" finds no bit left in 32. Mixing letters
  // and digits is refused.
  const struct {
    const char* word;
    std::optional<int32_t> flags;
    bool letters;
  } cases[] = {
      {"0", 0, false},       {"8", 8, false},        {"-1", -1, false},         {"abc", 7, true},
      {"ad", 9, true},       {"z", 1 << 25, true},   {"A", 1 << 26, true},      {"F", INT32_MIN, true},
      {"G", std::nullopt, false}, {"a1", std::nullopt, false}, {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of what is expected, so a call that leaves it unset fails the check
    // below.
    bool letters = !c.letters;
    EXPECT_EQ(FlagsWord(c.word, &letters), c.flags) << c.word;
    if (c.flags) {
      EXPECT_EQ(letters, c.letters) << c.word;
    }
  }
  EXPECT_EQ(FlagLetters(0), "0");
  // The fixed seed gives the same 200 words on every run; the cast makes about half of them
  // negative, which covers the letter of bit 31.
  std::mt19937 rng(7);
  for (int k = 0; k < 200; ++k) {
    const int32_t bits = static_cast<int32_t>(rng());
    EXPECT_EQ(FlagsWord(FlagLetters(bits)), bits) << FlagLetters(bits);
  }
}

TEST(RecordWords, ALinesCountOfWordsTellsItsLayout) {
  struct Told {
    RecordLayout layout;
    int wanted;
  };
  const Told classic3{RecordLayout::kClassic, 3}, classic0{RecordLayout::kClassic, 0},
      classic6{RecordLayout::kClassic, 6}, classic10{RecordLayout::kClassic, 10}, tba{RecordLayout::kTba, 0};
  // The position in each list is the count of words. A room line of 4 or 5 words is past the
  // classic 3 but still classic and wants 6, while 6 words make it tba; wanted is 0 where no other
  // count is asked for.
  const std::vector<Told> room = {classic3, classic3, classic3, classic0, classic6, classic6, tba, tba};
  const std::vector<Told> mobile = {classic0, classic0, classic0, classic0, classic0, classic10,
                                    classic10, classic10, classic10, classic10, tba, tba};
  for (size_t n = 0; n < room.size(); ++n) {
    EXPECT_EQ(RoomNumbersLayout(static_cast<int>(n)).layout, room[n].layout) << n;
    EXPECT_EQ(RoomNumbersLayout(static_cast<int>(n)).wanted, room[n].wanted) << n;
  }
  for (size_t n = 0; n < mobile.size(); ++n) {
    EXPECT_EQ(MobileFlagsLayout(static_cast<int>(n)).layout, mobile[n].layout) << n;
    EXPECT_EQ(MobileFlagsLayout(static_cast<int>(n)).wanted, mobile[n].wanted) << n;
  }
}

TEST(RecordWords, TriggerLinesAndNamedValues) {
  // "T" has to be a word of its own and upper case; what follows the number does not matter.
  const struct {
    const char* line;
    std::optional<Vnum> trigger;
  } triggers[] = {{"T 3000", 3000}, {"T 3000 more", 3000}, {" T\t12", 12}, {"T", std::nullopt},
                  {"T x", std::nullopt}, {"Tx 5", std::nullopt}, {"t 5", std::nullopt}};
  for (const auto& c : triggers) EXPECT_EQ(TriggerNumber(c.line), c.trigger) << c.line;
  EXPECT_EQ(TriggerText(77), "T 77");

  // The first colon parts name from value, so "A: b: c" keeps its second colon in the value.
  // Blanks around the value go, but one before the colon stays in the name. An empty value is
  // written without a blank behind the colon.
  const struct {
    const char* line;
    const char *name, *value, *written;
  } values[] = {{"Str: 18", "Str", "18", "Str: 18"},   {"StrAdd:50", "StrAdd", "50", "StrAdd: 50"},
                {"Wis : 9 ", "Wis ", "9", "Wis : 9"}, {"Int", "Int", "", "Int:"},
                {"A: b: c", "A", "b: c", "A: b: c"}};
  for (const auto& c : values) {
    const NamedValue v = NamedValueOf(c.line, 4);
    EXPECT_EQ(v.name, c.name) << c.line;
    EXPECT_EQ(v.value, c.value) << c.line;
    EXPECT_EQ(v.from, 4);
    EXPECT_EQ(NamedValueLine(v), c.written) << c.line;
  }
}

TEST(RecordWords, AFieldOfSeveralLinesIsTheirWordsOnOneLine) {
  // Without a line break the value stays byte for byte; words are gathered with single blanks only
  // once the field spans lines.
  EXPECT_EQ(TildeFieldValue("  keeps its  blanks "), "  keeps its  blanks ");
  EXPECT_EQ(TildeFieldValue("door wooden\n e"), "door wooden e");
  EXPECT_EQ(TildeFieldValue("\tThe Hall\r\nof  Kings "), "The Hall of Kings");
  EXPECT_EQ(TildeFieldValue("\n\n"), "");
  EXPECT_EQ(BeforeTilde("name~ rest"), "name");
  EXPECT_EQ(BeforeTilde("no tilde"), "no tilde");
}

TEST(RecordWords, LinesSplitAndJoinedGiveTheBytesBack) {
  for (const char* bytes : {"", "a", "a\n", "a\r\nb\n", "a\rb\r", "\n\n", "x\r\n\r\ny"}) {
    std::string joined;
    for (const RawLine& l : SplitRawLines(bytes)) joined += std::string(l.text) + std::string(l.end);
    EXPECT_EQ(joined, bytes);
  }
  const std::vector<RawLine> lines = SplitRawLines("a\rb\r\nc");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "a\rb");  // a CR alone is no line end
  EXPECT_EQ(lines[1].end, "");
}

TEST(RecordWords, ARecordWrittenKeepsItsLinesAndReplacesWordsInTheirPlaces) {
  const std::string bytes = "0  ablno\t1\nlast";
  const std::vector<RawLine> lines = SplitRawLines(bytes);
  RecordOut out;
  out.lines = &lines;
  out.eol = "\r\n";
  const std::vector<WordPlace> words = WordsOf(lines, 0);
  ASSERT_EQ(words.size(), 3u);
  // The places refer to the line as read, so they may come in any order and a longer word does not
  // shift the others: "0" grows to "30" and "1" still becomes "7". An empty WordPlace adds its
  // word at the end, behind a blank.
  out.Replaced(0, {{words[2], "7"}, {words[0], "30"}, {WordPlace{}, "9"}});
  out.Raw(1, 2);
  out.Fresh("S");
  EXPECT_EQ(out.text, "30  ablno\t7 9\nlast\r\nS\r\n");
  // A raw last line that ends in a CR takes CR LF before what follows.
  const std::vector<RawLine> cr = SplitRawLines("S\r");
  RecordOut back;
  back.lines = &cr;
  back.eol = "\n";
  back.Raw(0, 1);
  // With a bare LF here, the CR that belongs to the text would be read back as half of a CR LF
  // line end, and the line would come back as "S".
  back.Fresh("T 1");
  EXPECT_EQ(back.text, "S\r\r\nT 1\n");
  // The record's own line end wins; the second argument serves only a record that has none.
  EXPECT_EQ(RecordLineEnd(SplitRawLines("#1\r\nA~"), "\n"), "\r\n");
  EXPECT_EQ(RecordLineEnd(SplitRawLines("#1"), "\n"), "\n");
}

TEST(RecordWords, TriggersWrittenAsTheyStoodOrWithTheirNumber) {
  const std::vector<RawLine> lines = SplitRawLines("T 10  keep\nT 11\n");
  auto written = [&](const std::vector<Vnum>& now) {
    RecordOut out;
    out.lines = &lines;
    out.eol = "\n";
    // Both lines as read are visited even when fewer triggers are left; a line whose index lies
    // beyond the list is dropped, as {10} shows.
    for (size_t k = 0; k < 2; ++k) WriteTrigger(out, static_cast<int>(k), k, now, {10, 11});
    // Triggers from index 2 on have no line to reuse and get fresh ones, like 13 below; a shorter
    // list adds nothing.
    WriteNewTriggers(out, now, 2);
    return out.text;
  };
  EXPECT_EQ(written({10, 11}), "T 10  keep\nT 11\n");
  EXPECT_EQ(written({12, 11}), "T 12  keep\nT 11\n");
  EXPECT_EQ(written({10}), "T 10  keep\n");
  EXPECT_EQ(written({10, 11, 13}), "T 10  keep\nT 11\nT 13\n");
}

}  // namespace
}  // namespace rk
