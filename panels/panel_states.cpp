/*
 * Creates the current editor's panel states on first request and returns that same object
 * afterwards.
 */
#include "panels/panel_states.h"

#include <memory>

namespace kavora {

PanelStates& CurrentPanelStates() {
  EditorState& state = CurrentEditor();
  if (state.panelStates == nullptr) state.panelStates = std::make_shared<PanelStates>();
  return *state.panelStates;
}

}  // namespace kavora
