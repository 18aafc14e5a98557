// Rows for cropping and the three ways of resizing the whole image.
#include <string_view>

#include "image/memory_guard.h"
#include "ops/copy_region.h"
#include "ops/scale_image.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

// Order matters: the argument check comes first, so extra words are reported before the region is
// looked at. The new picture has exactly the region's size, which is why the copy goes to its
// corner 0, 0. A region without width or height is refused before CreateImage is asked for an
// empty picture.
int RunCrop(BatchContext& context) {
  if (int bad = ExpectArguments(context, 0, "crop")) return bad;
  const ImageRegion& r = context.region;
  if (r.width < 1 || r.height < 1) return Refused("crop");
  ImageBlock cropped = CreateImage(r.width, r.height);
  if (cropped == 0) return Refused("crop");
  CopyRegion({cropped, 0, 0, 0, 0}, r);
  ReplaceImage(context, cropped);
  return kExitDone;
}

// One axis of the new size as the words give it: pixels, a percentage of
// the old size, or (empty) the old size times the other axis' ratio.
struct AxisWord {
  // Pixels or percent as percent says; stays 0 when keepsRatio is set, and RunResize then computes
  // the size from the other axis.
  long value = 0;
  bool percent = false;
  bool keepsRatio = false;
};

// mayKeepRatio: an empty word asks for the ratio.
bool ParseAxis(const std::string& word, const char* what, bool mayKeepRatio, AxisWord& axis) {
  // Clears what an earlier parse left, so the flags describe this word alone.
  axis = {};
  std::string_view text = word;
  if (text.empty() && mayKeepRatio) {
    axis.keepsRatio = true;
    return true;
  }
  // The sign is cut off before the number is parsed: '50%' becomes 50 with percent set. The range
  // of 1 to 32767 is the same for both units, and the message shows the word with its sign.
  axis.percent = text.ends_with('%');
  if (axis.percent) text.remove_suffix(1);
  if (ParseInteger(text, 1, 32767, axis.value)) return true;
  ArgumentError(std::string("bad argument ") + what + ": '" + word +
                "' (expected 1 to 32767 pixels, or 1% to 32767%)");
  return false;
}

// The words of a new size: "W H", "P%", "P% Q%" (each axis in pixels or
// percent), "WxH", "Wx" or "xH"; false after reporting.
bool ParseSizeWords(const BatchContext& context, const char* name, AxisWord& width, AxisWord& height) {
  const std::vector<std::string>& words = context.arguments;
  // With two words each axis has its own unit, so '640 50%' is accepted. A bad W ends the parse,
  // so one error is reported and not two.
  if (words.size() == 2) return ParseAxis(words[0], "W", false, width) && ParseAxis(words[1], "H", false, height);
  if (words.size() != 1) {
    ArgumentError(std::string(name) + " takes W H, P%, P% Q%, WxH, Wx or xH, got " + std::to_string(words.size()) +
                  " arguments");
    return false;
  }
  const std::string& word = words[0];
  const std::size_t x = word.find('x');
  if (x == std::string::npos) {
    if (!word.ends_with('%')) {
      ArgumentError(std::string(name) + ": one argument is P% (both axes), WxH, Wx or xH; got '" + word + "'");
      return false;
    }
    return ParseAxis(word, "P", false, width) && ParseAxis(word, "P", false, height);
  }
  // The text on either side of the first x may be empty: '800x' gives width 800 and a height that
  // keeps the ratio.
  if (!ParseAxis(word.substr(0, x), "W", true, width) || !ParseAxis(word.substr(x + 1), "H", true, height))
    return false;
  // A lone 'x' would leave both axes waiting for each other, and percentages belong to the forms
  // without x.
  if ((width.keepsRatio && height.keepsRatio) || width.percent || height.percent) {
    ArgumentError(std::string(name) + ": '" + word + "' is none of WxH, Wx, xH (pixels)");
    return false;
  }
  return true;
}

// old * numerator / denominator, rounded half up, at least 1.
long Scaled(long old, long numerator, long denominator) {
  // Doubling both sides gives the rounding in whole numbers: 25 pixels at 50 % are (25 * 50 * 2 +
  // 100) / 200 = 13. The product is formed in long long so that it can't overflow a 32-bit long.
  const long long value = (static_cast<long long>(old) * numerator * 2 + denominator) / (2LL * denominator);
  // Anything too large becomes 32768, one past the limit, which RunResize refuses; the cast to
  // long thus sees small values only.
  return value < 1 ? 1 : value > 32767 ? 32768 : static_cast<long>(value);
}

long AxisSize(const AxisWord& axis, long old) { return axis.percent ? Scaled(old, axis.value, 100) : axis.value; }

// Resize is a template argument, so one body serves the three operations; it must return 1 for
// success.
template <int (*Resize)(ImageBlock, ImageBlock)>
int RunResize(BatchContext& context, const char* name) {
  AxisWord widthWord;
  AxisWord heightWord;
  if (!ParseSizeWords(context, name, widthWord, heightWord)) return kExitUsage;
  std::int16_t oldWidth = 0;
  std::int16_t oldHeight = 0;
  GetImageSize(context.image, oldWidth, oldHeight);
  long width = AxisSize(widthWord, oldWidth);
  long height = AxisSize(heightWord, oldHeight);
  // At most one axis keeps the ratio, so the other is final here. For '800x' on a 640 x 480
  // picture the height becomes 480 * 800 / 640 = 600.
  if (widthWord.keepsRatio) width = Scaled(oldWidth, height, oldHeight);
  if (heightWord.keepsRatio) height = Scaled(oldHeight, width, oldWidth);
  // Must come before the casts to 16 bits, which would turn 32768 into a negative size.
  if (width > 32767 || height > 32767) return Refused(name);
  ImageBlock resized = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  if (resized == 0) return Refused(name);
  if (Resize(resized, context.image) != 1) {
    // The new picture has not been handed to ReplaceImage yet, so it is released here.
    GmemFree(resized);
    return Refused(name);
  }
  ReplaceImage(context, resized);
  return kExitDone;
}

}  // namespace

// The lambdas supply the name that RunResize needs for its messages, since an operation is called
// with the context alone.
BatchOperations ResizeOperations() {
  return {
      {"crop", "(requires --region)", RunCrop, RegionUse::kRequired},
      {"scale", "SIZE: bilinear resampling of the whole image (no --region)",
       [](BatchContext& c) { return RunResize<ScaleImage>(c, "scale"); }, RegionUse::kUnused},
      {"reduce-and", "SIZE: each new pixel the bitwise AND of the old pixels falling on it (dark detail stays)",
       [](BatchContext& c) { return RunResize<ReduceAnd>(c, "reduce-and"); }, RegionUse::kUnused},
      {"reduce-fade", "SIZE: each old pixel falling on a new one fades it to 80 % and ORs its bits in",
       [](BatchContext& c) { return RunResize<ReduceFadeOr>(c, "reduce-fade"); }, RegionUse::kUnused},
  };
}

}  // namespace kavora::batch
