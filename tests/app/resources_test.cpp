// The resources drawn by code: the sample picture and the icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "platform/kernel/global_memory.h"
#include "resources/icon_art.h"
#include "resources/sample_image.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {
namespace {

TEST(SampleImage, IsWrittenAsABmpTheEditorReadsBack) {
  win::ScopedGlobalHeap heap;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kavora-sample-test.bmp";
  ASSERT_EQ(WriteSampleImage(path.string()), 1);
  std::uint16_t kind = 0;
  const ImageBlock image = ReadBmpFile(path.c_str(), kind);
  // Everything below reads through this block, so a failed read has to end the test here.
  ASSERT_NE(image, 0);
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(image, width, height);
  EXPECT_EQ(width, kSampleWidth);
  EXPECT_EQ(height, kSampleHeight);
  // The colour chart along the bottom: eight flat colours, black to white.
  const Rgb chart[] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                       {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
  // Samples the middle of each 40-pixel bar, x = 20, 60 and so on up to 300, five rows above the
  // bottom edge.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(PixelOf(image, i * 40 + 20, kSampleHeight - 5), chart[i]) << i;
  // Elsewhere the picture has many colours.
  std::set<int> colours;
  for (int y = 0; y < 200; y += 5) {
    for (int x = 0; x < kSampleWidth; x += 5) {
      const Rgb c = PixelOf(image, x, y);
      // Packing the channels into one integer lets the set count distinct colours; {255, 255, 0}
      // becomes 0xFFFF00.
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 50u);
  // The caller owns the block that was read and frees it while the scoped heap still exists.
  GmemFree(image);
  std::filesystem::remove(path);
}

TEST(Icons, EachIsAnOpaqueThirtyTwoSquareOfItsOwn) {
  const std::vector<std::uint32_t> icons[] = {EditorIconPixels(), HuetabIconPixels(), XshareIconPixels()};
  for (const auto& icon : icons) {
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(kIconSize * kIconSize));
    int opaque = 0;
    // The top byte is alpha, and a partly transparent pixel such as 0xFE does not count.
    for (std::uint32_t p : icon) opaque += (p >> 24) == 0xFF ? 1 : 0;
    // Transparent corners are allowed: just over half the square must be opaque.
    EXPECT_GT(opaque, kIconSize * kIconSize / 2);
  }
  // Inequality does not carry over from pair to pair, so all three pairs are compared.
  EXPECT_NE(icons[0], icons[1]);
  EXPECT_NE(icons[1], icons[2]);
  EXPECT_NE(icons[0], icons[2]);
}

// The desktop's large icon is drawn at its own resolution: smooth, not the
// 32-pixel icon blown up into blocks, yet the same picture.
TEST(Icons, TheLargeEditorIconIsDrawnAtItsOwnSizeWithTheSameLook) {
  constexpr int kLarge = 128;
  constexpr int kFactor = kLarge / kIconSize;
  const std::vector<std::uint32_t> small = EditorIconPixels();
  const std::vector<std::uint32_t> large = EditorIconPixels(kLarge);
  ASSERT_EQ(large.size(), static_cast<std::size_t>(kLarge * kLarge));
  int blocksWithDetail = 0;
  long difference = 0;
  int largestDifference = 0;
  for (int by = 0; by < kIconSize; ++by) {
    for (int bx = 0; bx < kIconSize; ++bx) {
      std::set<std::uint32_t> seen;
      int sums[4] = {};
      for (int y = by * kFactor; y < (by + 1) * kFactor; ++y) {
        for (int x = bx * kFactor; x < (bx + 1) * kFactor; ++x) {
          const std::uint32_t p = large[static_cast<std::size_t>(y * kLarge + x)];
          seen.insert(p);
          for (int c = 0; c < 4; ++c) sums[c] += static_cast<int>((p >> (8 * c)) & 0xFF);
        }
      }
      blocksWithDetail += seen.size() > 1 ? 1 : 0;
      const std::uint32_t s = small[static_cast<std::size_t>(by * kIconSize + bx)];
      for (int c = 0; c < 4; ++c) {
        const int d = std::abs(sums[c] / (kFactor * kFactor) - static_cast<int>((s >> (8 * c)) & 0xFF));
        difference += d;
        largestDifference = std::max(largestDifference, d);
      }
    }
  }
  // The sky and the land are gradients, and the hill and the sun have
  // blended edges: most blocks of 4 x 4 pixels hold more than one colour.
  EXPECT_GT(blocksWithDetail, kIconSize * kIconSize / 2);
  // Shrunk back to 32 x 32 it is the small icon, give or take the blending.
  EXPECT_LT(difference / (kIconSize * kIconSize * 4), 2);
  EXPECT_LT(largestDifference, 48);
}

}  // namespace
}  // namespace kavora::testing
