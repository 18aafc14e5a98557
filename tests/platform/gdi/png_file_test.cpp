/*
 * Writes surfaces to PNG files, reads them back and compares the pixels, with and without the
 * alpha byte. The fixture gives each test a temporary folder, made before the test body and
 * removed after it. The last test covers failures: a bad path, an empty surface, an absent file
 * and a file that is not a PNG.
 */
#include "platform/gdi/png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace win {
namespace {

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests of this fixture do not see each other's
    // files.
    folder_ = std::filesystem::temp_directory_path() /
              ("kavora_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // This also runs after a failed ASSERT, so the folder does not stay behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(PngFiles, WrittenPixelsReadBackTheSame) {
  // A row is 37 * 3 = 111 bytes of colour, not a multiple of 4, so a mistake in row padding would
  // shift the pixels.
  Surface s = MakeSurface(37, 11);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x)
      s.At(x, y) =
          (static_cast<std::uint32_t>(x) * 0x070B0Du + static_cast<std::uint32_t>(y) * 0x130000u + 0x5A) & kPixelMask;
  }
  const std::string path = Path("shot.png");
  ASSERT_TRUE(WritePng(s, path));
  Surface back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 11);
  EXPECT_EQ(back.pixels, s.pixels);
  // A real PNG: the signature is there.
  std::ifstream in(path, std::ios::binary);
  char signature[8];
  in.read(signature, 8);
  // The first signature byte is not a letter; the three letters follow it.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// An icon keeps its transparency: each pixel's top byte is written as its
// alpha and read back; read without alpha, the same file gives the colours.
TEST_F(PngFiles, AlphaIsKeptWhenAsked) {
  Surface s = MakeSurface(5, 3);
  // One alpha per column. Pixel (0, 1) is 0x000B3300, fully transparent but coloured, and its
  // colour must survive the round trip.
  const std::uint32_t alphas[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x)
      s.At(x, y) =
          (alphas[x] << 24) |
          ((static_cast<std::uint32_t>(x) * 0x290F03u + static_cast<std::uint32_t>(y) * 0x0B3300u) & kPixelMask);
  }
  const std::string path = Path("icon.png");
  ASSERT_TRUE(WritePng(s, path, PngAlpha::Keep));
  Surface back;
  ASSERT_TRUE(ReadPng(path, back, PngAlpha::Keep));
  EXPECT_EQ(back.pixels, s.pixels);
  ASSERT_TRUE(ReadPng(path, back));
  for (std::size_t i = 0; i < s.pixels.size(); ++i) EXPECT_EQ(back.pixels[i], s.pixels[i] & kPixelMask) << i;
  // An RGB file read with alpha is opaque everywhere.
  ASSERT_TRUE(WritePng(s, Path("rgb.png")));
  ASSERT_TRUE(ReadPng(Path("rgb.png"), back, PngAlpha::Keep));
  // The same pixel comes back as 0xFF0B3300, since its zero alpha was not written.
  for (std::size_t i = 0; i < s.pixels.size(); ++i) EXPECT_EQ(back.pixels[i], s.pixels[i] | 0xFF000000u) << i;
}

TEST_F(PngFiles, FailuresAreReported) {
  EXPECT_FALSE(WritePng(MakeSurface(2, 2), Path("missing/folder/x.png")));
  EXPECT_FALSE(WritePng(MakeSurface(0, 2), Path("empty.png")));
  Surface out = MakeSurface(1, 1, 7);
  EXPECT_FALSE(ReadPng(Path("absent.png"), out));
  // The stream is a temporary, so the file is flushed and closed before ReadPng opens it.
  std::ofstream(Path("text.png")) << "not a png at all";
  EXPECT_FALSE(ReadPng(Path("text.png"), out));
  EXPECT_EQ(out.pixels.front(), 7u) << "a failed read leaves the surface alone";
}

}  // namespace
}  // namespace win
