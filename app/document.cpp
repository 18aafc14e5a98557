/*
 * Backs the commands with an undo snapshot, refresh notices to the panels, and a two-step check
 * around dialogs: a mark taken before the dialog opens is compared with the state after it closes.
 * Snapshot, notices and mark work on the state that CurrentEditor returns; the file chooser
 * touches only its arguments.
 */
#include "app/document.h"

#include <string_view>
#include <vector>

#include "app/command_ids.h"
#include "app/editor_state.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"

namespace kavora {
namespace {

using namespace std::string_view_literals;

// Filter pairs "text\0pattern\0", ended by an empty text.
constexpr std::string_view kBmpFilter = "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)\0*.BMP\0すべてのﾌｧｲﾙ (*.*)\0*.*\0\0"sv;
// Only data() reaches the dialog, so the empty text ends the list, not the view's length.
constexpr std::string_view kJpegFilter = "JPEG ﾌｧｲﾙ (*.JPG)\0*.JPG\0すべてのﾌｧｲﾙ (*.*)\0*.*\0\0"sv;

// Room for any path the file system takes.
constexpr std::size_t kNameBufferBytes = 4096;

void SendRefresh(win::HWND panel, int notice) {
  if (panel != 0) win::SendMessage(panel, win::WM_COMMAND, static_cast<win::WPARAM>(notice), 0);
}

}  // namespace

int TakeUndoSnapshot() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0 || state.undoImage == 0) return 0;
  CopyImagePixels(state.undoImage, state.currentImage);
  const SelectionRect& s = state.selection;
  // Only the rectangle is kept, not whether the selection was active.
  state.savedSelection = {s.x, s.y, s.width, s.height};
  return 1;
}

int NotifyPanels() {
  const EditorState& state = CurrentEditor();
  SendRefresh(state.panels[PanelKind::RgbDistribution], kRgbDistributionRefresh);
  SendRefresh(state.panels[PanelKind::YshDistribution], kYshDistributionRefresh);
  return 1;
}

DocumentMark MarkDocument(win::HWND display, bool needsSelection) {
  return {display, needsSelection, CurrentEditor().mouseMode};
}

bool DocumentReady(const DocumentMark& mark) {
  const EditorState& state = CurrentEditor();
  // The zero test matters: a mark taken without a display window would otherwise match a state
  // that still has none.
  return mark.display != 0 && state.displayWindow == mark.display && state.currentImage != 0 &&
         (!mark.needsSelection || state.selection.active) && state.mouseMode == mark.mouseMode;
}

int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name) {
  std::vector<char> buffer(kNameBufferBytes, '\0');
  // At most 4095 bytes go into the zero-filled buffer, so a terminator remains and a longer name
  // is cut.
  name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));
  const bool jpeg = kind == kChooseJpeg;
  win::OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = jpeg ? kJpegFilter.data() : kBmpFilter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<win::DWORD>(buffer.size());
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = jpeg ? "JPG" : "BMP";
  // On a cancel, name keeps the caller's initial value.
  if (!win::GetOpenFileName(&ofn)) return 0;
  name = buffer.data();
  return 1;
}

}  // namespace kavora
