/*
 * Sends each distribution window its own refresh command and skips an empty slot. SendMessage
 * waits for the window's handler, so a panel has dealt with the notice when NotifyPanels returns.
 */
#include "editor/panel_notice.h"

#include "editor/editor_state.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"

namespace kavora {
namespace {

void SendRefresh(win::HWND panel, int notice) {
  if (panel != 0) win::SendMessage(panel, win::WM_COMMAND, static_cast<win::WPARAM>(notice), 0);
}

}  // namespace

int NotifyPanels() {
  const EditorState& state = CurrentEditor();
  SendRefresh(state.panels[PanelKind::RgbDistribution], kRgbDistributionRefresh);
  SendRefresh(state.panels[PanelKind::YshDistribution], kYshDistributionRefresh);
  return 1;
}

}  // namespace kavora
