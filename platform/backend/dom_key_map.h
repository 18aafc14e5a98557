// A web page's key names (KeyboardEvent.code) to the layer's virtual keys,
// the same keys the SDL backend maps.
#pragma once

#include <string_view>

#include "platform/kernel/types.h"

namespace win {

// 0 for keys the layer does not know.
UINT VirtualKeyFromDomCode(std::string_view code);

}  // namespace win
