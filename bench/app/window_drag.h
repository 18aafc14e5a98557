// Timing of a window dragged by its caption on the virtual desktop: what
// the screen's composition costs while a person moves a window.
#pragma once

namespace kavora::bench {

// Milliseconds for `moves` mouse moves dragging the debug log window of a
// freshly started editor (no image) by its caption on a headless screen of
// the given size; each move is composed once, as the loop goes idle between
// them. Negative when the window cannot be grabbed or did not follow.
double WindowDragMilliseconds(int screenWidth, int screenHeight, int moves);

}  // namespace kavora::bench
