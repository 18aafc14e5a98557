/*
 * Adapts the window layer to the interfaces of the session library. Send takes the full
 * SendMessage route, while Call runs the window procedure of a window for which Owns holds.
 */
#include "platform/user/layer_window_system.h"

#include "platform/user/dispatch.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window_internal.h"

namespace win {

LRESULT LayerWindowSystem::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(hwnd, message, wParam, lParam);
}

// Segments are mapped under the session's name together with the tag, so the same tag in another
// named session is kept apart.
void* LayerWindowSystem::SharedSegment(const std::string& tag, std::size_t size) {
  SessionLink* link = session_.Link();
  return segments_.Map(link != nullptr ? link->Name() : std::string(), tag, size);
}

bool LayerWindowSystem::Owns(HWND hwnd) const { return WindowOf(hwnd) != nullptr; }

LRESULT LayerWindowSystem::Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcedure(hwnd, message, wParam, lParam);
}

void LayerWindowSystem::SessionEnded() { PostQuitMessage(0); }

}  // namespace win
