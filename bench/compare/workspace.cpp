/*
 * Fills the OpenCV side of a comparison with deep copies of the project's images, so that neither
 * side's writes reach the other's pixels.
 */
#include "bench/compare/workspace.h"

#include "image/image_lock.h"

namespace kavora::bench {
namespace {

// A deep copy of the image's pixels as a matrix.
cv::Mat CopyToMat(ImageBlock image) {
  const ImageLock lock(image);
  if (!lock.Locked()) return {};
  // MatOfImage only wraps the locked pixels, so the clone must be made before the lock ends.
  return MatOfImage(lock.Cursor()).clone();
}

}  // namespace

cv::Mat MatOfImage(const PixelCursor& cursor) {
  return cv::Mat(cursor.height, cursor.width, CV_8UC3, cursor.pixels, cursor.stride);
}

Workspace::Workspace(int w, int h) : BenchImages(w, h) {
  if (!BenchImages::Ready()) return;
  largeSource = CopyToMat(pristine);
  smallSource = CopyToMat(small);
  output.create(largeSource.size(), largeSource.type());
  openCvWrite = folder + "/opencv.bmp";
}

}  // namespace kavora::bench
