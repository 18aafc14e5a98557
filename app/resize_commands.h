// The commands that change the size of the image: crop (25), reduce (26,
// and reduce B and C, 31 and 32) and enlarge (27). Each builds a new image
// that becomes both the undo image and, duplicated, the current image.
#pragma once

namespace kavora {

// The selection's pixels as the new image; 0 without an active selection.
int CropCommand();
// Kind 1 resamples, 2 ANDs, 3 fades and ORs the image down to the
// selection's size, or without a selection to the fitted size of the
// client area (refused when the image is smaller than it).
int ReduceCommand(int kind);
// The selection's pixels resampled to the client area's size, or without a
// selection the image to its fitted size (refused when it does not fit).
int EnlargeCommand();

}  // namespace kavora
