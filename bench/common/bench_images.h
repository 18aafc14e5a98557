// The project's side of the operation benchmarks at one size: the picture
// (kept pristine, and a working copy the in-place operations change), the
// picture at a third of the size that is scaled up, the destinations of the
// scalings, and a temporary folder with the picture as a BMP file.
#pragma once

#include <cstdint>
#include <string>

#include "image/image_block.h"

namespace kavora::bench {

class BenchImages {
 public:
  BenchImages(int width, int height);
  ~BenchImages();
  BenchImages(const BenchImages&) = delete;
  BenchImages& operator=(const BenchImages&) = delete;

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
  ImageBlock fileImage = 0;         // the last image read from a file

  std::string folder;        // a temporary folder, removed at the end
  std::string bmpFile;       // the picture as a BMP file
  std::string projectWrite;  // the file the project's save writes

 private:
  bool ready_ = false;
};

}  // namespace kavora::bench
