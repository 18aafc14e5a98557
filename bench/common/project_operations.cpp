/*
 * Builds the timed operations as closures over one BenchImages, held by reference, so the images
 * must outlive the list. The in-place operations share the working image, so a digest must be read
 * before another operation's preparation restores the pixels. The scalings have destinations of
 * their own, while reading the BMP file and checking the written one share fileImage.
 */
#include "bench/common/project_operations.h"

#include <memory>

#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "image/bmp_file.h"
#include "ops/apply_filter.h"
#include "ops/dither_region.h"
#include "ops/panel_math/apply_tone_table.h"
#include "ops/point_operations.h"
#include "ops/scale_image.h"
#include "ops/ysh_tone.h"

namespace kavora::bench {
namespace {

// The sides are narrowed to 16 bits, so neither may exceed 32767; they are the picture's, so the
// image given must have that size.
ImageRegion WholeImage(const BenchImages& b, ImageBlock image) {
  return {image, 0, 0, static_cast<std::int16_t>(b.width), static_cast<std::int16_t>(b.height)};
}

// An operation that changes the working image in place.
ProjectOperation InPlace(BenchImages& b, std::string name, std::function<void()> run) {
  // Without the restore, runs would build on one another: a second InvertRegion would turn the
  // pixels back, and the digest would depend on the number of runs.
  return {std::move(name), [&b] { b.RestoreWorking(); }, std::move(run),
          [&b] { return BenchImages::Digest(b.working); }};
}

ProjectOperation Filter(BenchImages& b, const char* name, int number) {
  FilterMatrix record = *FixedFilterRecord(number);
  return InPlace(b, name, [&b, record]() mutable { ApplyFilter(WholeImage(b, b.working), record); });
}

// The digest of the pixels of a BMP file as the project reads it.
std::uint64_t DigestOfFile(BenchImages& b, const std::string& name) {
  std::uint16_t kind = 0;
  FreeImageIfAny(b.fileImage);
  b.fileImage = ReadBmpFile(name.c_str(), kind);
  return BenchImages::Digest(b.fileImage);
}

// Reading the picture's BMP file (in the page cache after the first run),
// and writing it as the project's save does: a temporary file in the same
// folder, flushed to the disk, renamed over the old one.
void AddFileOperations(std::vector<ProjectOperation>& operations, BenchImages& b) {
  operations.push_back({"ReadBmpFile", [&b] { FreeImageIfAny(b.fileImage); },
                        [&b] {
                          std::uint16_t kind = 0;
                          b.fileImage = ReadBmpFile(b.bmpFile.c_str(), kind);
                        },
                        [&b] { return BenchImages::Digest(b.fileImage); }});
  // Preparation and run are separate closures, so they share this holder: the first stores the new
  // copy's handle, untimed, and the second reads it.
  auto pending = std::make_shared<ImageBlock>(0);
  operations.push_back({"WriteBmpFile", [&b, pending] { *pending = DuplicateImage(b.pristine); },
                        [&b, pending] { WriteBmpFile(b.projectWrite.c_str(), *pending); },
                        [&b] { return DigestOfFile(b, b.projectWrite); }});
}

}  // namespace

// The names and the order matter elsewhere: MakeOperationPairs looks each name up with at(), which
// throws for one it lacks, and the comparison takes entry 0 as InvertRegion for its memcpy ratio.
std::vector<ProjectOperation> MakeProjectOperations(BenchImages& b) {
  std::vector<ProjectOperation> operations;
  operations.push_back(InPlace(b, "InvertRegion", [&b] { InvertRegion(WholeImage(b, b.working)); }));
  operations.push_back(InPlace(b, "GrayRegion", [&b] { GrayRegion(WholeImage(b, b.working)); }));
  // Shared ownership keeps the table, filled once outside the timing, alive after this function
  // returns.
  auto gamma = std::make_shared<GammaTableRecord>();
  D_GETGAMMATB(150, gamma.get());
  operations.push_back(
      InPlace(b, "ApplyToneTable", [&b, gamma] { ApplyToneTable(WholeImage(b, b.working), *gamma); }));
  operations.push_back(Filter(b, "blur 3x3", kBlurFilter));
  operations.push_back(Filter(b, "natural 5x5", kNaturalFilter));
  operations.push_back(InPlace(b, "MirrorYImage", [&b] { MirrorYImage(b.working); }));
  operations.push_back(InPlace(b, "MirrorXImage", [&b] { MirrorXImage(b.working); }));
  operations.push_back({"ScaleImage up", [] {}, [&b] { ScaleImage(b.largeDestination, b.small); },
                        [&b] { return BenchImages::Digest(b.largeDestination); }});
  operations.push_back({"ScaleImage down", [] {}, [&b] { ScaleImage(b.smallDestination, b.pristine); },
                        [&b] { return BenchImages::Digest(b.smallDestination); }});
  const DitherPattern* bayer = BuiltInDitherPattern(2);
  operations.push_back(InPlace(b, "DitherRegion 2", [&b, bayer] { DitherRegion(WholeImage(b, b.working), *bayer); }));
  operations.push_back(InPlace(b, "YshTone", [&b] { YshTone(WholeImage(b, b.working), 100, 150, 30); }));
  AddFileOperations(operations, b);
  return operations;
}

}  // namespace kavora::bench
