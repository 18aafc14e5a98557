// kavora-batch's number lists take exactly their count, and --region only
// where the operation works on a region.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "batch_runner.h"
#include "image/bmp_file.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

// n comma-separated zeros with a one in the middle.
std::string Coefficients(int n) {
  // Coefficients(3) is "0,1,0". For 25 the one has index 12, the centre of a 5 x 5 matrix. It
  // cannot be left out: the tool refuses a matrix of zeros alone, and the run with the right count
  // at the end would fail.
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(i == 0 ? "" : ",") + (i == n / 2 ? "1" : "0");
  return text;
}

TEST(BatchRegionArguments, WrongCountsAndUnusedRegionsAreRefusedAndWriteNothing) {
  GuardRecorder rec;
  TempDir dir;
  std::mt19937 random(3);
  const std::string input = dir.File("in.bmp");
  ASSERT_EQ(WriteBmpFile(input.c_str(), MakeRandomImage(6, 6, random)), 1);
  const std::string output = dir.File("out.bmp");
  // words follow IN and OUT on the command line. Lists with a value too many, one too few and a
  // trailing comma are tried, then operations that take no region.
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--region", "0,0,1,1,999", "invert"}, "bad argument --region"},
      {{"--region", "0,0,1,1,", "invert"}, "bad argument --region"},
      {{"--region", "0,0,1", "invert"}, "bad argument --region"},
      {{"custom", Coefficients(26), "1", "0"}, "bad argument C1,...,C25"},
      {{"custom", Coefficients(25) + ",", "1", "0"}, "bad argument C1,...,C25"},
      {{"custom", Coefficients(24), "1", "0"}, "bad argument C1,...,C25"},
      {{"--region", "0,0,3,3", "scale", "4", "4"}, "scale works on the whole image and takes no --region"},
      {{"--region", "0,0,3,3", "reduce-and", "2", "2"}, "reduce-and works on the whole image and takes no --region"},
      {{"--region", "0,0,3,3", "reduce-fade", "2", "2"}, "reduce-fade works on the whole image and takes no --region"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " " + c.words[1]);
    std::vector<std::string> args = {input, output};
    args.insert(args.end(), c.words.begin(), c.words.end());
    const BatchResult result = RunBatch(dir, args);
    EXPECT_EQ(result.exitStatus, 2);
    // rfind with position 0 can match just at the start, so this demands that the message begins
    // with the tool's name and the expected text.
    EXPECT_EQ(result.err.rfind("kavora-batch: " + c.message, 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // This holds for every row only while the successful runs, which create the same file, come
    // after the loop.
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  // The right counts still run.
  EXPECT_EQ(RunBatch(dir, {input, output, "custom", Coefficients(25), "1", "0"}).exitStatus, 0);
  // The output of the run before is still there, so this run also replaces an existing file.
  EXPECT_EQ(RunBatch(dir, {input, output, "--region", "0,0,1,1", "invert"}).exitStatus, 0);
}

}  // namespace
}  // namespace kavora::testing
