#include "app/jpeg_commands.h"

#include <filesystem>
#include <string>

#include "app/conversion_watch.h"
#include "app/file_commands.h"
#include "app/new_document.h"
#include "editor/cursor_shape.h"
#include "editor/document_changes.h"
#include "editor/document_mark.h"
#include "editor/editor_state.h"
#include "editor/file_chooser.h"
#include "editor/image_view.h"
#include "editor/undo_snapshot.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/text/code_page_width.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

bool NameFits(const EditorState& state, const std::string& name) {
  if (win::CodePageLength(name) <= kJpegNameBytes) return true;
  win::MessageBox(state.mainWindow, win::Tr(kNameTooLongText), win::Tr(kNameTooLongCaption), win::MB_OK);
  return false;
}

// Converts the JPEG file of the document into the temporary file; the
// watch loads it when the converter has finished. An old temporary file is
// removed first, so that a failed conversion cannot show an earlier
// picture under this file's name.
int ConvertJpegFile(EditorState& state) {
  const std::string temp = ConversionTempFile(state);
  if (temp.empty()) return 0;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  state.currentFileName = kConversionTempName;
  StartConversion(state, kJpegToBmp, temp, state.jpegFileName);
  state.fileKind = kJpegDocument;
  return 1;
}

}  // namespace

int JpegLoadCommand() {
  EditorState& state = CurrentEditor();
  std::string name;
  if (ChooseFile(kChooseJpeg, state.mainWindow, kLoadTitle, name) == 0) return 1;
  if (!NameFits(state, name)) return 0;
  SetCursorShape(kCursorWait);
  state.jpegFileName = name;
  CloseDocument(state);
  return ConvertJpegFile(state);
}

int JpegReloadCommand() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  CloseDocument(state);
  return ConvertJpegFile(state);
}

int JpegSaveCommand() {
  EditorState& state = CurrentEditor();
  const DocumentMark document = MarkDocument(state.displayWindow, false);
  if (!DocumentReady(document)) return 0;
  std::string name = state.jpegFileName;
  if (ChooseFile(kChooseJpeg, state.mainWindow, kSaveTitle, name) == 0) return 1;
  if (!DocumentReady(document)) return 0;
  if (!NameFits(state, name)) return 0;
  const std::string temp = ConversionTempFile(state);
  if (temp.empty()) return 0;
  SetCursorShape(kCursorWait);
  // No converter runs on an old temporary file.
  if (WriteCurrentImage(state, temp) != 1) return 0;
  TakeUndoSnapshot();
  RecordDocumentUnchanged(state);
  state.jpegFileName = name;
  state.currentFileName = kConversionTempName;
  StartConversion(state, kBmpToJpeg, state.jpegFileName, temp);
  win::SetWindowText(state.displayWindow, state.jpegFileName.c_str());
  PaintImageView(state.displayWindow);
  SetCursorShape(kCursorNormal);
  state.fileKind = kJpegDocument;
  return 1;
}

}  // namespace kavora
