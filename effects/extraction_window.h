// The image extraction window "画像抜き取り": a panel that shows a region
// lifted out of the image (command 230) until it is closed, and keeps it so
// that command 240 can insert it again. Its image lives exactly as long as
// the window.
#pragma once

#include "image/image_block.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kExtractionTitle = win::N_("画像抜き取り");
inline constexpr int kExtractionDone = 5601;   // "完  了": no action
inline constexpr int kExtractionClose = 5602;  // "閉じる"

// Replaces any open extraction window by a new one at screen (x, y),
// owned by owner, which takes over image as the window's own. 1, or 0
// when owner or image is 0 or the window cannot be made (image then
// freed unless it was 0).
int OpenExtractionWindow(win::HWND owner, ImageBlock image, int x, int y);

// The image of the open extraction window, or 0.
ImageBlock ExtractedImage();

}  // namespace kavora
