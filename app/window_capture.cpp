#include "app/window_capture.h"

#include <cstring>

#include "image/image_lock.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// The screen point of the window's client point (x, y); the point itself
// for window 0. False for a handle that is no window.
bool ScreenPointOf(win::HWND window, int x, int y, win::POINT& point) {
  point = {x, y};
  return window == 0 || win::ClientToScreen(window, &point) != 0;
}

// Copies the screen rectangle at source into a bitmap as large as the
// locked image, then the bitmap's rows into the image's own rows in the
// format of its info header; false when that could not be done.
bool CopyScreenInto(const PixelCursor& cursor, win::POINT source, const ImageRegion& region) {
  const win::HDC screen = win::GetDC(0);
  const win::HDC memory = win::CreateCompatibleDC(screen);
  const win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, cursor.width, cursor.height);
  bool copied = false;
  if (bitmap != 0) {
    const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    win::BitBlt(memory, region.x, region.y, region.width, region.height, screen, source.x, source.y, win::SRCCOPY);
    win::SelectObject(memory, old);
    win::BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, cursor.block + kInfoSizeField, sizeof info.bmiHeader);
    copied = win::GetDIBits(screen, bitmap, 0, static_cast<win::UINT>(cursor.height), cursor.pixels, &info,
                            win::DIB_RGB_COLORS) == cursor.height;
    win::DeleteObject(bitmap);
  }
  win::DeleteDC(memory);
  win::ReleaseDC(0, screen);
  return copied;
}

}  // namespace

int CaptureWindowArea(win::HWND window, int x, int y, const ImageRegion& region) {
  if (region.image == 0) return 0;
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  win::POINT source;
  if (!ScreenPointOf(window, x, y, source)) return 0;
  const PixelCursor& cursor = lock.Cursor();
  if (cursor.width == 0 || cursor.height == 0) return 1;  // no pixels to read
  return CopyScreenInto(cursor, source, region) ? 1 : 0;
}

}  // namespace kavora
