// The object writer: an unchanged object is the bytes it was read from, in
// the fixtures and in every world of ../shared/worlds; a changed field is
// written as its own lines (a number as its word) in the file's spelling,
// blocks added and removed in their places, and an object without a source
// anew; what is written reads back as the object it was written from.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/object_reader.h"
#include "formats/object_writer.h"
#include "formats/table_lines.h"
#include "test_support.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/objects/" + name);
}

// The record of `vnum` in a file's bytes.
std::string_view RecordOf(std::string_view bytes, int32_t vnum) {
  // The head line of each record is parsed to find the number, so the record need not stand at a
  // fixed place in the file; if a number occurred twice, the first record would win.
  for (const RecordSpan& span : SplitTable(bytes).records)
    if (HeadNumber(SplitRawLines(span.bytes).front().text) == vnum) return span.bytes;
  // A fatal assertion cannot be used in a function that returns a value, so the failure is only
  // recorded and the caller goes on with an empty record.
  ADD_FAILURE() << "no object " << vnum;
  return {};
}

// Replaces the whole text. `more` is emptied so that no tail of a longer text survives, and the
// end mark goes into the slot behind the last line: one line fills lines[0] and puts kEndOfText in
// lines[1]. Slots behind the mark keep what they held. There is no bounds check, so `lines` must
// leave one slot of `b.lines` free for the mark.
void SetText(TextBlock& b, const std::vector<std::string>& lines) {
  b.more.clear();
  for (size_t k = 0; k < lines.size(); ++k) b.lines[k] = lines[k];
  b.lines[lines.size()] = kEndOfText;
}

// The line ends are dropped here, so comparisons of these lists say nothing about them; the table
// of changes below checks `end` separately.
std::vector<std::string> LinesOf(const std::string& record) {
  std::vector<std::string> lines;
  for (const RawLine& l : SplitRawLines(record)) lines.emplace_back(l.text);
  return lines;
}

// The values two objects hold, as the writer would write them anew.
std::string Values(ObjectRecord o) {
  // `o` is a copy, so the caller's object keeps its source. Without one the writer works from the
  // fields alone, and spelling no longer matters: flags read as "cdq" and flags read as 65548 give
  // the same text.
  o.source.reset();
  return WriteObjectRecord(o, "\n");
}

// What is written reads back as the object it was written from.
void ExpectReadsBack(const ObjectRecord& o, const std::string& written) {
  ObjectRecord back;
  ParseObject(written, back);
  EXPECT_EQ(Values(back), Values(o));
}

// The objects of every .obj file under a folder.
void ExpectEveryObjectAsItStood(const fs::path& dir, size_t& objects) {
  // Walks subfolders too. The extension is compared as it is spelled, so a file ending in ".OBJ"
  // is passed over.
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".obj") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = test::ReadFile(entry.path().string());
    for (const RecordSpan& span : SplitTable(bytes).records) {
      ObjectRecord o;
      // The result of the reading is not looked at: a record that is cut short or odd must come
      // back byte for byte as well.
      ParseObject(span.bytes, o, span.firstLine);
      // Counted through the reference so that the caller can tell a real pass from a walk that met
      // no records.
      ++objects;
      // The line end handed over is CR LF even for files with plain LF. The bytes still have to
      // match, which shows that the argument has no effect on an unchanged object that has its
      // source.
      EXPECT_EQ(WriteObjectRecord(o, "\r\n"), span.bytes) << o.vnum;
    }
  }
}

TEST(ObjectWriter, UnchangedObjectsOfTheFixturesAreWrittenAsTheyStood) {
  size_t objects = 0;
  ExpectEveryObjectAsItStood(ROOMKIT_TEST_DATA, objects);
  // Without this floor the test would pass on a folder without object files.
  EXPECT_GT(objects, 5u);
}

fs::path SharedWorlds() {
  // From x/tests/data the three steps lead to x/tests, x and then the folder that holds x. A slash
  // at the end of ROOMKIT_TEST_DATA would use up one step and end too low.
  return fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
}

TEST(ObjectWriter, UnchangedObjectsOfTheSharedWorldsAreWrittenAsTheyStood) {
  // The skip leaves the test at once, so the directory iterator, which throws on a folder that
  // does not exist, is never made.
  if (!fs::is_directory(SharedWorlds())) GTEST_SKIP() << SharedWorlds() << " is absent";
  size_t objects = 0;
  ExpectEveryObjectAsItStood(SharedWorlds(), objects);
  EXPECT_GT(objects, 1000u);
}

// One field of a record changed: the lines [first, last] of the record, as
// its source places the field, may differ; every other line stands.
struct FieldChange {
  const char* what;
  std::function<bool(ObjectRecord&)> change;  // false: the object has no such field
  // Zero-based lines within the record, both ends included, taken from the source of the object as
  // it was read.
  std::function<std::pair<int, int>(const ObjectSource&)> lines;
};

std::pair<int, int> WordLine(const ObjectSource& s, int word) {
  const int line = s.words[static_cast<size_t>(word)].line;
  return {line, line};
}
std::pair<int, int> TextLines(const ObjectSource& s, int text) {
  // The range runs through the line where the text ends, since a "~" alone on its line belongs to
  // the field and may move when the text is rewritten.
  const TextPlace& p = s.texts[static_cast<size_t>(text)];
  return {p.first, p.endLine};
}
std::pair<int, int> BlockNumbers(const ObjectSource& s, int row) {
  // The block is dereferenced unchecked, so the object must have at least one of this kind; the
  // changes that use this return false when the list is empty. The numbers may stand on the
  // letter's own line ("A 17 -2") or on the next one ("A", then "18 2").
  const int line = BlockFor(s, row, 0)->numbersLine;
  return {line, line};
}

void ExpectOnlyLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
                     std::pair<int, int> lines) {
  // For a record of 12 lines with field lines {7, 7}, `first` is 7 and `tail` is 12 - 7 - 1 = 4:
  // seven lines in front and four behind must stand.
  const size_t first = static_cast<size_t>(lines.first), tail = before.size() - static_cast<size_t>(lines.second) - 1;
  // Stops before the loops could index past a shorter result, or count one line as both head and
  // tail.
  ASSERT_GE(after.size(), first + tail);
  for (size_t k = 0; k < first; ++k) EXPECT_EQ(after[k], before[k]) << "line " << k;
  // Compared from the end backwards, because the field may be written in more or fewer lines than
  // before, which shifts the index of everything behind it.
  for (size_t k = 0; k < tail; ++k) EXPECT_EQ(after[after.size() - 1 - k], before[before.size() - 1 - k]);
  // A writer that ignored the change and returned the old bytes would pass the two loops; this
  // catches it.
  EXPECT_NE(after, before);
}

TEST(ObjectWriter, OneFieldChangedInTheSharedWorldsChangesOnlyItsLines) {
  if (!fs::is_directory(SharedWorlds())) GTEST_SKIP() << SharedWorlds() << " is absent";
  // Each change must make the field differ from what was read, whatever that was. The wear bit is
  // therefore flipped and not set: 16385 becomes 1064961, and a word that already has the bit
  // loses it. The comma expressions change the field and then yield true; for affects and triggers
  // the && yields false on an empty list before anything is touched.
  const std::vector<FieldChange> changes = {
      {"cost", [](ObjectRecord& o) { return ++o.cost, true; },
       [](const ObjectSource& s) { return WordLine(s, kObjectCostWord); }},
      {"wear flags", [](ObjectRecord& o) { return o.wearFlags[0] ^= 1 << 20, true; },
       [](const ObjectSource& s) { return WordLine(s, kObjectWearWord); }},
      {"value 0", [](ObjectRecord& o) { return ++o.values[0], true; },
       [](const ObjectSource& s) { return WordLine(s, kObjectValueWord); }},
      {"short description", [](ObjectRecord& o) { return o.shortDesc += " of old", true; },
       [](const ObjectSource& s) { return TextLines(s, kObjectShortDesc); }},
      {"long description",
       [](ObjectRecord& o) {
         SetText(o.longDesc, {"Something else lies here."});
         return true;
       },
       [](const ObjectSource& s) { return TextLines(s, kObjectLongDesc); }},
      {"affect modifier", [](ObjectRecord& o) { return !o.affects.empty() && (++o.affects[0].modifier, true); },
       [](const ObjectSource& s) { return BlockNumbers(s, kObjectAffectBlocks); }},
      {"trigger", [](ObjectRecord& o) { return !o.triggers.empty() && (++o.triggers[0].vnum, true); },
       [](const ObjectSource& s) { return BlockNumbers(s, kObjectTriggerBlocks); }},
  };
  size_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SharedWorlds())) {
    if (entry.path().extension() != ".obj") continue;
    const std::string bytes = test::ReadFile(entry.path().string());
    for (const RecordSpan& span : SplitTable(bytes).records) {
      ObjectRecord read;
      // A record that is not whole may lack the very line a change is aimed at, so its source
      // could give no place for it.
      if (!ParseObject(span.bytes, read, span.firstLine).whole) continue;
      const std::vector<std::string> before = LinesOf(std::string(span.bytes));
      for (const FieldChange& c : changes) {
        SCOPED_TRACE(entry.path().string() + " " + std::to_string(read.vnum) + " " + c.what);
        // A fresh copy for each change, so that changes do not add up and `before` stays the right
        // text to compare with.
        ObjectRecord o = read;
        if (!c.change(o)) continue;
        const std::string after = WriteObjectRecord(o, "\n");
        // The places come from `read`, the untouched object, because they index the lines of
        // `before`.
        ExpectOnlyLines(before, LinesOf(after), c.lines(*read.source));
        ExpectReadsBack(o, after);
        ++written;
        // Ends the test at the first failing change, as one fault in the writer would otherwise be
        // reported for record after record.
        if (testing::Test::HasFailure()) return;
      }
    }
  }
  // Five of the seven changes apply to every object, so 1001 whole records already give 5005.
  EXPECT_GT(written, 5000u);
}

struct ChangeCase {
  const char* what;
  const char* file;
  int32_t vnum;
  std::function<void(ObjectRecord&)> change;
  std::vector<std::string> lines;  // the record written, its line ends apart
};

// Index 5 is the type and flags line, 6 the values, 7 the costs, and 8 to 11 the two affects; the
// cases below address lines by these numbers. Letters count bits from "a": "g" is 64, and "an" is
// 1 + 8192 = 8193.
const std::vector<std::string> kSword = {"#3100", "sword long~", "a long sword~", "A long sword has been left here.~",
                                         "~", "5 g an", "0 3 8 3", "15 600 60", "A", "18 2", "A", "19 1"};
// The triggers (8 and 9) stand in front of the extra description (10 to 13), an order that a
// changed record has to keep. "cdq" is 4 + 8 + 65536 = 65548.
const std::vector<std::string> kCrystalKey = {
    "#34300", "key crystal~", "a crystal key~", "A crystal key glitters on the floor.~", "~",
    "18 cdq 0 0 0 ao 0 0 0 0 0 0 0", "34300 0 0 0", "2 1 0 5 30", "T 34301", "T 34302", "E", "key crystal~",
    "   It hums faintly.", "~"};

// `base` with lines [at, at + n) replaced by `with`.
std::vector<std::string> With(std::vector<std::string> base, size_t at, size_t n, std::vector<std::string> with) {
  // `at + n` must not pass the end of `base`. With n = 0 nothing is erased and `with` is inserted
  // only, as in With(kSword, 12, 0, ...), which appends; an empty `with` only removes.
  base.erase(base.begin() + static_cast<std::ptrdiff_t>(at), base.begin() + static_cast<std::ptrdiff_t>(at + n));
  base.insert(base.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
  return base;
}

TEST(ObjectWriter, AChangedFieldChangesOnlyItsOwnLines) {
  // Expected lines are written out in full, so a case also fixes where a new line goes and how it
  // is spelled. Setting bit 2 beside 64 turns "g" into "bg", while a word the line did not have is
  // appended as a number. Words are told apart by position, so a timer of 3 needs the level 0 in
  // front of it. Keywords are held in capitals and written in small letters.
  const std::vector<ChangeCase> cases = {
      {"the cost, its word alone", "circle.obj", 3100, [](ObjectRecord& o) { o.cost = 650; },
       With(kSword, 7, 1, {"15 650 60"})},
      {"an extra flag, in letters as read", "circle.obj", 3100, [](ObjectRecord& o) { o.extraFlags[0] |= 2; },
       With(kSword, 5, 1, {"5 bg an"})},
      {"the type", "circle.obj", 3100, [](ObjectRecord& o) { o.type = 9; }, With(kSword, 5, 1, {"9 g an"})},
      {"a permanent affect the line lacks, appended", "circle.obj", 3100, [](ObjectRecord& o) { o.permFlags[0] = 4; },
       With(kSword, 5, 1, {"5 g an 4"})},
      {"the timer, with the level in front of it", "circle.obj", 3100, [](ObjectRecord& o) { o.timer = 3; },
       With(kSword, 7, 1, {"15 600 60 0 3"})},
      {"a value", "circle.obj", 3100, [](ObjectRecord& o) { o.values[3] = 11; }, With(kSword, 6, 1, {"0 3 8 11"})},
      {"the short description", "circle.obj", 3100, [](ObjectRecord& o) { o.shortDesc = "a fine sword"; },
       With(kSword, 2, 1, {"a fine sword~"})},
      {"the long description, its \"~\" behind it as read", "circle.obj", 3100,
       [](ObjectRecord& o) { SetText(o.longDesc, {"A sword lies here."}); },
       With(kSword, 3, 1, {"A sword lies here.~"})},
      {"the action description, read empty", "circle.obj", 3100,
       [](ObjectRecord& o) { SetText(o.actionDesc, {"It glows."}); }, With(kSword, 4, 1, {"It glows.~"})},
      {"an affect's modifier, on the line behind its \"A\"", "circle.obj", 3100,
       [](ObjectRecord& o) { o.affects[1].modifier = 3; }, With(kSword, 11, 1, {"19 3"})},
      {"an affect added, behind the last", "circle.obj", 3100,
       [](ObjectRecord& o) { o.affects.push_back({13, 5, 0}); }, With(kSword, 12, 0, {"A", "13 5"})},
      {"the last affect removed", "circle.obj", 3100, [](ObjectRecord& o) { o.affects.pop_back(); },
       With(kSword, 10, 2, {})},
      {"keywords of two lines, as one", "diku.obj", 3012, [](ObjectRecord& o) { o.keywords = "KEY OLD"; },
       {"#3012   ", "key old~", "a rusty key", "~", "A rusty key lies in the dust.", "~", "~", "18 0 16385",
        "0 0 0 0", "1 1 1", ""}},
      {"an affect's location, on its \"A\" line", "diku.obj", 3020,
       [](ObjectRecord& o) { o.affects[0].location = 18; },
       {"#3020", "chest wooden~", "a wooden chest~", "A wooden chest stands in the corner.~",
        "It creaks as you open it.", "~", "15 0 0", "100 5 3012 0", "50 100 10", "E", "chest~",
        "A sturdy chest, bound in iron.", "~", "E", "lock keyhole~", "The lock is rusty.", "~", "A 18 -2",
        "a line that is no block", "A", "1 2"}},
      {"an extra description's text", "diku.obj", 3020,
       [](ObjectRecord& o) { SetText(o.extras[1].description, {"The lock is new."}); },
       {"#3020", "chest wooden~", "a wooden chest~", "A wooden chest stands in the corner.~",
        "It creaks as you open it.", "~", "15 0 0", "100 5 3012 0", "50 100 10", "E", "chest~",
        "A sturdy chest, bound in iron.", "~", "E", "lock keyhole~", "The lock is new.", "~", "A 17 -2",
        "a line that is no block", "A", "1 2"}},
      {"an affect added to an object without blocks, behind its numbers", "diku.obj", 3010,
       [](ObjectRecord& o) { o.affects.push_back({1, 2, 0}); },
       {"#3010", "bread loaf~", "a loaf of bread~", "A loaf of bread lies here.~", "~", "19 0 1", "24 0 0 0",
        "1 5 2", "A", "1 2"}},
      {"a trigger's number, in the file's line ends", "tba.obj", 34300,
       [](ObjectRecord& o) { o.triggers[0].vnum = 999; }, With(kCrystalKey, 8, 1, {"T 999"})},
      {"a trigger added, behind the last", "tba.obj", 34300, [](ObjectRecord& o) { o.triggers.push_back({7, 0}); },
       With(kCrystalKey, 10, 0, {"T 7"})},
      {"an extra description added, behind the last", "tba.obj", 34300,
       [](ObjectRecord& o) {
         o.extras.push_back({"SIGN", {}});
         // The text is set on the element already in the list, since `extras` holds its own copy
         // of what was pushed.
         SetText(o.extras.back().description, {"A sign."});
       },
       With(kCrystalKey, 14, 0, {"E", "sign~", "A sign.", "~"})},
      {"a wear flag word of tbaMUD's layout", "tba.obj", 34300, [](ObjectRecord& o) { o.wearFlags[2] = 1; },
       With(kCrystalKey, 5, 1, {"18 cdq 0 0 0 ao 0 1 0 0 0 0 0"})},
      {"the level of tbaMUD's layout", "tba.obj", 34300, [](ObjectRecord& o) { o.level = 9; },
       With(kCrystalKey, 7, 1, {"2 1 0 9 30"})},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Fixture(c.file);
    ObjectRecord o;
    // `bytes` is a named string because RecordOf returns a view and not a copy.
    ParseObject(RecordOf(bytes, c.vnum), o);
    c.change(o);
    const std::string written = WriteObjectRecord(o, "\n");
    EXPECT_EQ(LinesOf(written), c.lines);
    // Every line keeps the file's own line end.
    const bool crlf = bytes.find("\r\n") != std::string::npos;
    // "\n" was passed to the writer, yet for tba.obj the added lines too must end in CR LF. One CR
    // LF anywhere in the fixture sets the expectation for all lines, so a fixture must not mix
    // line ends.
    for (const RawLine& l : SplitRawLines(written)) EXPECT_EQ(l.end, crlf ? "\r\n" : "\n") << l.text;
    ExpectReadsBack(o, written);
  }
}

TEST(ObjectWriter, AnObjectWithoutASourceIsWrittenAnew) {
  ObjectRecord o;
  // The fixture's temporary string lives until the end of this statement, long enough for
  // ParseObject to read the view into it.
  ParseObject(RecordOf(Fixture("tba.obj"), 34300), o);
  o.source.reset();
  const std::string written = WriteObjectRecord(o, "\n");
  // Unlike the record as read, the flags come out as numbers (65548 for "cdq", 16385 for "ao") and
  // the extra description stands in front of the triggers.
  EXPECT_EQ(LinesOf(written),
            (std::vector<std::string>{"#34300", "key crystal~", "a crystal key~",
                                      "A crystal key glitters on the floor.~", "~",
                                      "18 65548 0 0 0 16385 0 0 0 0 0 0 0", "34300 0 0 0", "2 1 0 5 30", "E",
                                      "key crystal~", "   It hums faintly.", "~", "T 34301", "T 34302"}));
  ExpectReadsBack(o, written);
  // The classic layout writes the words it has: no permanent affects, level
  // or timer where they are 0.
  ObjectRecord classic;
  ParseObject(RecordOf(Fixture("diku.obj"), 3010), classic);
  classic.source.reset();
  EXPECT_EQ(LinesOf(WriteObjectRecord(classic, "\n")),
            (std::vector<std::string>{"#3010", "bread loaf~", "a loaf of bread~", "A loaf of bread lies here.~", "~",
                                      "19 0 1", "24 0 0 0", "1 5 2"}));
}

}  // namespace
}  // namespace rk
