// The display window's geometry: where it goes on the screen for an image,
// its scroll bars for the client size, and its fit to the image.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "image/image_block.h"
#include "platform/kernel/types.h"

namespace kavora {

// The display window's scroll bar children.
inline constexpr int kHorizontalBarId = 8811;
inline constexpr int kVerticalBarId = 8822;

// Where the display window of an image goes, in screen coordinates.
struct DisplayRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
};
DisplayRect ComputeDisplayRect(ImageBlock image);
// Rebuilds the scroll bars for the client size; scroll origin (0, 0).
int LayoutScrollBars(win::HWND window, ImageBlock image);
// Destroys both scroll bars that exist.
void DestroyScrollBars(EditorState& state);
// Command 24: the window back to the size of the image.
int FitDisplayWindow(win::HWND window, ImageBlock image);

}  // namespace kavora
