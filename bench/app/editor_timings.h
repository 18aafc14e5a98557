// Timings of the editor itself on the headless backend: what a person
// waits for when starting it and working on the largest image.
#pragma once

#include <cstdint>
#include <string>

namespace kavora::bench {

// Milliseconds from opening a session to the editor's first idle moment:
// the first start in the process (fonts and tables loaded on first use)
// and the best of the runs.
struct StartTimings {
  double firstMs = 0;
  double bestMs = 0;
};
StartTimings StartToIdleMilliseconds(int runs);

struct ViewTimings {
  int viewWidth = 0;
  int viewHeight = 0;
  double paintMs = 0;       // PaintImageView of the whole view
  double scrollStepMs = 0;  // one line step of the horizontal bar, repaint included
  double dragStepMs = 0;    // one mouse move while a 512 x 512 region floats
  double filterMs = 0;      // the natural filter command on the whole image
  std::uint64_t residentBeforeFilter = 0;
  std::uint64_t peakDuringFilter = 0;  // 0 when the peak cannot be reset
};

// Opens the BMP file in a fresh editor, sizes the view to
// viewWidth x viewHeight and times its steps. False when the file cannot
// be opened or the view cannot take that size.
bool TimeImageView(const std::string& bmpFile, int viewWidth, int viewHeight, int runs, ViewTimings& timings);

}  // namespace kavora::bench
