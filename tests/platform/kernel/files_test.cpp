#include "platform/kernel/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace win {
namespace {

namespace fs = std::filesystem;

class FilesWithFifos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavora-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::ofstream(Path("plain.bmp")) << "BM-bytes";
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink(Path("pipe"), Path("to-pipe"));
    fs::create_symlink(Path("plain.bmp"), Path("to-plain"));
    fs::create_directory(Path("folder"));
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (fs::path(folder_) / name).string(); }

  std::string folder_;
};

TEST_F(FilesWithFifos, OnlyRegularFilesOpenAndNothingWaitsForAWriter) {
  struct Case {
    std::string path;
    int mode;
    bool opens;
  } cases[] = {
      {Path("plain.bmp"), OF_READ, true}, {Path("to-plain"), OF_READ, true},  {Path("plain.bmp"), OF_READWRITE, true},
      {Path("pipe"), OF_READ, false},     {Path("to-pipe"), OF_READ, false},  {Path("pipe"), OF_WRITE, false},
      {Path("folder"), OF_READ, false},   {"/dev/null", OF_READ, false},      {Path("missing"), OF_READ, false},
  };
  for (const Case& c : cases) {
    const HFILE file = _lopen(c.path.c_str(), c.mode);
    EXPECT_EQ(file != HFILE_ERROR, c.opens) << c.path << " mode " << c.mode;
    if (file == HFILE_ERROR) continue;
    char bytes[16] = {};
    EXPECT_EQ(_lread(file, bytes, sizeof bytes), 8) << c.path;
    EXPECT_EQ(std::string(bytes), "BM-bytes");
    EXPECT_EQ(_lclose(file), 0);
  }
}

}  // namespace
}  // namespace win
