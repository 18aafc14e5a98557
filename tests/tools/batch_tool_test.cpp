/*
 * Runs the kavora-batch program as a separate process on a small random picture and checks its
 * exit status, its messages and the files it leaves. The fixture writes in.bmp afresh for each
 * test; RunBatch starts the tool, waits for it and returns the captured output. Successful results
 * are compared with the same operation called directly in the test process, pixel by pixel.
 * Failures must give status 2 for bad arguments or files and 1 when an operation refuses its work,
 * with a one-line message and no output file. Help texts, 16-bit pictures and FIFOs given as input
 * are checked as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>

#include "batch_runner.h"
#include "bmp_files.h"
#include "ops/apply_filter.h"
#include "ops/copy_region.h"
#include "ops/dither_region.h"
#include "ops/point_operations.h"
#include "ops/rgb_tone.h"
#include "ops/scale_image.h"
#include "ops/ysh_tone.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

// googletest builds a new fixture for each test, so files left by one test are not seen by
// another.
class BatchToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives the same picture in each test, which makes a failure repeatable.
    std::mt19937 random(77);
    OwnedImage image(MakeRandomImage(kWidth, kHeight, random));
    input = dir.File("in.bmp");
    ASSERT_TRUE(WriteBmpCopy(input, image.get()));
    output = dir.File("out.bmp");
  }
  // Files in the folder other than the input (temporary files must not stay).
  std::vector<std::string> StrayFiles() {
    // RunBatch deletes its stdout.txt and stderr.txt before it returns, so after a run they do not
    // count as strays.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "in.bmp" && e.path().filename() != "out.bmp") names.push_back(e.path().filename());
    return names;
  }
  // Odd sizes give the mirrors a middle row and column. At 24 bits a pixel a row takes 21 bytes,
  // so the BMP rows also need 3 bytes of padding.
  static constexpr int kWidth = 7;
  static constexpr int kHeight = 5;
  GuardRecorder rec;
  TempDir dir;
  std::string input;
  std::string output;
};

// Each row: the tool's words after OUT, and the same operation applied in
// the process to a copy of the input; the written file must hold the same
// pixels.
TEST_F(BatchToolTest, EveryOperationWritesWhatTheLibraryComputes) {
  using Apply = std::function<ImageBlock(ImageBlock)>;
  // Turns an operation that changes a region in place into an Apply. The region is captured
  // without an image; each call copies it and fills in the image it was given, then hands that
  // same image back to the caller.
  auto onRegion = [](ImageRegion r, std::function<void(const ImageRegion&)> f) {
    return Apply([r, f](ImageBlock image) {
      ImageRegion region = r;
      region.image = image;
      f(region);
      return image;
    });
  };
  // The image member stays 0 here because onRegion sets it for each call.
  ImageRegion all{0, 0, 0, kWidth, kHeight};
  // It spans columns 4 to 9 and rows -1 to 2; of these, columns 4 to 6 and rows 0 to 2 lie in the
  // 7 x 5 picture. The tool and the library must clip it alike.
  ImageRegion part{0, 4, -1, 6, 4};  // reaches past the top and right edges
  // For operations that write into a second image: the destination is the first argument of
  // resize. The input is freed here and the new image returned, so the caller still has exactly
  // one image to free.
  auto resized = [](std::int16_t w, std::int16_t h, int (*resize)(ImageBlock, ImageBlock)) {
    return Apply([=](ImageBlock image) {
      ImageBlock out = CreateImage(w, h);
      resize(out, image);
      GmemFree(image);
      return out;
    });
  };
  // These numbers repeat the words of the "custom" row below, and the two must be kept equal.
  FilterMatrix custom =
      MakeFilter5({0, 0, 1, 0, 0, 0, 2, 0, 2, 0, 1, 0, -3, 0, 1, 0, 2, 0, 2, 0, 0, 0, 1, 0, 0}, 5, 20);
  // The rows for dither 1 and 8 return the image as it is: these modes must leave the picture
  // unchanged.
  struct Case {
    std::vector<std::string> words;
    Apply apply;
  } cases[] = {
      {{"invert"}, onRegion(all, [](auto& r) { InvertRegion(r); })},
      {{"--region", "4,-1,6,4", "invert"}, onRegion(part, [](auto& r) { InvertRegion(r); })},
      {{"gray"}, onRegion(all, [](auto& r) { GrayRegion(r); })},
      {{"mirror-x"},
       [](ImageBlock i) {
         // Without --region the expected picture comes from the whole-image function, with it from
         // MirrorXRegion, so both entry points are compared with the tool.
         MirrorXImage(i);
         return i;
       }},
      {{"--region", "4,-1,6,4", "mirror-x"}, onRegion(part, [](auto& r) { MirrorXRegion(r); })},
      {{"mirror-y"},
       [](ImageBlock i) {
         MirrorYImage(i);
         return i;
       }},
      {{"--region", "4,-1,6,4", "mirror-y"}, onRegion(part, [](auto& r) { MirrorYRegion(r); })},
      {{"filter", "6"}, onRegion(all, [](auto& r) { ApplyFixedFilter(r, 6); })},
      {{"--region", "4,-1,6,4", "filter", "7"}, onRegion(part, [](auto& r) { ApplyFixedFilter(r, 7); })},
      {{"custom", "0,0,1,0,0,0,2,0,2,0,1,0,-3,0,1,0,2,0,2,0,0,0,1,0,0", "5", "20"},
       onRegion(all,
                [custom](auto& r) {
                  // A captured value is const inside the lambda, so ApplyFilter gets a local copy
                  // that it may take by non-const reference.
                  FilterMatrix f = custom;
                  ApplyFilter(r, f);
                })},
      {{"rgb", "1", "30", "-40", "0"}, onRegion(all, [](auto& r) { RgbAdd(r, 30, -40, 0); })},
      {{"rgb", "2", "150", "50", "100"}, onRegion(all, [](auto& r) { RgbMultiply1(r, 150, 50, 100); })},
      {{"--region", "4,-1,6,4", "rgb", "3", "75", "25", "50"},
       onRegion(part, [](auto& r) { RgbMultiply2(r, 75, 25, 50); })},
      {{"ysh", "120", "60", "-45"}, onRegion(all, [](auto& r) { YshTone(r, 120, 60, -45); })},
      {{"dither", "5"}, onRegion(all, [](auto& r) { DitherRegion(r, *BuiltInDitherPattern(5)); })},
      {{"dither", "1"}, [](ImageBlock i) { return i; }},
      {{"dither", "8"}, [](ImageBlock i) { return i; }},
      {{"--region", "2,1,9,9", "crop"},
       [](ImageBlock i) {
         // The region starts at (2, 1) and is larger than what remains: the source has just 5
         // columns and 4 rows there. The result must still be 9 x 9.
         ImageBlock out = CreateImage(9, 9);
         CopyRegion({out, 0, 0, 0, 0}, {i, 2, 1, 9, 9});
         GmemFree(i);
         return out;
       }},
      {{"scale", "15", "4"}, resized(15, 4, ScaleImage)},
      {{"reduce-and", "3", "2"}, resized(3, 2, ReduceAnd)},
      {{"reduce-fade", "3", "2"}, resized(3, 2, ReduceFadeOr)},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& w : c.words) joined += w + " ";
    SCOPED_TRACE(joined);
    std::vector<std::string> args = {input, output};
    args.insert(args.end(), c.words.begin(), c.words.end());
    BatchResult result = RunBatch(dir, args);
    // A failure must end the test here, since out.bmp would still hold the result of the row
    // before.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The input is read again for each row because apply changes or frees the image it gets.
    // OwnedImage takes over the image that apply returns.
    OwnedImage expected(c.apply(ReadBmp(input)));
    std::int16_t w = 0, h = 0, ew = 0, eh = 0;
    std::vector<std::int32_t> pixels = BmpFilePixels(output, w, h);
    GetImageSize(expected.get(), ew, eh);
    // The sizes are compared on their own because the pixel lists do not show the shape: 3 x 2 and
    // 2 x 3 pictures both have six pixels.
    EXPECT_EQ(w, ew);
    EXPECT_EQ(h, eh);
    EXPECT_EQ(pixels, PixelsOf(expected.get()));
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
  }
}

TEST_F(BatchToolTest, FailuresExitWithStatusAndMessageAndWriteNothing) {
  // A valid file with its second signature byte changed from M to X, so it is recognised as
  // neither format.
  std::vector<std::uint8_t> bmx = TempDir::Read(input);
  bmx[1] = 'X';
  std::string refusedFile = dir.Write("bx.bmp", bmx);
  // Files the BMP reader refuses, each by one rule.
  auto refused = [&](const char* name, int field, std::uint32_t value) {
    // Copies the valid input and overwrites four bytes from offset field, lowest byte first as BMP
    // stores numbers. For example, 0x10007 becomes 07 00 01 00, and the two-byte depth at that
    // offset reads 7.
    std::vector<std::uint8_t> bytes = TempDir::Read(input);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<std::size_t>(field + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return dir.Write(name, bytes);
  };
  const std::string sevenBits = refused("seven.bmp", kBitsPerPixelField, 0x10007);
  // The header alone claims 9000 pixels, above the limit of 8192; the file does not grow.
  const std::string wide = refused("wide.bmp", kWidthField, 9000);
  // The compression field follows the two-byte depth, hence the + 2; the value 4 stands for JPEG
  // in a BMP header.
  const std::string jpeg = refused("jpeg.bmp", kBitsPerPixelField + 2, 4);
  // The status separates two stages. "scale 0 4" fails while the arguments are read and gives 2;
  // "scale 9000 2" has well-formed arguments that the operation itself turns down, which gives 1.
  // The same goes for mirroring a region of a single row or column.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{input, output}, 2, "too few arguments"},
      {{dir.File("missing.bmp"), output, "invert"},
       2,
       "cannot read '" + dir.File("missing.bmp") + "': No such file or directory"},
      {{dir.path(), output, "invert"}, 2, "cannot read '" + dir.path() + "': not a regular file"},
      {{refusedFile, output, "invert"}, 2, "cannot read '" + refusedFile + "': neither a BMP nor a PNG file"},
      {{sevenBits, output, "invert"},
       2,
       "cannot read '" + sevenBits + "': refused BMP file: 7 bits per pixel are not read (4, 8, 16, 24 or 32)"},
      {{wide, output, "invert"}, 2, "cannot read '" + wide + "': refused BMP file: larger than 8192 × 2560 pixels"},
      {{jpeg, output, "invert"}, 2, "cannot read '" + jpeg + "': refused BMP file: compression JPEG is not read"},
      {{input, output, "sharpen"}, 2, "unknown operation 'sharpen'"},
      {{input, output, "filter", "8"}, 2, "bad argument K"},
      {{input, output, "filter"}, 2, "filter takes 1 argument, got 0"},
      {{input, output, "invert", "1"}, 2, "invert takes 0 arguments"},
      {{input, output, "rgb", "4", "1", "1", "1"}, 2, "bad argument MODE"},
      {{input, output, "rgb", "1", "1", "x", "1"}, 2, "bad argument G"},
      {{input, output, "ysh", "100", "100", "99999"}, 2, "bad argument HUE"},
      {{input, output, "custom", "1,2,3", "1", "0"}, 2, "bad argument C1,...,C25"},
      {{input, output, "dither", "0"}, 2, "bad argument MODE"},
      {{input, output, "crop"}, 2, "crop requires --region"},
      {{input, output, "--region", "1,2,3", "invert"}, 2, "bad argument --region"},
      {{input, output, "--region", "1,2,-3,4", "invert"}, 2, "bad argument --region"},
      {{input, output, "scale", "0", "4"}, 2, "bad argument W"},
      {{input, output, "custom", "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0", "0", "0"}, 1, "custom refused"},
      {{input, output, "custom", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "1", "0"}, 1, "custom refused"},
      {{input, output, "--region", "0,0,7,1", "mirror-x"}, 1, "mirror-x refused"},
      {{input, output, "--region", "0,0,1,5", "mirror-y"}, 1, "mirror-y refused"},
      {{input, output, "scale", "9000", "2"}, 1, "scale refused"},
      {{input, output, "--region", "0,0,0,3", "crop"}, 1, "crop refused"},
      {{input, dir.File("no/such/folder/out.bmp"), "invert"}, 2, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    BatchResult result = RunBatch(dir, c.args);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_NE(result.err.find(std::string("kavora-batch: ") + c.message), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // No row succeeds and the folder is new, so any out.bmp found here was written by a failed
    // run.
    EXPECT_FALSE(std::filesystem::exists(output));
    std::vector<std::string> stray = StrayFiles();
    // The damaged inputs were made by this test in the same folder and would otherwise be reported
    // as strays.
    for (const char* fixture : {"bx.bmp", "seven.bmp", "wide.bmp", "jpeg.bmp"})
      stray.erase(std::remove(stray.begin(), stray.end(), fixture), stray.end());
    EXPECT_EQ(stray, std::vector<std::string>{});
  }
}

// A 16-bit BMP is read at its depth, where the operations see no pixels:
// each would write the picture back unchanged (or black) and say done.
TEST_F(BatchToolTest, ASixteenBitPictureIsRefusedByEveryOperation) {
  BmpFields fields;
  fields.width = 2;
  fields.bitsPerPixel = 16;
  // One row of two pixels, stored lowest byte first: 0x7C1F and 0x03E0. Its four bytes already
  // fill the multiple of four that a BMP row needs.
  fields.rows = {{0x1F, 0x7C, 0xE0, 0x03}};
  const std::string picture = dir.Write("p16.bmp", BuildBmp(fields));
  const std::string png = dir.File("out.png");
  // operation is kept apart from args because its place among the words varies: behind --region
  // for crop, behind "-" for histogram. The message has to start with it.
  struct Run {
    std::string operation;
    std::vector<std::string> args;
  } runs[] = {
      {"invert", {picture, output, "invert"}},
      {"mirror-x", {picture, output, "mirror-x"}},
      {"dither", {picture, output, "dither", "1"}},
      {"crop", {picture, output, "--region", "0,0,1,1", "crop"}},
      {"scale", {picture, output, "scale", "4", "2"}},
      {"gamma", {picture, output, "gamma", "200"}},
      {"blend", {picture, output, "blend", input, "50"}},
      {"histogram", {picture, "-", "histogram"}},
      {"gray", {picture, png, "gray"}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.operation);
    const BatchResult result = RunBatch(dir, run.args);
    // Status 1, not 2: the file itself can be read, and it is the operation that refuses.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "kavora-batch: " + run.operation +
                              " refused: a 16-bit picture has no pixels the operations work on (24-bit only)\n");
    // This matters most for histogram, whose OUT is standard output: not even a part of the result
    // may appear.
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

TEST_F(BatchToolTest, FailedRunLeavesAnExistingOutputUntouched) {
  std::vector<std::uint8_t> before = {1, 2, 3};
  dir.Write("out.bmp", before);
  // K = 0 is a bad argument, so the run ends with status 2 and the three old bytes must survive.
  EXPECT_EQ(RunBatch(dir, {input, output, "filter", "0"}).exitStatus, 2);
  EXPECT_EQ(TempDir::Read(output), before);
  // The same existing file must not stop a valid run; this shows that it was the failure that kept
  // it unchanged above.
  EXPECT_EQ(RunBatch(dir, {input, output, "invert"}).exitStatus, 0);
  EXPECT_NE(TempDir::Read(output), before);
  EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
}

TEST_F(BatchToolTest, HelpListsEveryOperation) {
  BatchResult result = RunBatch(dir, {"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  // Each name is searched with two spaces before it and one behind, as it stands in the list of
  // operations, so a mention inside running text is less likely to match.
  for (const char* name : {"invert", "gray", "mirror-x", "mirror-y", "filter", "custom", "rgb", "ysh", "dither",
                           "crop", "scale", "reduce-and", "reduce-fade"})
    EXPECT_NE(result.out.find(std::string("  ") + name + " "), std::string::npos) << name;
  // Which way the mirrors flip, what the reductions do, how sizes round,
  // and what becomes of a PNG's alpha: each said in its line.
  for (const char* line : {"  mirror-x     flips top and bottom (鏡像(x): the rows exchange places)\n",
                           "  mirror-y     flips left and right (鏡像(y): the columns exchange places)\n",
                           "  reduce-and   SIZE: each new pixel the bitwise AND of the old pixels falling on it",
                           "  reduce-fade  SIZE: each old pixel falling on a new one fades it to 80 % and ORs its",
                           "rounded to the nearest pixel, halves up", "alpha channel is composited over black"})
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
}

// In English the help names the menu items in English too.
TEST_F(BatchToolTest, HelpInEnglishHasNoJapanese) {
  BatchResult result = RunBatch(dir, {"--lang", "en", "--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.out.find("  mirror-x     flips top and bottom (Mirror (x): the rows exchange places)\n"),
            std::string::npos);
  // This word stands in the mirror lines of the help without --lang, as the test above requires,
  // so finding it here would mean that an untranslated line remained.
  EXPECT_EQ(result.out.find("鏡像"), std::string::npos);
  EXPECT_EQ(result.err, "");
}

using BatchToolWithFifos = BatchToolTest;

// Opening a FIFO to read normally blocks until a writer opens it, and there is none here. RunBatch
// waits without a time limit, so a tool that opened it that way would hang the test instead of
// failing it.
TEST_F(BatchToolWithFifos, AFifoOrALinkToOneIsRefusedAtOnce) {
  const std::string pipe = dir.File("pipe.bmp");
  const std::string link = dir.File("to-pipe.bmp");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink(pipe, link);
  for (const std::string& fifo : {pipe, link}) {
    SCOPED_TRACE(fifo);
    // The FIFO is given once as IN and once as the second picture of blend, since both files must
    // pass the same check.
    for (const std::vector<std::string>& args : {std::vector<std::string>{fifo, output, "invert"},
                                                 std::vector<std::string>{input, output, "blend", fifo, "50"}}) {
      BatchResult result = RunBatch(dir, args);
      EXPECT_EQ(result.exitStatus, 2);
      // The message names the path as it was given, so for the link it shows the link and not the
      // FIFO behind it.
      EXPECT_EQ(result.err, "kavora-batch: cannot read '" + fifo + "': not a regular file\n");
      EXPECT_FALSE(std::filesystem::exists(output));
    }
  }
}

}  // namespace
}  // namespace kavora::testing
