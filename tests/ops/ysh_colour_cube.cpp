// The YSH tone over the whole cube of 2^24 colours for a few parameter
// triples, against the plain evaluation of every colour. Prints, per
// triple, the share of the colours that the fast route left to the plain
// evaluation. Runs for seconds, in its own program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/ysh_rotation.h"
#include "ops/ysh_tone.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"
#include "tests/ops/ysh_reference.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::kYshTestRoute;
using testing::OwnedImage;
using testing::ReferenceYsh;

constexpr int kWidth = 8192;
constexpr int kHeight = 2048;  // kWidth * kHeight = 2^24

// Colour number i: red in its low byte, green in the next, blue on top.
std::int32_t CubeColour(int x, int y) { return y * kWidth + x; }

std::int32_t ColourOfPixel(const std::uint8_t* p) { return MakeColour(p[2], p[1], p[0]); }

void FillCube(const PixelCursor& c) {
  ParallelRows(0, kHeight, kWidth, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      std::uint8_t* p = ImageRow(c, y);
      for (int x = 0; x < kWidth; ++x, p += 3) {
        const std::int32_t colour = CubeColour(x, y);
        p[0] = static_cast<std::uint8_t>(ColourBlue(colour));
        p[1] = static_cast<std::uint8_t>(ColourGreen(colour));
        p[2] = static_cast<std::uint8_t>(ColourRed(colour));
      }
    }
  });
}

struct Mismatches {
  std::atomic<long> count{0};
  std::atomic<std::int32_t> first{0};  // a colour that came out wrong
};

void CompareCube(const PixelCursor& c, int brightness, int saturation, int hue, Mismatches& wrong) {
  ParallelRows(0, kHeight, kWidth, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      const std::uint8_t* p = ImageRow(c, y);
      for (int x = 0; x < kWidth; ++x, p += 3) {
        const std::int32_t colour = CubeColour(x, y);
        const std::int32_t want =
            ReferenceYsh(ColourRed(colour), ColourGreen(colour), ColourBlue(colour), brightness, saturation, hue);
        if (ColourOfPixel(p) != want && wrong.count.fetch_add(1) == 0) wrong.first = colour;
      }
    }
  });
}

TEST(YshColourCube, EveryColourAsThePlainEvaluationGivesIt) {
  GuardRecorder rec;
  struct Triple {
    std::int16_t brightness, saturation, hue;
  } triples[] = {{100, 150, 30}, {100, 100, 0}, {50, 200, -180}, {200, 0, 90}, {137, 63, 17}, {100, 100, 180}};
  // The fast route in the widest lanes, in four (as on processors without
  // AVX-512) and in one (as without vectors), unless the tests force the
  // plain evaluation.
  std::vector<YshRoute> routes = {kYshTestRoute};
  if (kYshTestRoute == YshRoute::Fast) routes.insert(routes.end(), {YshRoute::FastFourLanes, YshRoute::FastOneLane});
  for (const YshRoute route : routes)
    for (const Triple& t : triples) {
      SCOPED_TRACE(::testing::Message() << "(" << t.brightness << ", " << t.saturation << ", " << t.hue << ") route "
                                        << static_cast<int>(route));
      OwnedImage image(CreateImage(kWidth, kHeight));
      const ImageLock lock(image.get());
      ASSERT_TRUE(lock.Locked());
      FillCube(lock.Cursor());
      YshToneCount count;
      ASSERT_EQ(YshTone({image.get(), 0, 0, kWidth, kHeight}, t.brightness, t.saturation, t.hue, route, &count), 1);
      Mismatches wrong;
      CompareCube(lock.Cursor(), t.brightness, t.saturation, t.hue, wrong);
      EXPECT_EQ(wrong.count.load(), 0) << "for instance colour 0x" << std::hex << wrong.first.load();
      EXPECT_EQ(count.pixels, long{kWidth} * kHeight);
      std::printf("YSH tone (%d, %d, %d): %ld of %ld colours (%.4f %%) by the plain evaluation\n", t.brightness,
                  t.saturation, t.hue, count.plain, count.pixels,
                  100.0 * static_cast<double>(count.plain) / static_cast<double>(count.pixels));
      // Where the fast route serves, it decides most colours.
      if (route != YshRoute::Plain && YshRotation::Serves(t.brightness, t.saturation, t.hue) &&
          !(t.saturation == 100 && t.hue == 0)) {
        EXPECT_LT(count.plain, count.pixels / 10);
      }
    }
}

}  // namespace
}  // namespace kavora
