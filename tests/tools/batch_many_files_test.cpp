// The many-files form of kavora-batch: each file worked on and written into
// the output folder or in place, a failure named without stopping the
// rest, exit 1 when any failed, a bad argument stopping at once, no two
// results under one name, and the progress line only on a terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "batch_runner.h"
#include "bmp_files.h"
#include "ops/point_operations.h"
#include "png_fixture.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

class BatchManyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.File("in"));
    fs::create_directories(dir.File("out"));
    for (int i = 0; i < 3; ++i) {
      std::mt19937 random(static_cast<unsigned>(i));
      OwnedImage image(MakeRandomImage(4 + i, 3, random));
      const std::string file = dir.File("in/p" + std::to_string(i) + ".bmp");
      ASSERT_TRUE(WriteBmpCopy(file, image.get()));
      files.push_back(file);
      originals.push_back(TempDir::Read(file));
      InvertRegion({image.get(), 0, 0, static_cast<std::int16_t>(4 + i), 3});
      inverted.push_back(PixelsOf(image.get()));
    }
  }
  std::vector<std::string> Words(std::vector<std::string> words, const std::vector<std::string>& names) {
    words.insert(words.end(), names.begin(), names.end());
    return words;
  }

  GuardRecorder rec;
  TempDir dir;
  std::vector<std::string> files;
  std::vector<std::vector<std::uint8_t>> originals;
  std::vector<std::vector<std::int32_t>> inverted;
};

TEST_F(BatchManyFilesTest, EachFileIsWrittenIntoTheOutputFolderAndTheInputsStay) {
  const BatchResult result = RunBatch(dir, Words({"invert", "--output-dir", dir.File("out")}, files));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");  // not a terminal: no progress line
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(BmpFilePixels(dir.File("out/p" + std::to_string(i) + ".bmp")), inverted[i]);
    EXPECT_EQ(TempDir::Read(files[i]), originals[i]);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("out")), fs::directory_iterator()), 3);
}

TEST_F(BatchManyFilesTest, InPlaceReplacesEachFileAndOptionsMayFollowTheFiles) {
  const BatchResult result = RunBatch(dir, Words({"--in-place", "invert"}, {}));
  EXPECT_EQ(result.exitStatus, 2);  // the words after --in-place are files: no operation
  EXPECT_EQ(result.err, "kavora-batch: no operation given (try --help)\n");
  const BatchResult done = RunBatch(dir, Words(Words({"invert", "--in-place"}, files), {"--region", "0,0,2,2"}));
  ASSERT_EQ(done.exitStatus, 0) << done.err;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string copy = dir.Write("copy.bmp", originals[i]);
    OwnedImage image(ReadBmp(copy));
    InvertRegion({image.get(), 0, 0, 2, 2});
    EXPECT_EQ(BmpFilePixels(files[i]), PixelsOf(image.get()));
  }
}

// A missing file, a damaged one and one whose result name is taken are
// each reported by name; the others are written; the exit status is 1.
TEST_F(BatchManyFilesTest, FailuresAreNamedAndTheRestGoOn) {
  const std::string missing = dir.File("in/missing.bmp");
  const std::string damaged = dir.Write("in/damaged.bmp", {'B', 'M', 1, 2, 3});
  fs::create_directories(dir.File("other"));
  const std::string sameName = dir.File("other/p0.bmp");
  fs::copy_file(files[1], sameName);
  const BatchResult result = RunBatch(dir, Words({"invert", "--output-dir", dir.File("out")},
                                                 {files[0], missing, damaged, files[1], sameName, files[2]}));
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, "kavora-batch: " + missing + ": cannot read '" + missing + "': No such file or directory\n" +
                            "kavora-batch: " + damaged + ": cannot read '" + damaged +
                            "': refused BMP file: damaged header\n" + "kavora-batch: " + sameName +
                            ": not written: '" + dir.File("out") + "/p0.bmp' holds " + "the result of '" + files[0] +
                            "'\n");
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(BmpFilePixels(dir.File("out/p" + std::to_string(i) + ".bmp")), inverted[i]) << i;
}

// A result never replaces another input: into the output folder, the
// result of other/p0.bmp would be out/p0.bmp, itself an input still to be
// worked on; in place, one file under two names would be worked on twice.
TEST_F(BatchManyFilesTest, AResultNeverReplacesAnotherInput) {
  const std::string other = dir.File("other/p0.bmp");
  fs::create_directories(dir.File("other"));
  fs::copy_file(files[1], other);
  const std::string inOut = dir.File("out/p0.bmp");
  fs::copy_file(files[0], inOut);
  const BatchResult result = RunBatch(dir, {"invert", "--output-dir", dir.File("out"), other, inOut});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, "kavora-batch: " + other + ": not written: '" + inOut + "' is the input '" + inOut + "'\n");
  EXPECT_EQ(BmpFilePixels(inOut), inverted[0]);  // worked on in its own place

  const std::string again = dir.File("in/../in/p2.bmp");
  const BatchResult twice = RunBatch(dir, {"invert", "--in-place", files[2], again});
  EXPECT_EQ(twice.exitStatus, 1);
  EXPECT_EQ(twice.err,
            "kavora-batch: " + again + ": not written: '" + again + "' is the same file as '" + files[2] + "'\n");
  EXPECT_EQ(BmpFilePixels(files[2]), inverted[2]);
}

// A file that failed writes nothing, so its result name stays free for the
// next file of the same name.
TEST_F(BatchManyFilesTest, AFailedFileLeavesItsResultNameFree) {
  fs::create_directories(dir.File("other"));
  const std::string damaged = dir.Write("other/p0.bmp", {'B', 'M', 1, 2, 3});
  const BatchResult result = RunBatch(dir, {"invert", "--output-dir", dir.File("out"), damaged, files[0]});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "kavora-batch: " + damaged + ": cannot read '" + damaged + "': refused BMP file: damaged header\n");
  EXPECT_EQ(BmpFilePixels(dir.File("out/p0.bmp")), inverted[0]);
}

// The operation's arguments are the same for every file: a bad one stops
// the run before anything is written.
TEST_F(BatchManyFilesTest, ABadArgumentStopsAtOnce) {
  const BatchResult result = RunBatch(dir, Words({"dither", "9", "--in-place"}, files));
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "kavora-batch: " + files[0] + ": bad argument MODE: '9' (expected 1 to 8)\n");
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(TempDir::Read(files[i]), originals[i]);
}

TEST_F(BatchManyFilesTest, UnusableFormsAreRefused) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"invert", "--output-dir", dir.File("none"), files[0]},
       "--output-dir '" + dir.File("none") + "': No such file or directory"},
      {{"invert", "--output-dir", files[0], files[1]}, "--output-dir '" + files[0] + "': not a folder"},
      {{"invert", "--in-place"}, "no FILE given (try --help)"},
      {{"invert", "--in-place", "-"}, "- (standard input) is read in the single form only"},
      {{"invert", "--in-place", files[0], "--output-dir", dir.File("out")}, "give --output-dir or --in-place once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchResult result = RunBatch(dir, c.words);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "kavora-batch: " + c.message + "\n");
  }
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(TempDir::Read(files[i]), originals[i]);
}

// PNG files keep their format: the result name is the input's.
TEST_F(BatchManyFilesTest, PngFilesAreWrittenAsPng) {
  PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.colourType = PNG_COLOR_TYPE_GRAY;
  layout.samples = [](int x, int y) { return std::vector<unsigned>{static_cast<unsigned>(40 * x + 100 * y)}; };
  const std::string png = dir.File("in/grey.png");
  ASSERT_TRUE(WriteTestPng(png, layout));
  const BatchResult result = RunBatch(dir, {"invert", "--output-dir", dir.File("out"), png});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  int width = 0;
  int height = 0;
  const std::vector<std::int32_t> pixels = PngPixels(dir.File("out/grey.png"), width, height);
  std::vector<std::int32_t> expected;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) expected.push_back(Grey(255 - (40 * x + 100 * y)));
  EXPECT_EQ(pixels, expected);
}

// On a terminal standard error shows the count, rewritten in place, and a
// failure's message takes the line's place.
TEST_F(BatchManyFilesTest, TheProgressLineShowsOnATerminal) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string side = ptsname(terminal);
  const std::string missing = dir.File("in/missing.bmp");
  const pid_t tool = StartBatch({"invert", "--output-dir", dir.File("out"), files[0], missing, files[1]},
                                dir.File("stdout.txt"), side);
  ASSERT_GT(tool, 0);
  const int status = WaitForBatch(tool);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  std::string shown;
  char buffer[4096];
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
  close(terminal);
  EXPECT_EQ(shown, "\r0/3 pictures\r1/3 pictures\r\033[Kkavora-batch: " + missing + ": cannot read '" + missing +
                       "': No such file or directory\r\n\r2/3 pictures\r3/3 pictures\r\n");
}

}  // namespace
}  // namespace kavora::testing
