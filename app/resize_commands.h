// The commands that change the size of the image: crop (25), reduce (26,
// and reduce B and C, 31 and 32) and enlarge (27). Each builds a new image
// that becomes both the undo image and, duplicated, the current image.
#pragma once

namespace kavora {

// The selection's pixels as the new image; 0 without an active selection.
int CropCommand();
// The three ways of reducing, numbered as the reduce commands' kinds.
enum class ReduceKind {
  kResample = 1,  // 26: bilinear resampling
  kAnd = 2,       // 31: each new pixel the AND of the old ones on it
  kFadeOr = 3,    // 32: each old pixel fades the new one and ORs its bits in
};

// The image reduced the kind's way to the selection's size, or without a
// selection to the fitted size of the client area (refused when the image
// is smaller than it).
int ReduceCommand(ReduceKind kind);
// The selection's pixels resampled to the client area's size, or without a
// selection the image to its fitted size (refused when it does not fit).
int EnlargeCommand();

}  // namespace kavora
