// RegionCommandFrame: the shared sequence of an in-place image command. The
// commands with parameters (filters, tones, dither, tone tables) repaint
// first; then every command shows the wait cursor, takes the undo
// snapshot, works on the chosen region, sends the panel refresh notice
// (unless the command sends none) and repaints in its order, and shows the
// arrow cursor again.
#pragma once

#include <functional>

#include "image/image_block.h"

namespace kavora {

// Which of the last two steps comes first.
enum class RefreshOrder {
  NoticeThenRepaint,
  RepaintThenNotice,
};

struct FrameSteps {
  bool repaintFirst = true;  // a repaint before the wait cursor
  bool notice = true;        // the panel refresh notice
  RefreshOrder order = RefreshOrder::NoticeThenRepaint;
};

using RegionWork = std::function<void(const ImageRegion&)>;

// 0 without a current image (nothing happens); else runs the sequence
// with the selection (when active) or the whole image, and returns 1.
int RunRegionCommandFrame(const RegionWork& work, const FrameSteps& steps);

}  // namespace kavora
