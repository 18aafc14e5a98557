// Native SDL key codes to the layer's virtual keys.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/kernel/types.h"

namespace win {

// 0 for keys the layer does not know.
UINT VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace win
