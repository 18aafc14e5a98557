/*
 * Swaps the open document for another in the shared editor state. ShowNewDocument overwrites the
 * window and image handles without releasing what they held, so CloseDocument has to run first.
 */
#include "app/new_document.h"

#include "app/display_geometry.h"
#include "app/display_window.h"
#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "editor/image_view.h"
#include "editor/panel_notice.h"
#include "platform/user/window.h"

namespace kavora {

void CloseDocument(EditorState& state) {
  if (state.displayWindow != 0) win::DestroyWindow(state.displayWindow);
  // Keeps a later CloseDocument or OnDestroy from destroying the same window twice.
  state.displayWindow = 0;
}

int ShowNewDocument(EditorState& state, ImageBlock image, const std::string& caption, int fileKind) {
  if (image == 0) return 0;
  state.currentImage = image;
  state.undoImage = DuplicateImage(state.currentImage);
  state.displayWindow = CreateDisplayWindow(caption.c_str());
  LayoutScrollBars(state.displayWindow, state.currentImage);
  RecordDocumentUnchanged(state);
  PaintImageView(state.displayWindow);
  NotifyPanels();
  SetCursorShape(kCursorNormal);
  // Set last, so code run by the paint or the panel notice still sees the previous kind.
  state.fileKind = fileKind;
  return 1;
}

int ShowNewDocument(EditorState& state, ImageBlock image) {
  return ShowNewDocument(state, image, state.currentFileName, kBmpDocument);
}

}  // namespace kavora
