/*
 * Turns the selection, or the image held by the extraction window, into a separate block.
 * RegionCommand checks the state and picks the path by type. Both paths allocate the block before
 * PrepareRegion takes the undo snapshot and drops the old floating region, so a failed allocation
 * changes nothing. The block then floats until it is dropped, or passes to the extraction window.
 */
#include "effects/region_commands.h"

#include <algorithm>

#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/floating_region.h"
#include "editor/image_view.h"
#include "editor/undo_snapshot.h"
#include "effects/extraction_window.h"
#include "image/memory_guard.h"
#include "ops/copy_region.h"
#include "ops/fill_region.h"

namespace kavora {
namespace {

constexpr int kMove = 1;
constexpr int kCopy = 2;
constexpr int kExtract = 3;
constexpr int kReinsert = 4;

// Wait cursor, undo snapshot, and the old floating region let go.
void PrepareRegion(EditorState& state) {
  SetCursorShape(kCursorWait);
  TakeUndoSnapshot();
  FreeFloatingRegion(state);
}

// The block becomes the floating region, a copy of it its preview, and
// the mouse mode the one that waits for the drop.
void StartFloating(EditorState& state, ImageBlock block, int mouseMode) {
  state.floatingRegion = block;
  state.floatingPreview = DuplicateImage(block);
  state.mouseMode = mouseMode;
}

// The selection is in image coordinates, so the scroll offset is subtracted: x = 120 with scrollX
// = 100 puts the pointer at client x 20.
void PointAtRegion(const EditorState& state, win::HWND display) {
  MoveCursorToClientPoint(display, state.selection.x - state.scrollX, state.selection.y - state.scrollY);
}

int LiftSelection(EditorState& state, win::HWND display, int type) {
  const SelectionRect& s = state.selection;
  const ImageBlock block = CreateImage(s.width, s.height);
  if (block == 0) return 0;
  PrepareRegion(state);
  const ImageRegion selection{state.currentImage, s.x, s.y, s.width, s.height};
  CopyRegion(ImageRegion{block, 0, 0, 0, 0}, selection);
  // The extraction window takes the lifted pixels; nothing is left floating.
  if (type == kExtract) return OpenExtractionWindow(state.mainWindow, block, 0, 0);
  StartFloating(state, block, type == kMove ? kMouseMovingRegion : kMouseCopyingRegion);
  // The grey fill must follow both the snapshot and CopyRegion, or the undo image and the lifted
  // block would hold grey instead of the pixels.
  if (type == kMove) FillRegion(selection, kMovedAreaGrey, kMovedAreaGrey, kMovedAreaGrey);
  PointAtRegion(state, display);
  return 1;
}

int ReinsertExtracted(EditorState& state, win::HWND display) {
  const ImageBlock extracted = ExtractedImage();
  std::int16_t ew = 0;
  std::int16_t eh = 0;
  if (GetImageSize(extracted, ew, eh) == 0) return 0;
  SelectionRect& s = state.selection;
  // The smaller size wins on each axis: a 100 x 50 selection and an 80 x 60 extracted image give
  // 80 x 50.
  const std::int16_t w = std::min(s.width, ew);
  const std::int16_t h = std::min(s.height, eh);
  const ImageBlock block = CreateImage(w, h);
  if (block == 0) return 0;
  PrepareRegion(state);
  // Only a copy floats; the extraction window keeps its own block, so it can be inserted again.
  CopyRegion(ImageRegion{block, 0, 0, 0, 0}, ImageRegion{extracted, 0, 0, w, h});
  StartFloating(state, block, kMouseCopyingRegion);
  // s refers to the document's selection, which shrinks here to the block's size together with the
  // band.
  s.width = w;
  s.height = h;
  state.bandSize = {w, h};
  PaintImageView(display);
  PointAtRegion(state, display);
  return 1;
}

}  // namespace

int RegionCommand(win::HWND display, int type) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0 || !state.selection.active) return 0;
  if (type == kMove || type == kCopy || type == kExtract) return LiftSelection(state, display, type);
  return type == kReinsert ? ReinsertExtracted(state, display) : 0;
}

}  // namespace kavora
