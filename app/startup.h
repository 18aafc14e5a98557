// The start of the editor, step by step: the window classes, the main
// window, the display window's pop-up menu, the cursors, the debug window,
// the main bar's place, the accelerator table, the shared-memory server,
// the Windows kind and the start directory. Then the message loop.
#pragma once

#include "editor/editor_state.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"
#include "platform/user/message_loop.h"

namespace kavora {

inline constexpr const char* kRegionMoveText = win::N_("領域移動");
inline constexpr const char* kRegionCopyText = win::N_("領域複写");

// Registers KavMainWClass, KavDispWClass and KavPopupWClass in that order;
// false when one of them cannot be registered.
bool RegisterEditorClasses(win::HINSTANCE instance);

// Runs the start-up steps on the state (the current editor). 1 when the
// editor is ready for its message loop, 0 when the start failed.
int StartEditor(EditorState& state, win::HINSTANCE instance, win::HINSTANCE previous, int show);

// One message of the loop: offered to REDARAZCTL for the custom filter
// panel while it is open, else translated and dispatched.
void HandleLoopMessage(const EditorState& state, const win::MSG& msg);
// The message loop until the quit message; its exit code.
int RunMessageLoop(const EditorState& state);

}  // namespace kavora
