#include "platform/keys.h"

#include "platform/console.h"
#include "platform/cp437.h"

namespace rk {

namespace {

constexpr int Ext(int scanCode) { return kExtendedBase + scanCode; }

// Escape sequences as xterm and its relatives send them, without the
// leading ESC. Shift on an arrow is dropped, as the DOS keyboard gives the
// plain arrow for it.
struct EscapeEntry {
  std::string_view seq;
  int key;
};

constexpr EscapeEntry kEscapes[] = {
    // Cursor keys, normal and application mode.
    {"[A", Ext(scan::kUp)}, {"[B", Ext(scan::kDown)},
    {"[C", Ext(scan::kRight)}, {"[D", Ext(scan::kLeft)},
    {"OA", Ext(scan::kUp)}, {"OB", Ext(scan::kDown)},
    {"OC", Ext(scan::kRight)}, {"OD", Ext(scan::kLeft)},
    {"[1;2A", Ext(scan::kUp)}, {"[1;2B", Ext(scan::kDown)},
    {"[1;2C", Ext(scan::kRight)}, {"[1;2D", Ext(scan::kLeft)},
    // Ctrl+arrows: xterm, older xterm, and rxvt.
    {"[1;5C", Ext(scan::kCtrlRight)}, {"[1;5D", Ext(scan::kCtrlLeft)},
    {"[5C", Ext(scan::kCtrlRight)}, {"[5D", Ext(scan::kCtrlLeft)},
    {"O5C", Ext(scan::kCtrlRight)}, {"O5D", Ext(scan::kCtrlLeft)},
    {"Oc", Ext(scan::kCtrlRight)}, {"Od", Ext(scan::kCtrlLeft)},
    // Editing block.
    {"[H", Ext(scan::kHome)}, {"[F", Ext(scan::kEnd)},
    {"OH", Ext(scan::kHome)}, {"OF", Ext(scan::kEnd)},
    {"[1~", Ext(scan::kHome)}, {"[4~", Ext(scan::kEnd)},
    {"[7~", Ext(scan::kHome)}, {"[8~", Ext(scan::kEnd)},
    {"[2~", Ext(scan::kIns)}, {"[3~", Ext(scan::kDel)},
    {"[5~", Ext(scan::kPgUp)}, {"[6~", Ext(scan::kPgDn)},
    // Function keys: xterm, VT100-style, and the Linux console.
    {"OP", Ext(scan::kF1)}, {"OQ", Ext(scan::kF1 + 1)},
    {"OR", Ext(scan::kF1 + 2)}, {"OS", Ext(scan::kF1 + 3)},
    {"[11~", Ext(scan::kF1)}, {"[12~", Ext(scan::kF1 + 1)},
    {"[13~", Ext(scan::kF1 + 2)}, {"[14~", Ext(scan::kF1 + 3)},
    {"[15~", Ext(scan::kF1 + 4)}, {"[17~", Ext(scan::kF1 + 5)},
    {"[18~", Ext(scan::kF1 + 6)}, {"[19~", Ext(scan::kF1 + 7)},
    {"[20~", Ext(scan::kF1 + 8)}, {"[21~", Ext(scan::kF10)},
    {"[[A", Ext(scan::kF1)}, {"[[B", Ext(scan::kF1 + 1)},
    {"[[C", Ext(scan::kF1 + 2)}, {"[[D", Ext(scan::kF1 + 3)},
    {"[[E", Ext(scan::kF1 + 4)},
};

// A sequence that has not ended after this many bytes is junk.
constexpr size_t kMaxSequence = 32;

constexpr KeyDecode MakeKey(int key, size_t used) { return {KeyDecode::Key, key, used}; }
constexpr KeyDecode Drop(size_t used) { return {KeyDecode::NotASequence, 0, used}; }
constexpr KeyDecode kIncomplete{KeyDecode::Incomplete, 0, 0};

uint8_t At(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// bytes[0] is ESC.
KeyDecode DecodeEscape(std::string_view bytes, bool escTimedOut) {
  const size_t n = bytes.size();
  // The lone Esc key, or the start of a sequence that never came whole.
  const KeyDecode escKey = MakeKey(27, 1);
  auto unfinished = [&](size_t upTo) {
    if (upTo > kMaxSequence) return Drop(upTo);
    return escTimedOut ? escKey : kIncomplete;
  };
  if (n < 2) return unfinished(n);

  size_t i = 2;
  const uint8_t intro = At(bytes, 1);
  if (intro == '[') {
    if (i < n && At(bytes, i) == '[') {
      // Linux console function keys: ESC [ [ letter.
      if (i + 1 >= n) return unfinished(n);
      i += 2;
    } else {
      // CSI: parameter bytes, intermediate bytes, one final byte.
      while (i < n && At(bytes, i) >= 0x30 && At(bytes, i) <= 0x3F) ++i;
      while (i < n && At(bytes, i) >= 0x20 && At(bytes, i) <= 0x2F) ++i;
      if (i >= n) return unfinished(n);
      if (At(bytes, i) < 0x40 || At(bytes, i) > 0x7E) return Drop(i);
      ++i;
    }
  } else if (intro == 'O') {
    // SS3: a final byte, with an optional modifier before it.
    while (i < n && ((At(bytes, i) >= '0' && At(bytes, i) <= '9') || At(bytes, i) == ';')) ++i;
    if (i >= n) return unfinished(n);
    if (At(bytes, i) < 0x40 || At(bytes, i) > 0x7E) return Drop(i);
    ++i;
  } else {
    return escKey;  // Esc, then whatever follows as a key of its own
  }

  const std::string_view seq = bytes.substr(1, i - 1);
  for (const EscapeEntry& e : kEscapes)
    if (e.seq == seq) return MakeKey(e.key, i);
  return Drop(i);
}

// bytes[0] is 0x80 or above.
KeyDecode DecodeUtf8(std::string_view bytes, bool escTimedOut) {
  const uint8_t lead = At(bytes, 0);
  const KeyDecode asItself = MakeKey(lead, 1);
  size_t len;
  char32_t cp;
  uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return asItself;
  }
  for (size_t i = 1; i < len; ++i) {
    if (i >= bytes.size()) return escTimedOut ? asItself : kIncomplete;
    const uint8_t b = At(bytes, i);
    if (i == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) return asItself;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Glyphs of the control bytes are not taken: a pasted note sign must not
  // act as Enter.
  const int mapped = Utf8ToCp437(cp);
  if (mapped < 0x80) return Drop(len);
  return MakeKey(mapped, len);
}

}  // namespace

KeyDecode DecodeKey(std::string_view bytes, bool escTimedOut, bool mergeCrLf) {
  if (bytes.empty()) return kIncomplete;
  const uint8_t c = At(bytes, 0);
  switch (c) {
    case 0x1B:
      return DecodeEscape(bytes, escTimedOut);
    case 0x7F:
    case 0x08:
      return MakeKey(8, 1);
    case '\n':
      return MakeKey(13, 1);
    case '\r':
      if (!mergeCrLf) return MakeKey(13, 1);
      if (bytes.size() < 2) return escTimedOut ? MakeKey(13, 1) : kIncomplete;
      return MakeKey(13, At(bytes, 1) == '\n' ? 2 : 1);
    case 0x00:
      return Drop(1);  // would read as the prefix of an extended key
    default:
      break;
  }
  if (c >= 0x80) return DecodeUtf8(bytes, escTimedOut);
  return MakeKey(c, 1);
}

}  // namespace rk
