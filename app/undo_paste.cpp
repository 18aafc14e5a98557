/*
 * Writes stored pixels into the current image from one of three sources: the undo image, a BMP
 * file the user picks, or the floating region. The functions share one EditorState and return 0
 * before touching a pixel when an image they need is absent. A paste runs from the file chooser
 * through the tile copy to the end of the selection, then repaints the view and notifies the
 * panels. The drop calls no repaint itself; it marks the document changed and gives up the region.
 */
#include "app/undo_paste.h"

#include <algorithm>
#include <string>

#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "editor/document_mark.h"
#include "editor/editor_state.h"
#include "editor/file_chooser.h"
#include "editor/floating_region.h"
#include "editor/image_view.h"
#include "editor/panel_notice.h"
#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "ops/copy_region.h"

namespace kavora {
namespace {

// Copies pasted (pw x ph) from the selection's corner over aw x ah, repeated
// as tiles; each copy clipped to the area's right and bottom edges.
void CopyTiles(ImageBlock target, ImageBlock pasted, const SelectionRect& s, int areaWidth, int areaHeight) {
  std::int16_t pw = 0;
  std::int16_t ph = 0;
  GetImageSize(pasted, pw, ph);
  // The loops below step by pw and ph, so a zero size would never advance them.
  if (pw <= 0 || ph <= 0) return;
  for (int ox = 0; ox < areaWidth; ox += pw) {
    for (int oy = 0; oy < areaHeight; oy += ph) {
      // With an area 100 wide and a picture 40 wide, copies start at 0, 40 and 80, and the last
      // one is min(100 - 80, 40) = 20 wide.
      const ImageRegion to{target, static_cast<std::int16_t>(s.x + ox), static_cast<std::int16_t>(s.y + oy), 0, 0};
      const ImageRegion from{pasted, 0, 0, static_cast<std::int16_t>(std::min<int>(areaWidth - ox, pw)),
                             static_cast<std::int16_t>(std::min<int>(areaHeight - oy, ph))};
      CopyRegion(to, from);
    }
  }
}

void ClearSelection(EditorState& state) {
  state.bandSize = {0, 0};
  state.selection.active = false;
  state.mouseMode = kMouseIdle;
}

}  // namespace

int UndoCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0 || state.undoImage == 0) return 0;
  CopyImagePixels(state.currentImage, state.undoImage);
  const SavedSelection& saved = state.savedSelection;
  // Only the rectangle comes back; whether the selection is active stays as it is.
  state.selection.x = saved.x;
  state.selection.y = saved.y;
  state.selection.width = saved.width;
  state.selection.height = saved.height;
  PaintImageView(state.displayWindow);
  NotifyPanels();
  return 1;
}

int PasteCommand(int tile) {
  EditorState& state = CurrentEditor();
  const DocumentMark document = MarkDocument(state.displayWindow, true);
  if (state.undoImage == 0 || !DocumentReady(document)) return 0;
  std::string name;
  if (ChooseFile(kChooseBmp, state.mainWindow, tile == 1 ? kTilePasteTitle : kPasteTitle, name) == 0) return 0;
  // The mark dates from before the chooser, so the document is checked again before any pixel is
  // written.
  if (!DocumentReady(document)) return 0;
  SetCursorShape(kCursorWait);
  std::uint16_t kind = 0;
  const ImageBlock pasted = ReadBmpFile(name.c_str(), kind);
  if (pasted == 0) return 0;
  const SelectionRect& s = state.selection;
  int areaWidth = s.width;
  int areaHeight = s.height;
  // A plain paste is a tile paste whose area is no larger than the picture, so the loops run once:
  // a 120 x 90 picture in a 300 x 200 selection covers 120 x 90.
  if (tile != 1) {
    std::int16_t pw = 0;
    std::int16_t ph = 0;
    GetImageSize(pasted, pw, ph);
    areaWidth = std::min<int>(areaWidth, pw);
    areaHeight = std::min<int>(areaHeight, ph);
  }
  CopyTiles(state.currentImage, pasted, s, areaWidth, areaHeight);
  GmemFree(pasted);
  ClearSelection(state);
  PaintImageView(state.displayWindow);
  NotifyPanels();
  return 1;
}

int DropFloatingRegion() {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0 || state.floatingRegion == 0) return 0;
  // Clipping comes first because the selection gives both the target corner and the copied size.
  ClipSelectionToImage(state);
  const SelectionRect& s = state.selection;
  CopyRegion(ImageRegion{state.currentImage, s.x, s.y, 0, 0},
             ImageRegion{state.floatingRegion, 0, 0, s.width, s.height});
  MarkDocumentChanged(state);
  FreeFloatingRegion(state);
  return 1;
}

}  // namespace kavora
