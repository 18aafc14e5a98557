// Rows for the RGB and YSH tone operations.
#include "ops/rgb_tone.h"
#include "ops/ysh_tone.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

// The three signed 16-bit parameters starting at argument first.
bool ThreeWords(const BatchContext& context, std::size_t first, const char* const names[3], std::int16_t out[3]) {
  // Stops at the first bad argument, which ArgumentAt has then reported under its name, so callers
  // just return kExitUsage. With first = 1, names[2] belongs to argument 3.
  for (std::size_t i = 0; i < 3; ++i) {
    long value = 0;
    if (!ArgumentAt(context, first + i, names[i], kWordLow, kWordHigh, value)) return false;
    // The range check has already limited value to 16 bits, so the cast loses nothing.
    out[i] = static_cast<std::int16_t>(value);
  }
  return true;
}

int RunRgb(BatchContext& context) {
  if (int bad = ExpectArguments(context, 4, "rgb")) return bad;
  long mode = 0;
  static const char* const kNames[3] = {"R", "G", "B"};
  std::int16_t p[3];
  // MODE is argument 0, so the three words start at 1.
  if (!ArgumentAt(context, 0, "MODE", 1, 3, mode) || !ThreeWords(context, 1, kNames, p)) return kExitUsage;
  static int (*const kModes[3])(const ImageRegion&, std::int16_t, std::int16_t, std::int16_t) = {RgbAdd, RgbMultiply1,
                                                                                                 RgbMultiply2};
  // The order of kModes must follow the MODE numbers in the help text: MODE 2 picks kModes[1],
  // RgbMultiply1. The 1 to 3 check above keeps the index inside the table.
  return StatusToExit(kModes[mode - 1](context.region, p[0], p[1], p[2]), "rgb");
}

int RunYsh(BatchContext& context) {
  if (int bad = ExpectArguments(context, 3, "ysh")) return bad;
  static const char* const kNames[3] = {"BRIGHTNESS", "SATURATION", "HUE"};
  std::int16_t p[3];
  // No mode comes first here, so the words start at argument 0 and go to YshTone in the order
  // typed.
  if (!ThreeWords(context, 0, kNames, p)) return kExitUsage;
  return StatusToExit(YshTone(context.region, p[0], p[1], p[2]), "ysh");
}

}  // namespace

// Neither row sets a RegionUse, so both default to kOptional and run with or without --region.
BatchOperations ColourOperations() {
  return {
      {"rgb", "MODE R G B (MODE 1: add, 2: multiply 1, 3: multiply 2)", RunRgb},
      {"ysh", "BRIGHTNESS SATURATION HUE", RunYsh},
  };
}

}  // namespace kavora::batch
