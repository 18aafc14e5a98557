// Combining a drawn text block (coloured glyphs over black) into an image:
// the nine per-pixel modes of the text commands.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// The modes of CombineTextRegion; the text commands use 1 to 8.
inline constexpr int kTextBlend = 1;                // d and s by the percentage p
inline constexpr int kTextOverHalfLuminance = 2;    // s by p over half of Y
inline constexpr int kTextOverScaledLuminance = 3;  // s over Y by p
inline constexpr int kTextDarken = 4;               // d by p
inline constexpr int kTextGamma = 5;                // d through a gamma table
inline constexpr int kTextRaised = 6;               // the relief modes
inline constexpr int kTextSunken = 7;
inline constexpr int kTextRaisedStrong = 8;
inline constexpr int kTextEdgeBlend = 9;  // blend of the edge-filtered s

// Combines the source region (its image changed in place by the mode's
// preparation) into the destination at the destination's origin, over the
// source's size less its outermost one-pixel frame. Source pixels equal to
// the key are skipped (modes 6 to 8 take their key from the prepared
// source's origin pixel), as are positions outside either image. With d
// the destination channel, s the source channel and Y the luminance of d:
//   1, 9: (d p) / 100 + (s (100 - p)) / 100   (9 edge-filters the source)
//   2:    Y / 2 + (s p) / 100
//   3:    (Y p) / 100 + s
//   4:    (d p) / 100
//   5:    entry d of the channel's gamma table for gamma p / 100
//   6, 7, 8: d + s - r, the relief modes (embossed, sunken, strong)
// in signed 16-bit arithmetic, clamped to 0..255. 0 (nothing changed) for
// a mode outside 1..9, a gamma the gamma tables refuse, or an image that
// cannot be locked; else 1.
int CombineTextRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int mode, int p);

// The combination of a text command of mode t (1..8) with parameter p:
// modes 6 and 7 first darken the area under the glyphs with mode 4, mode 5
// draws the edge-filtered outlines over it with mode 9 at p = 0. The key
// is black. 1, or 0 when the mode's own combination refused.
int CombineTextBlock(const ImageRegion& destination, const ImageRegion& source, int t, int p);

}  // namespace kavora
