// Every operation given a handle that cannot be locked gives up with 0
// after the guard's one message, and leaves no other block locked.
#include <gtest/gtest.h>

#include <functional>

#include "ops/apply_filter.h"
#include "ops/copy_region.h"
#include "ops/dither_region.h"
#include "ops/fill_region.h"
#include "ops/point_operations.h"
#include "ops/rgb_tone.h"
#include "ops/scale_image.h"
#include "ops/ysh_tone.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeUniformImage;
using testing::OwnedImage;

constexpr ImageBlock kStale = 0x7F7E;  // never handed out by the test heap

// Each case puts the stale handle in one argument, and the two-image operations also get the good
// image g as the other. Copy and scale are tried with the stale handle on either side, because an
// operation may already hold one lock when the second fails and must then release it.
TEST(LockFailure, OperationsRefuseAfterOneMessageAndUnlockTheirOtherImage) {
  GuardRecorder rec;
  OwnedImage good(MakeUniformImage(4, 3, MakeColour(9, 8, 7)));
  ImageRegion stale{kStale, 0, 0, 4, 3};
  ImageBlock g = good.get();
  struct Case {
    const char* name;
    std::function<int()> run;
  } cases[] = {
      {"invert", [&] { return InvertRegion(stale); }},
      {"gray", [&] { return GrayRegion(stale); }},
      {"mirror x image", [] { return MirrorXImage(kStale); }},
      {"mirror x region", [&] { return MirrorXRegion(stale); }},
      {"mirror y image", [] { return MirrorYImage(kStale); }},
      {"mirror y region", [&] { return MirrorYRegion(stale); }},
      {"point scale",
       [&] {
         // Only the centre entry is non-zero, so each result depends on a single source pixel; the
         // convolve case goes through ApplyFixedFilter instead.
         FilterMatrix f = MakeFilter3({0, 0, 0, 0, 2, 0, 0, 0, 0}, 1, 0);
         return ApplyFilter(stale, f);
       }},
      {"rgb add", [&] { return RgbAdd(stale, 1, 2, 3); }},
      {"ysh", [&] { return YshTone(stale, 100, 100, 0); }},
      {"dither", [&] { return DitherRegion(stale, *BuiltInDitherPattern(2)); }},
      {"fill", [&] { return FillRegion(stale, 1, 2, 3); }},
      {"copy to stale",
       [&] {
         return CopyRegion(stale, {g, 0, 0, 4, 3});
       }},
      {"copy from stale",
       [&] {
         return CopyRegion({g, 0, 0, 4, 3}, stale);
       }},
      {"convolve", [&] { return ApplyFixedFilter(stale, kBlurFilter); }},
      {"reduce and from stale", [&] { return ReduceAnd(g, kStale); }},
      {"reduce fade to stale", [&] { return ReduceFadeOr(kStale, g); }},
      {"scale from stale", [&] { return ScaleImage(g, kStale); }},
      {"scale to stale", [&] { return ScaleImage(kStale, g); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box list is reached through a static call and outlives a case, so without this clear the
    // one-element comparison below would also count earlier messages.
    GuardRecorder::Boxes().clear();
    EXPECT_EQ(c.run(), 0);
    EXPECT_EQ(GuardRecorder::Boxes(), std::vector<std::string>{"画像処理メモリー: メモリーがロックできません"});
    // The masked bits of GlobalFlags hold the block's lock count, so anything but 0 is a lock the
    // failed operation kept.
    EXPECT_EQ(win::GlobalFlags(g) & win::GMEM_LOCKCOUNT, 0u);
    // Twelve values for 4 x 3 pixels: g must be unchanged even where it was the destination, as in
    // the copy, reduce and scale from the stale handle.
    EXPECT_EQ(testing::PixelsOf(g), std::vector<std::int32_t>(12, MakeColour(9, 8, 7)));
  }
}

}  // namespace
}  // namespace kavora
