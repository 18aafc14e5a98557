#include "app/file_commands.h"

#include <cstdio>

#include "app/display_window.h"
#include "app/new_document.h"
#include "app/open_failed_box.h"
#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "editor/document_mark.h"
#include "editor/editor_state.h"
#include "editor/file_chooser.h"
#include "editor/image_view.h"
#include "editor/undo_snapshot.h"
#include "image/bmp_file.h"
#include "platform/kernel/message_box.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// A drop replaces a changed document only when the user agrees, and only
// if that document is still the one shown when the question is answered.
bool MayReplaceDocument(EditorState& state) {
  if (state.displayWindow == 0 || !state.documentChanged) return true;
  const DocumentMark document = MarkDocument(state.displayWindow, false);
  const int answer =
      win::MessageBox(state.mainWindow, win::Tr(kDiscardChangesText), win::Tr(kDiscardChangesCaption), win::MB_YESNO);
  return answer == win::IDYES && DocumentReady(document);
}

using RefusalReport = void (*)(const EditorState& state, const std::string& name, const BmpRefusal& refusal);

// Reads the current file name into a new document with its display window;
// a file that cannot be read is reported as the caller asks.
int ReadCurrentFile(EditorState& state, RefusalReport report = ShowBmpRefusal) {
  std::uint16_t kind = 0;
  BmpRefusal refusal;
  const ImageBlock image = ReadBmpFile(state.currentFileName.c_str(), kind, refusal);
  if (image == 0) report(state, state.currentFileName, refusal);
  return ShowNewDocument(state, image);
}

void PrintBmpRefusal(const EditorState&, const std::string& name, const BmpRefusal& refusal) {
  if (refusal.problem == BmpProblem::kNoMemory) return;  // the memory guard has said so
  std::fprintf(stderr, "kavora: %s: %s\n", name.c_str(), BmpRefusalText(refusal).c_str());
}

int OpenNamedFile(const std::string& name, RefusalReport report) {
  EditorState& state = CurrentEditor();
  SetCursorShape(kCursorWait);
  state.currentFileName = name;
  CloseDocument(state);
  return ReadCurrentFile(state, report);
}

}  // namespace

int OpenBmpDocument(const std::string& name) { return OpenNamedFile(name, ShowBmpRefusal); }

int OpenStartFile(const std::string& name) { return OpenNamedFile(name, PrintBmpRefusal); }

int OpenDroppedFile(win::HDROP drop) {
  const std::string name = win::DroppedFileName(drop, 0);
  win::DragFinish(drop);
  if (name.empty() || win::AnyModalLoop() || !MayReplaceDocument(CurrentEditor())) return 0;
  const int result = OpenBmpDocument(name);
  // A drop comes through no command, whose dispatch would end the open's
  // wait cursor.
  SetCursorShape(kCursorNormal);
  return result;
}

int WriteCurrentImage(EditorState& state, const std::string& name) {
  // The writer releases the block it is given: it gets a copy.
  const ImageBlock copy = DuplicateImage(state.currentImage);
  if (copy == 0) return 0;  // the memory guard has said so
  if (WriteBmpFile(name.c_str(), copy) == 1) return 1;
  SetCursorShape(kCursorNormal);
  win::MessageBox(state.mainWindow, win::Tr(kSaveFailedText), win::Tr(kSaveFailedCaption), win::MB_OK);
  return 0;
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
  const WaitCursor wait;
  if (WriteCurrentImage(state, name) != 1) return 0;
  // The saved picture is what undo now goes back to.
  TakeUndoSnapshot();
  RecordDocumentUnchanged(state);
  state.currentFileName = name;
  win::SetWindowText(state.displayWindow, state.currentFileName.c_str());
  PaintImageView(state.displayWindow);
  state.fileKind = kBmpDocument;
  return 1;
}

int ReloadBmpCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  // The file name has to survive the closing, since the read that follows takes it from the state.
  CloseDocument(state);
  return ReadCurrentFile(state);
}

int DiscardCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0) return 0;
  CloseDocument(state);
  return 1;
}

int ExitCommand() {
  // The document goes first; destroying the main window then leads through WM_DESTROY to the quit
  // message.
  ReleaseDocument();
  win::DestroyWindow(CurrentEditor().mainWindow);
  return 1;
}

}  // namespace kavora
