/*
 * Steps through UTF-8 text by whole characters and edits it under a limit. Both boundary functions
 * rely on DecodeUtf8 to move a position past one character. ReplaceEditText filters the insertion,
 * cuts it to the units still free and only then changes the text.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

#include "platform/text/code_page_width.h"

namespace win {

std::size_t NextCharBoundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  DecodeUtf8(text, pos);
  return pos;
}

std::size_t PreviousCharBoundary(std::string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  if (pos == 0) return 0;
  // Walk forward from a few bytes back so that malformed bytes step as the
  // decoder steps.
  std::size_t start = pos >= 4 ? pos - 4 : 0;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::size_t previous = start;
  while (start < pos) {
    // When the walk reaches pos, this holds the start of the last character decoded, which is the
    // one before pos.
    previous = start;
    DecodeUtf8(text, start);
  }
  return previous;
}

std::string Utf8Of(char32_t c) {
  auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) return std::string(1, byte(c));
  if (c < 0x800) return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
  if (c >= 0xD800 && c <= 0xDFFF) return {};
  if (c < 0x10000) return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
  if (c > 0x10FFFF) return {};
  return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
          byte(0x80 | (c & 0x3F))};
}

std::string SingleLinePart(std::string_view insertion) {
  std::string line;
  for (char c : insertion) {
    if (c == '\r' || c == '\n') break;
    // Where char is signed, bytes from 0x80 up would be negative and be dropped as control
    // characters.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    line.push_back(c);
  }
  return line;
}

std::size_t ReplaceEditText(EditText& edit, std::size_t from, std::size_t to, std::string_view insertion) {
  to = std::min(to, edit.text.size());
  from = std::min(from, to);
  std::string line = SingleLinePart(insertion);
  // Units that the replaced range gives up become free: with a limit of 10, and 3 of 8 units
  // replaced, 5 are kept and 5 may be added.
  std::size_t kept = CodePageLength(edit.text) - CodePageLength(std::string_view(edit.text).substr(from, to - from));
  // The comparison keeps the unsigned subtraction from wrapping when the text is already over the
  // limit.
  std::size_t room = edit.limit > kept ? edit.limit - kept : 0;
  std::string_view fitting = CodePagePrefix(line, room);
  edit.text.replace(from, to - from, fitting);
  return fitting.size();
}

}  // namespace win
