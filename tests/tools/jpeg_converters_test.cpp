// The converter scripts JPG2BMP.BAT and BMP2JPG.BAT on their own: what
// they write, and that a failure says so, exits non-zero and leaves any
// old output as it was with no partial file beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Starts the two converters as child processes and judges them by exit status, printed text and
// the files they leave. Each test works in its own temporary folder, removed afterwards.
// RunConverter sends both output streams to a log, reads it back and deletes it before returning,
// so that Others can then list whatever the converter itself left over. This declaration gives the
// children the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or was ended by a signal, which
// matches none of the statuses the tests expect.
struct ConverterRun {
  int status = -1;
  std::string output;  // standard output and error
};

// Runs a converter from the build folder with an argument vector.
ConverterRun RunConverter(const std::string& converter, const std::vector<std::string>& arguments,
                          const fs::path& folder) {
  const std::string program = std::string(KAVORA_CONVERTER_DIR) + "/" + converter;
  // The vector borrows the characters of program and arguments, so both must live until the spawn.
  // The casts are there because posix_spawn takes non-const pointers.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string log = (folder / "run.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added: the log becomes descriptor 1 first and is then copied to
  // 2. The other way round, errors would go to the test's own output.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  ConverterRun run;
  pid_t pid = 0;
  // No shell is involved, so names with spaces or dashes reach the converter as they are.
  // posix_spawn returns an error number, with 0 for success.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(log);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The log lies in the folder that Others lists, where it would be taken for a leftover file.
  fs::remove(log);
  return run;
}

// A missing file reads as an empty string, which fails the comparisons made here without a
// separate check.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 2 x 2 24-bit BMP file.
void WriteSmallBmp(const fs::path& path) {
  // A row of two pixels takes 6 bytes and is padded to 8, so the file is 54 bytes of headers plus
  // 2 * 8 of pixels, the 70 given as its size.
  const unsigned char bytes[] = {'B', 'M', 70,  0, 0, 0, 0,   0, 0, 0, 54, 0, 0,   0,   40,  0,   0, 0,
                                 2,   0,   0,   0, 2, 0, 0,   0, 1, 0, 24, 0, 0,   0,   0,   0,   0, 0,
                                 16,  0,   0,   0, 0, 0, 0,   0, 0, 0, 0,  0, 0,   0,   0,   0,   0, 0,
                                 0,   0,   255, 0, 0, 0, 255, 0, 0, 0, 0,  0, 255, 255, 255, 255, 0, 0};
  // The temporary stream closes at the end of the statement, so the data is in the file before a
  // converter is started.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class JpegConvertersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavora-conv-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real
    // folder only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // The names in the folder other than the given ones.
  std::vector<std::string> Others(const std::vector<std::string>& known) const {
    // The order of a directory listing is unspecified; the tests compare the result with an empty
    // list, where that does not matter.
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename();
      if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
  }
  fs::path folder_;
};

TEST_F(JpegConvertersTest, RoundTripThroughBothConvertersWithAnOptionLikeName) {
  WriteSmallBmp(folder_ / "in.bmp");
  const fs::path jpeg = folder_ / "-outfile x.jpg";
  // The converters take the output first and then the input. The full path is passed, so the dash
  // leads the file name but not the argument.
  const ConverterRun encode = RunConverter("BMP2JPG.BAT", {jpeg.string(), (folder_ / "in.bmp").string()}, folder_);
  EXPECT_EQ(encode.status, 0) << encode.output;
  // FF D8 is the marker that opens a JPEG file.
  EXPECT_EQ(Bytes(jpeg).substr(0, 2), "\xFF\xD8");
  const ConverterRun decode = RunConverter("JPG2BMP.BAT", {(folder_ / "back.bmp").string(), jpeg.string()}, folder_);
  EXPECT_EQ(decode.status, 0) << decode.output;
  EXPECT_EQ(Bytes(folder_ / "back.bmp").substr(0, 2), "BM");
  EXPECT_NE(decode.output.find("JPG2BMP: "), std::string::npos);  // it says what it does
  EXPECT_EQ(Others({"in.bmp", "-outfile x.jpg", "back.bmp"}), std::vector<std::string>{});
}

struct FailureCase {
  const char* converter;
  const char* input;  // written with inputBytes unless null
  const char* inputBytes;
  int arguments;  // 2, or a wrong count
  int status;
  const char* message;  // part of what it prints
};

TEST_F(JpegConvertersTest, FailuresSaySoAndLeaveTheOldOutputWhole) {
  const FailureCase cases[] = {
      {"JPG2BMP.BAT", "missing.jpg", nullptr, 2, 1, "cannot read"},
      {"JPG2BMP.BAT", "bad.jpg", "not a JPEG", 2, 1, "not a readable JPEG file"},
      {"BMP2JPG.BAT", "missing.bmp", nullptr, 2, 1, "cannot read"},
      {"BMP2JPG.BAT", "bad.bmp", "BM but nothing else", 2, 1, "not a readable BMP file"},
      {"JPG2BMP.BAT", "any.jpg", "x", 1, 2, "usage"},
      {"BMP2JPG.BAT", "any.bmp", "x", 3, 2, "usage"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.converter) + " " + c.input);
    const fs::path output = folder_ / "old.out";
    // Written anew for each row, so that a row's check does not depend on the one before.
    std::ofstream(output) << "the old file";
    if (c.inputBytes != nullptr) std::ofstream(folder_ / c.input) << c.inputBytes;
    std::vector<std::string> arguments = {output.string(), (folder_ / c.input).string(), "extra"};
    // Cuts the list to the wanted count: 1 leaves the output alone, 2 adds the input, 3 keeps
    // "extra" as well.
    arguments.resize(static_cast<std::size_t>(c.arguments));
    const ConverterRun run = RunConverter(c.converter, arguments, folder_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(Bytes(output), "the old file");
    EXPECT_EQ(Others({"old.out", c.input}), std::vector<std::string>{});
    // Left in place, this input would count as a stray file in the next row. Removing one that was
    // not written does nothing.
    fs::remove(folder_ / c.input);
  }
}

}  // namespace
