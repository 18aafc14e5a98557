// kavora-batch on tiny inputs whose results are worked out by hand from
// the operations' rules: each input is written by the tests' own BMP
// builder and each expected image is listed pixel by pixel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "batch_runner.h"
#include "bmp_files.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

struct Picture {
  int width;
  int height;
  std::vector<std::int32_t> pixels;  // rows from the top
};

// A 24-bit BMP file of the picture, rows stored bottom-up as B, G, R.
std::vector<std::uint8_t> BmpOf(const Picture& picture) {
  BmpFields fields;
  fields.width = picture.width;
  fields.height = picture.height;
  for (int y = picture.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < picture.width; ++x) {
      const std::int32_t colour = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      row.insert(row.end(),
                 {static_cast<std::uint8_t>(ColourBlue(colour)), static_cast<std::uint8_t>(ColourGreen(colour)),
                  static_cast<std::uint8_t>(ColourRed(colour))});
    }
    fields.rows.push_back(row);
  }
  return BuildBmp(fields);
}

Picture Uniform(int width, int height, std::int32_t colour) {
  return {width, height, std::vector<std::int32_t>(static_cast<std::size_t>(width * height), colour)};
}

// Colours, rows from the top.
Picture Colours(int width, int height, std::initializer_list<std::int32_t> colours) {
  return {width, height, colours};
}

// Greys given as levels, rows from the top.
Picture Greys(int width, int height, std::initializer_list<int> levels) {
  Picture picture{width, height, {}};
  for (int level : levels) picture.pixels.push_back(Grey(level));
  return picture;
}

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kWhite = 0xFFFFFF;

struct WorkedCase {
  std::vector<std::string> words;  // after IN and OUT
  Picture input;
  Picture expected;
};

std::vector<WorkedCase> WorkedCases() {
  const std::int32_t b = kBlack;
  const std::int32_t w = kWhite;
  return {
      // 255 - v per channel; with a region only its pixels inside the image.
      {{"invert"},
       Colours(2, 1, {MakeColour(10, 20, 30), MakeColour(0, 128, 255)}),
       Colours(2, 1, {MakeColour(245, 235, 225), MakeColour(255, 127, 0)})},
      {{"--region", "1,0,5,1", "invert"},
       Colours(2, 1, {MakeColour(10, 20, 30), MakeColour(0, 128, 255)}),
       Colours(2, 1, {MakeColour(10, 20, 30), MakeColour(255, 127, 0)})},
      // (30 R + 59 G + 11 B) / 100: white, red, green, blue.
      {{"gray"},
       Colours(4, 1, {MakeColour(255, 255, 255), MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255)}),
       Greys(4, 1, {255, 76, 150, 28})},
      // Mirror x exchanges rows, mirror y columns; the middle one stays.
      {{"mirror-x"}, Greys(2, 3, {1, 2, 3, 4, 5, 6}), Greys(2, 3, {5, 6, 3, 4, 1, 2})},
      {{"mirror-y"}, Greys(3, 2, {1, 2, 3, 4, 5, 6}), Greys(3, 2, {3, 2, 1, 6, 5, 4})},
      // Edge on grey 100: borders' sums 300 · 9 / 6 and corners' 500 · 9 / 4
      // clamp at 255, the inside sums to 0.
      {{"filter", "5"}, Uniform(3, 3, Grey(100)), Greys(3, 3, {255, 255, 255, 255, 0, 255, 255, 255, 255})},
      // Emboss on grey 100: 128 ± 100 · 9 / 8 where one weighted tap is
      // missing, 128 where both or none are.
      {{"filter", "6"}, Uniform(3, 3, Grey(100)), Greys(3, 3, {240, 240, 128, 240, 128, 16, 128, 16, 16})},
      // Blur of one pixel: count 1, scaled by 9, divided by 9.
      {{"filter", "1"}, Colours(1, 1, {MakeColour(10, 200, 77)}), Colours(1, 1, {MakeColour(10, 200, 77)})},
      // Centre 2 alone: the point scale doubles and clamps.
      {{"custom", "0,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0", "1", "0"},
       Colours(2, 1, {MakeColour(100, 150, 20), MakeColour(0, 127, 128)}),
       Colours(2, 1, {MakeColour(200, 255, 40), MakeColour(0, 254, 255)})},
      // RGB add, multiply 1 (v · p / 100) and multiply 2 (towards 0 below
      // 50, towards 255 above).
      {{"rgb", "1", "255", "-255", "0"},
       Colours(1, 1, {MakeColour(3, 200, 9)}),
       Colours(1, 1, {MakeColour(255, 0, 9)})},
      {{"rgb", "2", "150", "50", "100"},
       Colours(1, 1, {MakeColour(200, 101, 77)}),
       Colours(1, 1, {MakeColour(255, 50, 77)})},
      {{"rgb", "3", "75", "25", "50"},
       Colours(1, 1, {MakeColour(100, 101, 33)}),
       Colours(1, 1, {MakeColour(177, 50, 33)})},
      // YSH: saturation 0 leaves grey Y (76.5 for red); neutral settings
      // truncate blue 49.99...; brightness 200 doubles and clamps.
      {{"ysh", "100", "0", "0"}, Colours(1, 1, {MakeColour(255, 0, 0)}), Colours(1, 1, {Grey(76)})},
      {{"ysh", "100", "100", "0"},
       Colours(1, 1, {MakeColour(200, 100, 50)}),
       Colours(1, 1, {MakeColour(200, 100, 49)})},
      {{"ysh", "200", "100", "0"},
       Colours(1, 1, {MakeColour(200, 100, 50)}),
       Colours(1, 1, {MakeColour(255, 200, 99)})},
      // Dither mode 2 of grey 128 (level 8): black where the threshold of
      // 0 8 2 10 / 12 4 14 6 / 3 11 1 9 / 15 7 13 5 is above 8. A region
      // starting at column 1 starts the matrix there.
      {{"dither", "2"}, Uniform(4, 4, Grey(128)), Colours(4, 4, {w, w, w, b, b, w, b, w, w, b, w, b, b, w, b, w})},
      {{"--region", "1,0,3,1", "dither", "2"}, Uniform(4, 1, Grey(128)), Colours(4, 1, {Grey(128), w, w, w})},
      {{"dither", "1"}, Uniform(2, 2, Grey(128)), Uniform(2, 2, Grey(128))},
      // Crop past the image's edges: the part outside stays black.
      {{"--region", "2,1,3,3", "crop"},
       Greys(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
       Colours(3, 3, {Grey(7), Grey(8), b, Grey(11), Grey(12), b, b, b, b})},
      // 2 x 2 greys 40 80 / 120 160 resampled to 4 x 4 (factor 0.5 about
      // the centre, positions -1, -0.5, 0, 0.5): whole positions take their
      // pixel, halves blend neighbours, and past the right and bottom edges
      // the edge pixels repeat.
      {{"scale", "4", "4"},
       Greys(2, 2, {40, 80, 120, 160}),
       Greys(4, 4, {40, 60, 80, 80, 80, 100, 120, 120, 120, 140, 160, 160, 120, 140, 160, 160})},
      // Two black pixels into one from white: AND stays black, the fading
      // OR gives 255 · 8 / 10 = 204, then 204 · 8 / 10 = 163. Four greys 100
      // fade to 236, 252, 237, 253.
      {{"reduce-and", "1", "1"}, Uniform(2, 1, kBlack), Colours(1, 1, {kBlack})},
      {{"reduce-fade", "1", "1"}, Uniform(2, 1, kBlack), Colours(1, 1, {Grey(163)})},
      {{"reduce-fade", "1", "1"}, Uniform(2, 2, Grey(100)), Colours(1, 1, {Grey(253)})},
      {{"reduce-and", "2", "1"}, Greys(2, 1, {3, 200}), Greys(2, 1, {3, 200})},
  };
}

TEST(BatchWorkedResults, EachOperationWritesTheWorkedPixels) {
  GuardRecorder rec;
  TempDir dir;
  for (const WorkedCase& c : WorkedCases()) {
    std::string joined;
    for (const std::string& word : c.words) joined += word + " ";
    SCOPED_TRACE(joined);
    const std::string input = dir.Write("in.bmp", BmpOf(c.input));
    const std::string output = dir.File("out.bmp");
    std::vector<std::string> args = {input, output};
    args.insert(args.end(), c.words.begin(), c.words.end());
    const BatchResult result = RunBatch(dir, args);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::int16_t width = 0;
    std::int16_t height = 0;
    const std::vector<std::int32_t> pixels = BmpFilePixels(output, width, height);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(width, c.expected.width);
    EXPECT_EQ(height, c.expected.height);
    EXPECT_EQ(pixels, c.expected.pixels);
  }
}

}  // namespace
}  // namespace kavora::testing
