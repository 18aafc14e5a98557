// The server's files: blocks stored to and loaded from plain names inside
// its folder, and every name or file that would lead outside refused with
// nothing touched.
#include "tools/xshareset/store_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/common/bmp_builder.h"

namespace xshareset {
namespace {

// Saves blocks to real files and loads them back, using a temporary data folder for each test.
// SetUp points XDG_DATA_HOME at that folder before asking StoreFolder for the path, then fills
// block 1 with "hello" as the known content. The tests pass the store to StoreFiles and compare
// answers, file contents and block bytes. Refusals are checked on both sides, in the file system
// and in the block.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StoreFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.path();
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    folder_ = StoreFolder();
    ASSERT_EQ(folder_, (root_ / "data/kavora/xshare").string());
    ASSERT_EQ(store_.Allocate(1, 5).status, 1);
    store_.Write(1, 0, 5, "hello");
  }
  // The variable belongs to the whole process and would otherwise point later tests at a deleted
  // folder.
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }

  kavora::testing::TempDir temp_;
  std::filesystem::path root_;
  std::string folder_;
  BlockStore store_;
};

TEST_F(StoreFilesTest, TheFolderIsPrivate) {
  struct stat info {};
  ASSERT_EQ(stat(folder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  chmod(folder_.c_str(), 0777);
  EXPECT_EQ(StoreFolder(), "") << "a folder others may write to is refused";
}

TEST_F(StoreFilesTest, ABlockGoesToAFileAndComesBack) {
  const StoreFiles files(folder_);
  EXPECT_EQ(files.Save(store_, 1, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(ReadText(folder_ + "/greeting.bin"), "hello");
  ASSERT_EQ(store_.Allocate(2, 1).status, 2);
  // Loading also resizes: block 2 was allocated with one byte and now holds five.
  EXPECT_EQ(files.Load(store_, 2, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(std::string(store_.Bytes(2)->begin(), store_.Bytes(2)->end()), "hello");
  store_.Fill(1, 'x');
  // Saving again under the same name replaces the earlier content.
  EXPECT_EQ(files.Save(store_, 1, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(ReadText(folder_ + "/greeting.bin"), "xxxxx");
  EXPECT_EQ(files.Load(store_, 3, "greeting.bin"), kFailed) << "no block 3";
  EXPECT_EQ(files.Save(store_, 3, "other.bin"), kFailed);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/other.bin"));
  EXPECT_EQ(files.Load(store_, 2, "missing.bin"), kFailed);
}

TEST_F(StoreFilesTest, NamesAndFilesLeadingOutsideAreRefused) {
  const StoreFiles files(folder_);
  std::ofstream(root_ / "outside.bin") << "outside";
  // The name itself is plain and sits inside the folder, so only a check of the file, not of its
  // text, can refuse it.
  std::filesystem::create_symlink(root_ / "outside.bin", folder_ + "/link.bin");
  std::filesystem::create_directory(folder_ + "/sub");
  // One character more than the 255 bytes that common Linux file systems allow in a name.
  const std::string longName(256, 'n');
  const char* names[] = {"../outside.bin",
                         "../escape.bin",
                         "sub/inner.bin",
                         "/tmp/absolute.bin",
                         "..",
                         ".",
                         ".hidden",
                         "",
                         "link.bin",
                         "sub",
                         longName.c_str(),
                         nullptr};
  for (const char* name : names) {
    SCOPED_TRACE(name == nullptr ? "(null)" : name);
    EXPECT_EQ(files.Save(store_, 1, name), kFailed);
    EXPECT_EQ(files.Load(store_, 1, name), kFailed);
  }
  EXPECT_EQ(ReadText(root_ / "outside.bin"), "outside");
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.bin"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/sub/inner.bin"));
  // Had a load followed the link, block 1 would now hold "outside".
  EXPECT_EQ(std::string(store_.Bytes(1)->begin(), store_.Bytes(1)->end()), "hello");
  EXPECT_EQ(StoreFiles("").Save(store_, 1, "fine.bin"), kFailed) << "no folder, no files";
}

}  // namespace
}  // namespace xshareset
