/*
 * Checks blend, average and relief add against a plain pixel-by-pixel model. Each entry of the
 * operation table pairs the call under test with a maker of per-channel rules; a test runs the
 * call on one image, then ReferenceComposite with the matching rule on a copy, and compares all
 * pixels. The copy must be taken before the run, and the regions switched to it before the
 * reference walk. Single-pixel cases with hand-worked results check the operations apart from the
 * model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "ops/composite/composite_region.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

using ChannelRule = std::function<int(int s, int d, int k)>;

// The common walk of the compositing operations, pixel by pixel through the
// bounds-testing get and put, in 16-bit arithmetic.
void ReferenceComposite(const ImageRegion& destination, const ImageRegion& source, std::int32_t key,
                        const ChannelRule& rule) {
  // The extent of the walk comes from the source; of the destination region only the origin is
  // read. The order, down the rows and left to right, decides the result when both regions lie in
  // one image, since later reads then see earlier writes.
  PixelCursor dst, src;
  ASSERT_EQ(LockImage(destination.image, dst), 1);
  ASSERT_EQ(LockImage(source.image, src), 1);
  for (int i = 0; i < source.height; ++i) {
    for (int j = 0; j < source.width; ++j) {
      const std::int32_t s = GetImagePixel(src, source.x + j, source.y + i);
      // With kNoPixel as key the second test adds nothing to the first, so that value serves as no
      // key.
      if (s == kNoPixel || s == key) continue;
      const std::int32_t d = GetImagePixel(dst, destination.x + j, destination.y + i);
      if (d == kNoPixel) continue;
      int n[3];
      // clang-format off
      for (int c = 0; c < 3; ++c) {
        const int shift = 8 * c;
        // Clamping comes after the rule, so relief add may leave the byte range on the way: 200 +
        // 250 - 128 = 322 becomes 255, and 20 + 10 - 128 = -98 becomes 0.
        const auto value = static_cast<std::int16_t>(rule((s >> shift) & 0xFF, (d >> shift) & 0xFF,
                                                           (key >> shift) & 0xFF));
        n[c] = std::clamp<int>(value, 0, 255);
        // clang-format on
      }
      PutImagePixel(dst, destination.x + j, destination.y + i, MakeColour(n[0], n[1], n[2]));
    }
  }
  GmemUnlock(source.image);
  GmemUnlock(destination.image);
}

// The field usesKey tells whether the reference may be given a key. WorkedNumbers picks entries by
// index, so the order of the table below must stay.
struct Operation {
  const char* name;
  std::function<int(const ImageRegion&, const ImageRegion&, std::int32_t key, int percent)> run;
  std::function<ChannelRule(int percent)> rule;
  bool usesKey;
};

const Operation kOperations[] = {
    {"blend", [](auto& d, auto& s, std::int32_t k, int p) { return BlendRegion(d, s, k, p); },
     [](int p) -> ChannelRule {
       const int q = std::clamp(p, 0, 100);
       // The two products are divided separately and each loses its own remainder: at 50 %, 1 over
       // 1 gives 0 + 0 = 0, where a single division of the sum would give 1.
       return [q](int s, int d, int) { return (s * q) / 100 + (d * (100 - q)) / 100; };
     },
     true},
    {"average", [](auto& d, auto& s, std::int32_t, int) { return AverageRegion(d, s); },
     [](int) -> ChannelRule { return [](int s, int d, int) { return (s + d) / 2; }; }, false},
    {"relief add", [](auto& d, auto& s, std::int32_t k, int) { return ReliefAddRegion(d, s, k); },
     [](int) -> ChannelRule { return [](int s, int d, int k) { return s + d - k; }; }, true},
};

TEST(CompositeRegion, MatchesTheReferenceWalkOnRandomRegions) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> percent(-20, 120);
  for (const Operation& op : kOperations) {
    // clang-format off
    for (int round = 0; round < 60; ++round) {
      const int dw = 1 + static_cast<int>(random() % 9), dh = 1 + static_cast<int>(random() % 7);
      const int sw = 1 + static_cast<int>(random() % 9), sh = 1 + static_cast<int>(random() % 7);
      // Few channel levels, so that source pixels often equal the key.
      std::uniform_int_distribution<int> level(0, 2);
      // Channels are 0, 127 or 254, which makes 27 colours; the grey key below is one of them.
      auto coarse = [&](int, int) { return MakeColour(level(random) * 127, level(random) * 127, level(random) * 127); };
      // clang-format on
      OwnedImage dst(MakeImage(dw, dh, coarse));
      OwnedImage src(MakeImage(sw, sh, coarse));
      OwnedImage expected(DuplicateImage(dst.get()));
      ImageRegion source = RandomRegion(src.get(), sw, sh, random);
      ImageRegion destination = RandomRegion(dst.get(), dw, dh, random);
      // Rounds 0, 3, 6 and so on run without a key. The model's k for relief add then comes from
      // the bytes of kNoPixel itself, and the operation has to agree.
      const std::int32_t key = op.usesKey && round % 3 ? MakeColour(127, 127, 127) : kNoPixel;
      const int p = percent(random);
      ASSERT_EQ(op.run(destination, source, key, p), 1);
      destination.image = expected.get();
      ReferenceComposite(destination, source, key, op.rule(p));
      ASSERT_EQ(PixelsOf(dst.get()), PixelsOf(expected.get())) << op.name << " round " << round;
    }
  }
}

TEST(CompositeRegion, LargeRegionsSplitIntoRowBandsMatchTheReference) {
  std::mt19937 random(15);
  for (const Operation& op : kOperations) {
    OwnedImage dst(MakeRandomImage(640, 240, random));
    OwnedImage src(MakeRandomImage(600, 250, random));
    OwnedImage expected(DuplicateImage(dst.get()));
    // The first four source rows and the last 23 columns lie outside the source image, and the
    // destination cuts two columns on the left and everything from row 240 down. Only columns 0 to
    // 594 and rows 9 to 239 can change.
    const ImageRegion source{src.get(), 3, -4, 620, 252};
    ImageRegion destination{dst.get(), -2, 5, 0, 0};
    // Taken from the source so that at least one pixel matches; its place in the destination is
    // (5, 19).
    const std::int32_t key = PixelAt(src.get(), 10, 10);
    ASSERT_EQ(op.run(destination, source, key, 45), 1);
    destination.image = expected.get();
    ReferenceComposite(destination, source, op.usesKey ? key : kNoPixel, op.rule(45));
    ASSERT_EQ(PixelsOf(dst.get()), PixelsOf(expected.get())) << op.name;
  }
}

TEST(CompositeRegion, SourceAndDestinationMayBeOneImage) {
  std::mt19937 random(9);
  for (const Operation& op : kOperations) {
    for (int round = 0; round < 30; ++round) {
      OwnedImage image(MakeRandomImage(8, 6, random));
      OwnedImage expected(DuplicateImage(image.get()));
      const ImageRegion source = RandomRegion(image.get(), 8, 6, random);
      ImageRegion destination = RandomRegion(image.get(), 8, 6, random);
      // The reference has to read and write the same copy. Left on the tested image, it would read
      // pixels that the run has already changed.
      ImageRegion expectedSource = source;
      expectedSource.image = expected.get();
      ASSERT_EQ(op.run(destination, source, kNoPixel, 30), 1);
      destination.image = expected.get();
      ReferenceComposite(destination, expectedSource, kNoPixel, op.rule(30));
      ASSERT_EQ(PixelsOf(image.get()), PixelsOf(expected.get())) << op.name << " round " << round;
    }
  }
}

struct PairCase {
  const char* name;
  const Operation& op;
  int percent;
  std::int32_t key;
  std::int32_t source;
  std::int32_t destination;
  std::int32_t result;
};

TEST(CompositeRegion, WorkedNumbers) {
  const std::int32_t grey128 = MakeColour(128, 128, 128);
  // clang-format off
  const PairCase cases[] = {
      {"blend 0 % keeps", kOperations[0], 0, kNoPixel, MakeColour(9, 99, 199), MakeColour(1, 2, 3), MakeColour(1, 2, 3)},
      {"blend 100 % takes", kOperations[0], 100, kNoPixel, MakeColour(9, 99, 199), MakeColour(1, 2, 3), MakeColour(9, 99, 199)},
      {"blend 50 % of 255 and 0", kOperations[0], 50, kNoPixel, MakeColour(255, 0, 255), MakeColour(0, 255, 0), MakeColour(127, 127, 127)},
      {"blend below 0 % is 0 %", kOperations[0], -40, kNoPixel, MakeColour(9, 99, 199), MakeColour(1, 2, 3), MakeColour(1, 2, 3)},
      {"blend above 100 % is 100 %", kOperations[0], 250, kNoPixel, MakeColour(9, 99, 199), MakeColour(1, 2, 3), MakeColour(9, 99, 199)},
      {"blend skips the key", kOperations[0], 100, MakeColour(9, 99, 199), MakeColour(9, 99, 199), MakeColour(1, 2, 3), MakeColour(1, 2, 3)},
      {"average of 255 and 0", kOperations[1], 0, kNoPixel, MakeColour(255, 0, 3), MakeColour(0, 255, 4), MakeColour(127, 127, 3)},
      {"relief add grey 200", kOperations[2], 0, grey128, MakeColour(200, 200, 200), MakeColour(100, 250, 10), MakeColour(172, 255, 82)},
      {"relief add grey 20", kOperations[2], 0, grey128, MakeColour(20, 20, 20), MakeColour(100, 250, 10), MakeColour(0, 142, 0)},
      {"relief add skips grey 128", kOperations[2], 0, grey128, grey128, MakeColour(100, 250, 10), MakeColour(100, 250, 10)},
  };
  // clang-format on
  for (const PairCase& c : cases) {
    OwnedImage src(MakeUniformImage(1, 1, c.source));
    OwnedImage dst(MakeUniformImage(1, 1, c.destination));
    // The destination size of 0 x 0 must not stop the write, since the source size alone counts.
    ASSERT_EQ(c.op.run(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{src.get(), 0, 0, 1, 1}, c.key, c.percent), 1);
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), c.result) << c.name;
  }
}

TEST(CompositeRegion, OnlyTheSourceSizeAtTheDestinationOriginChanges) {
  OwnedImage dst(MakeUniformImage(6, 5, MakeColour(10, 10, 10)));
  OwnedImage src(MakeUniformImage(4, 4, MakeColour(90, 90, 90)));
  // At 100 % the covered pixels take the source colour outright. The 2 x 3 source lands on columns
  // 2 and 3 and rows 1 to 3, although the destination region says 1 x 1.
  ASSERT_EQ(BlendRegion(ImageRegion{dst.get(), 2, 1, 1, 1}, ImageRegion{src.get(), 1, 1, 2, 3}, kNoPixel, 100), 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && x < 4 && y >= 1 && y < 4;
      EXPECT_EQ(PixelAt(dst.get(), x, y), inside ? MakeColour(90, 90, 90) : MakeColour(10, 10, 10)) << x << "," << y;
    }
  }
}

}  // namespace
