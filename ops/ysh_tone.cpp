#include "ops/ysh_tone.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "image/region_clip.h"
#include "ops/pixel_arithmetic.h"
#include "ops/ysh_model.h"
#include "ops/ysh_rotation.h"

namespace kavora {
namespace {

// The conversion's work per pixel, in inversions (one-thread times, fast
// route).
constexpr int kTonePasses = 32;

struct Parameters {
  std::int16_t brightness;
  std::int16_t saturation;
  std::int16_t hue;
};

// Converted colours, shared by the threads of one call: an exact
// shortcut, since each result depends only on the pixel's own colour and
// the parameters. An entry is indexed by red, green and the low six bits of
// blue, so that the similar colours of neighbouring pixels meet in nearby
// entries, and holds a valid bit, the top two bits of blue and the result.
// Entries are read and written whole, so a thread sees either a complete
// entry or none; two threads may convert the same colour, with the same
// result. The entries are cleared by one thread, before the walk where
// every pixel is converted, or once the fast route has left enough pixels
// to convert (the other threads convert without it meanwhile): pages first
// touched by many threads at once make them wait for each other in the
// kernel.
class ColourMemo {
 public:
  // Small regions convert every pixel. eager: the memo is made at once.
  ColourMemo(long pixels, bool eager) : allowed_(pixels >= kMinimumPixels) {
    if (allowed_ && eager) Make();
  }
  ~ColourMemo() { std::free(entries_.load()); }
  ColourMemo(const ColourMemo&) = delete;
  ColourMemo& operator=(const ColourMemo&) = delete;

  template <typename Convert>
  std::uint32_t Get(std::uint32_t colour, Convert convert) {
    std::uint32_t* entries = entries_.load(std::memory_order_acquire);
    if (entries == nullptr) {
      if (!allowed_ || misses_.fetch_add(1, std::memory_order_relaxed) < kMinimumPixels) return convert();
      std::call_once(made_, [this] { Make(); });
      entries = entries_.load(std::memory_order_acquire);
      if (entries == nullptr) return convert();
    }
    // Each entry is one atomic word (the builtins, as not every C++ library
    // has std::atomic_ref yet).
    std::uint32_t* entry = &entries[colour & (kEntries - 1)];
    std::uint32_t key = kValid | (colour >> kIndexBits) << 24;
    std::uint32_t word = __atomic_load_n(entry, __ATOMIC_RELAXED);
    if ((word & 0xFF000000u) == key) return word & 0xFFFFFFu;
    std::uint32_t value = convert();
    __atomic_store_n(entry, key | value, __ATOMIC_RELAXED);
    return value;
  }

 private:
  void Make() {
    auto* entries = static_cast<std::uint32_t*>(std::malloc(kEntries * sizeof(std::uint32_t)));
    if (entries != nullptr) std::memset(entries, 0, kEntries * sizeof(std::uint32_t));
    entries_.store(entries, std::memory_order_release);
  }

  static constexpr int kIndexBits = 22;
  static constexpr std::size_t kEntries = std::size_t{1} << kIndexBits;  // 16 MiB
  static constexpr std::uint32_t kValid = 1u << 31;
  static constexpr long kMinimumPixels = 4096;
  const bool allowed_;
  std::atomic<std::uint32_t*> entries_{nullptr};  // null: every pixel is converted
  std::atomic<long> misses_{0};                   // pixels converted while there is none
  std::once_flag made_;
};

// The memo keeps colours as unsigned words; they are 24-bit colour values.
std::uint32_t PlainColour(std::uint32_t word, const Parameters& p) {
  const auto colour = static_cast<std::int32_t>(word);
  return static_cast<std::uint32_t>(
      YshToneColour(ColourRed(colour), ColourGreen(colour), ColourBlue(colour), p.brightness, p.saturation, p.hue));
}

void WriteColour(std::uint8_t* px, std::uint32_t word) {
  const auto colour = static_cast<std::int32_t>(word);
  px[0] = static_cast<std::uint8_t>(ColourBlue(colour));
  px[1] = static_cast<std::uint8_t>(ColourGreen(colour));
  px[2] = static_cast<std::uint8_t>(ColourRed(colour));
}

// Every pixel of the rows by the plain evaluation.
void PlainBand(const PixelCursor& c, const ImageRegion& region, const RegionWalk& walk, const Parameters& p,
               ColourMemo& memo, int first, int last) {
  // Bottom row first: memory order, as the rows are stored bottom-up.
  for (int j = last - 1; j >= first; --j) {
    std::uint8_t* px = ImageRow(c, region.y + j) + 3 * (region.x + walk.columns.first);
    for (int n = walk.columns.Count(); n > 0; --n, px += 3) {
      auto colour = static_cast<std::uint32_t>(MakeColour(px[2], px[1], px[0]));
      WriteColour(px, memo.Get(colour, [&] { return PlainColour(colour, p); }));
    }
  }
}

// The rows by the fast route, the pixels it leaves undecided by the plain
// evaluation; returns their number.
long FastBand(const PixelCursor& c, const ImageRegion& region, const RegionWalk& walk, const Parameters& p,
              const YshRotation& rotation, ColourMemo& memo, int first, int last) {
  UndecidedPixel undecided[YshRotation::kSpan];
  long plain = 0;
  for (int j = last - 1; j >= first; --j) {
    std::uint8_t* row = ImageRow(c, region.y + j) + 3 * (region.x + walk.columns.first);
    for (int done = 0; done < walk.columns.Count(); done += YshRotation::kSpan) {
      std::uint8_t* span = row + 3 * done;
      int count = rotation.ToneSpan(span, std::min(YshRotation::kSpan, walk.columns.Count() - done), undecided);
      for (int k = 0; k < count; ++k) {
        std::uint32_t colour = undecided[k].colour;
        WriteColour(span + 3 * undecided[k].index, memo.Get(colour, [&] { return PlainColour(colour, p); }));
      }
      plain += count;
    }
  }
  return plain;
}

YshLanes LanesOfRoute(YshRoute route) {
  if (route == YshRoute::FastFourLanes) return YshLanes::Four;
  return route == YshRoute::FastOneLane ? YshLanes::One : YshLanes::Widest;
}

}  // namespace

std::int32_t YshToneColour(int red, int green, int blue, std::int16_t brightness, std::int16_t saturation,
                           std::int16_t hue) {
  double r = red;
  double g = green;
  double b = blue;
  double y = 0.3 * r + 0.59 * g + 0.11 * b;
  const YshColour ysh = ToYsh(r, b, y);
  double s = ysh.s;
  double h = ysh.h;
  if (saturation != 100) s = saturation * 0.01 * s;
  h = hue + h;
  if (h < 0) h = h + 360;
  if (h > 360) h = h - 360;
  const ColourDifferences d = FromYsh(s, h);
  std::int32_t outR;
  std::int32_t outG;
  std::int32_t outB;
  if (brightness == 100) {
    outR = static_cast<std::int32_t>(d.red + y);
    outG = static_cast<std::int32_t>(y + d.green);
    outB = static_cast<std::int32_t>(d.blue + y);
  } else {
    outR = static_cast<std::int32_t>((d.red + y) * brightness * 0.01);
    outG = static_cast<std::int32_t>((y + d.green) * brightness * 0.01);
    outB = static_cast<std::int32_t>((d.blue + y) * brightness * 0.01);
  }
  return MakeColour(ClampChannel(outR), ClampChannel(outG), ClampChannel(outB));
}

int YshTone(const ImageRegion& region, std::int16_t brightness, std::int16_t saturation, std::int16_t hue,
            YshRoute route, YshToneCount* count) {
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  RegionWalk walk = ClipRegion(c, region.x, region.y, region.width, region.height);
  long pixels = walk.Empty() ? 0 : static_cast<long>(walk.rows.Count()) * walk.columns.Count();
  std::atomic<long> plain{0};
  if (pixels > 0) {
    Parameters p{brightness, saturation, hue};
    const bool fast = route != YshRoute::Plain && YshRotation::Serves(brightness, saturation, hue);
    ColourMemo memo(pixels, !fast);
    if (fast) {
      const YshRotation rotation(brightness, saturation, hue, LanesOfRoute(route));
      ParallelRows(
          walk.rows.first, walk.rows.last, walk.columns.Count(),
          [&](int first, int last) {
            plain.fetch_add(FastBand(c, region, walk, p, rotation, memo, first, last), std::memory_order_relaxed);
          },
          kTonePasses);
    } else {
      ParallelRows(
          walk.rows.first, walk.rows.last, walk.columns.Count(),
          [&](int first, int last) { PlainBand(c, region, walk, p, memo, first, last); }, kTonePasses);
      plain = pixels;
    }
  }
  if (count != nullptr) *count = {pixels, plain.load()};
  return 1;
}

}  // namespace kavora
