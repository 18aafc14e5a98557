// A web page's key names as virtual keys: the keys the SDL backend maps.
#include "platform/backend/dom_key_map.h"

#include <gtest/gtest.h>

#include "platform/session/messages.h"

namespace win {
namespace {

// Checks the mapping from a browser's key code names to virtual keys, with names that must map and
// near misses that must give 0. Letters and digits map to their own character. Left and right
// modifiers share one virtual key, as do Enter and NumpadEnter, so the mapping cannot be reversed.
TEST(DomKeyMapTest, KeysTheProgramUses) {
  struct Case {
    const char* code;
    UINT vk;
  };
  // clang-format off
  const Case cases[] = {
      {"KeyA", 'A'},            {"KeyZ", 'Z'},              {"Digit0", '0'},          {"Digit9", '9'},
      {"F1", VK_F1},            {"F10", VK_F10},            {"F12", VK_F12},          {"Enter", VK_RETURN},
      {"NumpadEnter", VK_RETURN}, {"Tab", VK_TAB},          {"Escape", VK_ESCAPE},    {"Space", VK_SPACE},
      {"ArrowUp", VK_UP},       {"ArrowDown", VK_DOWN},     {"ArrowLeft", VK_LEFT},   {"ArrowRight", VK_RIGHT},
      {"Home", VK_HOME},        {"End", VK_END},            {"PageUp", VK_PRIOR},     {"PageDown", VK_NEXT},
      {"Insert", VK_INSERT},    {"Delete", VK_DELETE},      {"Backspace", VK_BACK},   {"ShiftLeft", VK_SHIFT},
      {"ShiftRight", VK_SHIFT}, {"ControlLeft", VK_CONTROL}, {"ControlRight", VK_CONTROL}, {"AltLeft", VK_MENU},
      {"AltRight", VK_MENU},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromDomCode(c.code), c.vk) << c.code;
}

TEST(DomKeyMapTest, NamesThatAreNotThoseKeysGiveNone) {
  // Prefixes alone are not enough: "F0" and "F13" lie just outside 1 to 12, "F1x" has text after a
  // valid number, "Digit10" is one character too long, and "enter" differs only in case.
  for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit", "Digit10", "F", "F0", "F13", "F1x", "F001x",
                           "CapsLock", "Numpad5", "MetaLeft", "enter"}) {
    EXPECT_EQ(VirtualKeyFromDomCode(code), 0u) << code;
  }
}

}  // namespace
}  // namespace win
