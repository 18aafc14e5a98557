// Routes one raw input event when the loop takes it: mouse events through
// capture, hit-testing (WM_NCHITTEST), activation and the cursor
// (WM_SETCURSOR) to a client or non-client mouse message; keys to the focus
// window (or the active one), as WM_SYSKEY* while Alt is held or for Alt
// and F10; text as one WM_CHAR per code point. The resulting messages are
// posted to the queue.
#pragma once

#include "platform/user/message_queue.h"
#include "platform/user/session.h"

namespace win {

void RouteInput(Session& session, const InputEvent& event);

// MK_* flags of the buttons and keys held now.
WPARAM CurrentMouseKeyFlags(Session& session);

}  // namespace win
