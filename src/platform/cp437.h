// Code page 437: the byte a screen cell holds and the Unicode character
// that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rk {

// The Unicode character for a code page 437 byte. 0x01-0x1F and 0x7F are
// their screen glyphs (a smiley, card suits, arrows, a house); 0x00 shows as
// a blank, as on the DOS screen.
char32_t Cp437ToUnicode(uint8_t byte);

// The same as UTF-8.
std::string Cp437ToUtf8(uint8_t byte);
std::string Cp437StringToUtf8(std::string_view bytes);

// The code page 437 byte for a Unicode character, -1 when there is none.
// Code points below 0x20 and 0x7F are their own bytes; so are ASCII
// characters. A few look-alikes (Greek beta and mu) map to the byte that
// shows them.
int Utf8ToCp437(char32_t ch);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace rk
