// Key decoding and the code page 437 tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace rk {
namespace {

// Runs DecodeKey and the code page 437 conversions over tables of literal input. Each key row
// holds the bytes, two flags and the expected kind, key and byte count, and Check makes one call
// per row and compares the result. The sequence table is used twice: its rows must decode to keys
// when whole and must wait when cut short, so a row added there has to satisfy both tests. The
// code page tests do not go through DecodeKey; they compare chosen glyphs and then map the bytes 1
// to 255 to Unicode and back.
constexpr int Ext(int scanCode) { return kExtendedBase + scanCode; }
// The three outcomes, shortened for the tables: a key was found, more bytes are needed, or bytes
// are consumed without giving a key.
constexpr auto K = KeyDecode::Key;
constexpr auto I = KeyDecode::Incomplete;
constexpr auto N = KeyDecode::NotASequence;

struct Case {
  const char* bytes;
  size_t length;  // bytes may hold NUL
  // With this set, an unfinished sequence stops waiting and its first byte becomes the key:
  // "\x1b[1;5" gives 27 with one byte used, which leaves "[1;5" for later calls.
  bool timedOut;
  // With this set, CR LF counts as one Enter of two bytes, so a lone CR has to wait for the byte
  // behind it unless the time is over.
  bool merge;
  KeyDecode::Kind kind;
  int key;
  // Bytes taken from the front of the input; "ab" uses 1, and the "b" stays for the next call.
  size_t used;
};

// A case over a string literal, NULs included.
template <size_t L>
constexpr Case C(const char (&s)[L], bool timedOut, bool merge, KeyDecode::Kind kind, int key = 0,
                 size_t used = 0) {
  // L includes the NUL that ends the literal, hence L - 1. For "\0x" L is 3 and the length 2,
  // where strlen would stop at 0.
  return {s, L - 1, timedOut, merge, kind, key, used};
}

// Makes Esc, NUL and bytes of broken UTF-8 readable in failure messages; an up arrow shows as
// \x1b[A.
std::string Show(std::string_view s) {
  std::string out;
  // Read as unsigned, since a negative char would be widened with its sign and print as more than
  // two hex digits.
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

// Complete escape sequences, as terminals send them.
const Case kSequences[] = {
    C("\x1b[A", false, false, K, Ext(scan::kUp), 3),
    C("\x1b[B", false, false, K, Ext(scan::kDown), 3),
    C("\x1b[C", false, false, K, Ext(scan::kRight), 3),
    C("\x1b[D", false, false, K, Ext(scan::kLeft), 3),
    C("\x1bOA", false, false, K, Ext(scan::kUp), 3),
    C("\x1bOB", false, false, K, Ext(scan::kDown), 3),
    C("\x1bOC", false, false, K, Ext(scan::kRight), 3),
    C("\x1bOD", false, false, K, Ext(scan::kLeft), 3),
    C("\x1b[1;2A", false, false, K, Ext(scan::kUp), 6),
    C("\x1b[1;5C", false, false, K, Ext(scan::kCtrlRight), 6),
    C("\x1b[1;5D", false, false, K, Ext(scan::kCtrlLeft), 6),
    C("\x1b[5C", false, false, K, Ext(scan::kCtrlRight), 4),
    C("\x1bO5D", false, false, K, Ext(scan::kCtrlLeft), 4),
    C("\x1bOc", false, false, K, Ext(scan::kCtrlRight), 3),
    C("\x1bOd", false, false, K, Ext(scan::kCtrlLeft), 3),
    C("\x1b[3~", false, false, K, Ext(scan::kDel), 4),
    C("\x1b[2~", false, false, K, Ext(scan::kIns), 4),
    C("\x1b[5~", false, false, K, Ext(scan::kPgUp), 4),
    C("\x1b[6~", false, false, K, Ext(scan::kPgDn), 4),
    C("\x1b[H", false, false, K, Ext(scan::kHome), 3),
    C("\x1b[F", false, false, K, Ext(scan::kEnd), 3),
    C("\x1bOH", false, false, K, Ext(scan::kHome), 3),
    C("\x1bOF", false, false, K, Ext(scan::kEnd), 3),
    C("\x1b[1~", false, false, K, Ext(scan::kHome), 4),
    C("\x1b[4~", false, false, K, Ext(scan::kEnd), 4),
    C("\x1b[7~", false, false, K, Ext(scan::kHome), 4),
    C("\x1b[8~", false, false, K, Ext(scan::kEnd), 4),
    C("\x1bOP", false, false, K, Ext(59), 3),
    C("\x1bOQ", false, false, K, Ext(60), 3),
    C("\x1bOR", false, false, K, Ext(61), 3),
    C("\x1bOS", false, false, K, Ext(62), 3),
    C("\x1b[11~", false, false, K, Ext(59), 5),
    C("\x1b[15~", false, false, K, Ext(63), 5),
    C("\x1b[17~", false, false, K, Ext(64), 5),
    C("\x1b[18~", false, false, K, Ext(65), 5),
    C("\x1b[19~", false, false, K, Ext(66), 5),
    C("\x1b[20~", false, false, K, Ext(67), 5),
    C("\x1b[21~", false, false, K, Ext(68), 5),
    C("\x1b[[A", false, false, K, Ext(59), 4),
    C("\x1b[[E", false, false, K, Ext(63), 4),
    // UTF-8 characters that code page 437 shows.
    C("\xc3\xa5", false, false, K, 134, 2),          // å
    C("\xc3\x87", false, false, K, 0x80, 2),         // Ç
    C("\xe2\x96\x91", false, false, K, 0xB0, 3),     // ░
    C("\xe2\x95\x94", false, false, K, 0xC9, 3),     // ╔
    C("\xce\xb2", false, false, K, 0xE1, 2),         // β, shown by ß
};

// Kept apart from the sequences because the prefix test would fail here: the first byte of "ab" is
// already a key.
const Case kOthers[] = {
    C("", false, false, I),
    C("a", false, false, K, 'a', 1),
    C("ab", false, false, K, 'a', 1),
    // Control keys are ordinary keys.
    C("\x03", false, false, K, 3, 1),
    C("\x13", false, false, K, 19, 1),
    C("\x11", false, false, K, 17, 1),
    C("\x1a", false, false, K, 26, 1),
    C("\t", false, false, K, 9, 1),
    // Backspace either way; NUL would pose as an extended key prefix.
    C("\x7f", false, false, K, 8, 1),
    C("\x08", false, false, K, 8, 1),
    C("\0x", false, false, N, 0, 1),
    // Enter.
    C("\r", false, false, K, 13, 1),
    C("\r\n", false, false, K, 13, 1),
    C("\n", false, false, K, 13, 1),
    C("\n\r", true, true, K, 13, 1),
    C("\r\n", false, true, K, 13, 2),
    C("\rx", false, true, K, 13, 1),
    C("\r\r", false, true, K, 13, 1),
    C("\r", false, true, I),
    C("\r", true, true, K, 13, 1),
    // Esc alone, and Esc before something that is no sequence.
    C("\x1b", false, false, I),
    C("\x1b", true, false, K, 27, 1),
    C("\x1b[", true, false, K, 27, 1),
    C("\x1b[1;5", true, false, K, 27, 1),
    C("\x1bO", true, false, K, 27, 1),
    C("\x1bx", false, false, K, 27, 1),
    C("\x1b\x1b[A", false, false, K, 27, 1),
    // A complete sequence stays one key when the wait is over.
    C("\x1b[A", true, false, K, Ext(scan::kUp), 3),
    C("\x1b[Ax", false, false, K, Ext(scan::kUp), 3),
    // Unknown or malformed sequences are taken whole and dropped.
    C("\x1b[99~", false, false, N, 0, 5),
    C("\x1b[?1;2c", false, false, N, 0, 7),
    C("\x1b[3;5~x", false, false, N, 0, 6),
    C("\x1b[1;5A", false, false, N, 0, 6),
    C("\x1bOx", false, false, N, 0, 3),
    C("\x1b[1\x01", false, false, N, 0, 3),
    C("\x1b[12345678901234567890123456789012345", false, false, N, 0, 37),
    // UTF-8: unfinished, invalid, and characters without a byte.
    C("\xc3", false, false, I),
    C("\xe2\x96", false, false, I),
    C("\xc3", true, false, K, 0xC3, 1),
    C("\xc3x", false, false, K, 0xC3, 1),
    C("\xe2\x96x", false, false, K, 0xE2, 1),
    C("\xff", false, false, K, 0xFF, 1),
    C("\x86", false, false, K, 0x86, 1),
    C("\xc0\x80", false, false, K, 0xC0, 1),      // overlong NUL
    C("\xe0\x80\xa5", false, false, K, 0xE0, 1),  // overlong
    C("\xed\xa0\x80", false, false, K, 0xED, 1),  // surrogate
    C("\xe2\x82\xac", false, false, N, 0, 3),     // euro sign
    C("\xf0\x9f\x98\x80", false, false, N, 0, 4), // emoji
    C("\xe2\x99\xaa", false, false, N, 0, 3),     // note glyph of CR: no Enter
};

void Check(const Case& c) {
  std::string_view bytes(c.bytes, c.length);
  KeyDecode d = DecodeKey(bytes, c.timedOut, c.merge);
  SCOPED_TRACE(Show(bytes) + (c.timedOut ? " timed out" : "") + (c.merge ? " merge" : ""));
  EXPECT_EQ(d.kind, c.kind);
  // The key is compared only when one is expected; the other rows just carry the default 0.
  if (c.kind == KeyDecode::Key) {
    EXPECT_EQ(d.key, c.key);
  }
  // Dropped sequences must report their length too, or the next call would start in the wrong
  // place. Rows that wait make no claim about it.
  if (c.kind != KeyDecode::Incomplete) {
    EXPECT_EQ(d.used, c.used);
  }
}

TEST(DecodeKey, Sequences) {
  for (const Case& c : kSequences) Check(c);
}

TEST(DecodeKey, OtherBytes) {
  for (const Case& c : kOthers) Check(c);
}

// Bytes arrive in pieces: every proper prefix of a sequence must wait.
TEST(DecodeKey, PrefixesOfSequencesAreIncomplete) {
  for (const Case& c : kSequences) {
    // Stops short of the full length, so "\x1b[A" is tried as one and as two bytes. Empty input
    // has its own row in the other table.
    for (size_t n = 1; n < c.length; ++n) {
      std::string_view prefix(c.bytes, n);
      SCOPED_TRACE(Show(prefix));
      // The time must not be over here: a lone Esc would then be key 27 instead of a wait.
      EXPECT_EQ(DecodeKey(prefix, false, false).kind, KeyDecode::Incomplete);
    }
  }
}

TEST(Cp437, Glyphs) {
  const struct {
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {0x00, " "},  {0x01, "☺"}, {0x03, "♥"}, {0x0D, "♪"}, {0x1B, "←"}, {'A', "A"},
      {0x7F, "⌂"},  {0x80, "Ç"}, {0x86, "å"}, {0x9E, "₧"}, {0xB0, "░"}, {0xC9, "╔"},
      {0xDB, "█"},  {0xE1, "ß"}, {0xE6, "µ"}, {0xF9, "∙"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  // The cast makes a failure print the byte's number, as a uint8_t would be streamed as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.byte), c.utf8) << int(c.byte);
  EXPECT_EQ(Cp437StringToUtf8("\xc9\xcd\xbb x"), "╔═╗ x");
}

// Each byte's glyph leads back to the byte, so every glyph is distinct.
TEST(Cp437, EveryGlyphMapsBack) {
  // Starts at 1 because byte 0 is shown as a space, which maps back to 32 and not to 0.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(Utf8ToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  EXPECT_EQ(Utf8ToCp437(U' '), ' ');
  // A character without a byte gives -1, which cannot be mistaken for one of the values 0 to 255.
  EXPECT_EQ(Utf8ToCp437(U'\u20AC'), -1);  // euro sign
  EXPECT_EQ(Utf8ToCp437(U'\u00E9'), 0x82);
}

}  // namespace
}  // namespace rk
