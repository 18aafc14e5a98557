#include "app/file_commands.h"

#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/document.h"
#include "app/editor_state.h"
#include "image/bmp_file.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

void DestroyDisplayWindow(EditorState& state) {
  if (state.displayWindow != 0) win::DestroyWindow(state.displayWindow);
  state.displayWindow = 0;
}

// Reads the current file name into a new document with its display window.
int ReadCurrentFile(EditorState& state) {
  std::uint16_t kind = 0;
  state.currentImage = ReadBmpFile(state.currentFileName.c_str(), kind);
  if (state.currentImage == 0) return 0;
  state.undoImage = DuplicateImage(state.currentImage);
  state.displayWindow = CreateDisplayWindow(state.currentFileName.c_str());
  LayoutScrollBars(state.displayWindow, state.currentImage);
  PaintImageView(state.displayWindow);
  NotifyPanels();
  SetCursorShape(kCursorNormal);
  state.fileKind = kBmpDocument;
  return 1;
}

}  // namespace

int OpenBmpDocument(const std::string& name) {
  EditorState& state = CurrentEditor();
  SetCursorShape(kCursorWait);
  state.currentFileName = name;
  DestroyDisplayWindow(state);
  return ReadCurrentFile(state);
}

int LoadBmpCommand() {
  EditorState& state = CurrentEditor();
  std::string name;
  if (ChooseFile(kChooseBmp, state.mainWindow, kLoadTitle, name) == 0) return 1;
  return OpenBmpDocument(name);
}

int SaveBmpCommand() {
  EditorState& state = CurrentEditor();
  const DocumentMark document = MarkDocument(state.displayWindow, false);
  if (!DocumentReady(document)) return 0;
  std::string name = state.currentFileName;
  if (ChooseFile(kChooseBmp, state.mainWindow, kSaveTitle, name) == 0) return 1;
  if (!DocumentReady(document)) return 0;
  SetCursorShape(kCursorWait);
  const bool snapshot = TakeUndoSnapshot() != 0;
  state.currentFileName = name;
  if (snapshot) {
    // The writer releases the block it is given; the picture comes back
    // from the snapshot just taken.
    WriteBmpFile(state.currentFileName.c_str(), state.currentImage);
    state.currentImage = DuplicateImage(state.undoImage);
  } else {
    // Without an undo image the picture would be lost: write a copy.
    WriteBmpFile(state.currentFileName.c_str(), DuplicateImage(state.currentImage));
  }
  win::SetWindowText(state.displayWindow, state.currentFileName.c_str());
  PaintImageView(state.displayWindow);
  SetCursorShape(kCursorNormal);
  state.fileKind = kBmpDocument;
  return 1;
}

int ReloadBmpCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  DestroyDisplayWindow(state);
  return ReadCurrentFile(state);
}

int DiscardCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0) return 0;
  DestroyDisplayWindow(state);
  return 1;
}

int ExitCommand() {
  ReleaseDocument();
  win::DestroyWindow(CurrentEditor().mainWindow);
  return 1;
}

}  // namespace kavora
