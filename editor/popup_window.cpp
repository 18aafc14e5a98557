/*
 * Finds the panel for a message by searching the registry's slots on every call, so a panel's
 * procedure is reached only while its slot holds the window.
 */
#include "editor/popup_window.h"

#include "platform/user/message_loop.h"

namespace kavora {

win::LRESULT POPUPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  const PanelRegistry& panels = CurrentEditor().panels;
  for (std::size_t kind = 0; kind < panels.slots.size(); ++kind) {
    if (panels.slots[kind] != hwnd) continue;
    const PanelProcedure procedure = panels.procedures[kind];
    if (procedure != nullptr) return procedure(hwnd, message, wParam, lParam);
    // Messages without a stored procedure, such as those during window creation, get default
    // handling.
    break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace kavora
