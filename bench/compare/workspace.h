// The images both sides of the comparison work on: the largest picture
// (kept pristine, and a working copy the project's in-place operations
// change), the small picture that is scaled up, the destinations of the
// scalings, and the same pixels as OpenCV matrices.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>

#include "image/image_block.h"

namespace kavora::bench {

// The small picture scaled up to the largest size and the size the largest
// picture is scaled down to.
inline constexpr int kSmallWidth = 2730;
inline constexpr int kSmallHeight = 853;

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  bool Ready() const { return ready_; }

  // Copies the pristine pixels over the working image.
  void RestoreWorking();
  // A 64-bit digest of an image's pixel rows.
  static std::uint64_t Digest(ImageBlock image);

  ImageBlock pristine = 0;
  ImageBlock working = 0;
  ImageBlock small = 0;
  ImageBlock largeDestination = 0;  // ScaleImage up
  ImageBlock smallDestination = 0;  // ScaleImage down

  cv::Mat largeSource;  // the pristine pixels, rows as stored
  cv::Mat smallSource;
  cv::Mat output;  // reused destination of the OpenCV side

 private:
  bool ready_ = false;
};

// A matrix over the pixel rows of a locked image (CV_8UC3, rows as stored).
cv::Mat MatOfImage(const PixelCursor& cursor);

}  // namespace kavora::bench
