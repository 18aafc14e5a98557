// The images both sides of the comparison work on, at one size: the
// project's (BenchImages) and the same pixels as OpenCV matrices.
#pragma once

#include <opencv2/core.hpp>
#include <string>

#include "bench/common/bench_images.h"

namespace kavora::bench {

class Workspace : public BenchImages {
 public:
  Workspace(int width, int height);

  bool Ready() const { return BenchImages::Ready() && !largeSource.empty() && !smallSource.empty(); }

  cv::Mat largeSource;  // the pristine pixels, rows as stored
  cv::Mat smallSource;
  cv::Mat output;           // reused destination of the OpenCV side
  std::string openCvWrite;  // the file OpenCV's save writes
};

// A matrix over the pixel rows of a locked image (CV_8UC3, rows as stored).
cv::Mat MatOfImage(const PixelCursor& cursor);

}  // namespace kavora::bench
