// kavora-batch's command line as its users write it: --version, options
// anywhere and "--" ending them, "-" reading standard input, sizes in
// percent and with the aspect ratio kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "batch_runner.h"
#include "bmp_files.h"
#include "ops/point_operations.h"
#include "ops/scale_image.h"
#include "png_fixture.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

// Odd sides make the rounding visible: half of 7 x 5 is 3.5 x 2.5, expected as 4 x 3.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

class BatchCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed, so each run works on the same pixels.
    std::mt19937 random(19);
    picture = MakeRandomImage(kWidth, kHeight, random);
    ASSERT_TRUE(WriteBmpCopy(input, picture));
  }
  void TearDown() override { GmemFree(picture); }
  // The picture inverted inside the region, computed here.
  std::vector<std::int32_t> Inverted(ImageRegion region) {
    // Works on a duplicate, so the picture stays as it was written to the input file. The region's
    // own image field is overwritten, which is why callers pass 0 there.
    OwnedImage copy(DuplicateImage(picture));
    region.image = copy.get();
    InvertRegion(region);
    return PixelsOf(copy.get());
  }

  GuardRecorder rec;
  // Must stay declared before input and output, whose initialisers call dir.File().
  TempDir dir;
  ImageBlock picture = 0;
  std::string input = dir.File("in.bmp");
  std::string output = dir.File("out.bmp");
};

TEST_F(BatchCommandLineTest, VersionIsTheProjectVersion) {
  // The second form has an input but neither output nor operation: --version is answered before
  // missing operands matter.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--version"}, {input, "--version"}}) {
    const BatchResult result = RunBatch(dir, words);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, std::string("kavora-batch ") + KAVORA_PROJECT_VERSION + "\n");
    EXPECT_EQ(result.err, "");
  }
}

// Every placement of --region gives the same result; "--" makes the words
// after it operands even when they look like options.
TEST_F(BatchCommandLineTest, OptionsStandAnywhereAndDoubleDashEndsThem) {
  // The region starts at (1, 1) and is 3 wide and 2 high, the same numbers as --region 1,1,3,2.
  const std::vector<std::int32_t> expected = Inverted({0, 1, 1, 3, 2});
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--region", "1,1,3,2", input, output, "invert"},
        {input, "--region=1,1,3,2", output, "invert"},
        {input, output, "invert", "--region", "1,1,3,2"},
        {input, output, "--region", "1,1,3,2", "--", "invert"}}) {
    SCOPED_TRACE(words[0] + " " + words[1]);
    const BatchResult result = RunBatch(dir, words);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(BmpFilePixels(output), expected);
    // Removed so that the next run cannot pass on this run's file, and so that the refusals below
    // can check that no output appears.
    std::filesystem::remove(output);
  }
  // After "--" the words --region and 1,1,3,2 count as two arguments of invert, which takes none.
  // An unknown option is named without its "=1" part.
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } refused[] = {
      {{input, output, "--", "invert", "--region", "1,1,3,2"}, "invert takes 0 arguments, got 2"},
      {{input, output, "invert", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{input, output, "invert", "--frobnicate=1"}, "unknown option '--frobnicate'"},
      {{input, output, "invert", "--region"}, "--region wants a value"},
      {{input, output, "invert", "--version=2"}, "--version takes no value"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    const BatchResult result = RunBatch(dir, c.words);
    EXPECT_EQ(result.exitStatus, 2);
    // Among these messages, those ending in a quote are the unknown options, and they alone carry
    // the hint to --help.
    EXPECT_EQ(result.err, "kavora-batch: " + c.message + (c.message.ends_with("'") ? " (try --help)\n" : "\n"));
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// Negative numbers are operands, not options.
TEST_F(BatchCommandLineTest, NegativeNumbersAfterTheOperationAreArguments) {
  // Checks that the words are accepted and a readable picture is written; the pixel values are not
  // compared.
  const BatchResult result = RunBatch(dir, {input, output, "rgb", "1", "-10", "-20", "-30"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_FALSE(BmpFilePixels(output).empty());
}

TEST_F(BatchCommandLineTest, DashReadsABmpOrAPngFromStandardInput) {
  const PngLayout layout = RgbLayoutOf(PixelsOf(picture), kWidth, kHeight);
  const std::string png = dir.File("in.png");
  ASSERT_TRUE(WriteTestPng(png, layout));
  for (const std::string& source : {input, png}) {
    SCOPED_TRACE(source);
    // The last argument names the file fed to the tool's standard input. Both formats hold the
    // same pixels, so one expected result serves for both.
    const BatchResult result = RunBatch(dir, {"-", output, "invert"}, source);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(BmpFilePixels(output), Inverted({0, 0, 0, kWidth, kHeight}));
    std::filesystem::remove(output);
  }
}

// Standard input is read up to 64 MiB; a byte more is refused with the
// reason, and so is what is no picture.
TEST_F(BatchCommandLineTest, StandardInputTooLargeOrNoPictureIsRefusedWithTheReason) {
  const std::string large = dir.File("large");
  { std::ofstream(large, std::ios::binary).put('B'); }
  // Extends the one-byte file to 67,108,865 bytes, one above the limit, without the test writing
  // them out; the added bytes read as zeros.
  std::filesystem::resize_file(large, (64u << 20) + 1);
  const std::string text = dir.Write("text", {'h', 'e', 'l', 'l', 'o'});
  struct Case {
    std::string source;
    std::string message;
  } cases[] = {
      {large, "kavora-batch: cannot read standard input: more than 64 MiB, larger than any picture\n"},
      {text, "kavora-batch: cannot read standard input: neither a BMP nor a PNG file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const BatchResult result = RunBatch(dir, {"-", output, "invert"}, c.source);
    EXPECT_EQ(result.exitStatus, 2);
    // rfind from position 0 tests for a prefix, so further text after the message is allowed.
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// The new size of each way of writing it, from 7 x 5; halves round up.
TEST_F(BatchCommandLineTest, SizesInPixelsPercentOrKeepingTheRatio) {
  // One percentage applies to both axes, and a percentage can stand beside a pixel count: "150%"
  // of 7 is 10.5, so 11. A missing side follows the ratio: "10x" gives 5 * 10 / 7 = 7.14, so 7,
  // and "4x" gives 2.86, so 3. No side falls below 1: "1%" of 7 is 0.07 and still gives 1.
  struct Case {
    std::vector<std::string> size;
    std::int16_t width;
    std::int16_t height;
  } cases[] = {
      {{"3", "4"}, 3, 4}, {{"50%"}, 4, 3},   {{"50%", "200%"}, 4, 10}, {{"150%", "3"}, 11, 3}, {{"10x"}, 10, 7},
      {{"x10"}, 14, 10},  {{"20x8"}, 20, 8}, {{"1%"}, 1, 1},           {{"x1"}, 1, 1},         {{"4x"}, 4, 3},
  };
  // The three operations must read sizes alike, so each runs through the whole table.
  for (const char* operation : {"scale", "reduce-and", "reduce-fade"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(operation) + " " + c.size[0]);
      std::vector<std::string> words = {input, output, operation};
      words.insert(words.end(), c.size.begin(), c.size.end());
      const BatchResult result = RunBatch(dir, words);
      ASSERT_EQ(result.exitStatus, 0) << result.err;
      std::int16_t width = 0;
      std::int16_t height = 0;
      BmpFilePixels(output, width, height);
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
      std::filesystem::remove(output);
    }
  }
  // The pixels are those of the resampling to the computed size.
  ASSERT_EQ(RunBatch(dir, {input, output, "scale", "x10"}).exitStatus, 0);
  // "x10" keeps the ratio: 7 * 10 / 5 = 14 wide. ScaleImage takes the destination first and
  // returns 1 when it has worked.
  OwnedImage expected(CreateImage(14, 10));
  ASSERT_EQ(ScaleImage(expected.get(), picture), 1);
  EXPECT_EQ(BmpFilePixels(output), PixelsOf(expected.get()));
}

TEST_F(BatchCommandLineTest, BadSizesAreRefusedWithWhatIsExpected) {
  // Status 2 is for sizes that cannot be read or used as arguments, status 1 for sizes that are
  // understood but that the operation refuses. "32767x" works out at 32767 x 23405; "x32767" would
  // need a width of 45874, more than a 16-bit signed side can hold.
  struct Case {
    std::vector<std::string> size;
    int status;
    std::string message;
  } cases[] = {
      {{"0%"}, 2, "bad argument P: '0%'"},
      {{"50"}, 2, "scale: one argument is P% (both axes), WxH, Wx or xH; got '50'"},
      {{"x"}, 2, "scale: 'x' is none of WxH, Wx, xH (pixels)"},
      {{"10%x"}, 2, "scale: '10%x' is none of WxH, Wx, xH (pixels)"},
      {{"1", "2", "3"}, 2, "scale takes W H, P%, P% Q%, WxH, Wx or xH, got 3 arguments"},
      {{"", "2"}, 2, "bad argument W: ''"},
      {{"32767x"}, 1, "scale refused"},
      {{"x32767"}, 1, "scale refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> words = {input, output, "scale"};
    words.insert(words.end(), c.size.begin(), c.size.end());
    const BatchResult result = RunBatch(dir, words);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.err.rfind("kavora-batch: " + c.message, 0), 0u) << result.err;
    // Holds for both statuses: a refused size leaves no output file, so this loop has nothing to
    // remove between cases.
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
}  // namespace kavora::testing
