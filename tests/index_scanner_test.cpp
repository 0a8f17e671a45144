// The index scanner against a reference indexer that goes line by line, on
// the fixture worlds and on generated files with awkward line ends, fed in
// pieces of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/index_scanner.h"
#include "reference_index.h"
#include "test_support.h"

namespace rk {
namespace {

using reference::Describe;
using reference::NamedEntry;
using reference::ReferenceIndex;

// The scanner fed in pieces of the given sizes, taken in turn (none: whole).
std::vector<NamedEntry> Scan(std::string_view data, bool withNames, const std::vector<size_t>& sizes = {}) {
  IndexScanner scan(withNames);
  // The sizes are used in a circle and the last piece is cut to what is left: sizes 2 and 3 over 6
  // bytes feed 2, 3 and 1. A size of 0 would never move pos on and the loop would not end. Empty
  // data is not fed at all and goes straight to Finish.
  for (size_t pos = 0, k = 0; pos < data.size();) {
    const size_t piece = std::min(sizes.empty() ? data.size() : sizes[k++ % sizes.size()],
                                  data.size() - pos);
    scan.Feed(data.substr(pos, piece));
    pos += piece;
  }
  // The entries are read only after this call, since the scanner cannot know before it that a last
  // line without a line end is complete.
  scan.Finish();
  std::vector<NamedEntry> out;
  // Names lie in a table of their own, looked up by the index of the entry. A scan without names
  // leaves them empty.
  for (size_t i = 0; i < scan.entries.size(); ++i)
    out.push_back({scan.entries[i].vnum, withNames ? std::string(NameAt(scan.names, i)) : std::string(),
                   scan.entries[i].filePos});
  return out;
}

// The scanner and the reference agree, whole and in pieces of 1..maxPiece.
void ExpectLikeReference(std::string_view data, size_t maxPiece) {
  for (bool withNames : {false, true}) {
    // Both sides are compared as text, so a failure prints the two whole tables. The reference
    // does not depend on the pieces and is worked out once for each mode.
    const std::string want = Describe(ReferenceIndex(data, withNames));
    SCOPED_TRACE(withNames ? "as a mobile file" : "as a world file");
    EXPECT_EQ(Describe(Scan(data, withNames)), want) << "whole";
    // Pieces of one byte split each CR LF and part each "#" from its number, so whatever the
    // scanner has to remember between feeds is put to use. The assertion leaves at the first size
    // that fails instead of reporting them all.
    for (size_t piece = 1; piece <= maxPiece; ++piece)
      ASSERT_EQ(Describe(Scan(data, withNames, {piece})), want) << "pieces of " << piece;
  }
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(IndexScanner, FixtureFilesMatchTheReference) {
  int files = 0;
  for (const char* root : {ROOMKIT_TEST_DATA, ROOMKIT_EXAMPLES}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = Lower(e.path().extension().string());
      // The extension is lowered first, so files named .WLD or .MOB are taken too.
      if (!e.is_regular_file() || (ext != ".wld" && ext != ".mob")) continue;
      SCOPED_TRACE(e.path().string());
      ExpectLikeReference(test::ReadFile(e.path().string()), 64);
      ++files;
    }
  }
  // Without this a wrong directory or extension would find nothing to compare and the test would
  // still pass.
  EXPECT_GE(files, 10);
}

TEST(IndexScanner, OddLinesAndTailsMatchTheReference) {
  const std::string longName(400, 'n');
  // Most rows set one awkward end, head or "$" line against the reference, so no expected table is
  // written out; a row added here needs only its data.
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty file", ""},
      {"one line end", "\n"},
      {"a CR alone is no line end", "#1\rA~\r#2\nB~\n#3\rx\n"},
      {"CR LF and LF mixed", "#1\r\nA~\n#2\r\nB\r\n\r\n"},
      {"no line end at the end", "#1\nA~\nS\n#2\nB~\nS"},
      {"last line a head", "#1\nA~\n#2"},
      {"last line a head with its line end", "#1\nA~\n#2\n"},
      {"last line a head with CR LF", "#1\r\nA~\r\n#2\r\n"},
      {"a head alone", "#5"},
      {"a head and one line", "#5\nx"},
      {"a \"#\" inside the last line", "#1\nA~\nx#2"},
      {"\"$\" as the last line", "#1\nA~\n$~\n"},
      {"\"$\" as the last line, no records", "x\n$"},
      {"\"$\" and blank lines behind it", "#1\nA~\nS\n$\n\n \t\n\r\n"},
      {"\"$~\" and a blank line without its line end", "#1\nA~\nS\n$~ \n  "},
      {"\"$\" and blank lines, no records", "x\n$\n\n"},
      {"\"$\" with a line behind it, then blank lines", "#1\nA~\n$\nx\n\n"},
      {"\"$\" far from the end behind blank lines", "#1\nA~\n$\n" + std::string(5000, '\n')},
      {"\"$\" near the end behind blank lines", "#1\nA~\n$\n" + std::string(4000, '\n')},
      {"\"$\" after a head", "#1\nA~\n#2\n$~\nrest\n"},
      {"\"$\" after a head, at the end", "#1\nA~\n#2\n$"},
      {"#-1 inside", "#1\nA~\n#-1\n#2\nB\n"},
      {"#-1 first", "#-1\nx\n"},
      {"#-1 as the last line", "#1\nA\n#-1"},
      {"blank lines", "\r\n\n#5\r\n\r\n#6\n\n"},
      {"heads that are no plain numbers", "#7 \nA\n# 8\nB\n#40000\nC\n#$1F\nD\n#+3\nE\n#-0\nF\n#00012\nG\n#\nH\n"},
      {"heads one after another", "#1\n#2\n#3\nx\n"},
      {"a name line as the last line", "#1\nname~"},
      {"a name line with a CR as the last line", "#1\nname~\r"},
      {"a name line that starts with \"#\"", "#1\n#2\nx\n#3\n#4"},
      {"heads with blanks behind, and lines that begin with \"#\" and are none",
       "#1 \nA~\n##00 to ##99\n#2\t\nB~\n#1 rule\n#===#\n# 3\nC~\n#+4\nD\n"},
      {"numbers beyond 16 bits, and beyond 32", "#34301\nA~\n#2147483647\nB~\n#2147483648\nC~\n#-2147483648\nD\n"},
      {"names that begin with \"$\", and end markers with blanks", "#1\n$c0013A~\n#2\n$ B~\n#3\n$~ \t\nrest\n"},
      {"keywords without their \"~\" that go on", "#1\nold\ngrey wolf\n~\n#2\nno tilde\n#3\nInside\n$~\n"},
      {"long head and name lines",
       "#" + std::string(300, '0') + "5\n" + longName + "\n#2\n" + longName + "\r\n#3\nB\n"},
      {"a CR at the cap", "#" + std::string(254, '1') + "\r9\n" + std::string(254, 'a') + "\r\n#2\nx\n"},
      {"a line far longer than a read", "#1\n" + std::string(70000, 'x') + "\n#2\n" +
                                            std::string(70000, '#') + "\n#3\nB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each size means another pass over the data in both modes, so the long cases stop at pieces
    // of 8 while the short ones go up to 40.
    ExpectLikeReference(c.data, c.data.size() > 1000 ? 8 : 40);
  }
}

// Small files from the bytes that matter, cut into random pieces.
TEST(IndexScanner, RandomFilesMatchTheReference) {
  // The fixed seed gives the same files on every run, so a failing round can be repeated.
  std::mt19937 rng(20240611);
  // Bytes listed more than once are drawn more often: a line feed comes up 3 times in 14. The
  // closing zero of the literal is left out by the - 1 below.
  static const char kBytes[] = "##$$\n\n\n\r\r-1 aZ";
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 47, so empty files are among them.
    std::string data(rng() % 48, ' ');
    for (char& c : data) c = kBytes[rng() % (sizeof kBytes - 1)];
    std::vector<size_t> sizes(1 + rng() % 6);
    // From 1 to 9, never 0, as Scan needs.
    for (size_t& s : sizes) s = 1 + rng() % 9;
    for (bool withNames : {false, true}) {
      // On a failure the file is printed with its control characters escaped, ready to be added as
      // a row to the cases above.
      ASSERT_EQ(Describe(Scan(data, withNames, sizes)), Describe(ReferenceIndex(data, withNames)))
          << (withNames ? "mobiles: " : "rooms: ") << testing::PrintToString(data);
    }
  }
}

}  // namespace
}  // namespace rk
