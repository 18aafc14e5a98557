// The ordered dither commands 181-188 (no menu item): mode = command - 180.
#pragma once

namespace kavora {

// Modes 2-7 dither with their built-in pattern, 1 and 8 change no pixel;
// every mode runs the command sequence. 0 without a current image.
int DitherCommand(int mode);

}  // namespace kavora
