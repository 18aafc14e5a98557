// Painting of non-client areas into the backing surface of the window's
// top-level window: frames and borders, the caption with its title,
// system-menu and maximize boxes, and the menu bar.
#pragma once

#include "platform/user/session.h"
#include "platform/user/window_object.h"

namespace win {

// Paints the non-client areas of a top-level window and of its children
// that are marked dirty.
void PaintPendingNonClient(Session& session, Window& topLevel);

}  // namespace win
