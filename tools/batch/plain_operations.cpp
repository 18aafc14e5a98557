// Rows for the plain operations (no parameters), and the dither.
#include "ops/point_operations.h"

#include "ops/dither_region.h"
#include "platform/kernel/translation.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

// The operation is a template argument, not a parameter, so that the lambdas in the table need no
// capture and convert to the row's function pointer.
template <int (*Operation)(const ImageRegion&)>
int RunOnRegion(BatchContext& context, const char* name) {
  if (int bad = ExpectArguments(context, 0, name)) return bad;
  return StatusToExit(Operation(context.region), name);
}

// With --region the region mirror, else the whole-image mirror.
template <int (*OnRegion)(const ImageRegion&), int (*OnImage)(ImageBlock)>
int RunMirror(BatchContext& context, const char* name) {
  if (int bad = ExpectArguments(context, 0, name)) return bad;
  // The flag decides, not the region: context.region is filled in either case, with the whole
  // image when --region was not given.
  int status = context.hasRegion ? OnRegion(context.region) : OnImage(context.image);
  return StatusToExit(status, name);
}

int RunDither(BatchContext& context) {
  if (int bad = ExpectArguments(context, 1, "dither")) return bad;
  long mode = 0;
  if (!ArgumentAt(context, 0, "MODE", 1, 8, mode)) return kExitUsage;
  const DitherPattern* pattern = BuiltInDitherPattern(static_cast<int>(mode));
  // A missing pattern counts as success. writeOutput stays true, so with mode 1 the unchanged
  // picture is still to be written, whereas mode 9 fails the check above as a usage error.
  if (pattern == nullptr) return kExitDone;  // modes 1 and 8 change no pixel
  return StatusToExit(DitherRegion(context.region, *pattern), "dither");
}

}  // namespace

// Each name stands twice in a row, once for the lookup and once for the messages, and both must
// agree.
BatchOperations PointOperations() {
  return {
      {"invert", "", [](BatchContext& c) { return RunOnRegion<InvertRegion>(c, "invert"); }},
      {"gray", "", [](BatchContext& c) { return RunOnRegion<GrayRegion>(c, "gray"); }},
      {"mirror-x", win::N_("flips top and bottom (鏡像(x): the rows exchange places)"),
       [](BatchContext& c) { return RunMirror<MirrorXRegion, MirrorXImage>(c, "mirror-x"); }},
      {"mirror-y", win::N_("flips left and right (鏡像(y): the columns exchange places)"),
       [](BatchContext& c) { return RunMirror<MirrorYRegion, MirrorYImage>(c, "mirror-y"); }},
      {"dither", "MODE (1-8; 1 and 8: no change)", RunDither},
  };
}

}  // namespace kavora::batch
