/*
 * Converts between code page 437 bytes and Unicode through two fixed glyph tables, and encodes
 * code points as UTF-8. Going from byte to character is a direct index into the tables; the UTF-8
 * string functions pass that result to the encoder. The opposite direction searches a sorted list
 * derived from the same tables, so an edit to a glyph changes both directions together. The only
 * state is that list, built on first use and constant afterwards.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace rk {

namespace {

// Glyphs of the bytes 0x00-0x1F, then 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr char32_t kLow[32] = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Indexed by byte - 0x7F, so the order and the count of 129 must hold: 0x7F is entry 0, 0xFF is
// entry 128.
constexpr char32_t kHigh[129] = {
    U'\u2302',  // 0x7F
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

using ReverseEntry = std::pair<char32_t, uint8_t>;

// Glyph -> byte for everything outside ASCII, sorted by code point.
const std::vector<ReverseEntry>& ReverseTable() {
  // A function-local static is initialised once, on the first call, even when several threads
  // arrive together.
  static const std::vector<ReverseEntry> table = [] {
    std::vector<ReverseEntry> t;
    // Starts at 1 because byte 0 shows as a blank, and the blank belongs to 0x20.
    for (int b = 1; b < 0x20; ++b) t.push_back({kLow[b], static_cast<uint8_t>(b)});
    for (int b = 0x7F; b <= 0xFF; ++b) t.push_back({kHigh[b - 0x7F], static_cast<uint8_t>(b)});
    t.push_back({U'\u03B2', 0xE1});  // beta, for the sharp s that shows it
    t.push_back({U'\u03BC', 0xE6});  // Greek mu, for the micro sign
    // Pairs order by code point first and byte second, which the binary search in Utf8ToCp437
    // relies on.
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  return kHigh[byte - 0x7F];
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    // Two bytes: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    // Three bytes, as for the box-drawing glyphs: U+2502 becomes E2 94 82.
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string Cp437ToUtf8(uint8_t byte) {
  std::string s;
  AppendUtf8(s, Cp437ToUnicode(byte));
  return s;
}

std::string Cp437StringToUtf8(std::string_view bytes) {
  std::string s;
  // A lower bound only: each byte yields at least one byte of output, and glyphs outside ASCII
  // take two or three.
  s.reserve(bytes.size());
  for (char c : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto b = static_cast<uint8_t>(c);
    // Printable ASCII is its own character; the rest goes through the table.
    if (b >= 0x20 && b < 0x7F) s.push_back(c);
    else AppendUtf8(s, Cp437ToUnicode(b));
  }
  return s;
}

// Takes a decoded code point, not UTF-8 bytes. For example, U+00E9 is found in the table as 0x82.
int Utf8ToCp437(char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch);
  const auto& t = ReverseTable();
  // Byte 0 is the smallest second member, so the search cannot step past an entry for ch; it stops
  // at the first one, or where it would stand.
  auto it = std::lower_bound(t.begin(), t.end(), ReverseEntry{ch, 0});
  if (it != t.end() && it->first == ch) return it->second;
  return -1;
}

}  // namespace rk
