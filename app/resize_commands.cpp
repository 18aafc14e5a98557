#include "app/resize_commands.h"

#include <algorithm>

#include "app/display_geometry.h"
#include "editor/command_region.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "editor/panel_notice.h"
#include "image/memory_guard.h"
#include "ops/copy_region.h"
#include "ops/scale_image.h"

namespace kavora {
namespace {

struct Size {
  int width = 0;
  int height = 0;
};

enum class Fit { Reduce, Enlarge };

bool HasDocument(const EditorState& state) {
  return state.displayWindow != 0 && state.currentImage != 0 && state.undoImage != 0;
}

Size ImageSize(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(image, width, height);
  return {width, height};
}

// The image scaled by min(client / image) on both axes, when the image is
// at least as large (reduce) or fits inside (enlarge) the client area in
// both directions; else a zero size.
Size FittedSize(const EditorState& state, Fit fit) {
  const Size image = ImageSize(state.currentImage);
  const int cw = state.viewWidth;
  const int ch = state.viewHeight;
  if (image.width <= 0 || image.height <= 0) return {};
  const bool allowed =
      fit == Fit::Reduce ? image.width >= cw && image.height >= ch : image.width <= cw && image.height <= ch;
  if (!allowed) return {};
  const double s = std::min(static_cast<double>(cw) / image.width, static_cast<double>(ch) / image.height);
  return {static_cast<int>(image.width * s), static_cast<int>(image.height * s)};
}

// A new black image; 0 for an empty size or one beyond the limits
// (silently), or when there is no memory.
ImageBlock NewImage(Size size) {
  if (size.width <= 0 || size.height <= 0) return 0;
  return CreateImage(static_cast<std::int16_t>(size.width), static_cast<std::int16_t>(size.height));
}

ImageRegion SelectionRegion(const EditorState& state, ImageBlock image) {
  const SelectionRect& s = state.selection;
  return ImageRegion{image, s.x, s.y, s.width, s.height};
}

// Steps 3 and 5 to 8 once the new image holds its pixels: it becomes the
// undo image and its duplicate the current image. The duplicate is made
// before anything is freed, so that a refused duplicate leaves the
// document as it was (the new image is freed, the result is 0) instead of
// without a current image.
int InstallNewImage(EditorState& state, ImageBlock image, bool repaint) {
  const ImageBlock current = DuplicateImage(image);
  if (current == 0) {
    GmemFree(image);
    return 0;
  }
  GmemFree(state.undoImage);
  state.undoImage = image;
  GmemFree(state.currentImage);
  state.currentImage = current;
  state.bandSize = {0, 0};
  state.selection.active = false;
  state.mouseMode = kMouseIdle;
  state.outlineOn = false;
  FitDisplayWindow(state.displayWindow, state.currentImage);
  if (repaint) PaintImageView(state.displayWindow);
  NotifyPanels();
  return 1;
}

using Scaler = int (*)(ImageBlock, ImageBlock);

Scaler ReduceScaler(ReduceKind kind) {
  switch (kind) {
    case ReduceKind::kResample: return ScaleImage;
    case ReduceKind::kAnd: return ReduceAnd;
    case ReduceKind::kFadeOr: return ReduceFadeOr;
  }
  return nullptr;
}

Size SelectionSize(const EditorState& state) { return {state.selection.width, state.selection.height}; }

}  // namespace

int CropCommand() {
  EditorState& state = CurrentEditor();
  if (!HasDocument(state) || !state.selection.active) return 0;
  const ImageBlock image = NewImage(SelectionSize(state));
  if (image == 0) return 0;
  SetCursorShape(kCursorWait);
  CopyRegion(ImageRegion{image, 0, 0, 0, 0}, SelectionRegion(state, state.currentImage));
  return InstallNewImage(state, image, false);
}

int ReduceCommand(ReduceKind kind) {
  EditorState& state = CurrentEditor();
  const Scaler scale = ReduceScaler(kind);
  if (!HasDocument(state) || scale == nullptr) return 0;
  const Size target = state.selection.active ? SelectionSize(state) : FittedSize(state, Fit::Reduce);
  const ImageBlock image = NewImage(target);
  if (image == 0) return 0;
  SetCursorShape(kCursorWait);
  scale(image, state.currentImage);
  return InstallNewImage(state, image, false);
}

int EnlargeCommand() {
  EditorState& state = CurrentEditor();
  if (!HasDocument(state)) return 0;
  const bool selection = state.selection.active;
  const Size target = selection ? Size{state.viewWidth, state.viewHeight} : FittedSize(state, Fit::Enlarge);
  const ImageBlock image = NewImage(target);
  if (image == 0) return 0;
  ImageBlock source = state.currentImage;
  if (selection) {
    source = NewImage(SelectionSize(state));
    if (source == 0) {
      GmemFree(image);
      return 0;
    }
  }
  SetCursorShape(kCursorWait);
  if (selection) CopyRegion(ImageRegion{source, 0, 0, 0, 0}, SelectionRegion(state, state.currentImage));
  ScaleImage(image, source);
  if (selection) GmemFree(source);
  return InstallNewImage(state, image, true);
}

}  // namespace kavora
