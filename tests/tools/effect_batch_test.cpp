// kavora-batch end to end for the tone-table, gradient, composite and
// distribution rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>

#include "batch_runner.h"
#include "bmp_files.h"
#include "ops/composite/composite_region.h"
#include "ops/composite/gradient_region.h"
#include "ops/composite/mask_composite.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "ops/panel_math/apply_tone_table.h"
#include "ops/panel_math/rgb_distribution.h"
#include "ops/panel_math/tone_curve.h"
#include "ops/panel_math/ysh_distribution.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

// Size of in.bmp. The off-image regions and the pixel counts in the tests below are chosen against
// 9 by 6, so changing either number means working those out again.
constexpr int kWidth = 9;
constexpr int kHeight = 6;

// Writes a copy of image as a BMP file in the folder.
std::string WriteFixture(const TempDir& dir, const char* name, ImageBlock image) {
  // The write is checked with EXPECT, not ASSERT, because ASSERT needs a function returning void;
  // a failed write marks the test failed but still hands back the path.
  const std::string file = dir.File(name);
  EXPECT_TRUE(WriteBmpCopy(file, image));
  return file;
}

// Fixture that puts three input pictures in a folder of its own. GoogleTest builds a new fixture
// object for each test, so out.bmp does not exist when a test starts, which the refusal test
// relies on.
class EffectBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives the same pictures on every run. Both random images draw from this one
    // generator, so swapping the two calls or adding one between them changes the pixels.
    std::mt19937 random(123);
    OwnedImage image(MakeRandomImage(kWidth, kHeight, random));
    // Narrower but taller than the input (5 by 8 against 9 by 6), so the two sizes differ in both
    // directions when they are combined.
    OwnedImage second(MakeRandomImage(5, 8, random));
    // A bright block at columns 2 to 4, from row 1 down to the last row, on a dark ground, which
    // gives the relief rows edges to work on.
    OwnedImage mask(MakeImage(6, 6, [](int x, int y) {
      return x >= 2 && y >= 1 && x < 5 ? MakeColour(200, 180, 40) : MakeColour(30, 30, 30);
    }));
    input = WriteFixture(dir, "in.bmp", image.get());
    secondFile = WriteFixture(dir, "second.bmp", second.get());
    maskFile = WriteFixture(dir, "mask.bmp", mask.get());
    output = dir.File("out.bmp");
  }

  // IN and OUT come first, then the words, so options such as --region follow the two file names.
  // Tests that need another OUT, or none, call RunBatch directly.
  BatchResult Run(const std::vector<std::string>& words) {
    std::vector<std::string> args = {input, output};
    args.insert(args.end(), words.begin(), words.end());
    return RunBatch(dir, args);
  }

  TempDir dir;
  std::string input;
  std::string secondFile;
  std::string maskFile;
  std::string output;
};

// The operation applied in the process to the region of the input image
// (the whole image when the region is empty).
using Apply = std::function<void(const ImageRegion& region)>;

GammaTableRecord CurveRecord(std::int16_t kind, std::int16_t strength, std::int16_t black, std::int16_t white) {
  ToneCurveState state;
  GammaTableRecord record;
  // The order matters: state is set up here first, then the three settings are put in, and
  // RecomputeToneCurve works with them. Settings made before this call would not be sure to
  // survive it.
  BuildToneCurve(state, kind, record);
  state.curveStrength = strength;
  state.blackLevel = black;
  state.whiteLevel = white;
  RecomputeToneCurve(state, kind, record);
  return record;
}

GammaTableRecord GammaRecord(std::int16_t gamma100) {
  GammaTableRecord record;
  EXPECT_EQ(D_GETGAMMATB(gamma100, &record), 1);
  return record;
}

// The second image (or mask) file as the source of a composite.
template <typename Combine>
Apply WithSecond(const std::string* file, Combine combine) {
  // Captures the pointer, not the path, so the string must outlive the returned function; the
  // callers pass fixture members. The file is read afresh on each call, and source refers to an
  // image that is freed when the call ends, so combine must not keep it.
  return [file, combine](const ImageRegion& region) {
    OwnedImage second(ReadBmp(*file));
    const ImageRegion source = SecondImageSource(second.get(), region);
    combine(region, source);
  };
}

// Runs each row through the tool and again through the library in this process, then compares the
// two pictures. This shows that arguments and region reach the library correctly, not that the
// library's own results are right.
TEST_F(EffectBatchTest, RowsWriteWhatTheLibraryComputes) {
  // The image field stays 0 in these three regions; the loop sets it on a copy once the expected
  // image has been read.
  const ImageRegion all{0, 0, 0, kWidth, kHeight};
  const ImageRegion part{0, 5, -2, 7, 5};  // reaches past the top and right edges
  const ImageRegion inner{0, 1, 1, 4, 7};  // taller than the mask's flat part
  struct Case {
    std::vector<std::string> words;
    ImageRegion region;
    Apply apply;
  } cases[] = {
      {{"gamma", "200"}, all, [](auto& r) { ApplyToneTable(r, GammaRecord(200)); }},
      {{"--region", "5,-2,7,5", "gamma", "35"}, part, [](auto& r) { ApplyToneTable(r, GammaRecord(35)); }},
      {{"curve", "2", "50", "0", "255"}, all, [](auto& r) { ApplyToneTable(r, CurveRecord(2, 50, 0, 255)); }},
      {{"--region", "5,-2,7,5", "curve", "3", "140", "12", "230"},
       part,
       [](auto& r) { ApplyToneTable(r, CurveRecord(3, 140, 12, 230)); }},
      {{"curve", "1", "100", "10", "245"}, all, [](auto& r) { ApplyToneTable(r, CurveRecord(1, 100, 10, 245)); }},
      {{"--region", "5,-2,7,5", "gradient", "1"}, part, [](auto& r) { GradientRegion(r, 1); }},
      {{"--region", "1,1,4,7", "gradient", "3"}, inner, [](auto& r) { GradientRegion(r, 3); }},
      {{"blend", secondFile, "30"},
       all,
       WithSecond(&secondFile, [](auto& d, auto& s) { BlendRegion(d, s, kNoPixel, 30); })},
      {{"--region", "5,-2,7,5", "blend", secondFile, "100"},
       part,
       WithSecond(&secondFile, [](auto& d, auto& s) { BlendRegion(d, s, kNoPixel, 100); })},
      {{"average", secondFile}, all, WithSecond(&secondFile, [](auto& d, auto& s) { AverageRegion(d, s); })},
      {{"--region", "1,1,4,7", "relief-sharp", maskFile},
       inner,
       WithSecond(&maskFile, [](auto& d, auto& s) { MaskComposite(d, s, MaskRelief::kSharp); })},
      {{"relief-soft", maskFile},
       all,
       WithSecond(&maskFile, [](auto& d, auto& s) { MaskComposite(d, s, MaskRelief::kSoft); })},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Only the last part of each word is kept, so the trace shows second.bmp without its temporary
    // folder; plain words such as 30 pass through unchanged.
    for (const std::string& w : c.words) joined += std::filesystem::path(w).filename().string() + " ";
    SCOPED_TRACE(joined);
    const BatchResult result = Run(c.words);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Read again from the file for each case, so one operation's changes do not carry over into
    // the next.
    OwnedImage expected(ReadBmp(input));
    ImageRegion region = c.region;
    region.image = expected.get();
    c.apply(region);
    const std::vector<std::int32_t> pixels = BmpFilePixels(output);
    // Compares the whole picture, not just the region, so a pixel changed outside the region fails
    // too.
    EXPECT_EQ(pixels, PixelsOf(expected.get()));
    EXPECT_NE(pixels, BmpFilePixels(input));  // the row really changed something
  }
}

// Status 1 goes with values that parse but that the operation refuses, such as gamma 301 or blend
// 101; status 2 goes with bad arguments, wrong counts, a missing region and unreadable files.
TEST_F(EffectBatchTest, RefusalsAndBadArgumentsWriteNothing) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string message;
  } cases[] = {
      {{"gamma", "100"}, 1, "gamma refused"},
      {{"gamma", "9"}, 1, "gamma refused"},
      {{"gamma", "301"}, 1, "gamma refused"},
      {{"gamma", "2.0"}, 2, "bad argument G100"},
      {{"gamma"}, 2, "gamma takes 1 argument, got 0"},
      {{"curve", "4", "100", "0", "255"}, 2, "bad argument KIND"},
      {{"curve", "2", "100", "256", "255"}, 2, "bad argument BLACK"},
      {{"curve", "2", "100", "0", "-1"}, 2, "bad argument WHITE"},
      {{"curve", "2", "100", "0"}, 2, "curve takes 4 arguments, got 3"},
      {{"gradient", "1"}, 2, "gradient requires --region"},
      {{"--region", "0,0,3,3", "gradient", "4"}, 2, "bad argument G"},
      {{"blend", secondFile, "101"}, 1, "blend refused"},
      {{"blend", secondFile, "-1"}, 1, "blend refused"},
      {{"blend", secondFile, "half"}, 2, "bad argument PERCENT"},
      {{"blend", dir.File("missing.bmp"), "50"},
       2,
       "cannot read '" + dir.File("missing.bmp") + "': No such file or directory"},
      {{"average", input, input}, 2, "average takes 1 argument, got 2"},
      {{"relief-sharp", dir.File("missing.bmp")}, 2, "cannot read '" + dir.File("missing.bmp") + "': No such"},
      {{"relief-soft", output}, 2, "cannot read '" + output + "': No such"},
      {{"histogram", "x"}, 2, "histogram takes 0 arguments, got 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchResult result = Run(c.words);
    EXPECT_EQ(result.exitStatus, c.status);
    // The expected text may be just the start of the message, as in the cases that end at "No
    // such". The count below then requires the error to be exactly one line.
    EXPECT_NE(result.err.find("kavora-batch: " + c.message), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Checked after every case because the relief-soft case names this same path as its mask and
    // expects it to be missing.
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// The printed table of the given name, as numbers.
std::vector<long long> PrintedTable(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    // The whole first word must match, so "hue" does not pick up the "hue-colour" line, nor
    // "luminance" the "ysh-luminance" one.
    if (first != name) continue;
    std::vector<long long> values;
    for (long long v = 0; words >> v;) values.push_back(v);
    return values;
  }
  return {};
}

template <typename Value>
std::vector<long long> AsVector(const Value* values, int count) {
  // Widens the counts to the type PrintedTable returns so the vectors compare directly; count must
  // not exceed the array's length.
  return std::vector<long long>(values, values + count);
}

TEST_F(EffectBatchTest, HistogramPrintsTheDistributionsOfTheRegion) {
  // The first entry is spelled out as a vector because the type of the list is deduced from it;
  // the empty one stands for the whole image.
  for (const std::vector<std::string>& region : {std::vector<std::string>{}, {"--region", "5,-2,7,5"}}) {
    std::vector<std::string> words = region;
    words.push_back("histogram");
    const BatchResult result = RunBatch(dir, [&] {
      // With "-" as OUT the tables are read from the tool's standard output.
      std::vector<std::string> args = {input, "-"};
      args.insert(args.end(), words.begin(), words.end());
      return args;
    }());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // One line for each of the eight tables compared below.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 8);
    OwnedImage image(ReadBmp(input));
    const ImageRegion r =
        region.empty() ? ImageRegion{image.get(), 0, 0, kWidth, kHeight} : ImageRegion{image.get(), 5, -2, 7, 5};
    RgbDistribution rgb;
    YshDistribution ysh;
    ASSERT_EQ(ComputeRgbDistribution(r, rgb), 1);
    ASSERT_EQ(ComputeYshDistribution(r, ysh), 1);
    EXPECT_EQ(PrintedTable(result.out, "red"), AsVector(rgb.red, 256));
    EXPECT_EQ(PrintedTable(result.out, "green"), AsVector(rgb.green, 256));
    EXPECT_EQ(PrintedTable(result.out, "blue"), AsVector(rgb.blue, 256));
    EXPECT_EQ(PrintedTable(result.out, "luminance"), AsVector(rgb.luminance, 256));
    EXPECT_EQ(PrintedTable(result.out, "ysh-luminance"), AsVector(ysh.luminance, 256));
    EXPECT_EQ(PrintedTable(result.out, "saturation"), AsVector(ysh.saturation, 256));
    EXPECT_EQ(PrintedTable(result.out, "hue"), AsVector(ysh.hue, 360));
    EXPECT_EQ(PrintedTable(result.out, "hue-colour"), AsVector(ysh.hueColour, 360));
    const std::vector<long long> red = PrintedTable(result.out, "red");
    const long long counted = std::accumulate(red.begin(), red.end(), 0LL);
    // A check that does not depend on the library: each pixel falls in one red bin. The region
    // spans columns 5 to 11 and rows -2 to 2, of which columns 5 to 8 and rows 0 to 2 lie in the
    // image, so 12 pixels count; without a region it is 54.
    EXPECT_EQ(counted, region.empty() ? kWidth * kHeight : 4 * 3);
    EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
  }
}

// Fixed bins instead of a comparison with the library. All 6 pixels of the 2 by 3 image share one
// colour, so each bin named here holds 6; luminance is 30 · 255 / 100 = 76.5, cut to 76.
TEST_F(EffectBatchTest, HistogramOfPureRedCountsItsBins) {
  OwnedImage red(MakeUniformImage(2, 3, MakeColour(255, 0, 0)));
  const std::string file = WriteFixture(dir, "red.bmp", red.get());
  const BatchResult result = RunBatch(dir, {file, "-", "histogram"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(PrintedTable(result.out, "red")[255], 6);
  EXPECT_EQ(PrintedTable(result.out, "green")[0], 6);
  EXPECT_EQ(PrintedTable(result.out, "luminance")[76], 6);
  EXPECT_EQ(PrintedTable(result.out, "saturation")[194], 6);
  EXPECT_EQ(PrintedTable(result.out, "hue")[113], 6);
}

TEST_F(EffectBatchTest, HelpListsTheRows) {
  const BatchResult result = RunBatch(dir, {"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  for (const char* name :
       {"gamma", "curve", "gradient", "blend", "average", "relief-sharp", "relief-soft", "histogram"}) {
    // The spaces on both sides make the name match as a whole word, so a longer name that merely
    // contains it does not count.
    EXPECT_NE(result.out.find(std::string("  ") + name + " "), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kavora::testing
