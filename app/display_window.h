// The display window: the current image shown unscaled below the main bar,
// with scroll bars when it does not fit, a selection drawn with the mouse,
// its blinking outline, the pop-up menu for region move and copy, and the
// drag of a floating region. The window exists exactly as long as the
// document; its destruction releases every image of it.
#pragma once

#include <cstdint>

#include "app/editor_state.h"
#include "image/image_block.h"
#include "platform/gdi/region.h"
#include "platform/types.h"

namespace kavora {

inline constexpr const char* kDisplayWindowClass = "KavDispWClass";

win::LRESULT DISPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The display window titled with title for the current image, or 0.
win::HWND CreateDisplayWindow(const char* title);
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
// Draws the visible part of the current image (and a floating region).
int PaintImageView(win::HWND window);
// Forgets the display window and frees every image of the document.
int ReleaseDocument();

// The region drawn unscaled with its top-left corner at client (x, y);
// the clipped form draws only inside clip (a region of client points).
int DrawImageRegion(win::HWND window, int x, int y, const ImageRegion& region);
int DrawImageRegionClipped(win::HWND window, win::HRGN clip, int x, int y, const ImageRegion& region);

// The rubber band: the outline of rectangle inverted (drawn twice, gone).
int DrawInvertedFrame(win::HWND window, const win::RECT& rectangle);
// One step of the blinking outline; re-arms timer 7777.
int BlinkOutline(win::HWND window);

// The floating region blended 50 % over the image at the selection's place.
int ShowFloatingPreview(win::HWND window);
// Moves the floating region's place to the client point.
int DragFloatingRegion(win::HWND window, win::POINT point);

// The display window's mouse messages, by mouse mode.
win::LRESULT HandleDisplayMouse(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
