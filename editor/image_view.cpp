/*
 * Copies image pixels to a window unscaled, through one shared routine that cuts a region to its
 * image and maps it to client coordinates. The public drawing functions differ in the device
 * context they prepare for it: plain, clipped, or for the whole view. A view repaint goes from
 * back to front: the image, the grey beyond it, then the floating preview.
 */
#include "editor/image_view.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/floating_drag.h"
#include "image/image_lock.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/paint.h"

namespace kavora {
namespace {

// The light grey of the class brush, shown where the view reaches past the image.
constexpr win::COLORREF kBeyondImage = win::RGB(192, 192, 192);

// Draws the part of the region inside its image at client (x, y) on dc.
void DrawRegionOn(win::HDC dc, int x, int y, const ImageRegion& region) {
  // The header and pixel pointers come from the lock's cursor, so nothing can be drawn when the
  // lock is not obtained.
  const ImageLock lock(region.image);
  if (!lock.Locked()) return;
  const PixelCursor& cursor = lock.Cursor();
  // A region may reach outside its image on each side; only the overlap is drawn, and an empty
  // overlap draws nothing.
  const int left = std::max<int>(region.x, 0);
  const int top = std::max<int>(region.y, 0);
  const int right = std::min<int>(region.x + region.width, cursor.width);
  const int bottom = std::min<int>(region.y + region.height, cursor.height);
  if (right > left && bottom > top) {
    const auto* info = reinterpret_cast<const win::BITMAPINFO*>(cursor.block + kInfoSizeField);
    // The target moves by what was cut off: region x -5 gives left 0 and draws at x + 5. The
    // source row counts from the bottom, as a bottom-up DIB stores its last row first: rows 10 to
    // 30 of a 100-row image start at 100 - 30 = 70.
    win::SetDIBitsToDevice(dc, x + left - region.x, y + top - region.y, static_cast<win::DWORD>(right - left),
                           static_cast<win::DWORD>(bottom - top), left, cursor.height - bottom, 0,
                           static_cast<win::UINT>(cursor.height), cursor.pixels, info, win::DIB_RGB_COLORS);
  }
}

// Fills the strips of the view to the right of and below the image.
void FillBeyondImage(win::HDC dc, const EditorState& state) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(state.currentImage, width, height);
  // The client coordinate where the image ends; it turns negative when scrolled past the end, so
  // the strips below start at 0 at the least.
  const int shownRight = width - state.scrollX;
  const int shownBottom = height - state.scrollY;
  if (shownRight >= state.viewWidth && shownBottom >= state.viewHeight) return;
  const win::HBRUSH brush = win::CreateSolidBrush(kBeyondImage);
  const win::RECT right{std::max(shownRight, 0), 0, state.viewWidth, state.viewHeight};
  const win::RECT below{0, std::max(shownBottom, 0), state.viewWidth, state.viewHeight};
  if (right.left < right.right) win::FillRect(dc, &right, brush);
  if (below.top < below.bottom) win::FillRect(dc, &below, brush);
  win::DeleteObject(brush);
}

}  // namespace

int DrawImageRegion(win::HWND window, int x, int y, const ImageRegion& region) {
  const win::HDC dc = win::GetDC(window);
  DrawRegionOn(dc, x, y, region);
  win::ReleaseDC(window, dc);
  return 1;
}

int DrawImageRegionClipped(win::HWND window, win::HRGN clip, int x, int y, const ImageRegion& region) {
  const win::HDC dc = win::GetDC(window);
  // GDI works on a copy of the clip region, so the caller still owns clip and has to delete it.
  win::SelectClipRgn(dc, clip);
  DrawRegionOn(dc, x, y, region);
  win::ReleaseDC(window, dc);
  return 1;
}

int PaintImageView(win::HWND window) {
  const EditorState& state = CurrentEditor();
  if (window == 0 || state.currentImage == 0 || state.viewWidth == 0 || state.viewHeight == 0) return 0;
  const ImageRegion visible{state.currentImage, state.scrollX, state.scrollY, state.viewWidth, state.viewHeight};
  const win::HDC dc = win::GetDC(window);
  DrawRegionOn(dc, 0, 0, visible);
  FillBeyondImage(dc, state);
  win::ReleaseDC(window, dc);
  // Has to follow the image, which would otherwise cover the preview; the call gets its own device
  // context.
  if (state.floatingRegion != 0) ShowFloatingPreview(window);
  return 1;
}

}  // namespace kavora
