// The text of a one-line edit control: UTF-8 contents with a limit counted
// in code-page units (one per half-width, two per full-width character).
// Offsets are byte offsets that always stand on character boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// The limit a new edit control has, and the one EM_LIMITTEXT 0 sets.
constexpr std::size_t kDefaultEditLimit = 30000;
constexpr std::size_t kLargestEditLimit = 65535;

struct EditText {
  std::string text;                       // contents, UTF-8
  std::size_t limit = kDefaultEditLimit;  // most units typing and pasting may bring it to
};

// Replaces text[from, to) with the longest leading part of insertion that
// keeps the contents within the limit (whole characters only; nothing of
// the insertion beyond a line break, and no other control characters).
// Text already over the limit (set by SetWindowText) is kept but does not
// grow. Returns the number of bytes inserted.
std::size_t ReplaceEditText(EditText& edit, std::size_t from, std::size_t to, std::string_view insertion);

// The boundary of the character after or before pos.
std::size_t NextCharBoundary(std::string_view text, std::size_t pos);
std::size_t PreviousCharBoundary(std::string_view text, std::size_t pos);

// The UTF-8 bytes of one code point; empty for a surrogate or a value
// beyond U+10FFFF.
std::string Utf8Of(char32_t codePoint);

// The part of insertion an edit line accepts: up to the first line break,
// with other control characters left out.
std::string SingleLinePart(std::string_view insertion);

}  // namespace win
