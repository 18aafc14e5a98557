/*
 * Letters, digits and function keys are worked out from the code's own text, and other keys are
 * looked up in a table of exact names. Left and right modifiers, and the two Enter keys, share one
 * virtual key.
 */
#include "platform/backend/dom_key_map.h"

#include <array>
#include <utility>

#include "platform/session/messages.h"

namespace win {
namespace {

// Raise the size with each added pair, or the list does not compile.
constexpr std::array<std::pair<std::string_view, UINT>, 22> kNamedKeys{{
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Tab", VK_TAB},
    {"Backspace", VK_BACK},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"ArrowLeft", VK_LEFT},
    {"ArrowRight", VK_RIGHT},
    {"ArrowUp", VK_UP},
    {"ArrowDown", VK_DOWN},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
}};

// The number after prefix in code, if code is prefix and then first..last.
int NumberAfter(std::string_view code, std::string_view prefix, int first, int last) {
  if (!code.starts_with(prefix) || code.size() == prefix.size()) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // Checking n before it grows keeps long digit strings from overflowing: with last 12, "F1234"
    // stops at the 4, when n is 123.
    if (c < '0' || c > '9' || n > last) return -1;
    n = 10 * n + (c - '0');
  }
  return n >= first && n <= last ? n : -1;
}

}  // namespace

UINT VirtualKeyFromDomCode(std::string_view code) {
  // Letters and digits are their own character codes: "KeyA" gives 'A'.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<UINT>(code[3]);
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return static_cast<UINT>(code[5]);
  }
  if (const int f = NumberAfter(code, "F", 1, 12); f > 0) return VK_F1 + static_cast<UINT>(f - 1);
  for (const auto& [name, key] : kNamedKeys)
    if (name == code) return key;
  return 0;
}

}  // namespace win
