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
    previous = start;
    DecodeUtf8(text, start);
  }
  return previous;
}

std::string SingleLinePart(std::string_view insertion) {
  std::string line;
  for (char c : insertion) {
    if (c == '\r' || c == '\n') break;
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
  std::size_t kept = CodePageLength(edit.text) - CodePageLength(std::string_view(edit.text).substr(from, to - from));
  std::size_t room = edit.limit > kept ? edit.limit - kept : 0;
  std::string_view fitting = CodePagePrefix(line, room);
  edit.text.replace(from, to - from, fitting);
  return fitting.size();
}

}  // namespace win
