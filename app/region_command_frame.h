// The shared sequence of an in-place image command with parameters
// (filters, tones, dither, tone tables): repaint, wait cursor, undo
// snapshot, the work on the chosen region, then the panel refresh notice
// and the repaint in the command's order, and the arrow cursor.
#pragma once

#include <functional>

#include "image/image_block.h"

namespace kavora {

// Which of the last two steps comes first.
enum class RefreshOrder {
  NoticeThenRepaint,
  RepaintThenNotice,
};

using RegionWork = std::function<void(const ImageRegion&)>;

// 0 without a current image (nothing happens); else runs the sequence
// with the selection (when active) or the whole image, and returns 1.
int RunRegionCommandFrame(const RegionWork& work, RefreshOrder order);

}  // namespace kavora
