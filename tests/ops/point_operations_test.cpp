/*
 * Compares the fast invert, gray and mirror operations with slow versions that go pixel by pixel
 * through GetImagePixel and PutImagePixel. Each comparison makes two equal images from copies of
 * one random generator, runs the reference on one and the operation on the other, and compares all
 * pixels, so a write outside the region shows up too. Regions may reach past the image. Worked
 * examples cover the mirror axis, the refusal of thin regions and the gray levels.
 */
#include "ops/point_operations.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeImage;
using testing::MakeRandomImage;
using testing::OwnedImage;
using testing::PixelIndex;
using testing::PixelsOf;
using testing::RandomRegion;

// Slow per-pixel forms of the operations, through the checked get and put.
void ReferenceExchange(const PixelCursor& c, int x1, int y1, int x2, int y2) {
  // Both pixels are read before either is written, or one value would be lost. A read outside the
  // image gives -1, and then neither pixel moves: a partner inside keeps its own colour.
  std::int32_t a = GetImagePixel(c, x1, y1);
  std::int32_t b = GetImagePixel(c, x2, y2);
  if (a == -1 || b == -1) return;
  PutImagePixel(c, x1, y1, b);
  PutImagePixel(c, x2, y2, a);
}

template <typename Body>
void WithCursor(ImageBlock image, Body body) {
  PixelCursor c;
  // A failed lock leaves this helper before the body runs and before the unlock, so lock and
  // unlock stay paired. The test itself goes on.
  ASSERT_EQ(LockImage(image, c), 1);
  body(c);
  GmemUnlock(image);
}

void ReferenceMirrorX(const ImageRegion& r) {
  WithCursor(r.image, [&](const PixelCursor& c) {
    // Only half the rows are visited, since each exchange settles two of them; going through all
    // would swap every pair back. With an odd height the middle row has no partner.
    for (int i = 0; i < r.height / 2; ++i)
      for (int j = 0; j < r.width; ++j) ReferenceExchange(c, r.x + j, r.y + i, r.x + j, r.y + r.height - 1 - i);
  });
}

void ReferenceMirrorY(const ImageRegion& r) {
  WithCursor(r.image, [&](const PixelCursor& c) {
    for (int i = 0; i < r.width / 2; ++i)
      for (int j = 0; j < r.height; ++j) ReferenceExchange(c, r.x + i, r.y + j, r.x + r.width - 1 - i, r.y + j);
  });
}

template <typename PerPixel>
void ReferenceMap(const ImageRegion& r, PerPixel f) {
  WithCursor(r.image, [&](const PixelCursor& c) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        std::int32_t p = GetImagePixel(c, x, y);
        // The -1 of an outside position is no colour and must not reach f, which would turn it
        // into one.
        if (p != -1) PutImagePixel(c, x, y, f(p));
      }
  });
}

// Flipping the eight bits of a channel value c gives 255 - c, for all three channels at once.
std::int32_t Inverted(std::int32_t p) { return p ^ 0xFFFFFF; }
std::int32_t Grayed(std::int32_t p) {
  int y = Luminance(static_cast<std::uint16_t>(ColourRed(p)), static_cast<std::uint16_t>(ColourGreen(p)),
                    static_cast<std::uint16_t>(ColourBlue(p)));
  return MakeColour(y, y, y);
}

TEST(PointOperations, RegionOperationsMatchReferenceOnRandomRegions) {
  GuardRecorder rec;
  std::mt19937 random(7);
  struct Op {
    const char* name;
    int (*run)(const ImageRegion&);
    void (*reference)(const ImageRegion&);
  } ops[] = {
      {"invert", InvertRegion, [](const ImageRegion& r) { ReferenceMap(r, Inverted); }},
      {"gray", GrayRegion, [](const ImageRegion& r) { ReferenceMap(r, Grayed); }},
      {"mirror x", MirrorXRegion, ReferenceMirrorX},
      {"mirror y", MirrorYRegion, ReferenceMirrorY},
  };
  for (const Op& op : ops) {
    // The last round is large enough to be split over worker threads.
    for (int round = 0; round <= 150; ++round) {
      // Sizes run through 1 to 7 by 1 to 6, so single rows and columns occur often; there the
      // reference mirrors do nothing, matching an operation that refuses.
      int w = round == 150 ? 700 : 1 + round % 7, h = round == 150 ? 420 : 1 + round / 7 % 6;
      // The copy has to be taken before the first image draws from the generator, or the two
      // images would differ.
      std::mt19937 copy = random;
      OwnedImage image(MakeRandomImage(w, h, random));
      OwnedImage expected(MakeRandomImage(w, h, copy));
      ImageRegion region =
          round == 150 ? ImageRegion{image.get(), -3, 5, 702, 410} : RandomRegion(image.get(), w, h, random);
      ImageRegion expectedRegion = region;
      expectedRegion.image = expected.get();
      op.reference(expectedRegion);
      op.run(region);
      ASSERT_EQ(PixelsOf(image.get()), PixelsOf(expected.get()))
          << op.name << " region " << region.x << "," << region.y << " " << region.width << "x" << region.height
          << " on " << w << "x" << h;
    }
  }
  // The images of each round are released at the end of its scope, so any block still counted here
  // was left behind by an operation.
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

TEST(PointOperations, MirrorRegionsRefuseThinRegions) {
  GuardRecorder rec;
  std::mt19937 random(3);
  OwnedImage image(MakeRandomImage(4, 4, random));
  std::vector<std::int32_t> before = PixelsOf(image.get());
  // Mirroring needs at least two rows or two columns to exchange. The whole-image forms below
  // differ: they return 1 even for a 1 x 1 image.
  EXPECT_EQ(MirrorXRegion({image.get(), 0, 0, 4, 1}), 0);
  EXPECT_EQ(MirrorYRegion({image.get(), 0, 0, 1, 4}), 0);
  EXPECT_EQ(PixelsOf(image.get()), before);
  EXPECT_EQ(MirrorXRegion({image.get(), 0, 0, 4, 2}), 1);
  EXPECT_EQ(MirrorYRegion({image.get(), 0, 0, 2, 4}), 1);
}

TEST(PointOperations, MirrorAxisIsTheMiddleOfTheRegionAsDrawn) {
  GuardRecorder rec;
  // 3 x 1 image 0 1 2; region x from 1 to 4 (reaching 2 past the edge):
  // pairs (1, 4) and (2, 3) have one pixel outside, so nothing moves.
  auto column = [](int x, int) { return MakeColour(x, 0, 0); };
  OwnedImage image(MakeImage(3, 1, column));
  // The result is 1 although no pixel moves: it depends on the size of the region, not on whether
  // a pair lies inside the image.
  EXPECT_EQ(MirrorYRegion({image.get(), 1, 0, 4, 1}), 1);
  EXPECT_EQ(PixelsOf(image.get()), PixelsOf(OwnedImage(MakeImage(3, 1, column)).get()));
  // Region -1..2: pair (-1, 2) skipped, pair (0, 1) exchanged.
  EXPECT_EQ(MirrorYRegion({image.get(), -1, 0, 4, 1}), 1);
  EXPECT_EQ(PixelsOf(image.get()),
            (std::vector<std::int32_t>{MakeColour(1, 0, 0), MakeColour(0, 0, 0), MakeColour(2, 0, 0)}));
}

TEST(PointOperations, WholeImageMirrorsMatchFullRegionMirrors) {
  GuardRecorder rec;
  std::mt19937 random(11);
  for (const auto& size : {std::pair{1, 1}, {2, 3}, {5, 4}, {4, 5}, {7, 1}}) {
    const int w = size.first, h = size.second;  // plain names, so the lambda below may capture them
    std::mt19937 copy = random;
    OwnedImage image(MakeRandomImage(w, h, random));
    OwnedImage expected(MakeRandomImage(w, h, copy));
    auto region = [&](ImageBlock b) {
      return ImageRegion{b, 0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)};
    };
    std::vector<std::int32_t> original = PixelsOf(image.get());
    EXPECT_EQ(MirrorXImage(image.get()), 1);
    ReferenceMirrorX(region(expected.get()));
    EXPECT_EQ(PixelsOf(image.get()), PixelsOf(expected.get())) << w << "x" << h;
    // Works on the image already mirrored in x, and the reference does the same, so both carry the
    // two mirrors from here on.
    EXPECT_EQ(MirrorYImage(image.get()), 1);
    ReferenceMirrorY(region(expected.get()));
    EXPECT_EQ(PixelsOf(image.get()), PixelsOf(expected.get())) << w << "x" << h;
    if (h % 2 == 1) {  // the middle row of an odd height stays where it was (mirror y aside)
      // A second mirror y undoes the first and leaves only mirror x, which must not have touched
      // the middle row.
      MirrorYImage(image.get());
      std::vector<std::int32_t> now = PixelsOf(image.get());
      for (int x = 0; x < w; ++x) EXPECT_EQ(now[PixelIndex(w, x, h / 2)], original[PixelIndex(w, x, h / 2)]);
    }
  }
}

TEST(PointOperations, InvertTwiceRestoresAndGrayHasWorkedValues) {
  GuardRecorder rec;
  std::mt19937 random(5);
  OwnedImage image(MakeRandomImage(6, 5, random));
  std::vector<std::int32_t> before = PixelsOf(image.get());
  ImageRegion all{image.get(), 0, 0, 6, 5};
  InvertRegion(all);
  // Without this check an InvertRegion that did nothing would pass the test. Every pixel has to
  // change, as no whole number equals 255 minus itself.
  EXPECT_NE(PixelsOf(image.get()), before);
  InvertRegion(all);
  EXPECT_EQ(PixelsOf(image.get()), before);

  const std::int32_t colours[] = {MakeColour(255, 255, 255), MakeColour(255, 0, 0), MakeColour(0, 255, 0),
                                  MakeColour(0, 0, 255)};
  OwnedImage primaries(MakeImage(4, 1, [&](int x, int) { return colours[x]; }));
  // The primaries give 76, 150 and 28, which add up to 254, while white must give 255: a Luminance
  // that added three separately truncated shares would fail here.
  EXPECT_EQ(GrayRegion({primaries.get(), 0, 0, 4, 1}), 1);
  EXPECT_EQ(PixelsOf(primaries.get()), (std::vector<std::int32_t>{MakeColour(255, 255, 255), MakeColour(76, 76, 76),
                                                                  MakeColour(150, 150, 150), MakeColour(28, 28, 28)}));
}

}  // namespace
}  // namespace kavora
