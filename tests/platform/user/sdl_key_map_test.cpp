// Native keys of the SDL backend as virtual keys.
#include "platform/backend/sdl_key_map.h"

#include <gtest/gtest.h>

#include "platform/session/messages.h"

namespace win {
namespace {

// Each SDL keycode goes through VirtualKeyFromSdl and must give the virtual key beside it. Letters
// come out as capitals, SDLK_a as 'A', and twin keys share one code, as both Shift keys and both
// Enter keys do. Caps Lock has no virtual key here and gives 0.
TEST(SdlKeyMapTest, KeysTheProgramUses) {
  struct Case {
    SDL_Keycode key;
    UINT vk;
  };
  // clang-format off
  const Case cases[] = {
      {SDLK_a, 'A'},          {SDLK_z, 'Z'},         {SDLK_0, '0'},          {SDLK_9, '9'},
      {SDLK_F1, VK_F1},       {SDLK_F10, VK_F10},    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_TAB, VK_TAB},     {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_UP, VK_UP},    {SDLK_DOWN, VK_DOWN},
      {SDLK_LEFT, VK_LEFT},   {SDLK_RIGHT, VK_RIGHT}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
      {SDLK_LCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_DELETE, VK_DELETE},
      {SDLK_CAPSLOCK, 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.key), c.vk) << c.key;
}

}  // namespace
}  // namespace win
