/*
 * Decodes UTF-8 one character at a time and adds up the units each would take in a double-byte
 * code page. Both string functions step through the text with the same helper, so a prefix and a
 * length agree on every character, malformed bytes included.
 */
#include "platform/text/code_page_width.h"

namespace win {

int CodePageUnits(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) return 1;  // half-width katakana
  return 2;
}

char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  unsigned char lead = byte(pos);
  // The high bits of the lead byte give the number of bytes that follow; -1 marks a stray trail
  // byte or an impossible lead.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++pos;
    return lead;
  }
  if (extra < 0 || pos + static_cast<std::size_t>(extra) >= utf8.size()) {
    ++pos;
    return 0xFFFD;
  }
  const auto trail = static_cast<std::size_t>(extra);
  // The mask keeps the lead's payload bits: E3 81 82 has extra 2, mask 0x0F, so cp goes 0x3, 0xC1,
  // 0x3042.
  char32_t cp = lead & (0x3F >> extra);
  for (std::size_t i = 1; i <= trail; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += trail + 1;
  return cp;
}

namespace {

// Units of the character at utf8[pos], advancing pos; a malformed byte is
// one unit, as a stray single byte was in the code page.
std::size_t NextCharacterUnits(std::string_view utf8, std::size_t& pos) {
  std::size_t start = pos;
  char32_t cp = DecodeUtf8(utf8, pos);
  // A U+FFFD really present in the text takes three bytes, so it moves pos by 3 and counts two
  // units.
  bool malformed = cp == 0xFFFD && pos == start + 1;
  return malformed ? 1 : static_cast<std::size_t>(CodePageUnits(cp));
}

}  // namespace

std::size_t CodePageLength(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) units += NextCharacterUnits(utf8, pos);
  return units;
}

std::string_view CodePagePrefix(std::string_view utf8, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t next = pos;
    std::size_t u = NextCharacterUnits(utf8, next);
    // With maxUnits 3, two double-width characters stop here at 2 units, since 2 + 2 is too many.
    if (units + u > maxUnits) break;
    units += u;
    pos = next;
  }
  return utf8.substr(0, pos);
}

}  // namespace win
