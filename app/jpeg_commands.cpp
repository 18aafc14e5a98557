#include "app/jpeg_commands.h"

#include <optional>
#include <string>

#include "app/conversion_watch.h"
#include "app/file_commands.h"
#include "app/jpeg_frame_check.h"
#include "app/new_document.h"
#include "app/open_failed_box.h"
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

// Converts the JPEG file of the document into a temporary file of its
// own; the watch loads it when the converter has finished. A file that is
// no JPEG, or whose frame is larger than any image, is refused at once,
// before a converter could decode it.
int ConvertJpegFile(EditorState& state) {
  if (const std::optional<OpenFailure> failure = CheckJpegFrame(state.jpegFileName)) {
    state.fileKind = kNoDocument;
    ShowOpenFailedBox(state, state.jpegFileName, *failure);
    return 0;
  }
  Conversion conversion;
  conversion.direction = ConversionDirection::kJpegToBmp;
  conversion.temp = NewConversionTemp(state);
  if (conversion.temp.empty()) return 0;
  conversion.output = conversion.temp;
  state.currentFileName = kConversionTempName;
  StartConversion(state, std::move(conversion), state.jpegFileName);
  state.fileKind = kJpegDocument;
  return 1;
}

// A save of the document as name: what it shows now is kept, to be put
// back if the converter fails.
Conversion SaveConversion(const EditorState& state, const std::string& name, const std::string& temp) {
  Conversion save;
  save.direction = ConversionDirection::kBmpToJpeg;
  save.temp = temp;
  save.output = name;
  save.display = state.displayWindow;
  save.captionBefore = win::GetWindowText(state.displayWindow);
  save.fileNameBefore = state.currentFileName;
  save.jpegFileNameBefore = state.jpegFileName;
  save.fileKindBefore = state.fileKind;
  save.savedDigestBefore = state.savedDigest;
  return save;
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
  const std::string temp = NewConversionTemp(state);
  if (temp.empty()) return 0;
  const WaitCursor wait;
  // No converter runs on an old temporary file.
  if (WriteCurrentImage(state, temp) != 1) return 0;
  TakeUndoSnapshot();
  Conversion save = SaveConversion(state, name, temp);
  RecordDocumentUnchanged(state);
  state.jpegFileName = name;
  state.currentFileName = kConversionTempName;
  StartConversion(state, std::move(save), temp);
  win::SetWindowText(state.displayWindow, state.jpegFileName.c_str());
  PaintImageView(state.displayWindow);
  state.fileKind = kJpegDocument;
  return 1;
}

}  // namespace kavora
