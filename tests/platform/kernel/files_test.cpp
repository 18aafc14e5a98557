/*
 * Checks which paths OpenRegularFileToRead accepts, by running one table of files, links, a pipe,
 * a folder and a device through it and reading back whatever opens.
 */
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/bmp_builder.h"

namespace win {
namespace {

namespace fs = std::filesystem;

TEST(FilesWithFifos, OnlyRegularFilesOpenToReadAndNothingWaitsForAWriter) {
  const kavora::testing::TempDir dir;
  std::ofstream(dir.File("plain.bmp")) << "BM-bytes";
  // Nothing opens the pipe's writing end, so an open that waited for a writer would hang the loop
  // below rather than fail it.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_symlink(dir.File("pipe"), dir.File("to-pipe"));
  fs::create_symlink(dir.File("plain.bmp"), dir.File("to-plain"));
  fs::create_directory(dir.File("folder"));
  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {dir.File("plain.bmp"), true}, {dir.File("to-plain"), true}, {dir.File("pipe"), false},
      {dir.File("to-pipe"), false},  {dir.File("folder"), false},  {"/dev/null", false},
      {dir.File("missing"), false},
  };
  for (const auto& c : cases) {
    const HFILE file = OpenRegularFileToRead(c.path.c_str());
    EXPECT_EQ(file != HFILE_ERROR, c.opens) << c.path;
    if (file == HFILE_ERROR) continue;
    // Reads wait as usual once it is open.
    EXPECT_EQ(::fcntl(file, F_GETFL) & O_NONBLOCK, 0) << c.path;
    // The file holds 8 bytes, so asking for 16 returns 8, and the zeros left in the buffer end the
    // string compared below.
    char bytes[16] = {};
    EXPECT_EQ(_lread(file, bytes, sizeof bytes), 8) << c.path;
    EXPECT_EQ(std::string(bytes), "BM-bytes");
    EXPECT_EQ(_lclose(file), 0);
  }
}

}  // namespace
}  // namespace win
