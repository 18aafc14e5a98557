// Rows for cropping and the three ways of resizing the whole image.
#include "image/memory_guard.h"
#include "ops/copy_region.h"
#include "ops/scale_image.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

int RunCrop(BatchContext& context) {
  if (int bad = ExpectArguments(context, 0, "crop")) return bad;
  const ImageRegion& r = context.region;
  // --region accepts a width or height of 0, so empty regions are stopped here before an image is
  // created.
  if (r.width < 1 || r.height < 1) return Refused("crop");
  ImageBlock cropped = CreateImage(r.width, r.height);
  if (cropped == 0) return Refused("crop");
  // The destination names only the new image, with zeros for the rest; the extent to copy is in r.
  // The copy must come before ReplaceImage, which frees the image r still refers to.
  CopyRegion({cropped, 0, 0, 0, 0}, r);
  ReplaceImage(context, cropped);
  return kExitDone;
}

template <int (*Resize)(ImageBlock, ImageBlock)>
int RunResize(BatchContext& context, const char* name) {
  if (int bad = ExpectArguments(context, 2, name)) return bad;
  long width = 0;
  long height = 0;
  // 32767 is the largest value that survives the casts to 16 bits below.
  if (!ArgumentAt(context, 0, "W", 1, 32767, width) || !ArgumentAt(context, 1, "H", 1, 32767, height))
    return kExitUsage;
  ImageBlock resized = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  if (resized == 0) return Refused(name);
  // Resize takes the destination first. If it fails, the new image is freed and the context keeps
  // the original, which RunBatch frees.
  if (Resize(resized, context.image) != 1) {
    GmemFree(resized);
    return Refused(name);
  }
  ReplaceImage(context, resized);
  return kExitDone;
}

}  // namespace

// RunResize reads context.image and ignores the region, so its rows are kUnused: a --region is
// turned down rather than silently dropped.
BatchOperations ResizeOperations() {
  return {
      {"crop", "(requires --region)", RunCrop, RegionUse::kRequired},
      {"scale", "W H (the whole image; no --region)", [](BatchContext& c) { return RunResize<ScaleImage>(c, "scale"); },
       RegionUse::kUnused},
      {"reduce-and", "W H (the whole image; no --region)",
       [](BatchContext& c) { return RunResize<ReduceAnd>(c, "reduce-and"); }, RegionUse::kUnused},
      {"reduce-fade", "W H (the whole image; no --region)",
       [](BatchContext& c) { return RunResize<ReduceFadeOr>(c, "reduce-fade"); }, RegionUse::kUnused},
  };
}

}  // namespace kavora::batch
