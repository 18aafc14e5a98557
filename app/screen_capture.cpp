#include "app/screen_capture.h"

#include "app/new_document.h"
#include "app/window_capture.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "image/bmp_file.h"
#include "platform/user/system_metrics.h"

namespace kavora {
namespace {

// A black image of the rectangle's size, or 0. The size is worked out in
// full integers, so an inverted rectangle cannot wrap round to a size
// that fits.
ImageBlock ImageForRectangle(const CaptureRectangle& r) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width < 0 || height < 0 || width > kMaxImageWidth || height > kMaxImageHeight) return 0;
  return CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
}

}  // namespace

int ScreenCaptureCommand() {
  EditorState& state = CurrentEditor();
  SetCursorShape(kCursorWait);
  const int width = win::GetSystemMetrics(win::SM_CXSCREEN);
  const int height = win::GetSystemMetrics(win::SM_CYSCREEN);
  const ImageRegion screen{0, 0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  ImageBlock image = CreateImage(screen.width, screen.height);
  if (image == 0) return 0;
  // The screen is read before anything changes on it, so the picture shows
  // the editor's windows as they were, the old document's among them.
  if (CaptureWindowArea(0, 0, 0, {image, 0, 0, screen.width, screen.height}) == 0) {
    FreeImageIfAny(image);
    return 0;
  }
  CloseDocument(state);
  state.currentFileName = kScreenCaptureName;
  return ShowNewDocument(state, image);
}

int CaptureServiceRequest(win::HWND window, const CaptureRectangle& rectangle) {
  const EditorState& state = CurrentEditor();
  const WaitCursor wait;
  ImageBlock image = ImageForRectangle(rectangle);
  if (image == 0) return 0;
  const ImageRegion whole{image, 0, 0, static_cast<std::int16_t>(rectangle.right - rectangle.left),
                          static_cast<std::int16_t>(rectangle.bottom - rectangle.top)};
  // Without a name, or without the window's pixels, nothing is written.
  if (CaptureWindowArea(window, rectangle.left, rectangle.top, whole) == 1 && !state.captureFileName.empty()) {
    WriteBmpFile(state.captureFileName.c_str(), image);  // releases the image
  } else {
    FreeImageIfAny(image);
  }
  return 1;
}

win::LRESULT CaptureService(win::WPARAM wParam, win::LPARAM lParam) {
  EditorState& state = CurrentEditor();
  if (wParam == 0) {
    // The requester's buffer is its own: the name is kept as a copy.
    const char* name = reinterpret_cast<const char*>(lParam);
    state.captureFileName = name != nullptr ? name : "";
  } else if (wParam <= 0xFFFF && lParam != 0) {
    CaptureServiceRequest(static_cast<win::HWND>(wParam), *reinterpret_cast<const CaptureRectangle*>(lParam));
  }
  return 0;
}

}  // namespace kavora
