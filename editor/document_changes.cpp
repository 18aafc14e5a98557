#include "editor/document_changes.h"

#include <functional>
#include <string_view>

#include "editor/program_title.h"
#include "image/memory_guard.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

void SetDocumentChanged(EditorState& state, bool changed) {
  if (state.documentChanged == changed) return;
  state.documentChanged = changed;
  if (state.displayWindow != 0) ShowDocumentInProgramTitle(win::GetWindowText(state.displayWindow).c_str());
}

}  // namespace

std::uint64_t ImageDigest(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  const std::uint32_t size = GetImageSize(image, width, height);
  if (size == 0) return 0;
  const char* bytes = static_cast<const char*>(GmemLock(image));
  if (bytes == nullptr) return 0;
  const std::uint64_t digest = std::hash<std::string_view>{}(std::string_view(bytes, size));
  GmemUnlock(image);
  return digest;
}

void RecordDocumentUnchanged(EditorState& state) {
  state.savedDigest = ImageDigest(state.currentImage);
  SetDocumentChanged(state, false);
}

void MarkDocumentChanged(EditorState& state) { SetDocumentChanged(state, state.currentImage != 0); }

void RecheckDocumentChanged(EditorState& state) {
  SetDocumentChanged(state, state.currentImage != 0 && ImageDigest(state.currentImage) != state.savedDigest);
}

}  // namespace kavora
