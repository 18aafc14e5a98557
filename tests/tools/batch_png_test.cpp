// kavora-batch and PNG: every kind of PNG file read as the 8-bit RGB
// picture it shows (alpha over black), PNG written by the name's extension
// and read back by an independent reader, a PNG worked on gives the same
// pixels as the same picture worked on as a BMP, and names with another
// extension refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "batch_runner.h"
#include "bmp_files.h"
#include "png_fixture.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

// 9 x 7: every pass of the interlacing has pixels, some passes part rows.
constexpr int kWidth = 9;
constexpr int kHeight = 7;

// One channel's sample, 0 to 255, worked out from the position alone, so the written file and the
// expected picture agree without sharing stored data. salt tells the channels apart: at (1, 0) the
// salts 0, 1 and 2 give 29, 100 and 171.
unsigned Level(int x, int y, int salt) { return static_cast<unsigned>((x * 29 + y * 53 + salt * 71) % 256); }
// Pixel (0, 0) has alpha 0 and so must be read as black whatever its colour. The largest alpha in
// the 9 x 7 picture is 239, so no pixel here is fully opaque.
unsigned Alpha(int x, int y) { return static_cast<unsigned>((x * 37 + y * 91) % 256); }
// c * a / 255 rounded to the nearest integer; 255 is odd, so exact halves cannot occur. With c = 3
// and a = 128 the quotient is 1.506, and (384 + 127) / 255 gives 2.
int OverBlack(unsigned c, unsigned a) { return static_cast<int>((c * a + 127) / 255); }

// One kind of PNG file: layout supplies the raw samples to write, shows the 8-bit colour expected
// at the same position. The two must be changed together.
struct PngCase {
  const char* name;
  PngLayout layout;
  std::function<std::int32_t(int x, int y)> shows;  // the colour the tool must read
};

std::vector<PngCase> Cases() {
  // Everything not set here keeps PngLayout's defaults. samples returns one value per channel, in
  // the file's channel order and within the range of the bit depth.
  auto layout = [](int type, int depth, bool interlaced, std::function<std::vector<unsigned>(int, int)> samples) {
    PngLayout s;
    s.width = kWidth;
    s.height = kHeight;
    s.colourType = type;
    s.bitDepth = depth;
    s.interlaced = interlaced;
    s.samples = std::move(samples);
    return s;
  };
  auto rgb = [](int x, int y) { return std::vector<unsigned>{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2)}; };
  auto rgbShows = [](int x, int y) {
    return MakeColour(static_cast<int>(Level(x, y, 0)), static_cast<int>(Level(x, y, 1)),
                      static_cast<int>(Level(x, y, 2)));
  };
  // Each channel is composited separately with the pixel's one alpha, after reduction to 8 bits.
  // The 16-bit case uses it too.
  auto rgbOverBlack = [](int x, int y) {
    return MakeColour(OverBlack(Level(x, y, 0), Alpha(x, y)), OverBlack(Level(x, y, 1), Alpha(x, y)),
                      OverBlack(Level(x, y, 2), Alpha(x, y)));
  };
  // The samples are indexes, not colours; (x + y) % 4 uses all four entries, so each alpha below
  // is exercised.
  PngLayout palette = layout(PNG_COLOR_TYPE_PALETTE, 2, false,
                             [](int x, int y) { return std::vector<unsigned>{static_cast<unsigned>((x + y) % 4)}; });
  palette.palette = {{200, 10, 20}, {30, 180, 40}, {50, 60, 170}, {255, 255, 255}};
  palette.alphas = {255, 128, 0};  // entry 3 has no alpha: opaque
  // Grey with fewer than 8 bits is expected stretched to the full range: a 4-bit level n shows as
  // 17 n, so 0 stays 0 and 15 becomes 255.
  return {
      {"rgb 8", layout(PNG_COLOR_TYPE_RGB, 8, false, rgb), rgbShows},
      {"rgb 8 interlaced", layout(PNG_COLOR_TYPE_RGB, 8, true, rgb), rgbShows},
      {"rgba 8",
       layout(PNG_COLOR_TYPE_RGB_ALPHA, 8, false,
              [](int x, int y) {
                return std::vector<unsigned>{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2), Alpha(x, y)};
              }),
       rgbOverBlack},
      {"rgb 16",
       layout(PNG_COLOR_TYPE_RGB, 16, false,
              [](int x, int y) {
                // The picture expected keeps just the high byte. The low bytes differ to catch a
                // reader that rounds instead: level 29 with 0xFF is 7679, and 7679 / 257 is 29.9,
                // which would round to 30.
                return std::vector<unsigned>{Level(x, y, 0) << 8 | 0xFF, Level(x, y, 1) << 8 | 0x80,
                                             Level(x, y, 2) << 8 | 0x7F};
              }),
       rgbShows},
      {"rgba 16 interlaced",
       layout(PNG_COLOR_TYPE_RGB_ALPHA, 16, true,
              [](int x, int y) {
                // The low byte 0x55 of the alpha must not affect the result, because the expected
                // colour is computed from the high byte alone.
                return std::vector<unsigned>{Level(x, y, 0) << 8, Level(x, y, 1) << 8, Level(x, y, 2) << 8,
                                             Alpha(x, y) << 8 | 0x55};
              }),
       rgbOverBlack},
      {"grey 8",
       layout(PNG_COLOR_TYPE_GRAY, 8, false, [](int x, int y) { return std::vector<unsigned>{Level(x, y, 0)}; }),
       [](int x, int y) { return Grey(static_cast<int>(Level(x, y, 0))); }},
      {"grey 4",
       layout(PNG_COLOR_TYPE_GRAY, 4, false, [](int x, int y) { return std::vector<unsigned>{Level(x, y, 0) % 16}; }),
       [](int x, int y) { return Grey(static_cast<int>(Level(x, y, 0) % 16 * 17)); }},
      {"grey alpha 8",
       layout(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false,
              [](int x, int y) {
                return std::vector<unsigned>{Level(x, y, 0), Alpha(x, y)};
              }),
       [](int x, int y) { return Grey(OverBlack(Level(x, y, 0), Alpha(x, y))); }},
      {"palette 2 with transparency", palette,
       [](int x, int y) {
         // Entry 1 has alpha 128, so OverBlack turns 30, 180, 40 into 15, 90, 20. Entry 2 has
         // alpha 0 and shows as black, and the opaque entries 0 and 3 keep their colours.
         static const std::int32_t kShown[4] = {MakeColour(200, 10, 20), MakeColour(15, 90, 20), 0,
                                                MakeColour(255, 255, 255)};
         return kShown[(x + y) % 4];
       }},
  };
}

// Lists the pixels row by row from y = 0, left to right. The result of BmpFilePixels is compared
// with it element by element, so the loops must keep this order.
std::vector<std::int32_t> Expected(const std::function<std::int32_t(int, int)>& shows) {
  std::vector<std::int32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(shows(x, y));
  return pixels;
}

class BatchPngTest : public ::testing::Test {
 protected:
  GuardRecorder rec;
  TempDir dir;
};

// Each kind of PNG file, read by its content (the name says .dat), written
// as a BMP unchanged by dither mode 1.
TEST_F(BatchPngTest, EveryKindOfPngIsReadAsThePictureItShows) {
  for (const PngCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string in = dir.File("in.dat");
    const std::string out = dir.File("out.bmp");
    ASSERT_TRUE(WriteTestPng(in, c.layout));
    const BatchResult result = RunBatch(dir, {in, out, "dither", "1"});
    // This must stop the test: out.bmp is not removed between the cases, so after a failed run the
    // comparison would read the previous case's picture.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(BmpFilePixels(out), Expected(c.shows));
  }
}

// The round trip: one random picture as a BMP and as a PNG (written here),
// each worked on by the tool into its own format; the PNG the tool wrote,
// read by libpng's own reader, holds the pixels of the BMP result.
TEST_F(BatchPngTest, APngWorkedOnEqualsTheSamePictureWorkedOnAsBmp) {
  std::mt19937 random(11);
  OwnedImage picture(MakeRandomImage(kWidth, kHeight, random));
  const std::string bmp = dir.File("in.bmp");
  ASSERT_TRUE(WriteBmpCopy(bmp, picture.get()));
  // The PNG is built from the pixels of the very image written as the BMP, so the two inputs
  // differ in format alone.
  const PngLayout layout = RgbLayoutOf(PixelsOf(picture.get()), kWidth, kHeight);
  const std::string png = dir.File("in.png");
  ASSERT_TRUE(WriteTestPng(png, layout));
  // The operations cover a change of single pixels, a filter, a change of size and a region inside
  // the picture.
  for (const std::vector<std::string>& operation :
       {std::vector<std::string>{"invert"}, {"filter", "3"}, {"scale", "150%"}, {"--region", "1,1,4,3", "gray"}}) {
    SCOPED_TRACE(operation.front() + (operation.size() > 1 ? " " + operation[1] : ""));
    std::vector<std::string> fromBmp = {bmp, dir.File("out.bmp")};
    std::vector<std::string> fromPng = {png, dir.File("out.png")};
    fromBmp.insert(fromBmp.end(), operation.begin(), operation.end());
    fromPng.insert(fromPng.end(), operation.begin(), operation.end());
    ASSERT_EQ(RunBatch(dir, fromBmp).exitStatus, 0);
    ASSERT_EQ(RunBatch(dir, fromPng).exitStatus, 0);
    int width = 0;
    int height = 0;
    const std::vector<std::int32_t> written = PngPixels(dir.File("out.png"), width, height);
    EXPECT_EQ(written, BmpFilePixels(dir.File("out.bmp")));
    // Two empty lists would pass the comparison above, so a result without pixels has to fail
    // here.
    EXPECT_FALSE(written.empty());
  }
}

TEST_F(BatchPngTest, TheOutputNameChoosesTheFormatAndOtherExtensionsAreRefused) {
  std::mt19937 random(3);
  OwnedImage picture(MakeRandomImage(kWidth, kHeight, random));
  const std::string in = dir.File("in.bmp");
  ASSERT_TRUE(WriteBmpCopy(in, picture.get()));
  // The extension counts in either case, and a name without one gets a BMP.
  for (const char* name : {"x.png", "x.PNG", "x.bmp", "x"}) {
    SCOPED_TRACE(name);
    const BatchResult result = RunBatch(dir, {in, dir.File(name), "dither", "1"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::uint8_t> bytes = TempDir::Read(dir.File(name));
    const bool png =
        std::string(name).find("png") != std::string::npos || std::string(name).find("PNG") != std::string::npos;
    // Guards the access to bytes[0] below, which would be undefined for an empty file.
    ASSERT_GE(bytes.size(), 2u);
    // 0x89 is the first byte of the PNG signature, and a BMP file starts with the letters BM.
    EXPECT_EQ(bytes[0], png ? 0x89 : 'B');
    std::filesystem::remove(dir.File(name));
  }
  // The last extension decides, so x.bmp.txt is refused although .bmp is in the name; x.pn shows
  // that a mere beginning of .png is not enough.
  for (const char* name : {"x.jpg", "x.bmp.txt", "x.pn"}) {
    SCOPED_TRACE(name);
    const BatchResult result = RunBatch(dir, {in, dir.File(name), "invert"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("must end in .bmp or .png"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File(name)));
  }
}

// Damaged and oversized PNG files are refused with libpng's reason.
TEST_F(BatchPngTest, ADamagedOrTooLargePngIsRefusedWithAReason) {
  // One pixel wider than allowed but otherwise well formed, so the size is what gets it refused. A
  // single row keeps the file small.
  PngLayout wide;
  wide.width = kMaxImageWidth + 1;
  wide.height = 1;
  wide.colourType = PNG_COLOR_TYPE_GRAY;
  wide.samples = [](int, int) { return std::vector<unsigned>{0}; };
  ASSERT_TRUE(WriteTestPng(dir.File("wide.png"), wide));
  PngLayout small = wide;
  small.width = kWidth;
  ASSERT_TRUE(WriteTestPng(dir.File("small.png"), small));
  std::vector<std::uint8_t> bytes = TempDir::Read(dir.File("small.png"));
  // The closing IEND chunk takes 12 bytes and the checksum of the chunk before it 4, so the cut
  // also takes the last 4 bytes of that chunk's data.
  bytes.resize(bytes.size() - 20);  // cut inside the pixel data
  dir.Write("cut.png", bytes);
  for (const char* name : {"wide.png", "cut.png"}) {
    SCOPED_TRACE(name);
    const BatchResult result = RunBatch(dir, {dir.File(name), dir.File("out.bmp"), "invert"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("damaged or refused PNG file ("), std::string::npos) << result.err;
    // A single newline means that libpng's own messages do not add lines to the tool's one.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.bmp")));
  }
}

}  // namespace
}  // namespace kavora::testing
