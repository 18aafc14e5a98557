// Icons: 32 x 32 pictures named like the program's other resources and kept
// with them in the session, given to window classes (WNDCLASS::hIcon) and
// shown on the taskbar buttons and as the native window's icon. Pixels are
// 0xAARRGGBB, row by row from the top; alpha 0 is transparent, anything
// else is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

constexpr int IDI_APPLICATION = 32512;
constexpr int kIconPixels = 32;

// Adds (or replaces) the named icon of the program; pixels holds 32 x 32.
void RegisterIconResource(const char* name, std::vector<std::uint32_t> pixels);
// The named icon, or 0 when there is none of that name.
HICON LoadIcon(HINSTANCE instance, const char* name);
// A system icon (IDI_APPLICATION: the plain application icon), or 0.
HICON LoadIcon(HINSTANCE instance, int systemIcon);
// The icon's pixels, or null for an unknown handle.
const std::vector<std::uint32_t>* IconPixels(HICON icon);
// The icon of the window's class, or 0.
HICON GetClassIcon(HWND hwnd);

}  // namespace win
