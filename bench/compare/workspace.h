// The images both sides of the comparison work on, at one size: the
// picture (kept pristine, and a working copy the project's in-place
// operations change), the picture at a third of the size that is scaled
// up, the destinations of the scalings, the same pixels as OpenCV
// matrices, and a folder with the picture as a BMP file.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "image/image_block.h"

namespace kavora::bench {

class Workspace {
 public:
  Workspace(int width, int height);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  bool Ready() const { return ready_; }

  // Copies the pristine pixels over the working image.
  void RestoreWorking();
  // A 64-bit digest of an image's pixel rows.
  static std::uint64_t Digest(ImageBlock image);

  const int width;
  const int height;
  const int smallWidth;  // the scaled-up picture, and the size the picture is scaled down to
  const int smallHeight;

  ImageBlock pristine = 0;
  ImageBlock working = 0;
  ImageBlock small = 0;
  ImageBlock largeDestination = 0;  // ScaleImage up
  ImageBlock smallDestination = 0;  // ScaleImage down
  ImageBlock fileImage = 0;         // the last image read from the file

  cv::Mat largeSource;  // the pristine pixels, rows as stored
  cv::Mat smallSource;
  cv::Mat output;  // reused destination of the OpenCV side

  std::string folder;        // a temporary folder, removed at the end
  std::string bmpFile;       // the picture as a BMP file, read by both sides
  std::string projectWrite;  // the files each side writes
  std::string openCvWrite;

 private:
  bool ready_ = false;
};

// A matrix over the pixel rows of a locked image (CV_8UC3, rows as stored).
cv::Mat MatOfImage(const PixelCursor& cursor);

}  // namespace kavora::bench
