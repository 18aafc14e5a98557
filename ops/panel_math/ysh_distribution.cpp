/*
 * Classifies a region's pixels by luminance, saturation and hue, and derives one mean colour per
 * hue. ComputeYshDistribution locks the image, clips the region and splits its rows into bands.
 * Each band is counted into its own record through CountRow and Classify, then merged under a
 * mutex. The hue colours come last because their means need the complete sums.
 */
#include "ops/panel_math/ysh_distribution.h"

#include <algorithm>
#include <mutex>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "image/region_clip.h"
#include "ops/ysh_model.h"

namespace kavora {
namespace {

// Integer luminance, saturation and hue of one pixel.
struct YshClass {
  int y = 0;
  int s = 0;
  int h = 0;
};

// The conversion gets the unrounded luminance; only the results are truncated, as they serve as
// array indices. Red 200, green 100, blue 50 gives 124.5, counted as 124.
YshClass Classify(int red, int green, int blue) {
  const double y = (30 * red + 59 * green + 11 * blue) * 0.01;
  const YshColour ysh = ToYsh(red, blue, y);
  YshClass result{static_cast<int>(y), static_cast<int>(ysh.s), static_cast<int>(ysh.h)};
  // Hue is wrapped after truncation and by one turn at most: -1 becomes 359 and 360 becomes 0,
  // which keeps it inside the 360 entries.
  if (result.h < 0) result.h += 360;
  if (result.h > 359) result.h -= 360;
  return result;
}

// Counts one row of pixels. Runs of equal pixels reuse their class.
void CountRow(const std::uint8_t* p, int count, YshDistribution& record) {
  std::int32_t lastColour = kNoPixel;
  YshClass c;
  for (; count > 0; --count, p += 3) {
    const std::int32_t colour = MakeColour(p[2], p[1], p[0]);
    if (colour != lastColour) {
      c = Classify(p[2], p[1], p[0]);
      lastColour = colour;
    }
    ++record.luminance[c.y];
    ++record.saturation[c.s];
    ++record.hue[c.h];
    record.luminanceSum[c.h] += c.y;
    record.saturationSum[c.h] += c.s;
  }
}

// Integer counts and sums add up the same in any order, so the bands of
// rows can be counted apart and merged.
void AddCounts(const YshDistribution& band, YshDistribution& total) {
  // Only counts and sums are merged; the bands leave valid and hueColour at their defaults.
  for (int v = 0; v < 256; ++v) {
    total.luminance[v] += band.luminance[v];
    total.saturation[v] += band.saturation[v];
  }
  for (int h = 0; h < 360; ++h) {
    total.hue[h] += band.hue[h];
    total.luminanceSum[h] += band.luminanceSum[h];
    total.saturationSum[h] += band.saturationSum[h];
  }
}

void FillHueColours(YshDistribution& record) {
  for (int h = 0; h < 360; ++h) {
    const std::int32_t n = record.hue[h];
    // Skipping empty hues avoids a division by zero and leaves their colour at 0.
    if (n <= 0) continue;
    record.hueColour[h] =
        HueSampleColour(static_cast<std::int16_t>(record.luminanceSum[h] / n),
                        static_cast<std::int16_t>(record.saturationSum[h] / n), static_cast<std::int16_t>(h));
  }
}

int TruncatedChannel(double value) { return std::clamp(static_cast<int>(value), 0, 255); }

}  // namespace

int ComputeYshDistribution(const ImageRegion& region, YshDistribution& record) {
  if (region.image == 0) return 0;
  const ImageLock imageLock(region.image);
  if (!imageLock.Locked()) return 0;
  const PixelCursor& cursor = imageLock.Cursor();
  const RegionWalk walk = ClipRegion(cursor, region.x, region.y, region.width, region.height);
  // Counting into a local record keeps the caller's intact until the result is complete. A region
  // wholly outside the image still yields a valid record, with all counts zero.
  YshDistribution counts;
  std::mutex merging;
  if (!walk.Empty()) {
    const int x = region.x + walk.columns.first;
    ParallelRows(region.y + walk.rows.first, region.y + walk.rows.last, walk.columns.Count(),
                 [&](int first, int last) {
                   YshDistribution band;
                   for (int y = first; y < last; ++y)
                     CountRow(ImageRow(cursor, y) + 3 * x, walk.columns.Count(), band);
                   // Only the merge is serialized; counting touches nothing but the band's own
                   // record.
                   const std::lock_guard<std::mutex> lock(merging);
                   AddCounts(band, counts);
                 });
  }
  FillHueColours(counts);
  counts.valid = 1;
  record = counts;
  return 1;
}

std::uint32_t HueSampleColour(std::int16_t y, std::int16_t s, std::int16_t h) {
  int degrees = h;
  if (degrees < 0) degrees += 360;
  if (degrees > 360) degrees -= 360;
  const ColourDifferences d = FromYsh(s, degrees);
  const int red = TruncatedChannel(d.red + y);
  const int green = TruncatedChannel(y + d.green);
  const int blue = TruncatedChannel(d.blue + y);
  // Red takes the low byte: 200, 100, 50 gives 0x003264C8.
  return static_cast<std::uint32_t>(red + 256 * green + 65536 * blue);
}

}  // namespace kavora
