/*
 * Draws a lifted region half transparent over the image and follows the pointer with it. Each drag
 * step updates the selection's origin, draws the preview there and then restores the image where
 * the region no longer lies. The selection is kept in image pixels and bandStart in client points;
 * the scroll offsets convert between them.
 */
#include "editor/floating_drag.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "ops/composite/composite_region.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"

namespace kavora {
namespace {

bool HasFloatingImages(const EditorState& state) { return state.floatingRegion != 0 && state.floatingPreview != 0; }

}  // namespace

int ShowFloatingPreview(win::HWND window) {
  const EditorState& state = CurrentEditor();
  if (window == 0 || !HasFloatingImages(state)) return 0;
  // The blend below overwrites the preview, so each call starts from the region's own pixels;
  // otherwise the image from earlier places would stay mixed in.
  CopyImagePixels(state.floatingPreview, state.floatingRegion);
  std::int16_t floatWidth = 0;
  std::int16_t floatHeight = 0;
  GetImageSize(state.floatingRegion, floatWidth, floatHeight);
  // Cut at the view's right edge: with scrollX 100, a view 300 wide and the selection at x 350, at
  // most 50 columns are blended and drawn.
  const auto width =
      static_cast<std::int16_t>(std::min<int>(floatWidth, state.scrollX + state.viewWidth - state.selection.x));
  const auto height =
      static_cast<std::int16_t>(std::min<int>(floatHeight, state.scrollY + state.viewHeight - state.selection.y));
  const ImageRegion preview{state.floatingPreview, 0, 0, width, height};
  const ImageRegion beneath{state.currentImage, state.selection.x, state.selection.y, width, height};
  BlendRegion(preview, beneath, kNoPixel, 50);
  DrawImageRegion(window, state.selection.x - state.scrollX, state.selection.y - state.scrollY, preview);
  return 1;
}

int DragFloatingRegion(win::HWND window, win::POINT point) {
  EditorState& state = CurrentEditor();
  if (window == 0 || state.currentImage == 0 || !HasFloatingImages(state) || state.viewWidth == 0 ||
      state.viewHeight == 0) {
    return 0;
  }
  // bandStart still holds the region's previous client corner here, which is needed below to find
  // the area to restore.
  const win::POINT old = state.bandStart;
  state.bandStart = point;
  state.selection.x = static_cast<std::int16_t>(point.x + state.scrollX);
  state.selection.y = static_cast<std::int16_t>(point.y + state.scrollY);
  ShowFloatingPreview(window);
  std::int16_t floatWidth = 0;
  std::int16_t floatHeight = 0;
  GetImageSize(state.floatingRegion, floatWidth, floatHeight);
  // The bounds at viewWidth and viewHeight keep the restored area off the scroll bars.
  const win::HRGN uncovered = win::CreateRectRgn(old.x, old.y, std::min<int>(old.x + floatWidth + 1, state.viewWidth),
                                                 std::min<int>(old.y + floatHeight + 1, state.viewHeight));
  const win::HRGN covered = win::CreateRectRgn(point.x, point.y, point.x + floatWidth + 1, point.y + floatHeight + 1);
  // Leaves the old place minus the new one. A 50 x 40 region moved from (10, 10) to (20, 10)
  // leaves columns 10 to 19, so the fresh preview is not painted over.
  win::CombineRgn(uncovered, uncovered, covered, win::RGN_DIFF);
  std::int16_t imageWidth = 0;
  std::int16_t imageHeight = 0;
  GetImageSize(state.currentImage, imageWidth, imageHeight);
  DrawImageRegionClipped(window, uncovered, 0, 0,
                         ImageRegion{state.currentImage, state.scrollX, state.scrollY, imageWidth, imageHeight});
  win::DeleteObject(covered);
  win::DeleteObject(uncovered);
  return 1;
}

}  // namespace kavora
