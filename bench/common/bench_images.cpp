/*
 * Owns the images and the temporary folder that the benchmarks work on. The constructor creates
 * everything and sets ready_ only if each step succeeded, so callers must check Ready() first. The
 * destructor frees whatever was made, even after a partial failure. In-place operations change the
 * working image, and RestoreWorking puts it back from the pristine one between runs.
 */
#include "bench/common/bench_images.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/common/bench_picture.h"
#include "image/bmp_file.h"
#include "image/image_lock.h"
#include "image/memory_guard.h"

namespace kavora::bench {
namespace {

// A new folder under the system's temporary folder, or "".
std::string MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavora-bench-XXXXXX").string();
  // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real path
  // afterwards.
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

BenchImages::BenchImages(int w, int h) : width(w), height(h), smallWidth(w / 3), smallHeight(h / 3) {
  pristine = MakeBenchPicture(width, height);
  working = DuplicateImage(pristine);
  small = MakeBenchPicture(smallWidth, smallHeight);
  largeDestination = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  smallDestination = CreateImage(static_cast<std::int16_t>(smallWidth), static_cast<std::int16_t>(smallHeight));
  folder = MakeTemporaryFolder();
  ready_ =
      pristine != 0 && working != 0 && small != 0 && largeDestination != 0 && smallDestination != 0 && !folder.empty();
  if (!ready_) return;
  bmpFile = folder + "/picture.bmp";
  projectWrite = folder + "/project.bmp";
  ready_ = WriteBmpFile(bmpFile.c_str(), DuplicateImage(pristine));
}

BenchImages::~BenchImages() {
  // fileImage is filled from outside this class but freed here, and only the last block stored in
  // it.
  for (ImageBlock* image : {&pristine, &working, &small, &largeDestination, &smallDestination, &fileImage})
    FreeImageIfAny(*image);
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

void BenchImages::RestoreWorking() {
  const ImageLock from(pristine);
  if (!from.Locked()) return;
  const ImageLock to(working);
  if (!to.Locked()) return;
  const PixelCursor& source = from.Cursor();
  // The size comes from the pristine image alone, so working must keep the same dimensions and row
  // stride.
  std::memcpy(to.Cursor().pixels, source.pixels,
              static_cast<std::size_t>(source.stride) * static_cast<std::size_t>(source.height));
}

std::uint64_t BenchImages::Digest(ImageBlock image) {
  const ImageLock lock(image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  std::uint64_t h = 1469598103934665603ull;
  const std::uint8_t* p = c.pixels;
  std::size_t n = static_cast<std::size_t>(c.stride) * static_cast<std::size_t>(c.height);
  // Each byte is mixed in before the multiplication, so the order of bytes matters. Padding at the
  // row ends counts too, as the length is stride times height.
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace kavora::bench
