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

TEST_F(FilesWithFifos, OnlyRegularFilesOpenToReadAndNothingWaitsForAWriter) {
  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {Path("plain.bmp"), true}, {Path("to-plain"), true}, {Path("pipe"), false},       {Path("to-pipe"), false},
      {Path("folder"), false},   {"/dev/null", false},     {Path("missing"), false},
  };
  for (const auto& c : cases) {
    const HFILE file = OpenRegularFileToRead(c.path.c_str());
    EXPECT_EQ(file != HFILE_ERROR, c.opens) << c.path;
    if (file == HFILE_ERROR) continue;
    char bytes[16] = {};
    EXPECT_EQ(_lread(file, bytes, sizeof bytes), 8) << c.path;
    EXPECT_EQ(std::string(bytes), "BM-bytes");
    EXPECT_EQ(_lclose(file), 0);
  }
}

}  // namespace
}  // namespace win
