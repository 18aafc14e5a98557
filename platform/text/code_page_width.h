// Text is UTF-8 throughout; where the program counts bytes of text it counts
// as the original double-byte code page did: one unit for a half-width
// character (ASCII, half-width katakana), two for every other character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Units of one character (1 or 2) from its code point.
int CodePageUnits(char32_t codePoint);

// Units of a whole UTF-8 string. Malformed bytes count one unit each.
std::size_t CodePageLength(std::string_view utf8);

// The longest prefix of utf8 that fits in maxUnits units, never splitting a
// character.
std::string_view CodePagePrefix(std::string_view utf8, std::size_t maxUnits);

// Decodes one UTF-8 character at utf8[pos]; advances pos. Malformed bytes
// decode as U+FFFD one byte at a time.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);

}  // namespace win
