// The web page's backend: the program runs on a worker thread (its modal
// loops block there as they do natively) and the page's main thread shows
// the virtual screen on the canvas, scaled by a whole number with
// pixelated rendering, and hands over mouse, wheel, keyboard (the virtual
// keys the SDL backend gives), committed text (an input method's too) and
// focus loss; cursor shapes become the canvas's CSS cursor. Time is real.
#pragma once

#include <memory>

#include "platform/user/backend.h"

namespace win {

class Session;

std::unique_ptr<Backend> MakeWebBackend(Session& session);

}  // namespace win
