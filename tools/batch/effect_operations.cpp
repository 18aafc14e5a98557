// Rows for the tone tables (gamma, curve), the gradients, the composites
// with a second image and the colour distributions.
#include <cstdio>
#include <limits>

#include "ops/composite/composite_region.h"
#include "ops/composite/gradient_region.h"
#include "ops/composite/mask_composite.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "image/memory_guard.h"
#include "ops/panel_math/apply_tone_table.h"
#include "ops/panel_math/rgb_distribution.h"
#include "ops/panel_math/tone_curve.h"
#include "ops/panel_math/ysh_distribution.h"
#include "tools/batch/batch_arguments.h"
#include "tools/batch/batch_input.h"

namespace kavora::batch {
namespace {

// The range of a 16-bit number. Arguments held to it keep their value in the casts to std::int16_t
// below.
constexpr long kWordLow = std::numeric_limits<std::int16_t>::min();
constexpr long kWordHigh = std::numeric_limits<std::int16_t>::max();

int RunGamma(BatchContext& context) {
  // ExpectArguments gives 0 when the count is right and otherwise the status to return, unlike the
  // option parser, where -1 means "go on".
  if (int bad = ExpectArguments(context, 1, "gamma")) return bad;
  long gamma100 = 0;
  if (!ArgumentAt(context, 0, "G100", kWordLow, kWordHigh, gamma100)) return kExitUsage;
  GammaTableRecord record;
  // The argument check only keeps the number within 16 bits: 40000 is a usage error. Which gamma
  // values have a table is decided here, and a value without one ends as a refusal.
  if (!D_GETGAMMATB(static_cast<std::int16_t>(gamma100), &record)) return Refused("gamma");
  return StatusToExit(ApplyToneTable(context.region, record), "gamma");
}

int RunCurve(BatchContext& context) {
  if (int bad = ExpectArguments(context, 4, "curve")) return bad;
  long kind = 0, strength = 0, black = 0, white = 0;
  // The checks stop at the first bad argument, so later ones are not looked at.
  if (!ArgumentAt(context, 0, "KIND", 1, 3, kind) ||
      !ArgumentAt(context, 1, "STRENGTH", kWordLow, kWordHigh, strength) ||
      !ArgumentAt(context, 2, "BLACK", 0, 255, black) || !ArgumentAt(context, 3, "WHITE", 0, 255, white)) {
    return kExitUsage;
  }
  ToneCurveState state;
  GammaTableRecord record;
  // Runs before the three fields are set, so that nothing it stores in state can replace the
  // values from the command line.
  BuildToneCurve(state, static_cast<std::int16_t>(kind), record);
  state.curveStrength = static_cast<std::int16_t>(strength);
  state.blackLevel = static_cast<std::int16_t>(black);
  state.whiteLevel = static_cast<std::int16_t>(white);
  // Must follow the assignments above: it takes them from state into the record that is applied
  // next.
  RecomputeToneCurve(state, static_cast<std::int16_t>(kind), record);
  return StatusToExit(ApplyToneTable(context.region, record), "curve");
}

int RunGradient(BatchContext& context) {
  if (int bad = ExpectArguments(context, 1, "gradient")) return bad;
  long g = 0;
  if (!ArgumentAt(context, 0, "G", 1, 3, g)) return kExitUsage;
  return StatusToExit(GradientRegion(context.region, static_cast<int>(g)), "gradient");
}

// Reads the second image named by argument 0, combines its top-left part
// of the region's size into the region, and frees it.
template <typename Combine>
int RunWithSecondImage(BatchContext& context, const char* name, Combine combine) {
  // On failure ReadPicture has already printed its line, so only the status is returned.
  const ImageBlock second = ReadPicture(context.arguments[0]);
  if (second == 0) return kExitUsage;
  // The source region refers to the second image, so that image may be freed only after combine
  // returns. The status is kept so that it is freed after a refusal as well.
  const int status = combine(context.region, SecondImageSource(second, context.region));
  GmemFree(second);
  return StatusToExit(status, name);
}

int RunBlend(BatchContext& context) {
  if (int bad = ExpectArguments(context, 2, "blend")) return bad;
  long percent = 0;
  // Accepts any 32-bit number, so that a word such as "abc" is a usage error while 150 gets as far
  // as the refusal below.
  if (!ArgumentAt(context, 1, "PERCENT", std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max(), percent)) {
    return kExitUsage;
  }
  // Tested before the second image is read, so a percentage out of range costs no file access and
  // is reported even if that file is missing.
  if (percent < 0 || percent > 100) return Refused("blend");
  return RunWithSecondImage(context, "blend", [percent](const ImageRegion& destination, const ImageRegion& source) {
    return BlendRegion(destination, source, kNoPixel, static_cast<int>(percent));
  });
}

int RunAverage(BatchContext& context) {
  if (int bad = ExpectArguments(context, 1, "average")) return bad;
  return RunWithSecondImage(context, "average", AverageRegion);
}

// The relief is a template argument, so the inner lambda can use it without a capture and each
// table row names its own variant.
template <MaskRelief relief>
int RunRelief(BatchContext& context, const char* name) {
  if (int bad = ExpectArguments(context, 1, name)) return bad;
  return RunWithSecondImage(context, name, [](const ImageRegion& destination, const ImageRegion& mask) {
    return MaskComposite(destination, mask, relief);
  });
}

// Prints one line, the name and then the values: 3, 0, 5 under "red" gives "red 3 0 5". The cast
// lets one format serve tables of different integer types.
template <typename Value>
void PrintTable(const char* name, const Value* values, int count) {
  std::printf("%s", name);
  for (int i = 0; i < count; ++i) std::printf(" %lld", static_cast<long long>(values[i]));
  std::printf("\n");
}

int RunHistogram(BatchContext& context) {
  if (int bad = ExpectArguments(context, 0, "histogram")) return bad;
  // The result is the printed text, so there is no picture to write.
  context.writeOutput = false;
  RgbDistribution rgb;
  YshDistribution ysh;
  // Both distributions are computed before the first line is printed, so a refusal leaves no
  // partial tables on standard output.
  if (!ComputeRgbDistribution(context.region, rgb) || !ComputeYshDistribution(context.region, ysh)) {
    return Refused("histogram");
  }
  PrintTable("red", rgb.red, 256);
  PrintTable("green", rgb.green, 256);
  PrintTable("blue", rgb.blue, 256);
  PrintTable("luminance", rgb.luminance, 256);
  PrintTable("ysh-luminance", ysh.luminance, 256);
  PrintTable("saturation", ysh.saturation, 256);
  // The two hue tables have 360 entries, the others 256; the counts must match the arrays, as
  // PrintTable cannot check them.
  PrintTable("hue", ysh.hue, 360);
  PrintTable("hue-colour", ysh.hueColour, 360);
  return kExitDone;
}

}  // namespace

// run is a plain function pointer, so a lambda in a row must capture nothing; the relief rows
// therefore spell out their name. Rows without a RegionUse get kOptional.
BatchOperations EffectOperations() {
  return {
      {"gamma", "G100 (gamma x 100: 10-300, not 100)", RunGamma},
      {"curve", "KIND STRENGTH BLACK WHITE (KIND 1: straight, 2: square root, 3: mirrored)", RunCurve},
      {"gradient", "G (1-3; requires --region)", RunGradient, RegionUse::kRequired},
      {"blend", "SECOND.bmp PERCENT (0-100)", RunBlend},
      {"average", "SECOND.bmp", RunAverage},
      {"relief-sharp", "MASK.bmp", [](BatchContext& c) { return RunRelief<MaskRelief::kSharp>(c, "relief-sharp"); }},
      {"relief-soft", "MASK.bmp", [](BatchContext& c) { return RunRelief<MaskRelief::kSoft>(c, "relief-soft"); }},
      {"histogram", "(prints the distributions; OUT may be -)", RunHistogram},
  };
}

}  // namespace kavora::batch
